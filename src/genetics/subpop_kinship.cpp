// Inbreeding and kinship of one cohort within and between subpopulations. A subpopulation needs
// two members in the cohort for its own columns; a pair needs two in the lower-numbered
// subpopulation and one in the higher.
#include "genetics/subpop_kinship.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace tarmelo {

SubpopLookup::SubpopLookup(const Array1<SubpopText>& codes, int n_subpopulations) {
    const int s_count = std::min(n_subpopulations, codes.size());
    for (int s = 1; s <= s_count; ++s) by_code_[std::string(codes[s].trimmed())].push_back(s);
}

std::span<const int> SubpopLookup::find(const SubpopText& code) const {
    const auto it = by_code_.find(code.trimmed());
    if (it == by_code_.end()) return {};
    return it->second;
}

SubpopCohortSums::SubpopCohortSums(int s)
    : n_subpopulations(s), members(s, 0), inbreeding_sum(s, 0.0f), inbreeding_sum_wide(s, 0.0),
      relationship_sum(s, s) {}

int subpop_pair_column(int n_subpopulations, int s, int t) {
    const std::int64_t big_s = n_subpopulations;
    const std::int64_t column = 2 * big_s + (s - 1) * (2 * big_s - s) / 2 + (t - s);
    return static_cast<int>(column);
}

void compute_subpop_kinship(const SubpopCohortSums& sums, std::span<float> row) {
    const int big_s = sums.n_subpopulations;
    if (big_s < 1) return;
    if (row.size() < static_cast<std::size_t>(subpop_pair_column(big_s, big_s - 1, big_s))) {
        throw std::logic_error("subpopulation kinship row too short for its subpopulations");
    }
    for (int s = 1; s <= big_s; ++s) {
        const std::int32_t n_s = sums.members[s];
        if (n_s <= 1) continue;
        const double n_s_wide = n_s;
        row[static_cast<std::size_t>(2 * s - 2)] = sums.inbreeding_sum[s] / static_cast<float>(n_s);
        // The diagonal holds 1 + F: take it out to keep the pairs of different members.
        const double within =
            (sums.relationship_sum(s, s) - sums.inbreeding_sum_wide[s] - n_s_wide) /
            (n_s_wide * (n_s_wide - 1.0));
        row[static_cast<std::size_t>(2 * s - 1)] = static_cast<float>(within);
        for (int t = s + 1; t <= big_s; ++t) {
            const std::int32_t n_t = sums.members[t];
            if (n_t < 1) continue;
            const double between = sums.relationship_sum(s, t) / (n_s_wide * n_t);
            const int column = subpop_pair_column(big_s, s, t);
            row[static_cast<std::size_t>(column - 1)] = static_cast<float>(between);
        }
    }
}

} // namespace tarmelo
