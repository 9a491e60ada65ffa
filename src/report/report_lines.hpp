// Lines and checks that the report's tables share: the blank line and the rules between blocks,
// the shape check of a per-year table, and the rows, column numbers and totals of the count
// tables whose column count is known only at run time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "common/fixed_layout.hpp"
#include "common/line_sink.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// The blank line between blocks: a free-format line of 11 blanks.
inline constexpr std::string_view kBlankLine = "           ";
void write_blank_line(LineSink& report);

// A rule: a free-format line of n underscores.
void write_rule(LineSink& report, int n);

// A per-year table handed to a table routine must hold a row for every year index and for
// every birth year first_year..last_year, and at least `cols` columns; anything smaller is a
// programming error (std::logic_error naming the routine and the table), raised before the
// routine writes or changes anything.
template <class T>
void check_report_table(const Table<T>& table, int n_years, int first_year, int last_year,
                        int cols, const char* routine, const char* table_name) {
    const long long year_rows = static_cast<long long>(last_year) - first_year + 1;
    const long long rows = std::clamp<long long>(std::max<long long>(n_years, year_rows), 0,
                                                 std::numeric_limits<int>::max());
    check_table_shape(table, static_cast<int>(rows), cols, routine, table_name);
}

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

} // namespace tarmelo
