// Inbreeding and kinship of one birth-year cohort within each listed subpopulation and
// between every pair of them, from the cohort's sums per subpopulation.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/fixed_text.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// Finds the subpopulations (1..S, steer-file order) whose code equals a record's code; a code
// listed twice yields both subpopulations, an unlisted code none.
class SubpopLookup {
public:
    explicit SubpopLookup(const Array1<SubpopText>& codes, int n_subpopulations);
    std::span<const int> find(const SubpopText& code) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::vector<int>, Hash, std::equal_to<>> by_code_;
};

// A cohort's sums per subpopulation s = 1..S (members in record order).
struct SubpopCohortSums {
    int n_subpopulations = 0;           // S
    Array1<std::int32_t> members;       // n_s
    Array1<float> inbreeding_sum;       // single-precision sum of F, in member order
    Array1<double> inbreeding_sum_wide; // the same values summed in double
    Table<double> relationship_sum;     // (s, t), s <= t: sum of A(i, j), i in s, j in t

    explicit SubpopCohortSums(int s = 0);
};

// Column of pair (s, t), s < t, in a row of subpop_kinship: 2S + (s - 1)(2S - s)/2 + (t - s).
int subpop_pair_column(int n_subpopulations, int s, int t);

// Writes one cohort's row of subpop_kinship (row[k - 1] is column k; 2S + S(S - 1)/2 columns):
// for each s with at least two members, column 2s - 1 = mean F and column 2s = mean relationship
// between two different members; for each such s and every t > s with at least one member,
// the pair column = mean relationship between a member of s and a member of t. Nothing else is
// written: a column that is not computed keeps its value. All means are formed in double from
// the sums (the mean F in single precision) and stored in single precision. The within columns
// leave on the relationship scale; the caller halves them.
void compute_subpop_kinship(const SubpopCohortSums& sums, std::span<float> row);

} // namespace tarmelo
