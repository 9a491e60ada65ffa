// Mean inbreeding and mean relationships of every birth-year cohort. The relationship sums come
// from products of the relationship matrix A = T D T' with indicator vectors of the cohort's
// subsets, two passes over the cohort's ancestors in double precision; no c x c matrix is held.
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
    std::vector<ParentPair> parents; // 0..n
    std::vector<double> mendelian;   // 0..n
};

// Builds it from a parent table in pedigree order and the inbreeding values of animals 1..n.
// A parent number that is not lower than its offspring's counts as unknown.
RelationshipPedigree make_relationship_pedigree(const ParentTable& parents,
                                                const Array1<float>& inbreeding);

// Products A v for up to a few vectors at once, whose entries are non-zero only on a set of
// records (a cohort). T' v is non-zero only on those records and their ancestors, and only
// they are needed to form (A v) on the records, so both passes visit just that ancestor set:
// the backward pass in decreasing record number (a descending set), the forward pass in the
// reverse order. Each visited record gets a row of `lanes` doubles in a compact work area, so
// memory and clearing follow the number of ancestors, not the size of the herdbook.
class RelationshipProducts {
public:
    explicit RelationshipProducts(const RelationshipPedigree& ped);

    // Begins a new product of `lanes` vectors (1 or more), all entries zero.
    void start(int lanes);
    // Sets entry q (0-based lane) of record j; a record outside 1..n is ignored.
    void set(std::int32_t j, int q, double value);
    // Replaces the vectors by A v, on every record set and on all of its ancestors.
    void multiply();
    // Entry q of record j: after multiply, (A v_q)(j) for a record that was set; 0 for a record
    // that holds no entry.
    double value(std::int32_t j, int q) const {
        return rows_[slot_of_[static_cast<std::size_t>(j)] * lanes_ + static_cast<std::size_t>(q)];
    }

private:
    double* row(std::int32_t j) {
        return rows_.data() + slot_of_[static_cast<std::size_t>(j)] * lanes_;
    }
    // Gives record j a zero row when it has none yet, and lists it for the backward pass.
    void touch(std::int32_t j);

    const RelationshipPedigree& ped_;
    std::size_t lanes_ = 1;
    std::vector<std::size_t> slot_of_; // row of each record; 0 (a zero row) when it has none
    std::vector<double> rows_;         // slot x lanes; slots in use 1..used_ - 1
    std::size_t used_ = 1;
    DescendingSet pending_;
    std::vector<std::int32_t> visited_; // records of the backward pass, in decreasing number
};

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

} // namespace tarmelo
