// The litter-size and top-sire tables of a report.
#include "report/litter_size_top_sire_tables.hpp"

#include <span>
#include <string>
#include <vector>

#include "common/fixed_layout.hpp"
#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "common/year_tables.hpp"
#include "report/report_lines.hpp"

namespace tarmelo {
namespace {

// Prints the litters per birth year by size, and the most used fathers per birth year with their
// shares. The first table finds its own width: it adds up the columns, takes the largest size that
// occurs and builds its layouts for that many columns. The second has a fixed width of 119
// characters and also changes its input, turning the shares from fractions into percentages before
// the first row is printed. Whatever reads those shares later depends on that having happened
// exactly once.
constexpr int kTopSireShares = 10; // ranks in top_sire_share
constexpr int kLitterSizeRuleWidth = 56;
constexpr int kTopSireRuleWidth = 119;

} // namespace

void write_litter_size_table(LineSink& report, const RunSettings& settings, int last_year,
                             int first_year, int n_years,
                             const Table<std::int32_t>& litter_counts) {
    const bool en = settings.english;
    write_free(report, {kBlankLine});

    // Totals per size over every row, and the largest size that occurs; size_totals[s - 1] is
    // that of size s (column 2 + s).
    const std::vector<std::int32_t> totals = column_totals(litter_counts, n_years, kLitterColumns);
    // Skips the first two totals, which are not sizes, so that size 1 (column 3, totals[2])
    // becomes size_totals[0]. The span only looks into totals, which must stay alive and unchanged
    // until the total line is written.
    const std::span<const std::int32_t> size_totals = std::span(totals).subspan(2);
    // The loop does not stop at the first hit, so ns ends as the last size with a litter: totals
    // 0, 3, 0, 1 give ns = 4, and sizes 1 and 3 keep their columns of zeros.
    int ns = 0;
    for (int s = 1; s <= kMaxLitterSize; ++s)
        if (size_totals[static_cast<std::size_t>(s - 1)] > 0) ns = s;

    // Without a known size there would be no column to print, so the function leaves before any
    // layout is built for ns = 0.
    if (ns == 0) {
        write_free(report, {" No littersizes known"});
        write_free(report, {kBlankLine});
        return;
    }

    // These layouts depend on ns and are built anew on each call, unlike the static ones of the
    // top-sire table. They differ in the first field: a number for the year, or text for the label
    // of the head and total lines.
    const Layout row_layout = runtime_layout("(I8,005I8) ", ns);
    const Layout head_layout = runtime_layout("(A8,005I8) ", ns);

    write_free(report, {twin(en, "                Litter Sizes", "     Worpgrootte")});
    write_rule(report, kLitterSizeRuleWidth);
    write_free(report, {twin(en, "  born                     Litter size                     ",
                             "  geb.                     worpgrootte                     ")});
    write_column_numbers(report, head_layout, "  jaar  ", ns);
    write_rule(report, kLitterSizeRuleWidth);

    // One list serves all rows: it is emptied for each year and filled with the year and ns
    // counts, in the order of the layout.
    std::vector<FixedItem> items;
    items.reserve(static_cast<std::size_t>(ns) + 1);
    for (std::int32_t y = first_year; y <= last_year; ++y) {
        const int t = y - first_year + 1;
        items.clear();
        items.emplace_back(y);
        for (int s = 1; s <= ns; ++s) items.emplace_back(litter_counts(t, 2 + s));
        write_fixed(report, row_layout, items);
    }

    write_rule(report, kLitterSizeRuleWidth);
    // Only the first ns totals are passed on, to match the columns of the layout; no size beyond
    // them has a litter.
    write_totals(report, head_layout, twin(en, "total  ", "totaal "),
                 size_totals.first(static_cast<std::size_t>(ns)));
    write_rule(report, kLitterSizeRuleWidth);
}

// Scales every row of top_sire_share, also rows outside the printed years. A share of 0.25 becomes
// 25.0, and a second call on the same table would make it 2500.
void write_top_sire_table(LineSink& report, const RunSettings& settings, int last_year,
                          int first_year, int /*n_years*/,
                          const Table<std::int32_t>& sires_per_year, Table<float>& top_sire_share,
                          const Array1<AnimalRecord>& top_sire_records) {
    const bool en = settings.english;
    static const Layout kHead = Layout::parse("A119");
    // The fields add up to the rule width: 5 + 8 + 3 + 25 + 15 + 3 + 10 * 6 = 119. A change to one
    // of them has to be followed in the heads and in kTopSireRuleWidth.
    static const Layout kRow = Layout::parse("I5,I8,A3,A25,A15,A3,10F6.1");
    // A dash padded to the full field, 2 + 23 = 25 characters here and 2 + 13 = 15 below, so the
    // columns after it keep their place.
    static const std::string kNoName = " -" + std::string(23, ' ');
    static const std::string kNoId = " -" + std::string(13, ' ');

    write_free(report, {kBlankLine});
    write_free(report, {twin(en, "     Top sires and their contribution per year",
                             "     Topvaders en hun aandeel per jaar")});
    write_fixed_rule(report, kHead, kTopSireRuleWidth);
    write_fixed(report, kHead,
                {twin(en,
                      "             |                  the Topsire             |                   "
                      " contribution of top 10 sires (%)         |",
                      "             |                      de Topvader         |               "
                      "aandeel van de top 10 vaders (%)              |")});
    write_fixed(report, kHead,
                {twin(en,
                      "year #Sires  | naam                    id               |     1     2     3 "
                      "    4     5     6     7     8     9    10 |",
                      "jaar #Vaders | naam                    id               |     1     2     3 "
                      "    4     5     6     7     8     9    10 |")});
    write_fixed_rule(report, kHead, kTopSireRuleWidth);

    // From here on the shares are percentages, for this table and for the summary after it.
    for (int t = 1; t <= top_sire_share.rows(); ++t)
        for (float& share : top_sire_share.row(t)) share *= 100.0f;

    std::vector<FixedItem> items;
    items.reserve(6 + kTopSireShares);
    for (std::int32_t y = first_year; y <= last_year; ++y) {
        const int t = y - first_year + 1;
        const std::int32_t n_sires = sires_per_year(t, 1);
        items.clear();
        items.emplace_back(y);
        items.emplace_back(n_sires);
        items.emplace_back(" | ");
        // The record of a year without fathers is not read at all; its ten shares are still
        // printed below.
        if (n_sires != 0) {
            items.emplace_back(top_sire_records[t].name); // A25: its first 25 characters
            items.emplace_back(top_sire_records[t].id);   // A15: its first 15 characters
        } else {
            items.emplace_back(kNoName);
            items.emplace_back(kNoId);
        }
        items.emplace_back(" | ");
        for (int k = 1; k <= kTopSireShares; ++k) items.emplace_back(top_sire_share(t, k));
        write_fixed(report, kRow, items);
    }

    write_fixed_rule(report, kHead, kTopSireRuleWidth);
    write_free(report, {kBlankLine});
}

} // namespace tarmelo
