// The year loop: for every birth year of the axis, the counts of its cohort (animals and
// parents, offspring per parent, import crosses, litters) and the loop's own counts of
// parents' age classes, mean parents' ages, colours and top breeders' animals.
#pragma once

#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

// Sets n_colours to 1 without a colour column, allocates father_age_counts,
// mother_age_counts, cohort_counts, import_cross_counts, offspring_stats, litter_counts,
// mean_father_age, mean_mother_age and colour_counts (n_years rows, all 0) and fills row t of
// each from the records born in year index t, in array order; with a breeder column it also
// fills breeder_counts (allocated by choose_breeders). Mean ages are in days here; they become
// years after the top sires (finish_parent_statistics), and the population-size table later
// turns cohort_counts columns 1 and 4 into non-parents in place. A year without animals keeps
// zeros and still prints its line. Records must stand in pedigree order with their parents'
// ages set. Throws std::logic_error when breeder_counts is too small.
void run_year_loop(RunState& run, const RunIo& io);

} // namespace tarmelo
