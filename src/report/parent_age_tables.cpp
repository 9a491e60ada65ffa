// Parents' age tables: two tables with one column per age class in whole years, their layouts
// built at run time from the number of classes.
#include "report/parent_age_tables.hpp"

#include "report/report_lines.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/free_format.hpp"
#include "common/text_twins.hpp"

namespace tarmelo {

namespace {

constexpr int kRuleWidth = 56;
constexpr const char* kRoutine = "write_parent_age_tables";

// One parent sex's table with n_classes >= 1 columns, from its title to its closing rule.
void write_age_table(LineSink& report, bool english, std::string_view title, int first_year,
                     int n_years, int n_classes, const Table<std::int32_t>& counts) {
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

void write_parent_age_tables(LineSink& report, const RunSettings& settings, int last_year,
                             int first_year, int n_years, int n_father_age_classes,
                             const Table<std::int32_t>& father_age_counts, int n_mother_age_classes,
                             const Table<std::int32_t>& mother_age_counts) {
    (void)last_year; // the rows run over the year index, first_year + t - 1 = last_year at n_years
    const bool english = settings.english;
    const int fathers = n_father_age_classes;
    const int mothers = n_mother_age_classes;
    if (fathers >= 1) check_report_table(father_age_counts, n_years, first_year, last_year, fathers,
                                            kRoutine, "father_age_counts");
    if (mothers >= 1) check_report_table(mother_age_counts, n_years, first_year, last_year, mothers,
                                            kRoutine, "mother_age_counts");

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
