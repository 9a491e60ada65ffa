// Mean inbreeding and mean relationships of every birth-year cohort. The relationship sums come
// from products of the relationship matrix A = T D T' with indicator vectors of the cohort's
// subsets, two linear passes over the pedigree in double precision; no c x c matrix is held.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"
#include "genetics/inbreeding.hpp"

namespace tarmelo {

// What products with A need: the parents of animals 1..n (index 0 unused, both 0) and the
// Mendelian sampling variance D(j) = (2 + [sire unknown] + [dam unknown] - F(sire) - F(dam)) / 4
// of each animal, from the single-precision coefficients widened to double.
struct RelationshipPedigree {
    int n = 0;
    std::vector<ParentPair> parents;   // 0..n
    std::vector<double> mendelian;     // 0..n
};

// Builds it from a parent table in pedigree order and the inbreeding values of animals 1..n.
// A parent number that is not lower than its offspring's counts as unknown.
RelationshipPedigree make_relationship_pedigree(const ParentTable& parents,
                                                const Array1<float>& inbreeding);

// Products A v for `lanes` vectors at once, restricted to animals 1..n_top (n_top <= ped.n):
// work holds (n_top + 1) * lanes doubles, row j (lanes values from j * lanes) being the vectors'
// entries for animal j; row 0 must be zero. On return row j holds (A v)(j) for every vector and
// row 0 is still zero. The leading n_top x n_top block of A is exact for animals 1..n_top since
// every ancestor stands below its descendants.
void multiply_by_relationship(const RelationshipPedigree& ped, int n_top, int lanes,
                              std::span<double> work);

// The row method: x (resized to n) receives the additive relationship between animal a
// (1..n) and every animal 1..n of the parent table, computed through A = T D T' in double
// precision; f8 holds the inbreeding values of animals 1..n (an unknown parent counts 0).
// Costs O(n) time and space per call; kept as the reference for the cohort sums.
void compute_relationship_row(Array1<double>& x, const ParentTable& parents, int n, int a,
                              const Array1<double>& f8);

// For every birth year k = 1..n_years: prints the year's console line, and for a non-empty
// cohort writes row k of run.kinship_per_year (relationship scale): (1) mean F, (2) mean of all
// c x c relationships, (3) mean between distinct members, (4) the same among members with
// is_parent, (5) among those with sex 1, (6) sex 2, columns 3 to 6 only when their subset has
// two or more members. With more than one subpopulation it also fills row k of
// run.subpop_kinship through compute_subpop_kinship and halves its within columns 2, 4, .., 2S.
// Columns that are not computed keep their value. Reads inbreeding from the records, so it runs
// after compute_inbreeding_coefficients. A table of the wrong shape is a programming error
// (std::logic_error).
void compute_cohort_kinships(RunState& run, const RunIo& io);

}  // namespace tarmelo
