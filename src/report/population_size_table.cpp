// The population-size table. Its head lines are free-format lines of up to 80 characters, so
// the wider layout (with import columns) breaks its rules and heads onto second lines; every
// head is therefore built from its separate texts, never from one joined string.
#include "report/population_size_table.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

#include "common/fixed_layout.hpp"
#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "report/report_lines.hpp"

namespace tarmelo {

namespace {

constexpr int kColumns = 6;


// Head lines with import columns; species words at their full 8 characters except in the title.
void write_import_head(LineSink& report, const RunSettings& s) {
    if (s.english) {
        write_free(report, {"          POPULATION SIZE: number of ", s.young_plural.trimmed(),
                            " born per year"});
        write_rule(report, 80);
        write_free(report, {"  geb.          ", s.male_plural, "       |        ", s.female_plural,
                            "       |          total         "});
        write_free(report, {"  jaar   total  fathers fathers|  total mothers mothers|  total "
                            "parents parents "});
        write_free(report, {"          own     own    other |   own    own    other |   own    "
                            "own    other  "});
    } else {
        write_free(report, {"           POPULATIEOMVANG: aantal ", s.young_word.trimmed(),
                            " geboren per jaar"});
        write_rule(report, 80);
        write_free(report, {"  geb.           ", s.male_word, "      |         ", s.female_word,
                            "      |           totaal       "});
        write_free(report, {"  jaar   totaal  vaders  vaders| totaal moeders moeders| totaal  "
                            "ouders  ouders "});
        write_free(report, {"          in NL   in NL  import|  in NL   in NL  import|  in NL   "
                            "in NL  import "});
    }
    write_rule(report, 80);
}

// Head lines of the home-bred layout; the Dutch group head uses the plural words here.
void write_home_bred_head(LineSink& report, const RunSettings& s) {
    if (s.english) {
        write_free(report, {"           POPULATIONSIZE: number of ", s.young_plural.trimmed(),
                            " born per year"});
    } else {
        write_free(report, {"           POPULATIEOMVANG: aantal ", s.young_word.trimmed(),
                            " geboren per jaar"});
    }
    write_rule(report, 56);
    write_free(report, {"  geb.      ", s.male_plural, "   |    ", s.female_plural,
                        twin(s.english, "   |      total     ", "   |     totaal     ")});
    write_free(report, {twin(s.english, "  jaar   unused fathers| unused mothers| unused parents ",
                             "  jaar   nt.fok  vaders| nt.fok moeders| nt.fok  ouders ")});
    write_rule(report, 56);
}

void write_share_block(LineSink& report, const RunSettings& s, int n_years,
                       const Table<std::int32_t>& c) {
    static const Layout kMaleEn = Layout::parse("F6.1,A14,A8,A33");
    static const Layout kFemaleEn = Layout::parse("F6.1,A16,A8,A33");
    static const Layout kMaleNl = Layout::parse("F6.1,A20,A8,A19");
    static const Layout kFemaleNl = Layout::parse("F6.1,A21,A8,A19");

    write_free(report, {"   "});
    write_plus_line(report);
    // The four latest birth years are left out: their young have had no time to become parents.
    const int window = n_years - 4;
    const std::int32_t s1 = column_total(c, 1, 1, window);
    const std::int32_t s2 = column_total(c, 2, 1, window);
    const std::int32_t s4 = column_total(c, 4, 1, window);
    const std::int32_t s5 = column_total(c, 5, 1, window);
    // Column 1 no longer holds the parents, so s1 + s2 is every home-bred male of the window
    // (a sum of totals, saturated as they are).
    const float males = static_cast<float>(saturated_total(std::int64_t{s1} + s2));
    const float females = static_cast<float>(saturated_total(std::int64_t{s4} + s5));
    const float pm = (static_cast<float>(s2) * 100.0f) / males;
    const float pf = (static_cast<float>(s5) * 100.0f) / females;
    if (s.english) {
        write_fixed(report, kMaleEn,
                    {pm, "% of the male ", s.young_plural, " will become father later in life"});
        write_fixed(report, kFemaleEn,
                    {pf, "% of the female ", s.young_plural, " will become mother later in life"});
    } else {
        write_fixed(report, kMaleNl,
                    {pm, "% van de mannelijke ", s.young_plural, " wordt later vader"});
        write_fixed(report, kFemaleNl,
                    {pf, "% van de vrouwelijke ", s.young_plural, " wordt later moeder"});
    }
    write_plus_line(report);
}

} // namespace

void write_population_size_table(LineSink& report, const RunSettings& settings, int last_year,
                                 int first_year, int n_years, Table<std::int32_t>& cohort_counts,
                                 Array1<std::int32_t>& pop_size_sums, int n_animals) {
    static const Layout kImportRow = Layout::parse("10I8");
    static const Layout kHomeBredRow = Layout::parse("7I8");
    static const Layout kTotal = Layout::parse("A8,9I8");
    check_report_table(cohort_counts, n_years, first_year, last_year, kColumns,
                       "write_population_size_table", "cohort_counts");
    Table<std::int32_t>& c = cohort_counts;

    // From here on columns 1 and 4 hold the home-bred animals that did not become parents.
    for (int t = 1; t <= n_years; ++t) {
        c(t, 1) -= c(t, 2);
        c(t, 4) -= c(t, 5);
    }

    const bool with_import = settings.has_import;
    const int width = with_import ? 80 : 56;
    if (with_import) {
        write_import_head(report, settings);
    } else {
        write_home_bred_head(report, settings);
    }

    for (int y = first_year; y <= last_year; ++y) {
        const int t = y - first_year + 1;
        if (with_import) {
            write_fixed(report, kImportRow,
                        {y, c(t, 1), c(t, 2), c(t, 3), c(t, 4), c(t, 5), c(t, 6), c(t, 1) + c(t, 4),
                         c(t, 2) + c(t, 5), c(t, 3) + c(t, 6)});
        } else {
            write_fixed(
                report, kHomeBredRow,
                {y, c(t, 1), c(t, 2), c(t, 4), c(t, 5), c(t, 1) + c(t, 4), c(t, 2) + c(t, 5)});
        }
    }
    write_rule(report, width);

    // The column totals as this line prints them (saturated, see saturated_total) are what the
    // litter table reads from pop_size_sums; the both-sexes totals are sums of them.
    pop_size_sums.vector() = column_totals(c, n_years, kColumns);
    const Array1<std::int32_t>& ps = pop_size_sums;
    const std::int32_t t1 = saturated_total(std::int64_t{ps[1]} + ps[4]);
    const std::int32_t t2 = saturated_total(std::int64_t{ps[2]} + ps[5]);
    const std::int32_t t3 = saturated_total(std::int64_t{ps[3]} + ps[6]);
    const std::string_view label = twin(settings.english, " total ", " totaal ");
    if (with_import) {
        write_fixed(report, kTotal, {label, ps[1], ps[2], ps[3], ps[4], ps[5], ps[6], t1, t2, t3});
    } else {
        // Six numbers: the line ends before the layout's last three fields.
        write_fixed(report, kTotal, {label, ps[1], ps[2], ps[4], ps[5], t1, t2});
    }
    write_rule(report, width);

    // Every record that no column counts: no birth year, imported non-parents and, in a
    // subpopulation section, every animal outside it. Taken in 64 bits and saturated, as a total.
    std::int64_t counted = 0;
    for (int k = 1; k <= kColumns; ++k) counted += ps[k];
    const std::int32_t uncounted = saturated_total(n_animals - counted);
    if (settings.english) {
        write_free(report, {"total number of animals in pedigree ", n_animals, " of which ",
                            uncounted, " without year of birth."});
    } else {
        write_free(report, {"totaal aantal dieren in stamboom ", n_animals, " waarvan ", uncounted,
                            " zonder geboortejaar."});
    }

    if (n_years >= 7) write_share_block(report, settings, n_years, c);
}

} // namespace tarmelo
