// Mean inbreeding and mean relationships of every birth-year cohort. The relationship sums come
// from products of the relationship matrix A = T D T' with indicator vectors of the cohort's
// subsets, two passes over the cohort's ancestors in double precision; no c x c matrix is held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"
#include "genetics/descending_set.hpp"
#include "genetics/parent_table.hpp"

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

// Vectors per pair of passes chosen from the work-memory budget.
inline constexpr int kBatchWidthFromBudget = 0;

// Work memory that the vectors of one pair of passes may take: records x width x 8 bytes.
inline constexpr std::size_t kProductMemoryBudget = std::size_t{128} << 20;

// Vectors per pass for `wanted` vectors over `records` records (ancestors included): as many as
// the budget holds, at least 1, at most `wanted`.
int batch_width_for(std::size_t records, int wanted, std::size_t budget = kProductMemoryBudget);

// Products A v for several vectors at once, whose entries are non-zero only on a set of records
// (a cohort). T' v is non-zero only on those records and their ancestors, and only they are
// needed to form (A v) on the records, so both passes visit just that ancestor set: the
// backward pass in decreasing record number, the forward pass in the reverse order. The set is
// gathered once and serves every product that follows, each record with a row of `lanes`
// doubles in a compact work area laid out in visiting order, so memory and clearing follow the
// number of ancestors, not the size of the herdbook.
class RelationshipProducts {
public:
    explicit RelationshipProducts(const RelationshipPedigree& ped);

    // Makes the given records (numbers outside 1..n are ignored, repeats count once) and all
    // their ancestors the set of every following product; the previous set is forgotten.
    void gather(std::span<const std::int32_t> records);
    // Records gathered, ancestors included.
    std::size_t size() const { return order_.size(); }
    // Begins a new product of `lanes` vectors (1 or more), all entries zero.
    void start(int lanes);
    // Sets entry q (0-based lane) of record j, one of the records given to gather; the vectors
    // are zero on their ancestors, so any other record is ignored.
    void set(std::int32_t j, int q, double value) {
        if (j < 1 || j > ped_.n) return;
        const std::uint32_t slot = slot_of_[static_cast<std::size_t>(j)];
        if (given_by_slot_[slot] != 0) rows_[slot * lanes_ + static_cast<std::size_t>(q)] = value;
    }
    // Replaces the vectors by A v on every gathered record.
    void multiply();
    // Entry q of record j (1..n): after multiply, (A v_q)(j) on a gathered record; 0 for a
    // record outside the set.
    double value(std::int32_t j, int q) const {
        return rows_[slot_of_[static_cast<std::size_t>(j)] * lanes_ + static_cast<std::size_t>(q)];
    }
    // The entries of record j (1..n) in lanes 0..lanes - 1: value(j, q) is row(j)[q].
    const double* row(std::int32_t j) const {
        return rows_.data() + slot_of_[static_cast<std::size_t>(j)] * lanes_;
    }
    // Asks for the row of record j (1..n) ahead of set or value on it.
    void prefetch(std::int32_t j) const {
        const double* row = rows_.data() + slot_of_[static_cast<std::size_t>(j)] * lanes_;
        __builtin_prefetch(row);
        __builtin_prefetch(row + lanes_ - 1);
    }

private:
    // One gathered record as both passes read it: the slots of its parents (0, the zero row,
    // for an unknown parent) and its Mendelian sampling variance.
    // The flags tell which parents receive their first share of T' v from this record: their
    // rows are not cleared beforehand (only the zero row and the rows of the given records are),
    // so that share replaces what the row holds.
    struct Step {
        std::uint32_t sire_slot = 0;
        std::uint32_t dam_slot = 0;
        double mendelian = 0.0;
        std::uint32_t first_shares = 0; // kFirstToSire | kFirstToDam
    };
    static constexpr std::uint32_t kFirstToSire = 1;
    static constexpr std::uint32_t kFirstToDam = 2;

    const RelationshipPedigree& ped_;
    std::vector<std::uint32_t> slot_of_; // slot of each record; 0 outside the set
    std::vector<std::int32_t> order_;    // the set in decreasing number; slot k holds order_[k-1]
    std::vector<Step> steps_;            // by slot; slot 0 unused
    std::vector<std::uint32_t> given_;        // slots of the given records
    std::vector<std::uint8_t> given_by_slot_; // 1 for the slot of a given record
    std::vector<double> rows_;           // slot x lanes; slot 0 is the zero row
    std::size_t lanes_ = 1;
    DescendingSet pending_;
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
// after compute_inbreeding_coefficients. batch_width is the number of vectors per pair of passes
// (kBatchWidthFromBudget: from the work-memory budget); it changes the speed, not the results. A
// table of the wrong shape is a programming error (std::logic_error).
void compute_cohort_kinships(RunState& run, const RunIo& io,
                             int batch_width = kBatchWidthFromBudget);

} // namespace tarmelo
