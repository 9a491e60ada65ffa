// The steps of the pedigree sort besides its sweeps: the counts a sweep starts from and its
// lines, the birth-order warning, the permutation into pedigree order and the renumbering.
// sort_pedigree uses them; so does the reference that the tests hold the sweeps against.
#pragma once

#include <cstdint>
#include <vector>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

using SortPositions = std::vector<std::int32_t>; // 1-based: entry 0 unused

// The state of the unplaced animals that a sweep starts from.
struct SweepCounts {
    std::int32_t free = 0;    // not placed, all offspring placed
    std::int32_t waiting = 0; // not placed, offspring still unplaced
    SortPositions negative;   // not placed with a counter below 0 (never, with sound counts)
};

// The sweep's head lines on the console: the free and the waiting counts, the list of negative
// counters (when animals wait), the placed count and the next free position.
void write_sweep_head(LineSink& console, std::int32_t sweep, const SweepCounts& c,
                      std::int32_t n_placed, std::int32_t last_free, bool english);
// The line that ends a sweep.
void write_sweep_end(LineSink& console, std::int32_t generation, bool english);

// Only years are compared; an unknown birth year of the child never warns, and one of the
// parent (0) never exceeds a known year.
bool born_before(std::int32_t child_year, std::int32_t parent_year);
// The eight lines warning that child was born in an earlier year than its father (mother),
// on the console and then on the report file.
void warn_birth_order(const AnimalRecord& child, const AnimalRecord& parent, bool father,
                      bool english, const RunIo& io);

// Moves records 1..n so that position k receives the record at new_order[k], each record once,
// along the cycles of the permutation.
void permute_records(Array1<AnimalRecord>& animals, const SortPositions& new_order, int n);
// After the permutation: nr becomes each record's position and sire, dam the new positions of
// the parents (new_order[k] is the old position of record k), with the renumbering's progress
// lines on the console.
void renumber_records(RunState& run, const SortPositions& new_order, const RunIo& io);

} // namespace tarmelo
