// Pedigree order: every animal before all of its offspring, record numbers and parent links
// renumbered to the new positions, with warnings for animals born before a parent.
#pragma once

#include <cstdint>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

// Sorts run.animals (records 1..run.n_animals) into pedigree order.
// On entry sire and dam are positions (0 unknown) linked by find_parents, nr equals the
// position, and n_offspring_all counts the links pointing at each record. The sort sweeps
// from the end of the array: each sweep places, in descending position, the animals whose
// offspring are all placed, filling positions from the last one downwards, so each sweep's
// animals go before those of the sweeps before it. Prints the sweep lines on the console and
// the birth-order warnings on the console and then on the report file. Sweeping goes on as
// long as a sweep can place an animal, however many sweeps that takes.
// On return every record k has nr = k and sire, dam 0 or below k; every other field moved with
// its record. When a sweep leaves animals that can never be placed (a loop), the loop report
// ends the run by throwing RunEnded, and the array is neither permuted nor renumbered.
void sort_pedigree(RunState& run, const RunIo& io);

// Moves the animal at position c directly behind its later parent m = max(sire, dam): the
// animals at c + 1 .. m move one position forward, the animal goes to m, nr becomes the
// position of every record and every link is renumbered to match. With m = c (the animal is
// its own later parent) nothing moves and only nr is set to the position of every record.
// Nothing changes when m is before c or when c or m lies outside 1..run.n_animals. c itself is
// left as it is (it then names the animal that followed the moved one). The run never calls
// this.
void move_after_latest_parent(RunState& run, std::int32_t& c);

} // namespace tarmelo
