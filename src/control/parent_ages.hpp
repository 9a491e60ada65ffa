// Parents' ages at each animal's birth, the oldest parents, and the run-wide results taken
// from them after the year loop: mean ages in years, the male and the female with most
// offspring.
#pragma once

#include <cstdint>

#include "common/birth_year_cohorts.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "genetics/year_statistics.hpp"

namespace tarmelo {

// Writes sire_age_days and dam_age_days of records 1 to n_animals (in pedigree order, parents
// as positions): the parent's age in days at the animal's birth when the animal's birth year
// is above 0 and the parent's is not 0, else -1. An age stands whatever its sign; an age of
// exactly -1 day reads as unknown. Prints a progress line every C records and the line of the
// oldest parents. Returns the numbers of age classes: the largest age / 365, 0 when none is
// known.
ParentAgeClasses compute_parent_ages(Array1<AnimalRecord>& animals, int n_animals, bool english,
                                     LineSink& console);

// Parents' ages (sets n_father_age_classes and n_mother_age_classes of run.year_tables), then
// allocates mean_gen_equivalent and complete_generation_shares and computes pedigree
// completeness, the years from cohorts (the run's birth-year buckets). Records must stand in
// pedigree order.
void compute_parent_ages_and_completeness(RunState& run, const RunIo& io,
                                          const BirthYearCohorts& cohorts);
// The same with buckets built from the records.
void compute_parent_ages_and_completeness(RunState& run, const RunIo& io);

// After the year loop, finish_year_statistics over every record of run.year_tables:
// mean_father_age and mean_mother_age from days into years, mean_parent_age over all known ages
// (sums in 64-bit integers, quotients in single precision; 0 when no age is known), top_male
// and top_female (the first record with the largest n_offspring of its sex; 1 when there is
// none).
void finish_parent_statistics(RunState& run);

} // namespace tarmelo
