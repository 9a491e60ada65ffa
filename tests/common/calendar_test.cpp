// Day counts of the 365-day calendar that ages are measured in.
#include "common/calendar.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tarmelo {
namespace {

// Checks the day arithmetic on fixed tables: first the days that precede each month, then the
// signed distance between two birth dates, which builds on those offsets and holds results to the
// 32-bit range.
TEST(Calendar, DaysBeforeEachMonthOfA365DayYear) {
    // Running sums of month lengths with February fixed at 28, so March has 31 + 28 = 59.
    const std::int32_t expected[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(days_before_month(m), expected[m - 1]) << m;
    // Months outside 1 to 12 yield 0.
    EXPECT_EQ(days_before_month(0), 0);
    EXPECT_EQ(days_before_month(13), 0);
}

TEST(Calendar, DaysBetweenBirthDates) {
    struct Case {
        const char* name;
        int day, month, year, parent_day, parent_month, parent_year;
        std::int32_t days;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Leap day row: (1 + 59) - (28 + 31) = 1, as the year terms cancel. The absurd years differ by
    // about 1.57e12 days, far beyond 32 bits.
    const Case cases[] = {
        {"three years to the day", 1, 3, 2003, 1, 3, 2000, 1095},
        {"leap day ignored: 28 Feb to 1 Mar", 1, 3, 2004, 28, 2, 2004, 1},
        {"31 Dec to 1 Jan", 1, 1, 2001, 31, 12, 2000, 1},
        {"same day", 15, 6, 2010, 15, 6, 2010, 0},
        // (1 + 0 + 365 x 2000) - (2 + 0 + 365 x 2000)
        {"parent born a day later", 1, 1, 2000, 2, 1, 2000, -1},
        {"parent born after its offspring", 1, 1, 2000, 1, 1, 2005, -1825},
        {"absurd years held to the 32-bit range", 1, 1, kMax, 1, 1, -kMax, kMax},
        {"absurd years, negative", 1, 1, -kMax, 1, 1, kMax, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The offspring's date goes first, so an older parent gives a positive count.
        EXPECT_EQ(days_between(c.day, c.month, c.year, c.parent_day, c.parent_month, c.parent_year),
                  c.days);
    }
}

} // namespace
} // namespace tarmelo
