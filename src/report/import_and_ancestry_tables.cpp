// The import, pedigree-completeness and generation-interval tables of a report section.
#include "report/import_and_ancestry_tables.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

#include "common/fixed_layout.hpp"
#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "report/report_lines.hpp"

namespace tarmelo {

namespace {

// Prints three tables with one line per birth year from figures that were counted beforehand: the
// origin of the parents, the depth of the known pedigree and the parents' ages at birth. Each
// writer first checks the shapes of its tables, then writes title and heads, then walks from
// first_year to last_year with a row index that starts at 1. They share no changing state. Besides
// the report lines, one result leaves the code: generation_interval, which has to be set before
// the inbreeding table of the same section is written.
constexpr int kImportColumns = 4;
constexpr int kShareColumns = 5;


} // namespace

// Takes last_year before first_year, and both are plain int, so a call with the two swapped still
// compiles. The settings are not read, as no text here depends on the language.
void write_import_table(LineSink& report, const RunSettings& /*settings*/, int last_year,
                        int first_year, int n_years,
                        const Table<std::int32_t>& import_cross_counts) {
    static const Layout kRow = Layout::parse("5I10");
    static const Layout kTotal = Layout::parse("A8,4I10");
    const Table<std::int32_t>& c = import_cross_counts;
    // The check stands before the first write, so a table that is too small raises its error
    // without leaving half a table in the report.
    check_report_table(c, n_years, first_year, last_year, kImportColumns, "write_import_table",
                       "import_cross_counts");

    // Dutch in every report, and without a blank line before it.
    write_free(report, {"           IMPORT: aantal pups geboren uit nederlandse of importouders"});
    write_rule(report, 52);
    write_free(report, {"  geb.   NL x NL  imp. x NL  NL x imp imp. x imp.   "});
    write_free(report, {" jaar "});
    write_rule(report, 52);
    for (int y = first_year; y <= last_year; ++y) {
        // Row 1 belongs to first_year: with first_year 1990 the year 1992 is read from row 3.
        const int t = y - first_year + 1;
        write_fixed(report, kRow, {y, c(t, 1), c(t, 2), c(t, 3), c(t, 4)});
    }
    write_rule(report, 53);
    // The totals are given n_years and not the year range, so they match the printed rows as long
    // as last_year - first_year + 1 equals n_years.
    write_count_totals(report, kTotal, " totaal ", n_years, c, kImportColumns);
    write_rule(report, 53);
}

// Row t of both tables describes the same birth year. The table closes without totals, since
// yearly means and fractions do not add up to a figure for the span.
void write_pedigree_completeness_table(LineSink& report, const RunSettings& settings, int last_year,
                                       int first_year, int n_years,
                                       const Table<float>& mean_gen_equivalent,
                                       const Table<float>& complete_generation_shares) {
    // Seven fields for seven values: the year, the mean and five shares, the first of them in a
    // wider field that carries it past the bar in the heads.
    static const Layout kRow = Layout::parse("I8,F10.2,F12.2,4F8.2");
    const Table<float>& g = mean_gen_equivalent;
    const Table<float>& sh = complete_generation_shares;
    check_report_table(g, n_years, first_year, last_year, 1, "write_pedigree_completeness_table",
                       "mean_gen_equivalent");
    check_report_table(sh, n_years, first_year, last_year, kShareColumns,
                       "write_pedigree_completeness_table", "complete_generation_shares");
    const bool en = settings.english;

    write_blank_line(report);
    write_free(report,
               {twin(en, "           PEDIGREE COMPLETENESS", "           COMPLEETHEID stamboom")});
    write_rule(report, 64);
    write_free(report, {twin(en, "  Y of   average    | percentage animals with # of generations ",
                             "  geb.   gemiddeld    | percentage dieren met aantal generaties ")});
    write_free(report, {twin(en, "  birth  generation | in pedigree completely known ",
                             "  jaar   generatie    | in stamboom compleet bekend ")});
    write_free(report, {"         equivalent   |    1       2       3       4    >5  "});
    write_rule(report, 64);
    // The shares are fractions (0.00 to 1.00), printed as they are under the percentage head.
    for (int y = first_year; y <= last_year; ++y) {
        const int t = y - first_year + 1;
        write_fixed(report, kRow, {y, g(t, 1), sh(t, 1), sh(t, 2), sh(t, 3), sh(t, 4), sh(t, 5)});
    }
    write_rule(report, 48);
}

// Returns the whole-span interval through generation_interval, which keeps its old value when one
// of the size checks throws.
void write_generation_interval_table(LineSink& report, const RunSettings& settings, int last_year,
                                     int first_year, int n_years,
                                     const Table<float>& mean_father_age,
                                     const Table<float>& mean_mother_age,
                                     const Array1<float>& mean_parent_age,
                                     float& generation_interval) {
    static const Layout kRow = Layout::parse("I8,3F8.2");
    static const Layout kTotal = Layout::parse("A8,3F8.2");
    // The rows run over first_year..last_year; n_years itself is not needed.
    check_report_table(mean_father_age, 0, first_year, last_year, 1,
                       "write_generation_interval_table", "mean_father_age");
    check_report_table(mean_mother_age, 0, first_year, last_year, 1,
                       "write_generation_interval_table", "mean_mother_age");
    // Entries 1 and 2 are read only after the rows are printed, so a short array has to be caught
    // here, before any output.
    if (mean_parent_age.size() < 2) throw std::logic_error("mean_parent_age needs 2 entries");
    (void)n_years;
    const bool en = settings.english;

    write_blank_line(report);
    if (en) {
        write_free(report, {"     GENERATION INTERVAL  mean age parents at birth ",
                            settings.young_plural.trimmed()});
    } else {
        // No blank between the two texts: the title ends in one joined word.
        write_free(report, {"     GENERATIEINTERVAL  gemiddelde leeftijd ouders bij geboorte",
                            settings.young_word.trimmed()});
    }
    write_rule(report, 56);
    write_free(report,
               {twin(en, " Y. of        mean age      ", "  geb.      gemiddelde leeftijd      ")});
    write_free(report, {twin(en, " birth   fathers  mothers   parents",
                             "  jaar   vaders   moeders   ouders")});
    write_rule(report, 56);
    for (int y = first_year; y <= last_year; ++y) {
        const int t = y - first_year + 1;
        const float a = mean_father_age(t, 1);
        const float m = mean_mother_age(t, 1);
        // A mean of 0.1 or less stands for no known age: the other sex's mean is taken alone.
        const float c = (a <= 0.1f || m <= 0.1f) ? 1.0f : 2.0f;
        // Means of 4.0 and 3.0 give 7.0 / 2 = 3.50; with 4.0 and 0 the divisor is 1 and the row
        // shows 4.00. Two zeros print 0.00, as the divisor is never 0.
        write_fixed(report, kRow, {y, a, m, (a + m) / c});
    }
    write_rule(report, 56);
    // The whole-span interval averages both means even when one of them is 0.
    const float interval = (mean_parent_age[1] + mean_parent_age[2]) * 0.5f;
    // Whole-span means of 4.0 and 0 give 2.0 here, where a row with the same two means would show
    // 4.00.
    generation_interval = interval;
    write_fixed(
        report, kTotal,
        {twin(en, " total  ", " totaal "), mean_parent_age[1], mean_parent_age[2], interval});
    write_rule(report, 56);
}

} // namespace tarmelo
