// The routines that count one birth-year cohort: animals and parents by sex and
// import, offspring per parent, crosses of home-bred and imported parents, litters and sires.
// A cohort lists its members in array order (pedigree order); the first-member rules of the
// litter count and every single-precision sum depend on that order.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/birth_year_cohorts.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"
#include "common/year_tables.hpp"

namespace tarmelo {

// Counts of one cohort into counts (at least 6 entries, all written): (1) home-bred males,
// (2) home-bred males that are parents, (3) imported males that are parents, (4) to (6) the
// same for females; and into statistics (at least 6 entries, all written): mean, standard
// deviation (divisor k - 1) and maximum of n_offspring over the k male parents, then the same
// over the female parents, 0 when there are none. Throws std::logic_error when a span is too
// short.
void count_cohort_parents(std::span<const AnimalRecord> cohort_records,
                          std::span<std::int32_t> counts, std::span<float> statistics);
// The same for the cohort of the records at the positions members, read in place.
void count_cohort_parents(const Array1<AnimalRecord>& animals,
                          std::span<const std::int32_t> members, std::span<std::int32_t> counts,
                          std::span<float> statistics);

// Crosses of the home-bred members (record positions in members) with both parents known, by
// the parents' import flags, into crosses (at least 4 entries, all written): (1) neither
// imported, (2) only the father, (3) only the mother, (4) both. A position outside animals is
// skipped. Throws std::logic_error when crosses is too short.
void count_import_crosses(const Array1<AnimalRecord>& animals,
                          std::span<const std::int32_t> members, std::span<std::int32_t> crosses);

// Litters of one cohort into litters (at least 102 entries, all written): (1) litters, (2)
// distinct sires, (2 + s) litters of s members for s = 1 to 99, (102) litters of 100 members
// or more. A litter is every member with the same known dam; it is counted at its first member
// in cohort order, and only when that member is home-bred; its size counts imported members
// too. A sire is counted at its first member in the same way. Throws std::logic_error when
// litters is too short.
void count_litters(std::span<const AnimalRecord> cohort_records, std::span<std::int32_t> litters);
// The same for the cohort of the records at the positions members, read in place.
void count_litters(const Array1<AnimalRecord>& animals, std::span<const std::int32_t> members,
                   std::span<std::int32_t> litters);

} // namespace tarmelo
