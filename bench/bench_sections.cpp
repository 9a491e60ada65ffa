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
#include "common/float_mode.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "control/breeders.hpp"
#include "control/parent_ages.hpp"
#include "report/subpopulation_analysis.hpp"

namespace {

using namespace tarmelo;

// Counts what a channel would receive without keeping it.
class CountingSink : public LineSink {
public:
    void write_line(std::string_view bytes) override {
        ++lines;
        bytes_written += static_cast<std::int64_t>(bytes.size()) + 2;
    }
    std::int64_t lines = 0;
    std::int64_t bytes_written = 0;
};

std::string subpop_code(int k) {
    return "HERD" + std::to_string(k);
}

constexpr int kFirstYear = 1985;
constexpr int kBreeders = 200;
const char* const kColours[] = {"black", "brown", "red",  "white",   "grey",
                                "cream", "blue",  "fawn", "brindle", "sable"};

void generate(RunState& run, int n_animals, int n_years, int n_subpops) {
    std::mt19937_64 rng(20240601);
    auto uniform = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    run.animals = Array1<AnimalRecord>(n_animals);
    run.n_animals = n_animals;
    const int per_year = n_animals / n_years;
    // Breeder b has weight 1 / (b + 5): the 30 largest keep well above 250 recent animals.
    std::vector<double> weights;
    for (int b = 0; b < kBreeders; ++b) weights.push_back(1.0 / (b + 5));
    std::discrete_distribution<int> breeder_of(weights.begin(), weights.end());

    std::vector<std::vector<std::int32_t>> males(static_cast<std::size_t>(n_years)),
        females(static_cast<std::size_t>(n_years));
    int i = 0;
    for (int t = 0; t < n_years; ++t) {
        const int count = t == n_years - 1 ? n_animals - i : per_year;
        int made = 0;
        while (made < count) {
            std::int32_t sire = 0, dam = 0;
            if (t >= 2) {
                const auto& fy =
                    females[static_cast<std::size_t>(uniform(std::max(0, t - 8), t - 2))];
                const auto& my =
                    males[static_cast<std::size_t>(uniform(std::max(0, t - 10), t - 2))];
                if (!fy.empty())
                    dam = fy[static_cast<std::size_t>(uniform(0, static_cast<int>(fy.size()) - 1))];
                if (!my.empty())
                    sire =
                        my[static_cast<std::size_t>(uniform(0, static_cast<int>(my.size()) - 1))];
            }
            const int litter = std::min(uniform(1, 8), count - made);
            for (int k = 0; k < litter; ++k, ++made) {
                AnimalRecord& a = run.animals[++i];
                a.nr = i;
                a.id = "NL" + std::to_string(i);
                a.name = "Animal " + std::to_string(i);
                a.birth_year = kFirstYear + t;
                a.birth_month = uniform(1, 12);
                a.birth_day = uniform(1, 28);
                a.sex = uniform(1, 2);
                a.imported = uniform(1, 100) <= 3;
                a.sire = a.imported ? 0 : sire;
                a.dam = a.imported ? 0 : dam;
                const int c = uniform(0, 12);
                a.colour = c < 10 ? kColours[c] : (c == 10 ? "Onbekend" : "");
                a.breeder = uniform(1, 10) == 1 ? std::string()
                                                : "Kennel " + std::to_string(breeder_of(rng));
                a.subpopulation = uniform(1, 20000) == 1 ? std::string("ELSEWHERE")
                                                         : subpop_code(uniform(1, n_subpops));
                (a.sex == 1 ? males : females)[static_cast<std::size_t>(t)].push_back(i);
            }
        }
    }
    for (int j = 1; j <= n_animals; ++j) {
        const AnimalRecord& a = run.animals[j];
        for (const std::int32_t p : {a.sire, a.dam}) {
            if (p == 0) continue;
            AnimalRecord& parent = run.animals[p];
            parent.has_offspring = true;
            ++parent.n_offspring_all;
            if (!a.imported) {
                parent.is_parent = true;
                ++parent.n_offspring;
            }
        }
    }
    run.first_year = kFirstYear;
    run.last_year = kFirstYear + n_years - 1;
    run.n_years = n_years;

    RunSettings& s = run.settings;
    s.english = true;
    s.has_breeder = s.has_colour = s.has_import = s.has_subpopulation = true;
    s.n_subpopulations = n_subpops;
    s.subpopulation_codes = Array1<SubpopText>(n_subpops);
    for (int k = 1; k <= n_subpops; ++k) s.subpopulation_codes[k] = subpop_code(k);
    s.n_colours = 12;
    s.colour_names = Array1<ColourText>(12);
    for (int k = 1; k <= 10; ++k) s.colour_names[k] = kColours[k - 1];
    s.colour_names[11] = "Onbekend";
    s.colour_names[12] = "niet erkend";
}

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
