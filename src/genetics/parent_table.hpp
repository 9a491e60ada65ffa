// The parents of every record as the genetics walks read them: record numbers in pedigree order,
// 0 for an unknown parent.
#pragma once

#include <cstdint>

#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// Father's and mother's record number of one animal; 0 is an unknown parent.
struct ParentPair {
    std::int32_t sire = 0;
    std::int32_t dam = 0;
};

// Row j holds the parents of animal j (1-based).
using ParentTable = Array1<ParentPair>;

// A parent number as the walks use it: a number that does not stand below its offspring's own
// number (which a pedigree in pedigree order never holds) counts as unknown, 0.
inline std::int32_t known_parent_below(std::int32_t parent, std::int32_t own) {
    return parent > 0 && parent < own ? parent : 0;
}

// The parents of records 1 to n_animals. A parent number that does not stand before its
// offspring (or lies outside the array) is taken as unknown, so that no walk over the table can
// loop or leave it; a pedigree in pedigree order has no such numbers.
ParentTable parent_table_of(const Array1<AnimalRecord>& animals, int n_animals);

} // namespace tarmelo
