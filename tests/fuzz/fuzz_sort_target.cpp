// The pedigree sort against the sweeps written out as the rule states them: every sweep a scan
// of the whole array from its end, the counts of the unplaced animals taken afresh before each
// sweep. Both must print the same lines, warn in the same order and give the same order. The
// lines, the permutation and the renumbering are the sort's own steps; the sweeps are not.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/float_mode.hpp"
#include "common/free_format.hpp"
#include "common/line_sink.hpp"
#include "common/run_end.hpp"
#include "fuzz/fuzz_bytes.hpp"
#include "fuzz/fuzz_targets.hpp"
#include "pedigree/pedigree_loop.hpp"
#include "pedigree/sort_pedigree.hpp"
#include "pedigree/sort_steps.hpp"
#include "support/pedigree_builder.hpp"
#include "support/test_io.hpp"

namespace tarmelo::fuzz {

namespace {

using Positions = SortPositions;

// The sort's work data, numbered by the positions before the permutation (new_order by the
// new position). An empty data file leaves n_animals at -1: no records, and last_free starts
// (and is printed) at -1.
struct SortWork {
    explicit SortWork(const RunState& run)
        : n(std::max(run.n_animals, 0)), new_order(static_cast<std::size_t>(n) + 1, 0),
          unsorted_offspring(static_cast<std::size_t>(n) + 1, 0),
          placed(static_cast<std::size_t>(n) + 1, 0),
          birth_year(static_cast<std::size_t>(n) + 1, 0), last_free(run.n_animals) {
        for (int i = 1; i <= n; ++i) {
            unsorted_offspring[i] = run.animals[i].n_offspring_all;
            birth_year[i] = run.animals[i].birth_year;
        }
    }
    int n;
    Positions new_order;          // entry k: old position of the record that goes to k
    Positions unsorted_offspring; // offspring links whose child is not placed yet
    std::vector<char> placed;
    Positions birth_year; // a compact copy: the birth-order check reads it at random
    int last_free;        // the position the next placed animal takes
    int n_placed = 0;
};

SweepCounts count_unplaced(const SortWork& w, const RunState& run) {
    SweepCounts c;
    for (int i = 1; i <= w.n; ++i) {
        if (w.placed[i]) continue;
        const std::int32_t u = w.unsorted_offspring[i];
        if (u == 0) ++c.free;
        if (u > 0) ++c.waiting;
        if (u < 0) c.negative.push_back(run.animals[i].nr);
    }
    return c;
}

// One scan from the end of the array. A parent behind its child has been passed already when
// the child releases it, so it waits for the next sweep.
void scan(SortWork& w, const RunState& run, const RunIo& io) {
    const bool english = run.settings.english;
    for (int i = w.n; i >= 1; --i) {
        if (w.unsorted_offspring[i] != 0 || w.placed[i]) continue;
        w.placed[i] = 1;
        w.new_order[w.last_free] = i;
        --w.last_free;
        ++w.n_placed;
        const AnimalRecord& child = run.animals[i];
        const std::int32_t s = child.sire;
        const std::int32_t d = child.dam;
        if (s != 0) {
            if (born_before(w.birth_year[i], w.birth_year[s])) {
                warn_birth_order(child, run.animals[s], true, english, io);
            }
            --w.unsorted_offspring[s];
        }
        if (d != 0) {
            if (born_before(w.birth_year[i], w.birth_year[d])) {
                warn_birth_order(child, run.animals[d], false, english, io);
            }
            --w.unsorted_offspring[d];
        }
    }
}

[[noreturn]] void hand_over_loop(const SortWork& w, const RunState& run, const RunIo& io) {
    std::vector<bool> unsorted(static_cast<std::size_t>(w.n) + 1, false);
    for (int i = 1; i <= w.n; ++i) unsorted[i] = !w.placed[i];
    report_pedigree_loop(run, io, unsorted);
}

void literal_sort(RunState& run, const RunIo& io) {
    const bool english = run.settings.english;
    SortWork w(run);
    std::int32_t sweep = 1;
    std::int32_t generation = 0; // sweep - 1
    SweepCounts counts = count_unplaced(w, run);
    for (;;) {
        write_sweep_head(io.console, sweep, counts, w.n_placed, w.last_free, english);
        scan(w, run, io);
        write_sweep_end(io.console, generation, english);
        if (w.n_placed == w.n) break;
        counts = count_unplaced(w, run);
        // Without an animal free to place the next sweep would place nothing, and neither would
        // any after it: what is left is a loop and its ancestors.
        if (counts.free == 0) hand_over_loop(w, run, io);
        ++sweep;
        ++generation;
    }
    write_free(io.console, {"pedigree sorted"});
    permute_records(run.animals, w.new_order, w.n);
    renumber_records(run, w.new_order, io);
}

struct SortResult {
    bool loop = false;
    std::string console, report;
    std::vector<std::string> order; // identifier, sire, dam of each record after the sort
};

template <class Sort> SortResult sorted(const RunState& start, Sort&& sort) {
    RunState run = start;
    testing::TestIo t;
    SortResult r;
    try {
        sort(run, t.io);
    } catch (const RunEnded&) {
        r.loop = true;
    }
    r.console = t.console.bytes();
    r.report = t.report().bytes();
    if (!r.loop) {
        for (int k = 1; k <= run.n_animals; ++k) {
            const AnimalRecord& a = run.animals[k];
            r.order.push_back(std::string(a.id.view()) + " " + std::to_string(a.nr) + " " +
                              std::to_string(a.sire) + " " + std::to_string(a.dam));
            require(a.sire >= 0 && a.sire < k && a.dam >= 0 && a.dam < k,
                    "after the sort record " + std::to_string(k) + " stands before a parent");
        }
    }
    return r;
}

} // namespace

void fuzz_sort_sweeps(const std::uint8_t* data, std::size_t size) {
    const FloatModeGuard float_mode;
    Bytes in(data, size);
    const std::uint8_t head = in.byte();
    const int n = static_cast<int>(in.byte() % 96);
    std::vector<testing::TestAnimal> list;
    for (int i = 1; i <= n; ++i) {
        testing::TestAnimal a;
        a.id = "A" + std::to_string(i);
        a.year = 2000 + in.byte() % 8;
        if (a.year == 2007) a.year = 0; // unknown
        list.push_back(a);
    }
    RunState run = testing::make_run(list, head & 1);
    // Parents at any position: before the child, after it (more sweeps), the child itself, or
    // around a loop.
    for (int i = 1; i <= n; ++i) {
        AnimalRecord& a = run.animals[i];
        const std::uint8_t b = in.byte();
        a.sire =
            (b & 3) ? static_cast<std::int32_t>(in.below(static_cast<std::uint32_t>(n)) + 1) : 0;
        a.dam =
            (b & 12) ? static_cast<std::int32_t>(in.below(static_cast<std::uint32_t>(n)) + 1) : 0;
        if (a.sire != 0) a.sire_id = run.animals[a.sire].id;
        if (a.dam != 0) a.dam_id = run.animals[a.dam].id;
    }
    for (int i = 1; i <= n; ++i) {
        const AnimalRecord& a = run.animals[i];
        if (a.sire != 0) ++run.animals[a.sire].n_offspring_all;
        if (a.dam != 0) ++run.animals[a.dam].n_offspring_all;
    }
    const SortResult fast = sorted(run, [](RunState& r, const RunIo& io) { sort_pedigree(r, io); });
    const SortResult literal =
        sorted(run, [](RunState& r, const RunIo& io) { literal_sort(r, io); });
    require(fast.loop == literal.loop, "the sort and the literal sweeps disagree on a loop");
    require(fast.console == literal.console, "console lines differ from the literal sweeps");
    require(fast.report == literal.report, "report lines differ from the literal sweeps");
    require(fast.order == literal.order, "the order differs from the literal sweeps");
}

} // namespace tarmelo::fuzz
