// Pedigree completeness in one pass over the pedigree and one pass that adds every animal to
// its birth year, in array order, so each year's sum is taken in the order of its records.
#include "control/pedigree_completeness.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "genetics/cohort_counts.hpp"

namespace tarmelo {

namespace {

constexpr int kShareClasses = 5; // 1, 2, 3, 4, and 5 or more complete generations

void give_completeness(Array1<AnimalRecord>& animals, int n) {
    auto parent = [n](std::int32_t p) { return p >= 1 && p <= n ? p : 0; };
    for (int i = 1; i <= n; ++i) {
        AnimalRecord& a = animals[i];
        a.gen_equivalent = 0.0f;
        a.complete_generations = 0;
        const std::int32_t s = parent(a.sire);
        const std::int32_t d = parent(a.dam);
        if (s != 0) a.gen_equivalent = 0.5f + 0.5f * animals[s].gen_equivalent;
        if (d != 0) a.gen_equivalent = 0.5f + a.gen_equivalent + 0.5f * animals[d].gen_equivalent;
        if (s != 0 && d != 0) {
            a.complete_generations =
                std::min(animals[s].complete_generations, animals[d].complete_generations) + 1;
        }
    }
}

} // namespace

void compute_pedigree_completeness(Array1<AnimalRecord>& animals, int n_animals, int n_years,
                                   int first_year, int last_year, Table<float>& mean_gen_equivalent,
                                   Table<float>& complete_generation_shares) {
    const int n = std::clamp(n_animals, 0, animals.size());
    give_completeness(animals, n);
    if (last_year < first_year || n_years <= 0) return;
    if (mean_gen_equivalent.rows() < n_years || mean_gen_equivalent.cols() < 1 ||
        complete_generation_shares.rows() < n_years ||
        complete_generation_shares.cols() < kShareClasses) {
        throw std::logic_error("compute_pedigree_completeness: tables not allocated");
    }

    const auto years = static_cast<std::size_t>(n_years) + 1;
    std::vector<float> sum(years, 0.0f);
    std::vector<std::int32_t> count(years, 0);
    std::vector<std::int32_t> with_generations(years * kShareClasses, 0);
    for (int i = 1; i <= n; ++i) {
        const AnimalRecord& a = animals[i];
        const auto t = static_cast<std::size_t>(cohort_index(a.birth_year, first_year, n_years));
        if (t == 0) continue;
        sum[t] += a.gen_equivalent;
        ++count[t];
        const int g = std::min(a.complete_generations, kShareClasses);
        if (g >= 1) ++with_generations[t * kShareClasses + static_cast<std::size_t>(g - 1)];
    }
    for (int t = 1; t <= n_years; ++t) {
        const auto ut = static_cast<std::size_t>(t);
        const float c = static_cast<float>(count[ut]);
        for (int g = 1; g <= kShareClasses; ++g) {
            const std::int32_t k =
                with_generations[ut * kShareClasses + static_cast<std::size_t>(g - 1)];
            complete_generation_shares(t, g) = count[ut] == 0 ? 0.0f : static_cast<float>(k) / c;
        }
        mean_gen_equivalent(t, 1) = count[ut] == 0 ? 0.0f : sum[ut] / c;
    }
}

} // namespace tarmelo
