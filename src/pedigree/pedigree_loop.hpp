// The report on a pedigree that cannot be sorted because an animal is, through its parents,
// its own ancestor: it lists the animals whose ancestry runs into a loop and ends the run.
#pragma once

#include <vector>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

// unsorted: one flag per position 1..run.n_animals (entry 0 unused), true for every animal the
// sort could not place; every known parent of such an animal is unsorted too. The array is as
// linking left it: nr equals the position and sire, dam are positions.
// Prints the head line (console, report), the "unsnrs" line of every unsorted nr (console),
// the list of the unsorted animals whose own ancestry runs into a loop, in ascending position,
// each with its parents (console and report file line by line; the unknown-parent lines on
// the console only), and the end lines. Unsorted animals that are only ancestors of a loop are
// in the unsnrs line but not in the list. Always ends the run in order by throwing RunEnded.
[[noreturn]] void report_pedigree_loop(const RunState& run, const RunIo& io,
                                       const std::vector<bool>& unsorted);

} // namespace tarmelo
