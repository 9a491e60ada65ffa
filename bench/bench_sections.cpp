// Times the report sections of every listed subpopulation on a generated herdbook: members,
// the per-year counting on each section's own tables, its rates and its ten tables (into a sink
// that only counts). By default 1,000,000 animals over 40 birth years in pedigree order, with 5
// subpopulations, 10 colours and the top breeders the breeder list chooses (30 here).
//
//   bench_sections [animals] [years] [subpopulations]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/birth_year_cohorts.hpp"
#include "synthetic_herd.hpp"
#include "common/float_mode.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "control/breeders.hpp"
#include "control/parent_ages.hpp"
#include "report/subpopulation_analysis.hpp"

namespace {

using namespace tarmelo;
using bench_tools::CountingSink;
using bench_tools::generate;

// Plausible values for every subpopulation's two columns: F and f slowly rising.
void fill_subpop_kinship(RunState& run) {
    const int s = run.settings.n_subpopulations;
    run.subpop_kinship.allocate(run.n_years, 2 * s + s * (s - 1) / 2);
    for (int t = 1; t <= run.n_years; ++t) {
        for (int k = 1; k <= s; ++k) {
            run.subpop_kinship(t, 2 * k - 1) = 0.001f * static_cast<float>(t + k);
            run.subpop_kinship(t, 2 * k) = 0.002f * static_cast<float>(t + k);
        }
    }
}

// Processor time of this process, which a busy machine disturbs less than the wall clock.
double cpu_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool is_count(const char* arg) {
    return arg[0] >= '0' && arg[0] <= '9';
}

} // namespace

int main(int argc, char** argv) {
    for (int a = 1; a < argc; ++a) {
        if (!is_count(argv[a]) || argc > 4) {
            const bool help = std::string_view(argv[a]) == "--help";
            std::fprintf(help ? stdout : stderr,
                         "usage: bench_sections [animals=1000000] [years=40] "
                         "[subpopulations=5]\n");
            return help ? 0 : 2;
        }
    }
    const int n_animals = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int n_years = argc > 2 ? std::atoi(argv[2]) : 40;
    const int n_subpops = argc > 3 ? std::atoi(argv[3]) : 5;
    if (n_animals < n_years || n_years < 3 || n_subpops < 2) {
        std::fprintf(stderr, "need at least 3 years, one animal per year and 2 subpopulations\n");
        return 2;
    }
    FloatModeGuard guard;
    RunState run;
    auto start = std::chrono::steady_clock::now();
    generate(run, n_animals, n_years, n_subpops);
    CountingSink console;
    std::istringstream in;
    RunIo io{console, in};
    choose_breeders(run, io);
    compute_parent_ages_and_completeness(run, io);
    fill_subpop_kinship(run);
    const BirthYearCohorts cohorts(run.animals, run.n_animals, run.first_year, run.n_years);
    std::printf("generated %d animals over %d years, %d top breeders, in %.3f s\n", n_animals,
                n_years, run.n_top_breeders, seconds_since(start));

    CountingSink report;
    const std::int64_t console_before = console.lines;
    start = std::chrono::steady_clock::now();
    const double cpu_start = cpu_seconds();
    for (int s = 1; s <= run.settings.n_subpopulations; ++s) {
        analyse_subpopulation(console, report, run.settings, run.animals, run.n_animals, s,
                              run.n_years, run.first_year, run.last_year, run.n_top_breeders,
                              run.breeder_names, subpopulation_columns(run.subpop_kinship, s),
                              cohorts);
    }
    const double seconds = seconds_since(start);
    const double cpu = cpu_seconds() - cpu_start;
    std::printf("%d sections in %.3f s (processor %.3f s); %lld console lines, %lld report lines "
                "(%lld bytes)\n",
                run.settings.n_subpopulations, seconds, cpu,
                static_cast<long long>(console.lines - console_before),
                static_cast<long long>(report.lines), static_cast<long long>(report.bytes_written));
    return 0;
}
