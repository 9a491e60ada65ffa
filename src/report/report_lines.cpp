// Lines that the report's tables share.
#include "report/report_lines.hpp"

#include <limits>
#include <string>
#include <vector>

#include "common/free_format.hpp"

namespace tarmelo {

void write_blank_line(LineSink& report) {
    write_free(report, {kBlankLine});
}

// Returns having written nothing when n_years is 0 or less. The same item vector serves all rows.
void write_year_count_rows(LineSink& report, const Layout& row_layout, int first_year, int n_years,
                           const Table<std::int32_t>& counts, int n_columns) {
    std::vector<FixedItem> items;
    items.reserve(static_cast<std::size_t>(n_columns) + 1);
    for (int t = 1; t <= n_years; ++t) {
        items.clear();
        // t counts from 1, hence the minus one: with first_year 1990, row t = 3 is labelled 1992.
        items.emplace_back(static_cast<std::int32_t>(first_year + t - 1));
        for (int c = 1; c <= n_columns; ++c) items.emplace_back(counts(t, c));
        write_fixed(report, row_layout, items);
    }
}

void write_column_numbers(LineSink& report, const Layout& head_layout, std::string_view label,
                          int n_numbers) {
    std::vector<FixedItem> items;
    // A negative n_numbers is raised to 0 before the cast, which would otherwise turn it into a
    // huge unsigned size; the line then holds the label alone.
    items.reserve(static_cast<std::size_t>(std::max(n_numbers, 0)) + 1);
    items.emplace_back(label);
    for (int k = 1; k <= n_numbers; ++k) items.emplace_back(static_cast<std::int32_t>(k));
    write_fixed(report, head_layout, items);
}

// Clamps while the value is still 64 bits wide, so the cast cannot wrap: 2147483648 gives
// 2147483647, not -2147483648.
std::int32_t saturated_total(std::int64_t sum) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Saturates once, after the last row. Clamping inside the loop would lose what later negative
// counts take off again: 2147483647 + 5 - 10 must give 2147483642.
std::int32_t column_total(const Table<std::int32_t>& counts, int column, int first_row,
                          int last_row) {
    std::int64_t sum = 0;
    for (int t = first_row; t <= last_row; ++t) sum += counts(t, column);
    return saturated_total(sum);
}

std::vector<std::int32_t> column_totals(const Table<std::int32_t>& counts, int n_years,
                                        int n_columns) {
    const int columns = std::max(n_columns, 0);
    // At most 2^31 rows of 32-bit counts: the 64-bit sums cannot overflow.
    std::vector<std::int64_t> sums(static_cast<std::size_t>(columns), 0);
    for (int t = 1; t <= n_years; ++t) {
        // Table columns count from 1 and vector entries from 0, so column c adds to entry c - 1.
        for (int c = 1; c <= columns; ++c) sums[static_cast<std::size_t>(c - 1)] += counts(t, c);
    }
    std::vector<std::int32_t> totals(sums.size());
    for (std::size_t c = 0; c < sums.size(); ++c) totals[c] = saturated_total(sums[c]);
    return totals;
}

void write_totals(LineSink& report, const Layout& total_layout, std::string_view label,
                  std::span<const std::int32_t> totals) {
    std::vector<FixedItem> items;
    items.reserve(totals.size() + 1);
    items.emplace_back(label);
    for (const std::int32_t total : totals) items.emplace_back(total);
    write_fixed(report, total_layout, items);
}

void write_count_totals(LineSink& report, const Layout& total_layout, std::string_view label,
                        int n_years, const Table<std::int32_t>& counts, int n_columns) {
    // The vector is a temporary that lives until this call returns, long enough for the span
    // write_totals reads it through.
    write_totals(report, total_layout, label, column_totals(counts, n_years, n_columns));
}

// n must not be negative, since the cast would make it an enormous length.
void write_rule(LineSink& report, int n) {
    write_free(report, {std::string(static_cast<std::size_t>(n), '_')});
}

void write_plus_line(LineSink& report) {
    // The field width and the string length below are both 86 and must change together.
    static const Layout kPlusLine = Layout::parse("A86");
    write_fixed(report, kPlusLine, {std::string(86, '+')});
}

void write_fixed_rule(LineSink& report, const Layout& layout, int n) {
    write_fixed(report, layout, {std::string(static_cast<std::size_t>(n), '_')});
}

} // namespace tarmelo
