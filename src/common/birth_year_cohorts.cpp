// Birth-year buckets by a counting sort: one pass counts the records of each year, one pass
// places them, so each year keeps its records in array order.
#include "common/birth_year_cohorts.hpp"

#include <algorithm>

namespace tarmelo {

// With first_year 1985 and n_years 30, 1985 gives 1, 2014 gives 30, and 1984 and 2015 give 0.
std::int32_t cohort_index(std::int32_t birth_year, std::int32_t first_year, std::int32_t n_years) {
    if (birth_year == 0) return 0;
    // The 64-bit subtraction keeps an extreme birth year from overflowing before the range test.
    const std::int64_t t = static_cast<std::int64_t>(birth_year) - first_year + 1;
    if (t < 1 || t > n_years) return 0;
    return static_cast<std::int32_t>(t);
}

BirthYearCohorts::BirthYearCohorts(const Array1<AnimalRecord>& animals, int n_animals,
                                   int first_year, int n_years)
    : n_years_(std::max(n_years, 0)) {
    const int n = record_count(n_animals);
    // Keeps each record's year index from the first pass, so that the second pass places exactly
    // what was counted.
    std::vector<std::int32_t> year_of(static_cast<std::size_t>(n));
    // Index 0 belongs to no year and the last entry is the end of the last year, hence n_years_ +
    // 2 entries.
    start_.assign(static_cast<std::size_t>(n_years_) + 2, 0);
    for (int i = 1; i <= n; ++i) {
        const std::int32_t t = cohort_index(animals[i].birth_year, first_year, n_years_);
        year_of[static_cast<std::size_t>(i - 1)] = t;
        // The count of year t goes one entry higher, so that the running sum leaves the start of
        // year t in start_[t]. Counts 2, 0 and 3 are stored as 0 0 2 0 3 and become 0 0 2 2 5.
        if (t != 0) ++start_[static_cast<std::size_t>(t) + 1];
    }
    for (std::size_t t = 1; t < start_.size(); ++t) {
        // This must come before the sum is added, while start_[t] is still the count of a single
        // year.
        largest_ = std::max(largest_, start_[t]);
        start_[t] += start_[t - 1];
    }
    // start_[t] is now the first slot of year index t; fill each year from there.
    positions_.resize(static_cast<std::size_t>(start_.back()));
    // Placing moves a copy forward, so start_ keeps the offsets that members() reads.
    std::vector<std::int32_t> cursor(start_.begin(), start_.end() - 1);
    for (int i = 1; i <= n; ++i) {
        const std::int32_t t = year_of[static_cast<std::size_t>(i - 1)];
        // Index 0 shares its start with year 1, so placing such a record would overwrite that
        // year's slots.
        if (t == 0) continue;
        positions_[static_cast<std::size_t>(cursor[static_cast<std::size_t>(t)]++)] = i;
    }
}

// The span points into positions_ and is valid only while this object lives unchanged.
std::span<const std::int32_t> BirthYearCohorts::members(int t) const {
    if (t < 1 || t > n_years_) return {};
    const auto from = static_cast<std::size_t>(start_[static_cast<std::size_t>(t)]);
    const auto to = static_cast<std::size_t>(start_[static_cast<std::size_t>(t) + 1]);
    return std::span<const std::int32_t>(positions_).subspan(from, to - from);
}

BirthYearCohorts BirthYearCohorts::filtered(std::span<const std::uint8_t> membership) const {
    BirthYearCohorts subset;
    subset.n_years_ = n_years_;
    subset.start_.assign(static_cast<std::size_t>(n_years_) + 2, 0);
    auto is_member = [&](std::int32_t p) {
        return p >= 0 && static_cast<std::size_t>(p) < membership.size() &&
               membership[static_cast<std::size_t>(p)] != 0;
    };
    for (int t = 1; t <= n_years_; ++t) {
        for (const std::int32_t p : members(t)) {
            if (is_member(p)) subset.positions_.push_back(p);
        }
        const auto end = static_cast<std::int32_t>(subset.positions_.size());
        // The end of year t is also the start of year t + 1, which the next turn reads back to get
        // its own count. start_[1] stays 0.
        subset.start_[static_cast<std::size_t>(t) + 1] = end;
        subset.largest_ =
            std::max(subset.largest_, end - subset.start_[static_cast<std::size_t>(t)]);
    }
    return subset;
}

} // namespace tarmelo
