// Birth-year buckets: stable grouping, years off the axis, and the buckets of a subset.
#include "common/birth_year_cohorts.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tarmelo {
namespace {

// Checks birth-year grouping on small hand-made populations, where a record's position in the year
// list is the number expected in its bucket. One helper builds the records, the other copies a
// bucket so that it can be compared whole, order included.
std::vector<std::int32_t> list(const BirthYearCohorts& cohorts, int t) {
    auto m = cohorts.members(t);
    return {m.begin(), m.end()};
}

Array1<AnimalRecord> born_in(const std::vector<int>& years) {
    Array1<AnimalRecord> animals(static_cast<int>(years.size()));
    // Records count from 1 and the year list from 0, hence the shift.
    for (int i = 1; i <= animals.size(); ++i) animals[i].birth_year = years[i - 1];
    return animals;
}

TEST(BirthYearCohorts, GroupsStablyAndLeavesYearZeroOut) {
    // 1999 lies before the axis.
    const Array1<AnimalRecord> animals = born_in({2001, 0, 2003, 2001, 1999, 2003, 2001});
    // Three years from 2001 make buckets 1 to 3 stand for 2001 to 2003.
    const BirthYearCohorts cohorts(animals, 7, 2001, 3);
    EXPECT_EQ(list(cohorts, 1), (std::vector<std::int32_t>{1, 4, 7}));
    EXPECT_EQ(list(cohorts, 2), (std::vector<std::int32_t>{}));
    EXPECT_EQ(list(cohorts, 3), (std::vector<std::int32_t>{3, 6}));
    // Indices just outside 1 to 3 must give an empty bucket.
    EXPECT_TRUE(cohorts.members(0).empty());
    EXPECT_TRUE(cohorts.members(4).empty());
    EXPECT_EQ(cohorts.largest(), 3);
}

TEST(BirthYearCohorts, SubsetKeepsArrayOrderWithinEachYear) {
    const Array1<AnimalRecord> animals = born_in({2001, 2002, 2001, 2001, 2002, 2001, 0});
    const BirthYearCohorts cohorts(animals, 7, 2001, 3);
    // Entry 0 is unused.
    const std::vector<std::uint8_t> membership = {1, 1, 0, 1, 0, 1, 0};
    // Records 1, 3 and 5 are marked. Record 7 has no entry, but its year 0 puts it in no bucket
    // either.
    const BirthYearCohorts subset = cohorts.filtered(membership);
    EXPECT_EQ(subset.n_years(), 3);
    EXPECT_EQ(list(subset, 1), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(list(subset, 2), (std::vector<std::int32_t>{5}));
    EXPECT_TRUE(subset.members(3).empty());
    EXPECT_EQ(subset.largest(), 2);
    // The whole run's buckets are untouched.
    EXPECT_EQ(list(cohorts, 1), (std::vector<std::int32_t>{1, 3, 4, 6}));

    // An empty membership selects no record.
    const BirthYearCohorts nobody = cohorts.filtered({});
    EXPECT_TRUE(nobody.members(1).empty());
    EXPECT_EQ(nobody.largest(), 0);
}

} // namespace
} // namespace tarmelo
