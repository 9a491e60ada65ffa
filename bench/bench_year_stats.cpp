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

// Counts what the console would receive without keeping it.
class CountingSink : public LineSink {
public:
    void write_line(std::string_view bytes) override {
        ++lines;
        bytes_written += bytes.size() + 2;
    }
    std::int64_t lines = 0;
    std::int64_t bytes_written = 0;
};

constexpr int kFirstYear = 1985;
constexpr int kBreeders = 200;
const char* const kColours[] = {"black", "brown", "red",  "white",   "grey",
                                "cream", "blue",  "fawn", "brindle", "sable"};
const char* const kSubpops[] = {"NORTH", "SOUTH", "EAST", "WEST", "ISLES"};

void generate(RunState& run, int n_animals, int n_years) {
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
                a.subpopulation = uniform(1, 20000) == 1 ? "ELSEWHERE" : kSubpops[uniform(0, 4)];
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
    s.n_subpopulations = 5;
    s.subpopulation_codes = Array1<SubpopText>(5);
    for (int k = 1; k <= 5; ++k) s.subpopulation_codes[k] = kSubpops[k - 1];
    s.n_colours = 12;
    s.colour_names = Array1<ColourText>(12);
    for (int k = 1; k <= 10; ++k) s.colour_names[k] = kColours[k - 1];
    s.colour_names[11] = "Onbekend";
    s.colour_names[12] = "niet erkend";
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    bench_tools::answer_usage(argc, argv, "usage: bench_year_stats [animals=1000000] [years=40]\n");
    const int n_animals = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int n_years = argc > 2 ? std::atoi(argv[2]) : 40;
    if (n_animals < n_years || n_years < 3) {
        std::fprintf(stderr, "need at least 3 years and one animal per year\n");
        return 1;
    }
    FloatModeGuard guard;
    RunState run;
    auto start = std::chrono::steady_clock::now();
    generate(run, n_animals, n_years);
    std::printf("generated %d animals over %d years in %.3f s\n", n_animals, n_years,
                seconds_since(start));

    CountingSink console;
    std::istringstream in;
    RunIo io{console, in};
    double total = 0.0;
    auto step = [&](const char* name, auto&& work) {
        const auto t0 = std::chrono::steady_clock::now();
        work();
        const double s = seconds_since(t0);
        total += s;
        std::printf("  %-34s %8.3f s\n", name, s);
    };
    step("breeder list and top breeders", [&] { choose_breeders(run, io); });
    step("subpopulation tallies", [&] {
        const int s = run.settings.n_subpopulations;
        run.subpopulation_births.allocate(run.n_years, s);
        run.subpopulation_descent.allocate(s, s);
        count_subpopulations(run, io);
    });
    step("parents' ages and completeness", [&] { compute_parent_ages_and_completeness(run, io); });
    step("year loop", [&] { run_year_loop(run, io); });
    step("top sires", [&] {
        run.sires_per_year.allocate(run.n_years, 1);
        run.top_sire.allocate(run.n_years, 1);
        run.top_sire_share.allocate(run.n_years, 10);
        compute_top_sires(run, io);
    });
    step("mean ages, top male and female", [&] { finish_parent_statistics(run); });
    std::printf("total %.3f s; %lld console lines\n", total, static_cast<long long>(console.lines));

    const int last = run.n_years;
    std::printf("check: top breeders %d, age classes %d/%d, litters %d, sires %d, share %.4f, "
                "mean father age %.3f\n",
                run.n_top_breeders, run.year_tables.n_father_age_classes, run.year_tables.n_mother_age_classes,
                run.year_tables.litter_counts(last, 1), run.sires_per_year(last, 1),
                static_cast<double>(run.top_sire_share(last, 1)),
                static_cast<double>(run.year_tables.mean_parent_age[1]));
    return 0;
}
