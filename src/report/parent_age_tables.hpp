// The parents' age tables of a report section: per birth year of the young, how many had a
// father (mother) of each age in whole years, with column totals.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/fixed_layout.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// Writes the fathers' table (or, with n_father_age_classes 0 or less, the line " No fathers
// with Date of birth known") and then the mothers' table (or its line). Column a of an age
// table counts the young of the year whose parent was in age class a. Reads settings.english.
// Prints only; a table with fewer than n_years rows or fewer columns than its age classes is a
// programming error (std::logic_error), found before anything is written.
void write_parent_age_tables(LineSink& report, const RunSettings& settings, int last_year,
                             int first_year, int n_years, int n_father_age_classes,
                             const Table<std::int32_t>& father_age_counts, int n_mother_age_classes,
                             const Table<std::int32_t>& mother_age_counts);

} // namespace tarmelo
