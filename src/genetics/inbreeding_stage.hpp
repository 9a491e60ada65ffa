// The inbreeding stage of a run: the coefficients of every animal, then the kinship means of
// every birth-year cohort.
#pragma once

#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "genetics/cohort_kinship.hpp"

namespace tarmelo {

// compute_inbreeding_coefficients, then compute_cohort_kinships with the given batch width
// (vectors per pair of passes; kBatchWidthFromBudget picks it from the work-memory budget).
// Expects run.kinship_per_year allocated with n_years rows and 6 columns and run.subpop_kinship
// with n_years rows and 2S + S(S - 1)/2 columns (S = n_subpopulations), both zero; a table of
// another shape is a programming error (std::logic_error; the kinship tables stay unwritten).
// kinship_per_year leaves on the relationship scale (compute_inbreeding_rates halves columns 2
// to 6 later); subpop_kinship leaves with its within columns 2s already halved into kinships and
// its pair columns on the relationship scale. Prints the progress lines and one line per birth
// year on the console.
void compute_inbreeding_and_kinship(RunState& run, const RunIo& io,
                                    int batch_width = kBatchWidthFromBudget);

} // namespace tarmelo
