// Pedigree completeness: every animal's equivalent complete generations and number of
// completely known generations, and their means and shares per birth year.
#pragma once

#include "common/birth_year_cohorts.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

// Writes gen_equivalent and complete_generations of records 1 to n_animals, which must stand
// in pedigree order (a known parent before its offspring; a parent position outside the
// records counts as unknown). gen_equivalent sums 0.5 x (1 + the parent's value) over the
// known parents; complete_generations is 1 + the smaller of the parents' values when both are
// known, else 0. Then, when last_year >= first_year, fills row t of mean_gen_equivalent
// (n_years x 1) and complete_generation_shares (n_years x 5, fractions with 1, 2, 3, 4 and 5 or
// more complete generations) over the members of year index t of cohorts (count_completeness),
// summed in array order in single precision; a year without animals gets zeros. Throws
// std::logic_error when a table is smaller than that.
void compute_pedigree_completeness(Array1<AnimalRecord>& animals, int n_animals,
                                   const BirthYearCohorts& cohorts, int first_year, int last_year,
                                   Table<float>& mean_gen_equivalent,
                                   Table<float>& complete_generation_shares);
// The same with buckets of n_years built from the records.
void compute_pedigree_completeness(Array1<AnimalRecord>& animals, int n_animals, int n_years,
                                   int first_year, int last_year, Table<float>& mean_gen_equivalent,
                                   Table<float>& complete_generation_shares);

} // namespace tarmelo
