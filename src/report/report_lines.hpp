// Lines and checks that the report's tables share: the blank line and the rules between blocks,
// the shape check of a per-year table, the rows and column numbers of the count tables whose
// column count is known only at run time, and the column totals of every table with the one
// rule they follow.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "common/fixed_layout.hpp"
#include "common/line_sink.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// The blank line between blocks: a free-format line of 11 blanks.
inline constexpr std::string_view kBlankLine = "           ";
void write_blank_line(LineSink& report);

// A rule: a free-format line of n underscores.
void write_rule(LineSink& report, int n);

// The line of 86 plus signs that frames the share block of the population-size table and the
// top parents of the offspring table: a fixed-layout line, without a leading blank.
void write_plus_line(LineSink& report);

// A rule as the one item of a fixed-layout line (the top-sire table's, under `A119`): n
// underscores placed by the layout, without the leading blank of a free-format line.
void write_fixed_rule(LineSink& report, const Layout& layout, int n);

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

// Totals over the years. The rule for every total of the report, printed or used in
// arithmetic: the sum is taken in 64 bits and handed on as a 32-bit number, a sum beyond the
// 32-bit range saturated to INT32_MAX or INT32_MIN. A saturated total prints as asterisks in
// every field too narrow for it (under 10 columns for INT32_MAX, under 11 for INT32_MIN), never
// as a wrapped number, and no sum overflows. A sum of totals (two columns' totals added, the
// litters of every size) is taken again in 64 bits and saturated the same way. Within the
// 32-bit range a total is the exact sum; a run's totals count the animals of one array and stay
// within it, so only tables handed over otherwise reach the limits.
std::int32_t saturated_total(std::int64_t sum);

// The total of column `column` over rows first_row to last_row (0 when last_row < first_row).
std::int32_t column_total(const Table<std::int32_t>& counts, int column, int first_row,
                          int last_row);

// The totals of columns 1 to n_columns over rows 1 to n_years: entry c - 1 is column c's (none
// when n_columns <= 0). Summed row by row, as the table lies in memory.
std::vector<std::int32_t> column_totals(const Table<std::int32_t>& counts, int n_years,
                                        int n_columns);

// The total line under total_layout: label, then the totals as they are.
void write_totals(LineSink& report, const Layout& total_layout, std::string_view label,
                  std::span<const std::int32_t> totals);

// The total line under total_layout: label and column_totals(counts, n_years, n_columns).
void write_count_totals(LineSink& report, const Layout& total_layout, std::string_view label,
                        int n_years, const Table<std::int32_t>& counts, int n_columns);

} // namespace tarmelo
