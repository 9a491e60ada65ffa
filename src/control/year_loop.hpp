// The year loop of the whole population: for every birth year of the axis, the shared per-year
// counting of its cohort (animals and parents, offspring per parent, import crosses, litters,
// parents' age classes, mean parents' ages, colours and top breeders' animals) and its line.
#pragma once

#include "common/birth_year_cohorts.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

// Sets n_colours to 1 without a colour column, allocates the year loop's tables of
// run.year_tables (n_years rows, all 0) and fills row t of each from the members of year index
// t of cohorts, in array order: the import crosses only with an import column, the colours only
// with a colour column and the breeders only with a breeder column (breeder_counts allocated by
// choose_breeders). Mean ages are in days here; they become years after the top sires
// (finish_parent_statistics), and the population-size table later turns cohort_counts columns 1
// and 4 into non-parents in place. A year without animals keeps zeros and still prints its
// line. Records must stand in pedigree order with their parents' ages set, and cohorts must be
// the run's birth-year buckets. Throws std::logic_error when breeder_counts is too small.
void run_year_loop(RunState& run, const RunIo& io, const BirthYearCohorts& cohorts);

// The same with buckets built from the records.
void run_year_loop(RunState& run, const RunIo& io);

} // namespace tarmelo
