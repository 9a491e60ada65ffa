// The pedigree sort in sweeps from the end of the array (followed by events, not by scans), the
// in-place permutation and the renumbering through an old-to-new position map (one pass, not one
// pass per moved record).
#include "pedigree/sort_pedigree.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "common/progress.hpp"
#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "pedigree/pedigree_loop.hpp"
#include "pedigree/sort_steps.hpp"

namespace tarmelo {

namespace {

// Asks for every cache line of a record that a move will read soon.
void prefetch_record(const AnimalRecord& a) {
#if defined(__GNUC__) || defined(__clang__)
    const char* p = reinterpret_cast<const char*>(&a);
    for (std::size_t b = 0; b < sizeof(AnimalRecord); b += 64) __builtin_prefetch(p + b, 1);
    __builtin_prefetch(p + sizeof(AnimalRecord) - 1, 1);
#else
    (void)a;
#endif
}

void write_date_line(LineSink& sink, std::string_view label, const AnimalRecord& a) {
    write_free(sink, {label, a.birth_day, "/", a.birth_month, "/", a.birth_year});
}

// The eight lines warning that child was born in an earlier year than its father (mother).
void write_birth_order_warning(LineSink& sink, const AnimalRecord& child,
                               const AnimalRecord& parent, bool father, bool english) {
    const std::string_view date_label = twin(english, "date of birth ", "geboortedatum ");
    const std::string_view number_label = twin(english, "herdbook number ", "stamboeknummer ");
    write_free(sink, {twin(english, "animal ", "dier "), child.name});
    write_free(sink, {number_label, child.id});
    write_date_line(sink, date_label, child);
    if (father) {
        write_free(sink, {twin(english, "!!!!!!!!!! BORN BEFORE FATHER  !!!!!!!!!!",
                               "!!!!!!!!!! GEBOREN VOOR VADER  !!!!!!!!!!")});
        write_free(sink, {twin(english, "father ", "vader "), parent.name});
    } else {
        write_free(sink, {twin(english, "!!!!!!!!!! BORN BEFORE MOTHER  !!!!!!!!!!",
                               "!!!!!!!!!! GEBOREN VOOR MOEDER  !!!!!!!!!!")});
        write_free(sink, {twin(english, "mother ", "moeder "), parent.name});
    }
    write_free(sink, {number_label, parent.id});
    write_date_line(sink, date_label, parent);
    write_free(sink, {"   "});
}

} // namespace

void warn_birth_order(const AnimalRecord& child, const AnimalRecord& parent, bool father,
                      bool english, const RunIo& io) {
    TeeSink both = io.both_channels();
    write_birth_order_warning(both, child, parent, father, english);
}

// Only years are compared; an unknown birth year of the child never warns, and one of the
// parent (0) never exceeds a known year.
bool born_before(std::int32_t child_year, std::int32_t parent_year) {
    return child_year != 0 && parent_year > child_year;
}

void write_sweep_head(LineSink& console, std::int32_t sweep, const SweepCounts& c,
                      std::int32_t n_placed, std::int32_t last_free, bool english) {
    write_free(console, {twin(english, "sweep", "ronde"), sweep,
                         twin(english, "number of animals without unsorted offspring",
                              "aantal dieren zonder ongesorteerde nakomelingen"),
                         c.free});
    write_free(console, {twin(english, "sweep", "ronde"), sweep,
                         twin(english, "number of animals with unsorted offspring",
                              "aantal dieren met ongesorteerde nakomelingen"),
                         c.waiting});
    if (c.waiting >= 1) {
        FreeLine line(console);
        for (std::int32_t nr : c.negative) line.num(nr);
        line.end();
    }
    write_free(console, {"no. sorted", n_placed,
                         "last =", last_free});
}

void write_sweep_end(LineSink& console, std::int32_t generation, bool english) {
    write_free(console,
               {twin(english, "animals with a maximum of ", "dieren met maximaal "), generation,
                twin(english, " generations of offspring placed at end of pedigree",
                     " generaties nakomelingen achteraan pedigree geplaatst")});
}

// Whole records move once each, following the cycles of the permutation, so no second copy
// of the array is needed. The records a cycle reads are scattered over the array, so a second
// walk along the cycle runs some records ahead and asks for them.
void permute_records(Array1<AnimalRecord>& animals, const SortPositions& new_order, int n) {
    constexpr int kAhead = 8;
    std::vector<char> done(static_cast<std::size_t>(n) + 1, 0);
    for (int start = 1; start <= n; ++start) {
        if (done[start]) continue;
        if (new_order[start] == start) {
            done[start] = 1;
            continue;
        }
        int ahead = start;
        for (int k = 0; k < kAhead && new_order[ahead] != start; ++k) {
            ahead = new_order[ahead];
            prefetch_record(animals[ahead]);
        }
        AnimalRecord held = std::move(animals[start]);
        int j = start;
        for (;;) {
            done[j] = 1;
            const int src = new_order[j];
            if (src == start) {
                animals[j] = std::move(held);
                break;
            }
            if (new_order[ahead] != start) {
                ahead = new_order[ahead];
                prefetch_record(animals[ahead]);
            }
            animals[j] = std::move(animals[src]);
            j = src;
        }
    }
}

void renumber_records(RunState& run, const SortPositions& new_order, const RunIo& io) {
    const int n = std::max(run.n_animals, 0);
    const bool english = run.settings.english;
    write_free(io.console, {"renumber pedigree"});
    const int interval = progress_interval(n, {{10000, 100}, {25000, 500}}, 1000);
    SortPositions new_position(static_cast<std::size_t>(n) + 1, 0); // by old position; 0 stays 0
    int counter = 0;
    for (int k = 1; k <= n; ++k) {
        if (counter == interval) {
            write_free(io.console, {twin(english, "up to animal no. ", "tot en met dier nr. "),
                                    static_cast<std::int32_t>(k - 1),
                                    twin(english, "renumberd incl. reference to parents",
                                         "omgenummerd incl. verwijzing naar ouders")});
            counter = 0;
        }
        new_position[new_order[k]] = k;
        ++counter;
    }
    for (int k = 1; k <= n; ++k) {
        AnimalRecord& a = run.animals[k];
        a.nr = k;
        a.sire = new_position[a.sire];
        a.dam = new_position[a.dam];
    }
}

namespace {

using Positions = SortPositions;

// The sort's work data, numbered by the positions before the permutation (new_order by the
// new position). An empty data file leaves n_animals at -1: no records, and last_free starts
// (and is printed) at -1.
// The sweeps are followed by events rather than by scans of the whole array: the counts of
// the unplaced animals are kept up to date as counters change, and each sweep visits only the
// animals it can place, in the descending order of a scan. A deep line filed child first then
// takes one step per sweep, not one pass over the array per sweep.
struct SortWork {
    explicit SortWork(const RunState& run)
        : n(std::max(run.n_animals, 0)), new_order(static_cast<std::size_t>(n) + 1, 0),
          unsorted_offspring(static_cast<std::size_t>(n) + 1, 0),
          placed(static_cast<std::size_t>(n) + 1, 0),
          birth_year(static_cast<std::size_t>(n) + 1, 0), last_free(run.n_animals) {
        for (int i = 1; i <= n; ++i) {
            const std::int32_t u = run.animals[i].n_offspring_all;
            unsorted_offspring[i] = u;
            birth_year[i] = run.animals[i].birth_year;
            if (u == 0) {
                ++n_free;
                free_behind.push_back(i);
            }
            if (u > 0) ++n_waiting;
            if (u < 0) negative.insert(i);
        }
    }
    int n;
    Positions new_order;          // entry k: old position of the record that goes to k
    Positions unsorted_offspring; // offspring links whose child is not placed yet
    std::vector<char> placed;
    Positions birth_year; // a compact copy: the birth-order check reads it at random
    int last_free;        // the position the next placed animal takes
    int n_placed = 0;
    // The state of the unplaced animals: all offspring placed, offspring still unplaced, and
    // the positions with a counter below 0 (never, with sound counts).
    std::int32_t n_free = 0;
    std::int32_t n_waiting = 0;
    std::set<int> negative;
    // Animals freed behind the scan (at a position it had passed): the next sweep's start.
    Positions free_behind;
};


SweepCounts count_unplaced(const SortWork& w, const RunState& run) {
    SweepCounts c;
    c.free = w.n_free;
    c.waiting = w.n_waiting;
    for (const int i : w.negative) c.negative.push_back(run.animals[i].nr);
    return c;
}


// One more offspring of parent placed (the child at position i). A parent that becomes free
// ahead of the scan is placed in this sweep; one behind it waits for the next sweep.
void release(SortWork& w, int parent, int i, std::priority_queue<int>& ahead) {
    const std::int32_t before = w.unsorted_offspring[parent]--;
    if (w.placed[parent]) return;
    if (before > 1) return;
    if (before == 1) {
        --w.n_waiting;
        ++w.n_free;
        if (parent < i) {
            ahead.push(parent);
        } else {
            w.free_behind.push_back(parent);
        }
    } else if (before == 0) {
        --w.n_free;
        w.negative.insert(parent);
    }
}

// One scan from the end of the array, visiting only the animals it places: those free at its
// start and those freed ahead of it, in descending position. A parent behind its child has
// been passed already when the child releases it, so it waits for the next sweep.
void scan(SortWork& w, const RunState& run, const RunIo& io) {
    const bool english = run.settings.english;
    std::priority_queue<int> ahead(std::less<int>(), std::move(w.free_behind));
    w.free_behind = Positions();
    while (!ahead.empty()) {
        const int i = ahead.top();
        ahead.pop();
        // Freed once, but a counter may have dropped below 0 since (broken counts only).
        if (w.unsorted_offspring[i] != 0 || w.placed[i]) continue;
        w.placed[i] = 1;
        --w.n_free;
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
            release(w, s, i, ahead);
        }
        if (d != 0) {
            if (born_before(w.birth_year[i], w.birth_year[d])) {
                warn_birth_order(child, run.animals[d], false, english, io);
            }
            release(w, d, i, ahead);
        }
    }
}

[[noreturn]] void hand_over_loop(const SortWork& w, const RunState& run, const RunIo& io) {
    std::vector<bool> unsorted(static_cast<std::size_t>(w.n) + 1, false);
    for (int i = 1; i <= w.n; ++i) unsorted[i] = !w.placed[i];
    report_pedigree_loop(run, io, unsorted);
}

} // namespace

void sort_pedigree(RunState& run, const RunIo& io) {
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

void move_after_latest_parent(RunState& run, std::int32_t& c) {
    const int n = run.n_animals;
    if (c < 1 || c > n) return;
    auto& animals = run.animals;
    const std::int32_t m = std::max(animals[c].sire, animals[c].dam);
    if (m < c || m > n) return;
    if (m == c) {
        // Nothing moves and every link stays; only nr is set to the position.
        for (int k = 1; k <= n; ++k) animals[k].nr = k;
        return;
    }

    // Positions c..m become c+1..m, c: a rotation by one.
    auto first = animals.begin() + (c - 1);
    std::rotate(first, first + 1, animals.begin() + m);
    for (int k = 1; k <= n; ++k) {
        AnimalRecord& a = animals[k];
        a.nr = k;
        for (std::int32_t* link : {&a.sire, &a.dam}) {
            if (*link == c) {
                *link = m;
            } else if (*link > c && *link <= m) {
                --*link;
            }
        }
    }
}

} // namespace tarmelo
