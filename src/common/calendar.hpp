// Day counts for ages: every year has 365 days and leap days are ignored, so an age is the
// difference of two day numbers day + days_before_month(month) + 365 x year.
#pragma once

#include <cstdint>

namespace tarmelo {

// Days of a 365-day year before the first of month (1 to 12): 0, 31, 59, ... 334. A month
// outside 1 to 12 counts as January, as the data reader stores such a month.
std::int32_t days_before_month(std::int32_t month);

// Age in days of a parent born parent_day/parent_month/parent_year at an offspring's birth on
// day/month/year. Zero or negative when the parent is not older. Taken in 64-bit arithmetic
// and held to the 32-bit range, so that absurd birth years give a large age, never an
// overflow.
std::int32_t days_between(std::int32_t day, std::int32_t month, std::int32_t year,
                          std::int32_t parent_day, std::int32_t parent_month,
                          std::int32_t parent_year);

} // namespace tarmelo
