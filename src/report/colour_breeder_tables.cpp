// Colour and main-breeder tables, their row layouts built at run time from the number of
// colour classes and of top breeders.
#include "report/colour_breeder_tables.hpp"

#include <algorithm>
#include <stdexcept>

#include "common/fixed_layout.hpp"
#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "report/report_lines.hpp"

namespace tarmelo {

namespace {

// Prints two tables whose column count depends on the run: counts per birth year by colour class,
// and by top breeder with a last pair for all others. Both functions check their array sizes
// before the first line goes out, then print a numbered legend, column numbers, year rows and
// totals, so a column is read by looking its number up in the legend. Nothing is kept between
// calls except the parsed fixed layouts. The rules stay 56 wide, the width of a year plus six
// count columns.
constexpr int kRuleWidth = 56;

} // namespace

void write_colour_table(LineSink& report, const RunSettings& settings, int last_year,
                        int first_year, int n_years, const Table<std::int32_t>& colour_counts) {
    (void)last_year; // rows run over the year index up to n_years
    static const Layout kLegend = Layout::parse("I8,A2,A40");
    const bool english = settings.english;
    // A negative class count is taken as 0, which leaves the legend empty; the size checks and
    // loops below rely on this clamped value.
    const int n_colours = std::max(settings.n_colours, 0);
    check_report_table(colour_counts, n_years, first_year, last_year, n_colours,
                       "write_colour_table", "colour_counts");
    if (settings.colour_names.size() < n_colours) {
        throw std::logic_error("fewer colour names than colour classes");
    }

    write_free(report, {kBlankLine});
    write_free(report, {twin(english, "     COLOUR VARIETIES present in population",
                             "     KLEURSLAGEN aanwezig in populatie")});
    write_rule(report, kRuleWidth);
    for (int k = 1; k <= n_colours; ++k) {
        write_fixed(report, kLegend,
                    {static_cast<std::int32_t>(k), "  ", settings.colour_names[k]});
    }
    write_rule(report, kRuleWidth);
    // Two layouts of equal width: the first item is text for the column numbers and the total
    // line, and a number for the year rows. Labels passed to the text form are padded to 8
    // characters to fill it.
    const Layout head_layout = runtime_layout("(A8,005I8)", n_colours);
    const Layout row_layout = runtime_layout("(I8,005I8)", n_colours);
    write_column_numbers(report, head_layout, "  jaar  ", n_colours);
    write_rule(report, kRuleWidth);
    write_year_count_rows(report, row_layout, first_year, n_years, colour_counts, n_colours);
    write_rule(report, kRuleWidth);
    write_count_totals(report, head_layout, twin(english, " total  ", " totaal "), n_years,
                       colour_counts, n_colours);
    write_rule(report, kRuleWidth);
}

void write_main_breeders_table(LineSink& report, const RunSettings& settings, int last_year,
                               int first_year, int n_years, int n_top_breeders,
                               const Table<std::int32_t>& breeder_counts,
                               const Array1<BreederText>& breeder_names) {
    (void)last_year; // rows run over the year index up to n_years
    static const Layout kLegend = Layout::parse("I8,A2,A7");
    static const Layout kOthers = Layout::parse("I8,A9");
    const bool english = settings.english;
    const int nb = std::max(n_top_breeders, 0);
    // Two columns per top breeder and two for the rest. With nb = 3 there are 8 columns: breeder 2
    // has columns 3 and 4, the others 7 and 8.
    const int n_columns = 2 * nb + 2;
    check_report_table(breeder_counts, n_years, first_year, last_year, n_columns,
                       "write_main_breeders_table", "breeder_counts");
    if (breeder_names.size() < nb) throw std::logic_error("fewer breeder names than top breeders");

    write_free(report, {kBlankLine});
    write_free(report, {twin(english, "     Main Breeders  ", "     belangrijkste Fokkers  ")});
    write_rule(report, kRuleWidth);
    for (int k = 1; k <= nb; ++k) {
        write_fixed(report, kLegend, {static_cast<std::int32_t>(k), "  ", breeder_names[k]});
    }
    // The others get the number after the last top breeder, matching their place in the head. The
    // two blanks that the breeder lines print as a separate item are part of this text, hence A9.
    write_fixed(report, kOthers,
                {static_cast<std::int32_t>(nb + 1), twin(english, "  others ", "  overige")});
    // Three items, so that the line breaks where the 80-column rule puts the break.
    FreeLine(report)
        .text(twin(english, "for each breeder 1st colomn number of ",
                   "per fokker 1ste kolom aantal "))
        .text(settings.young_plural)
        .text(twin(english, " bred, 2nd colomn number of parents bred",
                   " gefokt, 2de kolom aantal ouderdieren gefokt"))
        .end();
    write_rule(report, kRuleWidth);
    // A breeder number is 16 wide so that it spans its pair of 8-wide counts: with nb = 3, four
    // numbers cover the same 64 characters as eight counts. Changing one width means changing the
    // other.
    const Layout number_layout = runtime_layout("(A8,005I16)", nb + 1);
    const Layout row_layout = runtime_layout("(I8,005I8)", n_columns);
    const Layout total_layout = runtime_layout("(A8,005I8)", n_columns);
    write_column_numbers(report, number_layout, "  jaar  ", nb + 1);
    write_rule(report, kRuleWidth);
    write_year_count_rows(report, row_layout, first_year, n_years, breeder_counts, n_columns);
    write_rule(report, kRuleWidth);
    write_count_totals(report, total_layout, " totaal ", n_years, breeder_counts, n_columns);
    write_rule(report, kRuleWidth);
}

} // namespace tarmelo
