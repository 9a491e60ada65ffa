// The births, descent, within-kinship and between-kinship tables of the subpopulations. The
// layouts are built at run time with the number of subpopulations (or pairs) as their count; a
// count above 999 is written out whole, so a table with many subpopulations is never cut.
#include "report/subpopulation_tables.hpp"

#include <string>
#include <vector>

#include "common/fixed_layout.hpp"
#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "report/report_lines.hpp"

namespace tarmelo {
namespace {

// Prints subpopulation figures that were computed beforehand, as fixed-width tables. One function
// writes the births per year and the descent, the other the values within subpopulations and
// between pairs of them; neither depends on the other having run. In both, a reused item list is
// filled with a label or year and then one value per column, and has to match the layout it is
// written with in number, order and type. Calendar years are turned into table rows counted from
// 1.
constexpr int kCountRuleWidth = 56;   // the births and descent tables
// The rules keep their width whatever the number of columns. A births row is 8 + 8 * n_sub wide,
// which is 56 at six subpopulations, and a within row is 8 + 20 * n_sub, so longer lists run past
// their rule.
constexpr int kKinshipRuleWidth = 73; // the within- and between-kinship tables

} // namespace

void write_subpopulation_tables(LineSink& report, const RunSettings& settings, int last_year,
                                int first_year, int n_years,
                                const Table<std::int32_t>& subpopulation_births,
                                const Table<std::int32_t>& subpopulation_descent) {
    const bool en = settings.english;
    const int n_sub = settings.n_subpopulations;
    const auto& codes = settings.subpopulation_codes;
    // The three layouts share a field width of 8, which keeps heads, year rows and labelled rows
    // in line. They differ in type: text over text, a year over counts, and a text label over
    // counts.
    const Layout head_layout = runtime_layout("(A8,005A8) ", n_sub);
    const Layout row_layout = runtime_layout("(I8,005I8) ", n_sub);
    const Layout label_layout = runtime_layout("(A8,005I8) ", n_sub);

    // A code is handed on at its full 20 characters: under A8 it shows its first 8.
    std::vector<FixedItem> items;
    // Room for the label and one item per subpopulation. Clearing the list between rows keeps this
    // room, so the rows need no further allocation.
    items.reserve(static_cast<std::size_t>(n_sub) + 1);
    auto code_head = [&](std::string_view label) {
        items.clear();
        items.emplace_back(label);
        for (int s = 1; s <= n_sub; ++s) items.emplace_back(codes[s]);
        write_fixed(report, head_layout, items);
    };

    write_free(report, {kBlankLine});
    write_free(report,
               {twin(en, "     SUBPOPULATIONs in population", "     SUBPOPULATIEs in populatie")});
    write_rule(report, kCountRuleWidth);
    code_head("  jaar  ");
    write_rule(report, kCountRuleWidth);
    for (std::int32_t y = first_year; y <= last_year; ++y) {
        // Row 1 belongs to first_year: with 1990 as the first year, 1992 is row 3. The tables must
        // therefore reach row last_year - first_year + 1.
        const int t = y - first_year + 1;
        items.clear();
        items.emplace_back(y);
        for (int s = 1; s <= n_sub; ++s) items.emplace_back(subpopulation_births(t, s));
        write_fixed(report, row_layout, items);
    }
    write_rule(report, kCountRuleWidth);
    // Takes the label layout because the line begins with a word and not a year. The totals run
    // over n_years while the rows above run from first_year to last_year, so the two must describe
    // the same span for the totals to match what is printed.
    write_count_totals(report, label_layout, twin(en, " total  ", " totaal "), n_years,
                       subpopulation_births, n_sub);
    write_rule(report, kCountRuleWidth);

    write_free(report, {kBlankLine});
    write_free(report, {twin(en, "     Descent of Breed varieties in population",
                             "     Afstamming RASCODEs in populatie")});
    write_rule(report, kCountRuleWidth);
    write_free(report, {twin(en, "                           parents",
                             "                           ouders")});
    code_head(en ? settings.young_plural.view() : settings.young_word.view());
    write_rule(report, kCountRuleWidth);
    for (int k = 1; k <= n_sub; ++k) {
        items.clear();
        items.emplace_back(codes[k]);
        // k is the young's subpopulation and j the parent's. The table is square, so exchanging
        // the two would still print, only with descent reversed.
        for (int j = 1; j <= n_sub; ++j) items.emplace_back(subpopulation_descent(k, j));
        write_fixed(report, label_layout, items);
    }
    write_rule(report, kCountRuleWidth);
}

// The unnamed year count plays no part; the rows printed follow from first_year and last_year.
void write_subpop_kinship_tables(LineSink& report, const RunSettings& settings, int last_year,
                                 int first_year, int /*n_years*/,
                                 const Table<float>& subpop_kinship) {
    const bool en = settings.english;
    const int n_sub = settings.n_subpopulations;
    // The number of pairs without regard to order: 4 subpopulations give 4 * 3 / 2 = 6. One of two
    // neighbouring numbers is even, so the division leaves no remainder.
    const int n_pairs = n_sub * (n_sub - 1) / 2;
    const auto& codes = settings.subpopulation_codes;
    // One head field of 20 spans the two F10.4 columns of a subpopulation, so each code stands
    // above its own pair of values.
    const Layout head_layout = runtime_layout("(A8,005A20) ", n_sub);
    const Layout within_layout = runtime_layout("(I8,005F10.4) ", 2 * n_sub);
    const Layout between_layout = runtime_layout("(I8,005F10.4) ", n_pairs);
    const Layout pair_layout = runtime_layout("(A8,005I10) ", n_pairs);

    std::vector<FixedItem> items;
    // Enough for the longest row of either table, since it adds up the columns of both and the
    // leading label.
    items.reserve(static_cast<std::size_t>(2 * n_sub + n_pairs) + 1);
    // One row per birth year of columns first_col to first_col + count - 1.
    auto year_rows = [&](const Layout& layout, int first_col, int count) {
        for (std::int32_t y = first_year; y <= last_year; ++y) {
            const int t = y - first_year + 1;
            items.clear();
            items.emplace_back(y);
            // The end is exclusive. With 3 subpopulations the within table prints columns 1 to 6
            // and the between table, starting at 7, columns 7 to 9.
            for (int c = first_col; c < first_col + count; ++c)
                items.emplace_back(subpop_kinship(t, c));
            write_fixed(report, layout, items);
        }
    };

    write_free(report, {kBlankLine});
    write_free(report, {twin(en, "     Inbreeding and Kinship within Subpopulations",
                             "     Inteelt en Verwantschap binnen Subpopulaties")});
    write_rule(report, kKinshipRuleWidth);
    items.clear();
    items.emplace_back("        ");
    for (int s = 1; s <= n_sub; ++s) items.emplace_back(codes[s]);
    write_fixed(report, head_layout, items);
    items.clear();
    items.emplace_back(twin(en, "  year  ", "  jaar  "));
    // Both texts are exactly 20 characters, the width of their field, so each word falls within
    // the 10 characters above its own column. A changed text has to keep that length.
    const std::string_view column_pair = twin(en, "inbreeding  kinship ", "inteelt verwantschap");
    for (int s = 1; s <= n_sub; ++s) items.emplace_back(column_pair);
    write_fixed(report, head_layout, items);
    write_rule(report, kKinshipRuleWidth);
    year_rows(within_layout, 1, 2 * n_sub);
    write_rule(report, kKinshipRuleWidth);

    write_free(report, {kBlankLine});
    write_free(report, {twin(en, "     Kinship between Subpopulations",
                             "     Verwantschap tussen Subpopulaties")});
    // Serves as the key to the between table, whose heads have room for the numbers but not for
    // the codes.
    for (std::int32_t j = 1; j <= n_sub; ++j) write_free(report, {j, "- ", codes[j]});
    write_rule(report, kKinshipRuleWidth);

    // The pairs (i, k), i < k, in the order of their columns.
    std::vector<std::int32_t> first_member, second_member;
    first_member.reserve(static_cast<std::size_t>(n_pairs));
    second_member.reserve(static_cast<std::size_t>(n_pairs));
    // This order must be the one in which the pair columns are stored, as nothing in the table
    // itself names a pair. For 4 subpopulations it is (1,2), (1,3), (1,4), (2,3), (2,4), (3,4),
    // standing over columns 9 to 14.
    for (std::int32_t i = 1; i <= n_sub - 1; ++i)
        for (std::int32_t k = i + 1; k <= n_sub; ++k) {
            first_member.push_back(i);
            second_member.push_back(k);
        }
    // Two head lines, the first members above the second ones, so that a column's pair is read
    // downwards. The address comparison below tells which line is being written.
    for (const auto* members : {&first_member, &second_member}) {
        items.clear();
        items.emplace_back(members == &first_member ? " subpop1" : " subpop2");
        for (std::int32_t m : *members) items.emplace_back(m);
        write_fixed(report, pair_layout, items);
    }
    write_rule(report, kKinshipRuleWidth);
    // The pair values as stored: mean relationships, not halved into kinships.
    year_rows(between_layout, 2 * n_sub + 1, n_pairs);
    write_rule(report, kKinshipRuleWidth);
}

} // namespace tarmelo
