// Day counts of the 365-day calendar that all ages are measured in.
#include "common/calendar.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace tarmelo {

namespace {
constexpr std::array<std::int32_t, 12> kDaysBeforeMonth = {0,   31,  59,  90,  120, 151,
                                                           181, 212, 243, 273, 304, 334};

// 15 March 2000 gives 15 + 59 + 730000 = 730074. 29 February and 1 March share a number, as both
// give 60 within the year.
std::int64_t day_number(std::int32_t day, std::int32_t month, std::int32_t year) {
    return static_cast<std::int64_t>(day) + days_before_month(month) +
           365 * static_cast<std::int64_t>(year);
}
} // namespace

std::int32_t days_before_month(std::int32_t month) {
    if (month < 1 || month > 12) return 0;
    return kDaysBeforeMonth[static_cast<std::size_t>(month - 1)];
}

// From 28 February 2018 to 1 March 2020 is 60 - 59 + 730 = 731 days; 29 February 2020 is not
// counted.
std::int32_t days_between(std::int32_t day, std::int32_t month, std::int32_t year,
                          std::int32_t parent_day, std::int32_t parent_month,
                          std::int32_t parent_year) {
    const std::int64_t days =
        day_number(day, month, year) - day_number(parent_day, parent_month, parent_year);
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    // The clamp has to come before the narrowing cast, which would otherwise change an
    // out-of-range difference into an unrelated number.
    return static_cast<std::int32_t>(std::clamp(days, lo, hi));
}

} // namespace tarmelo
