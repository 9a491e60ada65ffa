// Birth-year buckets: the positions of the records of every birth year of the axis, in array
// order, built in one stable pass after the pedigree sort and only read afterwards. A section
// of the population takes its own buckets from the whole run's, filtered by membership.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// Year index (1 to n_years) of a birth year on the axis that starts at first_year; 0 for an
// unknown birth year (0) and for a year off the axis.
std::int32_t cohort_index(std::int32_t birth_year, std::int32_t first_year, std::int32_t n_years);

// The positions of records 1 to n_animals grouped by birth year in one stable pass: members(t)
// lists the records born in year index t in array order. Records of birth year 0 are in no
// cohort. Built once and only read afterwards.
class BirthYearCohorts {
public:
    BirthYearCohorts() = default;
    BirthYearCohorts(const Array1<AnimalRecord>& animals, int n_animals, int first_year,
                     int n_years);
    int n_years() const { return n_years_; }
    // Positions of the members of year index t (1 to n_years), ascending; empty off the axis.
    std::span<const std::int32_t> members(int t) const;
    // The largest cohort (for sizing buffers that are reused from year to year).
    int largest() const { return largest_; }
    // The buckets of a subset: every position p with membership[p] != 0 (entry 0 unused),
    // in the same order within a year. A position beyond the membership is left out.
    BirthYearCohorts filtered(std::span<const std::uint8_t> membership) const;

private:
    int n_years_ = 0;
    int largest_ = 0;
    std::vector<std::int32_t> start_; // n_years + 1 offsets into positions_
    std::vector<std::int32_t> positions_;
};

} // namespace tarmelo
