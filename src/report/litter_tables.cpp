// The litter and offspring tables of a report section.
#include "report/litter_tables.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

#include "common/fixed_layout.hpp"
#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "common/year_tables.hpp"
#include "report/report_lines.hpp"

namespace tarmelo {

namespace {

// Prints how many litters, young and fathers each birth year had, and how many offspring the
// parents born in each year produced. Rows are worked out from the per-year tables, but the total
// line of the litter table rests mainly on pop_size_sums, so the population-size table of the same
// section must have filled those sums first. The offspring table prints its statistics as they
// come and ends with two blocks, on the male and the female with the most offspring, which share
// one helper.
constexpr int kOffspringColumns = 6;

// The young of one year's litters; litters of kMaxLitterSize or more count as kMaxLitterSize.
float young_of_year(const Table<std::int32_t>& litter_counts, int t) {
    // Adds up size times litters in whole numbers and 64 bits, so neither the products nor the sum
    // can overflow. Two litters of 3 and one of 5 give 2 * 3 + 1 * 5 = 11; the litters of size s
    // stand in column 2 + s.
    long long young = 0;
    for (int s = 1; s <= kMaxLitterSize; ++s)
        young += static_cast<long long>(s) * litter_counts(t, 2 + s);
    // Converting once, after the exact sum, means at most one rounding; a float holds whole
    // numbers exactly up to 16,777,216.
    return static_cast<float>(young);
}

// Starts with a blank line of its own, so two blocks in a row stay apart without help from the
// caller. The title comes ready in the right language; english only selects the labels.
void write_top_parent(LineSink& report, bool english, std::string_view title,
                      const AnimalRecord& a) {
    write_blank_line(report);
    write_free(report, {title});
    write_free(report, {twin(english, "name: ", "naam: "), a.name});
    write_free(report, {"id-code: ", a.id});
    write_free(report, {twin(english, "Year of birth: ", "geboortejaar: "), a.birth_year});
    write_free(report,
               {twin(english, "Number of offspring: ", "aantal nakomelingen: "), a.n_offspring});
}

} // namespace

// The rows guard their divisions and the total line does not, so a year without litters prints
// 0.00 where an empty span prints NaN or Infinity.
void write_litter_table(LineSink& report, const RunSettings& settings, int last_year,
                        int first_year, int n_years, const Table<std::int32_t>& litter_counts,
                        const Table<std::int32_t>& /*cohort_counts*/,
                        const Array1<std::int32_t>& pop_size_sums) {
    static const Layout kRow = Layout::parse("2I8,F8.2,I8,2F8.2");
    static const Layout kTotal = Layout::parse("A8,I8,F8.2,I8,2F8.2");
    check_report_table(litter_counts, n_years, first_year, last_year, kLitterColumns,
                       "write_litter_table", "litter_counts");
    // Six entries are the agreed shape, although only entries 1 to 4 are read below.
    if (pop_size_sums.size() < 6) throw std::logic_error("pop_size_sums needs 6 entries");
    const bool en = settings.english;
    const std::string_view young = settings.young_plural.trimmed();

    write_blank_line(report);
    write_free(report, {twin(en, "     Number of parents and litter size per year",
                             "           aantal ouders en nestgrootte per jaar")});
    write_rule(report, en ? 47 : 48);
    write_free(report, {twin(en, "  Y of   number   ", "  geb.   aantal   "), young,
                        twin(en, "/  number   nests  ", "/  aantal  nesten  "), young, "/ "});
    write_free(report, {twin(en, " birth   nests     nest fathers /father father ",
                             "  jaar   nesten    nest  vaders  /vader  vader ")});
    write_rule(report, 48);

    for (int y = first_year; y <= last_year; ++y) {
        const int t = y - first_year + 1;
        const std::int32_t litters = litter_counts(t, 1);
        const std::int32_t fathers = litter_counts(t, 2);
        const float young_count = young_of_year(litter_counts, t);
        // With 4 litters, 22 young and 2 fathers the row shows 5.50 young per litter, 2.00 litters
        // per father and 11.00 young per father. A zero count gives 0.00 instead of a division by
        // zero.
        const float per_litter = litters == 0 ? 0.0f : young_count / static_cast<float>(litters);
        const float litters_per_father =
            fathers == 0 ? 0.0f : static_cast<float>(litters) / static_cast<float>(fathers);
        const float young_per_father =
            fathers == 0 ? 0.0f : young_count / static_cast<float>(fathers);
        write_fixed(report, kRow,
                    {y, litters, per_litter, fathers, litters_per_father, young_per_father});
    }
    write_rule(report, 48);

    // Young per litter and per father are the home-bred non-parents of the section, as the
    // population-size table left them, not the young of the rows. No guards: no litter or no
    // father gives NaN or Infinity. The litters and the fathers are totals (saturated 32-bit
    // values, see saturated_total), and the ratios divide by the numbers the line prints; the
    // non-parents are added as two floats.
    const Array1<std::int32_t>& ps = pop_size_sums;
    // Each sum is converted before the addition, so two large values cannot overflow a 32-bit
    // integer.
    const float non_parents = static_cast<float>(ps[1]) + static_cast<float>(ps[4]);
    const std::int32_t all_litters = column_total(litter_counts, 1, 1, n_years);
    // The braces widen the first term, so the addition runs in 64 bits before the result is
    // limited: 2,000,000,000 twice gives 4,000,000,000, which no longer fits in 32 bits. The
    // fathers come from the population-size sums, not from column 2 of the rows.
    const std::int32_t all_fathers = saturated_total(std::int64_t{ps[2]} + ps[3]);
    const float sl = static_cast<float>(all_litters);
    const float f = static_cast<float>(all_fathers);
    // With 90 non-parents, 20 litters and 10 fathers the line shows 4.50, 2.00 and 9.00. These
    // need not agree with the young in the rows above, which come from the litter sizes.
    write_fixed(report, kTotal,
                {" totaal ", all_litters, non_parents / sl, all_fathers, sl / f, non_parents / f});
    write_rule(report, 48);
    if (n_years >= 7) write_free(report, {"   "});
}

// Uses the statistics only for the rows; the closing blocks rely entirely on the two records
// passed in, and nothing here compares them with the maxima in the table.
void write_offspring_table(LineSink& report, const RunSettings& settings, int last_year,
                           int first_year, int n_years, const Table<float>& offspring_stats,
                           const AnimalRecord& top_male, const AnimalRecord& top_female) {
    // Three values for the males, then the same three for the females. The maxima are counts held
    // as float, hence no decimals. The widths add up to 56, the length of the rules.
    static const Layout kRow = Layout::parse("I8,2F8.2,F8.0,2F8.2,F8.0");
    check_report_table(offspring_stats, n_years, first_year, last_year, kOffspringColumns,
                       "write_offspring_table", "offspring_stats");
    const bool en = settings.english;
    const RunSettings& s = settings;

    write_blank_line(report);
    write_free(report, {twin(en, "     total number OFFSPRING/PARENT per year of birth of parents",
                             "     totaal aantal NAKOMELINGEN/OUDER per geboortejaar ouder")});
    write_rule(report, 56);
    // Each language takes its own words for the sexes from the settings, with different padding
    // around them, so the whole line is chosen here and not text by text.
    if (en) {
        write_free(report, {"  Y of           ", s.male_plural.trimmed(), "          |        ",
                            s.female_plural.trimmed(), "        |"});
    } else {
        write_free(report, {"  geb.           ", s.male_word.trimmed(), "         |         ",
                            s.female_word.trimmed(), "         |"});
    }
    write_free(report, {twin(en, " birth   mean   st.dev.    max.|  mean  st.dev.    max.|",
                             "  jaar   gemid. st.dev.    max.| gemid. st.dev.    max.|")});
    write_rule(report, 56);
    for (int y = first_year; y <= last_year; ++y) {
        const int t = y - first_year + 1;
        const Table<float>& o = offspring_stats;
        write_fixed(report, kRow, {y, o(t, 1), o(t, 2), o(t, 3), o(t, 4), o(t, 5), o(t, 6)});
    }
    write_free(report, {"   "});
    write_plus_line(report);
    // The Dutch titles name the dog words whatever the species.
    write_top_parent(report, en,
                     twin(en, "Male with the highest number of offspring in the population",
                          "reu met de meeste nakomelingen in de populatie"),
                     top_male);
    write_top_parent(report, en,
                     twin(en, "Female with the highest number of offspring in the population",
                          "teef met de meeste nakomelingen in de populatie"),
                     top_female);
    // Closes the frame opened by the plus line before the first block, so both blocks stand
    // between the two lines.
    write_plus_line(report);
}

} // namespace tarmelo
