// Lines that the report's tables share.
#include "report/report_lines.hpp"

#include <string>
#include <vector>

#include "common/free_format.hpp"

namespace tarmelo {

void write_blank_line(LineSink& report) {
    write_free(report, {kBlankLine});
}

void write_year_count_rows(LineSink& report, const Layout& row_layout, int first_year, int n_years,
                           const Table<std::int32_t>& counts, int n_columns) {
    std::vector<FixedItem> items;
    items.reserve(static_cast<std::size_t>(n_columns) + 1);
    for (int t = 1; t <= n_years; ++t) {
        items.clear();
        items.emplace_back(static_cast<std::int32_t>(first_year + t - 1));
        for (int c = 1; c <= n_columns; ++c) items.emplace_back(counts(t, c));
        write_fixed(report, row_layout, items);
    }
}

void write_column_numbers(LineSink& report, const Layout& head_layout, std::string_view label,
                          int n_numbers) {
    std::vector<FixedItem> items;
    items.reserve(static_cast<std::size_t>(std::max(n_numbers, 0)) + 1);
    items.emplace_back(label);
    for (int k = 1; k <= n_numbers; ++k) items.emplace_back(static_cast<std::int32_t>(k));
    write_fixed(report, head_layout, items);
}

void write_count_totals(LineSink& report, const Layout& total_layout, std::string_view label,
                        int n_years, const Table<std::int32_t>& counts, int n_columns) {
    std::vector<FixedItem> items;
    items.reserve(static_cast<std::size_t>(std::max(n_columns, 0)) + 1);
    items.emplace_back(label);
    // Every count is at most the number of animals, so the total fits 32 bits; the sums are
    // taken wider only so that no table can make them overflow. Summed row by row, as the
    // table lies in memory.
    const int columns = std::max(n_columns, 0);
    std::vector<std::int64_t> totals(static_cast<std::size_t>(columns), 0);
    for (int t = 1; t <= n_years; ++t) {
        for (int c = 1; c <= columns; ++c) totals[static_cast<std::size_t>(c - 1)] += counts(t, c);
    }
    for (const std::int64_t total : totals) items.emplace_back(static_cast<std::int32_t>(total));
    write_fixed(report, total_layout, items);
}

void write_rule(LineSink& report, int n) {
    write_free(report, {std::string(static_cast<std::size_t>(n), '_')});
}

} // namespace tarmelo
