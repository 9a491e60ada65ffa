// Times the inbreeding coefficients of every animal and the kinship sums of every birth-year
// cohort (whole cohort, parent subsets, subpopulations) on generated herdbooks in pedigree
// order: litters of full sibs, sires and dams drawn from small breeding pools per year.
//
//   bench_genetics                 both standard herdbooks (10^6 animals over 40 years with 5
//                                  subpopulations, and 10^6 over 100 years)
//   bench_genetics ANIMALS YEARS SUBPOPULATIONS [SIRES DAMS SEED]
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench_usage.hpp"
#include "common/float_mode.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "genetics/cohort_kinship.hpp"
#include "genetics/inbreeding.hpp"
#include "genetics/inbreeding_rates.hpp"

namespace {

using namespace tarmelo;
using Clock = std::chrono::steady_clock;

// Counts what the console would receive without keeping it.
class CountingSink : public LineSink {
public:
    void write_line(std::string_view) override { ++lines; }
    long lines = 0;
};

struct Config {
    int animals = 1000000;
    int years = 40;
    int subpopulations = 5;
    int sires_per_year = 12; // per subpopulation: males that sire the year's litters
    int dams_per_year = 150; // per subpopulation
    unsigned seed = 1;
};

std::string code_of(int s) {
    return "SP" + std::to_string(s);
}

// A herdbook in pedigree order. Year 1 holds founders; every later year is born in litters
// (1 to 8 full sibs, one after the other) of a sire and a dam of the same subpopulation (one
// litter in twenty crosses subpopulations), chosen from the males and females born in the eight
// years before. One litter in a hundred is a single imported founder, one in a hundred has an
// unknown sire.
RunState generate(const Config& cfg) {
    std::mt19937 rng(cfg.seed);
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int big_s = std::max(cfg.subpopulations, 1);

    RunState run;
    run.n_animals = cfg.animals;
    run.animals = Array1<AnimalRecord>(cfg.animals);
    run.first_year = 1961;
    run.n_years = cfg.years;
    run.last_year = run.first_year + cfg.years - 1;
    run.settings.english = true;
    run.settings.n_subpopulations = cfg.subpopulations;
    run.settings.subpopulation_codes = Array1<SubpopText>(cfg.subpopulations);
    for (int s = 1; s <= cfg.subpopulations; ++s) run.settings.subpopulation_codes[s] = code_of(s);

    // born[year][subpop][sex - 1]: record numbers.
    std::vector<std::vector<std::vector<std::vector<std::int32_t>>>> born(
        static_cast<std::size_t>(cfg.years) + 1,
        std::vector<std::vector<std::vector<std::int32_t>>>(
            static_cast<std::size_t>(big_s) + 1, std::vector<std::vector<std::int32_t>>(2)));
    int next = 1;
    auto add = [&](int year, int s, std::int32_t sire, std::int32_t dam) {
        AnimalRecord& a = run.animals[next];
        a.nr = next;
        a.sire = sire;
        a.dam = dam;
        a.birth_year = run.first_year + year - 1;
        a.sex = 1 + below(2);
        a.subpopulation = code_of(s);
        if (sire) run.animals[sire].is_parent = true;
        if (dam) run.animals[dam].is_parent = true;
        born[static_cast<std::size_t>(year)][static_cast<std::size_t>(s)]
            [static_cast<std::size_t>(a.sex - 1)]
                .push_back(next);
        ++next;
    };
    // Breeding animals of subpopulation s for year y: count draws from the eight years before.
    auto pool = [&](int y, int s, int sex, int count) {
        std::vector<std::int32_t> candidates;
        for (int b = std::max(1, y - 8); b < y; ++b) {
            const auto& list = born[static_cast<std::size_t>(b)][static_cast<std::size_t>(s)]
                                   [static_cast<std::size_t>(sex - 1)];
            candidates.insert(candidates.end(), list.begin(), list.end());
        }
        std::vector<std::int32_t> chosen;
        for (int k = 0; k < count && !candidates.empty(); ++k) {
            chosen.push_back(
                candidates[static_cast<std::size_t>(below(static_cast<int>(candidates.size())))]);
        }
        return chosen;
    };

    for (int y = 1; y <= cfg.years; ++y) {
        const int size = y < cfg.years ? cfg.animals / cfg.years
                                       : cfg.animals - (cfg.years - 1) * (cfg.animals / cfg.years);
        const int end = next + size;
        std::vector<std::vector<std::int32_t>> sires(static_cast<std::size_t>(big_s) + 1);
        std::vector<std::vector<std::int32_t>> dams(sires.size());
        for (int s = 1; s <= big_s && y > 1; ++s) {
            sires[static_cast<std::size_t>(s)] = pool(y, s, 1, cfg.sires_per_year);
            dams[static_cast<std::size_t>(s)] = pool(y, s, 2, cfg.dams_per_year);
        }
        while (next < end) {
            const int s = 1 + below(big_s);
            const auto& ds = dams[static_cast<std::size_t>(s)];
            const int other = below(20) == 0 ? 1 + below(big_s) : s;
            const auto& ss = sires[static_cast<std::size_t>(other)];
            if (y == 1 || ds.empty() || ss.empty() || below(100) == 0) {
                add(y, s, 0, 0);
                continue;
            }
            const std::int32_t dam =
                ds[static_cast<std::size_t>(below(static_cast<int>(ds.size())))];
            std::int32_t sire = ss[static_cast<std::size_t>(below(static_cast<int>(ss.size())))];
            if (below(100) == 0) sire = 0;
            const int litter = 1 + below(8);
            for (int k = 0; k < litter && next < end; ++k) add(y, s, sire, dam);
        }
    }
    const int big = cfg.subpopulations;
    run.kinship_per_year.allocate(cfg.years, 6);
    run.subpop_kinship.allocate(cfg.years, 2 * big + big * (big - 1) / 2);
    return run;
}

// Mean number of distinct ancestors (the animal included) per walk, over a sample of animals
// from the last years, counted with a plain marking pass.
double mean_ancestors(const RunState& run, int sample) {
    std::vector<std::uint32_t> mark(static_cast<std::size_t>(run.n_animals) + 1, 0);
    std::vector<std::int32_t> stack;
    std::mt19937 rng(7);
    const int lo = 0;
    double total = 0.0;
    int walked = 0;
    for (int k = 1; k <= sample; ++k) {
        const int i = lo + static_cast<int>(rng() % static_cast<unsigned>(run.n_animals - lo)) + 1;
        if (run.animals[i].sire == 0 || run.animals[i].dam == 0) continue;
        ++walked;
        long count = 0;
        stack.assign(1, i);
        mark[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(k);
        while (!stack.empty()) {
            const std::int32_t j = stack.back();
            stack.pop_back();
            ++count;
            for (const std::int32_t p : {run.animals[j].sire, run.animals[j].dam}) {
                if (p != 0 && mark[static_cast<std::size_t>(p)] != static_cast<std::uint32_t>(k)) {
                    mark[static_cast<std::size_t>(p)] = static_cast<std::uint32_t>(k);
                    stack.push_back(p);
                }
            }
        }
        total += static_cast<double>(count);
    }
    return walked ? total / walked : 0.0;
}

long max_rss_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

double seconds_since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void bench(const Config& cfg) {
    FloatModeGuard guard;
    std::printf(
        "herdbook: %d animals, %d birth years, %d subpopulations (pools %d sires, %d dams)\n",
        cfg.animals, cfg.years, cfg.subpopulations, cfg.sires_per_year, cfg.dams_per_year);
    RunState run = generate(cfg);
    const long rss_records = max_rss_mb();
    int walks = 0;
    for (int i = 1; i <= run.n_animals; ++i) {
        const AnimalRecord& a = run.animals[i];
        const bool sib =
            i > 1 && a.sire == run.animals[i - 1].sire && a.dam == run.animals[i - 1].dam;
        if (a.sire != 0 && a.dam != 0 && !sib) ++walks;
    }
    std::printf("  walks %d, mean distinct ancestors per walk (sample) %.0f\n", walks,
                mean_ancestors(run, 300));

    CountingSink console;
    std::istringstream input;
    RunIo io{console, input};

    auto t0 = Clock::now();
    compute_inbreeding_coefficients(run, io);
    const double phase_a = seconds_since(t0);
    t0 = Clock::now();
    compute_cohort_kinships(run, io);
    const double phase_b = seconds_since(t0);
    compute_inbreeding_rates(run);

    double mean_f = 0.0;
    for (int i = 1; i <= run.n_animals; ++i) mean_f += run.animals[i].inbreeding;
    std::printf("  inbreeding coefficients   %7.2f s\n", phase_a);
    std::printf("  cohort and subpop sums    %7.2f s\n", phase_b);
    std::printf("  peak memory %ld MB (records and generator %ld MB)\n", max_rss_mb(), rss_records);
    std::printf("  mean F %.5f, last year: F %.5f, f %.5f; deltaF %.5f\n", mean_f / run.n_animals,
                run.kinship_per_year(run.n_years, 1), run.kinship_per_year(run.n_years, 3),
                run.inbreeding_rates[3]);
}

} // namespace

int main(int argc, char** argv) {
    bench_tools::answer_usage(argc, argv,
                        "usage: bench_genetics [ANIMALS YEARS SUBPOPULATIONS [SIRES DAMS SEED]]\n");
    if (argc > 1) {
        Config cfg;
        cfg.animals = std::atoi(argv[1]);
        if (argc > 2) cfg.years = std::atoi(argv[2]);
        if (argc > 3) cfg.subpopulations = std::atoi(argv[3]);
        if (argc > 4) cfg.sires_per_year = std::atoi(argv[4]);
        if (argc > 5) cfg.dams_per_year = std::atoi(argv[5]);
        if (argc > 6) cfg.seed = static_cast<unsigned>(std::atoi(argv[6]));
        if (cfg.animals < 1 || cfg.years < 1 || cfg.subpopulations < 0) {
            std::fprintf(stderr,
                         "usage: bench_genetics ANIMALS YEARS SUBPOPULATIONS [SIRES DAMS SEED]\n");
            return 2;
        }
        bench(cfg);
        return 0;
    }
    bench(Config{1000000, 40, 5});
    bench(Config{1000000, 100, 1, 60, 750});
    return 0;
}
