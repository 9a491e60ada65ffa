// The parents' age tables of a report section: per birth year of the young, how many had a
// father (mother) of each age in whole years, with column totals. Also the row and total
// writers that the other per-year count tables with run-time column counts share.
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

// Shared by the count tables whose column count is known only at run time.

// Throws std::logic_error naming `what` when counts has fewer than n_years rows or fewer than
// n_columns columns.
void require_count_table(const Table<std::int32_t>& counts, int n_years, int n_columns,
                         const char* what);

// One row per year index t = 1 to n_years under row_layout: the birth year first_year + t - 1
// and counts(t, 1) to counts(t, n_columns).
void write_year_count_rows(LineSink& report, const Layout& row_layout, int first_year, int n_years,
                           const Table<std::int32_t>& counts, int n_columns);

// The column-number line under head_layout: label and the integers 1 to n_numbers.
void write_column_numbers(LineSink& report, const Layout& head_layout, std::string_view label,
                          int n_numbers);

// The total line under total_layout: label and the sum of each of columns 1 to n_columns over
// rows 1 to n_years.
void write_count_totals(LineSink& report, const Layout& total_layout, std::string_view label,
                        int n_years, const Table<std::int32_t>& counts, int n_columns);

// A rule: a free-format line of n underscores.
void write_rule(LineSink& report, int n);

} // namespace tarmelo
