// Times the per-year statistics of a run on a generated herdbook: the breeder list, the
// subpopulation tallies, parents' ages and completeness, the year loop, the top sires and the
// run-wide parent results. 1,000,000 animals over 40 birth years, in pedigree order, with 30
// top breeders, 10 colours and 5 subpopulations.
//
//   bench_year_stats [animals] [years]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench_usage.hpp"
#include "synthetic_herd.hpp"
#include "common/float_mode.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "control/breeders.hpp"
#include "control/parent_ages.hpp"
#include "control/year_loop.hpp"
#include "genetics/subpopulation_tallies.hpp"
#include "genetics/top_sires.hpp"

namespace {

using namespace tarmelo;
using bench_tools::CountingSink;

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    bench_tools::answer_usage(argc, argv, "usage: bench_year_stats [animals=1000000] [years=40]\n");
    const int n_animals = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int n_years = argc > 2 ? std::atoi(argv[2]) : 40;
    // atoi turns text that is no number into 0, so a mistyped argument fails this test: with years
    // read as 0, the bound of 3 rejects it.
    if (n_animals < n_years || n_years < 3) {
        std::fprintf(stderr, "need at least 3 years and one animal per year\n");
        return 1;
    }
    FloatModeGuard guard;
    RunState run;
    auto start = std::chrono::steady_clock::now();
    // The herdbook is built before the first timed step, so its cost shows up only in the line
    // printed below and not in the total.
    bench_tools::generate(run, n_animals, n_years, 5);
    std::printf("generated %d animals over %d years in %.3f s\n", n_animals, n_years,
                seconds_since(start));

    CountingSink console;
    std::istringstream in;
    RunIo io{console, in};
    double total = 0.0;
    // Runs one part of the work, prints its wall-clock time and adds it to total. The steps share
    // run, and they execute in the order written here.
    auto step = [&](const char* name, auto&& work) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        const double s = seconds_since(t0);
        total += s;
        std::printf("  %-34s %8.3f s\n", name, s);
    };
    step("breeder list and top breeders", [&] { choose_breeders(run, io); });
    // The two tables are sized inside the timed work, so their allocation counts towards this
    // step: one row per birth year and one column per subpopulation for the births, and a square
    // table for the descent.
    step("subpopulation tallies", [&] {
        const int s = run.settings.n_subpopulations;
        run.subpopulation_births.allocate(run.n_years, s);
        run.subpopulation_descent.allocate(s, s);
        count_subpopulations(run, io);
    });
    step("parents' ages and completeness", [&] { compute_parent_ages_and_completeness(run, io); });
    step("year loop", [&] { run_year_loop(run, io); });
    // As with the tallies, the result tables are allocated within the step. The year count sets
    // their rows, and the check line below reads column 1 of the last row.
    step("top sires", [&] {
        run.sires_per_year.allocate(run.n_years, 1);
        run.top_sire.allocate(run.n_years, 1);
        run.top_sire_share.allocate(run.n_years, 10);
        compute_top_sires(run, io);
    });
    step("mean ages, top male and female", [&] { finish_parent_statistics(run); });
    std::printf("total %.3f s; %lld console lines\n", total, static_cast<long long>(console.lines));

    // The check line prints a few results from the last birth year and the run-wide figures, so
    // that two runs on the same herdbook can be compared for equal results as well as for speed.
    // It must stay behind the steps that fill these tables.
    const int last = run.n_years;
    std::printf("check: top breeders %d, age classes %d/%d, litters %d, sires %d, share %.4f, "
                "mean father age %.3f\n",
                run.n_top_breeders, run.year_tables.n_father_age_classes, run.year_tables.n_mother_age_classes,
                run.year_tables.litter_counts(last, 1), run.sires_per_year(last, 1),
                static_cast<double>(run.top_sire_share(last, 1)),
                static_cast<double>(run.year_tables.mean_parent_age[1]));
    return 0;
}
