// Inbreeding coefficients of every animal by the method of Meuwissen and Luo (1992), and the
// stage that follows them with the kinship means of every birth-year cohort. Records must stand
// in pedigree order: every known parent before its offspring, sire and dam as record positions.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/line_sink.hpp"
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

// A set of record numbers that hands out its largest member first: a bitmap of the numbers with
// one summary bit per 64-bit word on each level above, up to a single word. Inserting, and
// taking the largest member, cost a few word operations whatever the distance between the
// members, so the ancestors come out in the same decreasing order as a sorted linked list gives.
class DescendingSet {
public:
    // Members may be 0 to max_value.
    explicit DescendingSet(std::size_t max_value = 0) {
        std::size_t words = max_value / 64 + 1;
        for (;;) {
            levels_.emplace_back(words, 0);
            if (words == 1) break;
            words = (words - 1) / 64 + 1;
        }
    }

    bool empty() const { return empty_; }

    // Adding a member that is already in the set changes nothing.
    void insert(std::uint32_t v) {
        if (empty_ || v > max_) max_ = v;
        empty_ = false;
        for (auto& level : levels_) {
            std::uint64_t& word = level[v >> 6];
            const bool had_members = word != 0;
            word |= std::uint64_t{1} << (v & 63);
            if (had_members) return; // the levels above know this word already
            v >>= 6;
        }
    }

    // Removes and returns the largest member; the set must not be empty. The next largest is
    // found from the lowest level whose word still holds members after the removal, which for
    // close members is the very word of the one removed.
    std::uint32_t pop_max() {
        const std::uint32_t v = max_;
        std::uint32_t u = v;
        std::size_t level = 0;
        for (; level < levels_.size(); ++level) {
            std::uint64_t& word = levels_[level][u >> 6];
            word &= ~(std::uint64_t{1} << (u & 63));
            if (word != 0) break;
            u >>= 6;
        }
        if (level == levels_.size()) {
            empty_ = true;
            return v;
        }
        std::uint32_t x = (u & ~63u) | highest_bit(levels_[level][u >> 6]);
        while (level > 0) {
            --level;
            x = x * 64 + highest_bit(levels_[level][x]);
        }
        max_ = x;
        return v;
    }

private:
    static std::uint32_t highest_bit(std::uint64_t word) {
        return static_cast<std::uint32_t>(63 - std::countl_zero(word));
    }

    std::vector<std::vector<std::uint64_t>> levels_; // levels_[0]: one bit per record number
    std::uint32_t max_ = 0;
    bool empty_ = true;
};

// The parents of records 1 to n_animals. A parent number that does not stand before its
// offspring (or lies outside the array) is taken as unknown, so that no walk over the table can
// loop or leave it; a pedigree in pedigree order has no such numbers.
ParentTable parent_table_of(const Array1<AnimalRecord>& animals, int n_animals);

// Coancestry kernel on a table of n animals (parents and inbreeding values of animals 1 to n).
//  - x == y: the inbreeding coefficient of animal x; 0 when a parent of x is unknown.
//  - x != y: the coancestry of x and y (half their additive relationship), taken as the
//    inbreeding coefficient of a dummy offspring n + 1 of x and y; 0 when x or y is 0.
// An animal number outside 1..n gives 0. Parent numbers that do not stand below their
// offspring are taken as unknown. The sums are single precision in a fixed order, so the
// result is the same on every run. Costs O(n) for its work arrays; the run uses the one-animal
// form through compute_inbreeding_coefficients, which keeps them for the whole phase.
float compute_coancestry(int x, int y, int n, const ParentTable& parents,
                         const Array1<float>& inbreeding);

// Sets `inbreeding` of records 1 to n_animals, in record order: 0 when a parent is unknown, the
// value of the previous record when it has the same father and mother (full sibs in a row),
// otherwise the walk over the animal's ancestors. Prints a progress line every 200, 500 or
// 1000 animals (by n_animals) on the console. Never fails; the records must be in pedigree
// order (a parent that is not lower than its offspring counts as unknown).
void compute_inbreeding_coefficients(RunState& run, const RunIo& io);

// The inbreeding stage of a run: compute_inbreeding_coefficients, then the kinship means of
// every birth-year cohort (compute_cohort_kinships). Expects run.kinship_per_year allocated
// with n_years rows and 6 columns and run.subpop_kinship with n_years rows and
// 2S + S(S - 1)/2 columns (S = n_subpopulations), both zero; a table of another shape is a
// programming error (std::logic_error; the kinship tables stay unwritten). kinship_per_year leaves
// on the relationship scale (compute_inbreeding_rates halves columns 2 to 6 later); subpop_kinship
// leaves with its within columns 2s already halved into kinships and its pair columns on the
// relationship scale. Prints the progress lines and one line per birth year on the console.
void compute_inbreeding_and_kinship(RunState& run, const RunIo& io);

} // namespace tarmelo
