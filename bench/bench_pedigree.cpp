// Times the pedigree steps of a run on a generated herdbook: appending the missing parents,
// linking, sorting and renumbering; then the loop report on a herdbook that holds a loop.
//
//   bench_pedigree [animals=1000000] [seed=1]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench_usage.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/run_end.hpp"
#include "control/missing_parents.hpp"
#include "pedigree/find_parents.hpp"
#include "pedigree/pedigree_loop.hpp"

namespace {

using tarmelo::AnimalRecord;
using tarmelo::RunState;
using Clock = std::chrono::steady_clock;

// Counts the lines and drops them, so console output costs what formatting costs.
class CountingSink : public tarmelo::LineSink {
public:
    void write_line(std::string_view bytes) override {
        ++lines;
        bytes_total += bytes.size();
    }
    std::int64_t lines = 0;
    std::int64_t bytes_total = 0;
};

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string herdbook_id(std::int64_t k) {
    return "NL-" + std::to_string(1000000000 + k);
}

// n animals born in order over 40 years, parents picked among animals born 2 to 10 years
// earlier; 5 % of the parent names are animals outside the file (shared by several children);
// 10 % of the records are then filed at the end, behind their offspring.
RunState generate(int n, unsigned seed) {
    std::mt19937_64 rng(seed);
    auto below = [&](std::int64_t m) {
        return static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(m));
    };
    const int per_year = std::max(1, n / 40);
    const int outside = std::max(1, n / 100);

    struct Raw {
        std::string id, sire, dam;
        int year;
        bool male;
    };
    std::vector<Raw> born(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Raw& r = born[static_cast<std::size_t>(i)];
        r.id = herdbook_id(i);
        r.year = 1980 + i / per_year;
        r.male = below(2) == 0;
        r.sire = r.dam = "0";
        const std::int64_t hi = static_cast<std::int64_t>(i) - 2 * per_year;
        if (hi <= 0) continue;
        const std::int64_t lo = std::max<std::int64_t>(0, i - 10 * per_year);
        for (int role = 0; role < 2; ++role) {
            std::string& parent = role == 0 ? r.sire : r.dam;
            if (below(100) < 5) {
                parent = "EXT-" + std::to_string(role) + "-" + std::to_string(below(outside));
                continue;
            }
            // Draw until the sex fits (a few tries; a missing parent otherwise).
            for (int tries = 0; tries < 8; ++tries) {
                const std::int64_t p = lo + below(hi - lo);
                if (born[static_cast<std::size_t>(p)].male == (role == 0)) {
                    parent = born[static_cast<std::size_t>(p)].id;
                    break;
                }
            }
        }
    }

    std::vector<const Raw*> filed;
    std::vector<const Raw*> moved;
    filed.reserve(born.size());
    for (const Raw& r : born) (below(10) == 0 ? moved : filed).push_back(&r);
    filed.insert(filed.end(), moved.begin(), moved.end());

    RunState run;
    run.settings.english = true;
    run.n_animals = n;
    // As the run allocates them: room reserved for the appended parents, so that their
    // growth of the array needs no copy.
    run.animals.reserve(n + n / 4 + 16);
    run.animals.assign(n, AnimalRecord{});
    for (int i = 1; i <= n; ++i) {
        const Raw& r = *filed[static_cast<std::size_t>(i - 1)];
        AnimalRecord& a = run.animals[i];
        a.id = r.id;
        a.sire_id = r.sire;
        a.dam_id = r.dam;
        a.birth_year = r.year;
        a.sex = r.male ? 1 : 2;
        a.name = "-";
        a.nr = i;
    }
    return run;
}

// n animals in one long line of descent, every animal filed before its father, behind two
// animals that are each other's father: every one of them is unsorted.
RunState generate_loop(int n) {
    RunState run;
    run.settings.english = true;
    run.n_animals = n;
    run.animals = tarmelo::Array1<AnimalRecord>(n);
    for (int i = 1; i <= n; ++i) {
        AnimalRecord& a = run.animals[i];
        a.id = herdbook_id(i);
        a.nr = i;
        a.name = "-";
        if (i == 1) a.sire_id = herdbook_id(2), a.dam_id = herdbook_id(3);
        if (i == 2) a.sire_id = herdbook_id(1);
        if (i >= 3 && i < n) a.sire_id = herdbook_id(i + 1);
    }
    return run;
}

} // namespace

int main(int argc, char** argv) {
    bench_tools::answer_usage(argc, argv, "usage: bench_pedigree [animals=1000000] [seed=1]\n");
    const int n = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1u;
    if (n < 1) {
        std::fprintf(stderr, "bench_pedigree: the number of animals must be at least 1\n");
        return 1;
    }

    RunState run = generate(n, seed);
    CountingSink console;
    std::istringstream no_input;
    tarmelo::RunIo io{console, no_input};
    io.report = std::make_unique<CountingSink>();

    // As the run does it: one identifier index for the missing-parent search and the linking.
    const auto t0 = Clock::now();
    tarmelo::RecordIndex index = tarmelo::index_records(run.animals, run.n_animals);
    tarmelo::append_missing_parents(run, io, index);
    const double t_missing = seconds_since(t0);
    const auto t1 = Clock::now();
    tarmelo::find_parents(run, io, index);
    const double t_link_sort = seconds_since(t1);

    for (int k = 1; k <= run.n_animals; ++k) {
        const AnimalRecord& a = run.animals[k];
        if (a.nr != k || a.sire >= k || a.dam >= k || a.sire < 0 || a.dam < 0) {
            std::fprintf(stderr, "bench_pedigree: record %d is out of pedigree order\n", k);
            return 1;
        }
    }
    std::printf("herdbook of %d records, %d after appending missing parents\n", n, run.n_animals);
    std::printf("  index and missing parents%8.3f s\n", t_missing);
    std::printf("  link, sort and renumber  %8.3f s\n", t_link_sort);
    std::printf("  total                    %8.3f s   (%lld console lines)\n",
                t_missing + t_link_sort, static_cast<long long>(console.lines));

    RunState looped = generate_loop(n);
    CountingSink loop_console;
    tarmelo::RunIo loop_io{loop_console, no_input};
    loop_io.report = std::make_unique<CountingSink>();
    const auto t2 = Clock::now();
    try {
        tarmelo::append_missing_parents(looped, loop_io);
        tarmelo::find_parents(looped, loop_io);
        std::fprintf(stderr, "bench_pedigree: the loop was not reported\n");
        return 1;
    } catch (const tarmelo::RunEnded&) {
    }
    std::printf("loop behind %d unsorted ancestors: link, sweep and report %8.3f s   (%lld console "
                "lines)\n",
                n, seconds_since(t2), static_cast<long long>(loop_console.lines));
    return 0;
}
