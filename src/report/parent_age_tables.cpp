// Parents' age tables: two tables with one column per age class in whole years, their layouts
// built at run time from the number of classes.
#include "report/parent_age_tables.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/free_format.hpp"
#include "common/text_twins.hpp"

namespace tarmelo {

namespace {

// Prints the fathers' and the mothers' age table, one row per birth year and one column per age
// class. The entry point checks both count tables first, then sends each sex that has classes
// through the same steps: title, column numbers, year rows and totals, divided by rules. The row,
// heading and totals helpers have external linkage and take their layout from the caller, so the
// caller must pass a layout with enough fields for the columns. No state is kept between calls.
constexpr std::string_view kBlankLine = "           "; // 11 blanks
// Fixed, whatever the number of classes: the year field and six classes of 8 characters fill it
// exactly (8 + 6 * 8 = 56), and a table with more classes runs past the rule.
constexpr int kRuleWidth = 56;

// One parent sex's table with n_classes >= 1 columns, from its title to its closing rule.
void write_age_table(LineSink& report, bool english, std::string_view title, int first_year,
                     int n_years, int n_classes, const Table<std::int32_t>& counts) {
    // Both layouts have a leading field of 8 and then fields of 8 for the classes, so numbers,
    // rows and totals line up. They differ in the first field only: an integer year here, a text
    // label in the other, which serves both the heading and the totals.
    const Layout row_layout = runtime_layout("(I8,005I8)", n_classes);
    const Layout head_layout = runtime_layout("(A8,005I8)", n_classes);
    write_free(report, {title});
    write_rule(report, kRuleWidth);
    write_free(report, {twin(english, "  born                     age                     ",
                             "  geb.                     leeftijd                     ")});
    write_column_numbers(report, head_layout, "  jaar  ", n_classes);
    write_rule(report, kRuleWidth);
    write_year_count_rows(report, row_layout, first_year, n_years, counts, n_classes);
    write_rule(report, kRuleWidth);
    write_count_totals(report, head_layout, twin(english, "total  ", "totaal "), n_years, counts,
                       n_classes);
    write_rule(report, kRuleWidth);
}

} // namespace

// Larger tables pass, since only the first n_years rows and n_columns columns are read. The text
// in what opens the message of the exception.
void require_count_table(const Table<std::int32_t>& counts, int n_years, int n_columns,
                         const char* what) {
    if (counts.rows() < n_years || counts.cols() < n_columns) {
        throw std::logic_error(std::string(what) + " has fewer rows or columns than its table");
    }
}

// Needs n_columns of at least 0 and a table that covers n_years by n_columns; nothing is checked
// here, so callers run require_count_table first. With n_years 0 no row is written.
void write_year_count_rows(LineSink& report, const Layout& row_layout, int first_year, int n_years,
                           const Table<std::int32_t>& counts, int n_columns) {
    std::vector<FixedItem> items;
    items.reserve(static_cast<std::size_t>(n_columns) + 1);
    for (int t = 1; t <= n_years; ++t) {
        // Emptied for each year, otherwise a row would also carry the items of the years before
        // it.
        items.clear();
        // Row 1 is first_year itself: with first_year 1990, t = 3 prints 1992.
        items.emplace_back(static_cast<std::int32_t>(first_year + t - 1));
        for (int c = 1; c <= n_columns; ++c) items.emplace_back(counts(t, c));
        write_fixed(report, row_layout, items);
    }
}

void write_column_numbers(LineSink& report, const Layout& head_layout, std::string_view label,
                          int n_numbers) {
    std::vector<FixedItem> items;
    // A negative count cast to std::size_t would become a huge reservation, so it is raised to 0
    // first; the line then holds the label alone.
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
        // Columns count from 1 and the vector from 0, hence c - 1. Rows (2, 0) and (3, 4) leave
        // totals 5 and 4; without years the totals stay 0 and are still printed.
        for (int c = 1; c <= columns; ++c) totals[static_cast<std::size_t>(c - 1)] += counts(t, c);
    }
    for (const std::int64_t total : totals) items.emplace_back(static_cast<std::int32_t>(total));
    write_fixed(report, total_layout, items);
}

// n must not be negative, because the cast would turn it into an enormous string length.
void write_rule(LineSink& report, int n) {
    write_free(report, {std::string(static_cast<std::size_t>(n), '_')});
}

void write_parent_age_tables(LineSink& report, const RunSettings& settings, int last_year,
                             int first_year, int n_years, int n_father_age_classes,
                             const Table<std::int32_t>& father_age_counts, int n_mother_age_classes,
                             const Table<std::int32_t>& mother_age_counts) {
    (void)last_year; // the rows run over the year index, first_year + t - 1 = last_year at n_years
    const bool english = settings.english;
    const int fathers = n_father_age_classes;
    const int mothers = n_mother_age_classes;
    // Both checks come before the first write, so a table that is too small leaves the report
    // untouched. A sex without classes is not checked, as its table is never read.
    if (fathers >= 1) require_count_table(father_age_counts, n_years, fathers, "father_age_counts");
    if (mothers >= 1) require_count_table(mother_age_counts, n_years, mothers, "mother_age_counts");

    write_free(report, {kBlankLine});
    if (fathers >= 1) {
        write_age_table(report, english,
                        twin(english, "                AGE fathers", "     LEEFTIJD vaders"),
                        first_year, n_years, fathers, father_age_counts);
    } else {
        write_free(report, {" No fathers with Date of birth known"});
        write_free(report, {kBlankLine});
    }
    if (mothers >= 1) {
        // This blank line is written only ahead of a real mothers' table. After the line for
        // missing fathers, which brings its own blank line, two blank lines follow each other.
        write_free(report, {kBlankLine});
        write_age_table(report, english,
                        twin(english, "                AGE mothers", "     LEEFTIJD moeders"),
                        first_year, n_years, mothers, mother_age_counts);
    } else {
        write_free(report, {" No mothers with Date of birth known"});
        write_free(report, {kBlankLine});
    }
}

} // namespace tarmelo
