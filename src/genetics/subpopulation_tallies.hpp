// Births per year and subpopulation, and the subpopulations the parents of each
// subpopulation's animals come from; animals whose code the steer file does not list are
// reported on the console.
#pragma once

#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

// Sets subpopulation_births (n_years x S) and subpopulation_descent (S x S), both allocated by
// the caller, to 0 and fills them from the records in pedigree order; S = n_subpopulations.
// A code the steer file lists twice counts in both of its columns. Nothing is counted when S
// is below 2. Unlisted codes are reported on the console (a code equal to the first 8
// characters of the first unlisted non-blank code is silent) and counted nowhere. Throws
// std::logic_error when a table is smaller than its shape.
void count_subpopulations(RunState& run, const RunIo& io);

} // namespace tarmelo
