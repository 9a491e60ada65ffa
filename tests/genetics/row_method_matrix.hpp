// The relationships of a cohort from the row method, for the tests and the fuzz targets:
// reference for the A v products of the cohort sums.
#pragma once

#include <cstddef>
#include <vector>

#include "common/run_data.hpp"
#include "common/tables.hpp"
#include "genetics/cohort_kinship.hpp"
#include "genetics/parent_table.hpp"

namespace tarmelo::testing {

// The relationship matrix of a cohort built row by row from the row method, as the members
// appear: entry (p, q) for q <= p from the later member's row, over the animals up to it;
// founders skip the row method (their own entry is 1).
inline std::vector<std::vector<double>> row_method_matrix(const RunState& run,
                                                          const std::vector<int>& members) {
    const std::size_t c = members.size();
    std::vector<std::vector<double>> a(c, std::vector<double>(c, 0.0));
    const ParentTable parents = parent_table_of(run.animals, run.n_animals);
    Array1<double> x;
    for (std::size_t p = 0; p < c; ++p) {
        const int m = members[p];
        if (parents[m].sire == 0 && parents[m].dam == 0) {
            a[p][p] = 1.0;
            continue;
        }
        Array1<double> f8(m);
        for (int j = 1; j <= m; ++j) f8[j] = run.animals[j].inbreeding;
        compute_relationship_row(x, parents, m, m, f8);
        for (std::size_t q = 0; q <= p; ++q) a[p][q] = a[q][p] = x[members[q]];
    }
    return a;
}

} // namespace tarmelo::testing
