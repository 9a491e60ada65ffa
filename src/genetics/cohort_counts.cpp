// Birth-year cohorts and the counting routines of one cohort. Litters and sires are grouped by
// sorting (parent position, member index) pairs, so that the first member of each group is
// found without comparing every member with every earlier one.
#include "genetics/cohort_counts.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace tarmelo {

namespace {

void require_entries(std::size_t have, std::size_t want, const char* what) {
    if (have < want) throw std::logic_error(std::string(what) + ": output row too short");
}

// Parents of one sex among the members, counted and described.
void count_one_sex(std::span<const AnimalRecord> records, std::int32_t sex,
                   std::span<std::int32_t> counts, std::span<float> statistics) {
    std::int32_t home_bred = 0;
    std::int32_t home_bred_parents = 0;
    std::int32_t imported_parents = 0;
    std::int64_t offspring_sum = 0;
    std::int32_t offspring_max = std::numeric_limits<std::int32_t>::min();
    for (const AnimalRecord& r : records) {
        if (r.sex != sex) continue;
        if (!r.imported) ++home_bred;
        if (!r.is_parent) continue;
        ++(r.imported ? imported_parents : home_bred_parents);
        offspring_sum += r.n_offspring;
        offspring_max = std::max(offspring_max, r.n_offspring);
    }
    counts[0] = home_bred;
    counts[1] = home_bred_parents;
    counts[2] = imported_parents;

    const std::int32_t k = home_bred_parents + imported_parents;
    if (k == 0) {
        statistics[0] = statistics[1] = statistics[2] = 0.0f;
        return;
    }
    const float mean = static_cast<float>(offspring_sum) / static_cast<float>(k);
    float deviation = 0.0f;
    if (k > 1) {
        // Squares summed in cohort order, single precision.
        float squares = 0.0f;
        for (const AnimalRecord& r : records) {
            if (r.sex != sex || !r.is_parent) continue;
            const float d = static_cast<float>(r.n_offspring) - mean;
            squares += d * d;
        }
        deviation = std::sqrt(squares / static_cast<float>(k - 1));
    }
    statistics[0] = mean;
    statistics[1] = deviation;
    statistics[2] = static_cast<float>(offspring_max);
}

// For each distinct non-zero parent position among the members: the index of its first member
// and the number of its members, in ascending parent position.
struct ParentGroup {
    std::size_t first_member;
    std::int64_t size;
};

template <class ParentOf>
std::vector<ParentGroup> group_by_parent(std::span<const AnimalRecord> records,
                                         ParentOf parent_of) {
    std::vector<std::uint64_t> keys;
    keys.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::int32_t p = parent_of(records[i]);
        if (p == 0) continue;
        keys.push_back((static_cast<std::uint64_t>(static_cast<std::uint32_t>(p)) << 32) | i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<ParentGroup> groups;
    for (std::size_t a = 0; a < keys.size();) {
        std::size_t b = a + 1;
        while (b < keys.size() && (keys[b] >> 32) == (keys[a] >> 32)) ++b;
        groups.push_back(
            {static_cast<std::size_t>(keys[a] & 0xffffffffu), static_cast<std::int64_t>(b - a)});
        a = b;
    }
    return groups;
}

} // namespace

std::int32_t cohort_index(std::int32_t birth_year, std::int32_t first_year, std::int32_t n_years) {
    if (birth_year == 0) return 0;
    const std::int64_t t = static_cast<std::int64_t>(birth_year) - first_year + 1;
    if (t < 1 || t > n_years) return 0;
    return static_cast<std::int32_t>(t);
}

BirthYearCohorts::BirthYearCohorts(const Array1<AnimalRecord>& animals, int n_animals,
                                   int first_year, int n_years)
    : n_years_(std::max(n_years, 0)) {
    const int n = std::clamp(n_animals, 0, animals.size());
    std::vector<std::int32_t> year_of(static_cast<std::size_t>(n));
    start_.assign(static_cast<std::size_t>(n_years_) + 2, 0);
    for (int i = 1; i <= n; ++i) {
        const std::int32_t t = cohort_index(animals[i].birth_year, first_year, n_years_);
        year_of[static_cast<std::size_t>(i - 1)] = t;
        if (t != 0) ++start_[static_cast<std::size_t>(t) + 1];
    }
    for (std::size_t t = 1; t < start_.size(); ++t) {
        largest_ = std::max(largest_, start_[t]);
        start_[t] += start_[t - 1];
    }
    // start_[t] is now the first slot of year index t; fill each year from there.
    positions_.resize(static_cast<std::size_t>(start_.back()));
    std::vector<std::int32_t> cursor(start_.begin(), start_.end() - 1);
    for (int i = 1; i <= n; ++i) {
        const std::int32_t t = year_of[static_cast<std::size_t>(i - 1)];
        if (t == 0) continue;
        positions_[static_cast<std::size_t>(cursor[static_cast<std::size_t>(t)]++)] = i;
    }
}

std::span<const std::int32_t> BirthYearCohorts::members(int t) const {
    if (t < 1 || t > n_years_) return {};
    const auto from = static_cast<std::size_t>(start_[static_cast<std::size_t>(t)]);
    const auto to = static_cast<std::size_t>(start_[static_cast<std::size_t>(t) + 1]);
    return std::span<const std::int32_t>(positions_).subspan(from, to - from);
}

void count_cohort_parents(std::span<const AnimalRecord> cohort_records,
                          std::span<std::int32_t> counts, std::span<float> statistics) {
    require_entries(counts.size(), 6, "count_cohort_parents");
    require_entries(statistics.size(), 6, "count_cohort_parents");
    count_one_sex(cohort_records, 1, counts.subspan(0, 3), statistics.subspan(0, 3));
    count_one_sex(cohort_records, 2, counts.subspan(3, 3), statistics.subspan(3, 3));
}

void count_import_crosses(const Array1<AnimalRecord>& animals,
                          std::span<const std::int32_t> members, std::span<std::int32_t> crosses) {
    require_entries(crosses.size(), 4, "count_import_crosses");
    std::fill_n(crosses.begin(), 4, 0);
    const int n = animals.size();
    auto known = [n](std::int32_t r) { return r >= 1 && r <= n; };
    for (const std::int32_t r : members) {
        if (!known(r)) continue;
        const AnimalRecord& a = animals[r];
        if (a.imported || !known(a.sire) || !known(a.dam)) continue;
        const bool father_imported = animals[a.sire].imported;
        const bool mother_imported = animals[a.dam].imported;
        ++crosses[(father_imported ? 1u : 0u) + (mother_imported ? 2u : 0u)];
    }
}

void count_litters(std::span<const AnimalRecord> cohort_records, std::span<std::int32_t> litters) {
    require_entries(litters.size(), 102, "count_litters");
    std::fill_n(litters.begin(), 102, 0);
    const auto litter_groups =
        group_by_parent(cohort_records, [](const AnimalRecord& r) { return r.dam; });
    for (const ParentGroup& g : litter_groups) {
        if (cohort_records[g.first_member].imported) continue;
        ++litters[0];
        ++litters[static_cast<std::size_t>(1 + std::min<std::int64_t>(g.size, 100))];
    }
    const auto sire_groups =
        group_by_parent(cohort_records, [](const AnimalRecord& r) { return r.sire; });
    for (const ParentGroup& g : sire_groups) {
        if (!cohort_records[g.first_member].imported) ++litters[1];
    }
}

} // namespace tarmelo
