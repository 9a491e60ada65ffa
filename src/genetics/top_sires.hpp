// The most used fathers of every birth year: how many distinct fathers the year's offspring
// have, which father has the most offspring, and the shares of the ten most used fathers.
#pragma once

#include "common/birth_year_cohorts.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

// Fills sires_per_year, top_sire and top_sire_share (allocated by the caller: n_years rows of
// 1, 1 and 10 columns, all 0) from the records in pedigree order, and prints one console line
// per year of the axis. The offspring of a year are its records with a known father, imported
// ones included. Fathers are ranked by their number of offspring, ties in decreasing record
// number, so a tied top sire is the one with the highest record number; top_sire is 0 in a
// year without such offspring. Shares are fractions of the year's offspring with a known
// father; ranks beyond the year's number of fathers keep their value. The top-sire table later
// turns the shares into percentages and a top_sire of 0 into 1, in place. Throws
// std::logic_error when a table is smaller than n_years rows or than its columns. cohorts are
// the run's birth-year buckets.
void compute_top_sires(RunState& run, const RunIo& io, const BirthYearCohorts& cohorts);
// The same with buckets built from the records.
void compute_top_sires(RunState& run, const RunIo& io);

} // namespace tarmelo
