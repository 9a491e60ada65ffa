// A subpopulation's section. Its members are found in one pass; each birth year's members come
// from the run's buckets filtered by membership (array order within a year), and the counting is
// the one the whole population's year loop uses, on the section's own tables.
#include "report/subpopulation_analysis.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/code_classes.hpp"
#include "common/free_format.hpp"
#include "common/padded_text_map.hpp"
#include "common/text_twins.hpp"
#include "genetics/inbreeding_rates.hpp"
#include "genetics/year_statistics.hpp"
#include "report/colour_breeder_tables.hpp"
#include "report/import_and_ancestry_tables.hpp"
#include "report/inbreeding_table.hpp"
#include "report/litter_tables.hpp"
#include "report/parent_age_tables.hpp"
#include "report/population_size_table.hpp"

namespace tarmelo {

namespace {

// Turns the run's records, birth-year buckets and two kinship columns into one printed section. A
// membership vector, numbered from 1 like the records, links the steps: it is made either by
// comparing code texts or from the stored indices of listed codes, and it filters the buckets
// before a year is counted. The counting fills one YearTables year by year and completes it after
// the last year, while the kinship table and the rates are computed apart from it, from the
// kinship columns alone. Writing comes last, because the table routines hand results to one
// another and change some of the counts they print. A subpopulation without members stops before
// the report is touched.
constexpr int kRates = 4;

void write_banner(LineSink& report, const SubpopText& code) {
    const std::string blanks(10, ' ');
    const std::string stars = blanks + std::string(42, '*');
    write_free(report, {blanks});
    write_free(report, {stars});
    write_free(report, {blanks + "*", code, "*"});
    write_free(report, {stars});
    write_free(report, {blanks});
}

// The banner and the ten tables of one section, in the section's order. The population-size
// sums pass from the population-size table to the litter table and the generation interval from
// its table to the inbreeding table; each section has its own and overwrites them before use.
void write_section(LineSink& report, const RunSettings& s, const Array1<AnimalRecord>& animals,
                   int n_animals, const SubpopText& code, int n_years, int first_year,
                   int last_year, YearTables& y, int n_top_breeders,
                   const Array1<BreederText>& breeder_names, const Table<float>& kinship_table,
                   const Array1<float>& inbreeding_rates) {
    // The table routines take the last year before the first, the reverse of this function's own
    // parameters. All three are plain ints, so a swapped pair would compile without a word.
    const int last = last_year;
    const int first = first_year;
    const int n = n_years;
    Array1<std::int32_t> pop_size_sums(6, 0);
    float generation_interval = 0.0f;

    write_banner(report, code);
    // Has to run before the litter table: it fills pop_size_sums, and it changes cohort_counts in
    // place, which the litter table then reads in its changed form. A second writing from the same
    // YearTables would start from those changed columns and not from the original counts.
    write_population_size_table(report, s, last, first, n, y.cohort_counts, pop_size_sums,
                                n_animals);
    // The flag decides about printing alone. The import counts were made in any case, so leaving
    // the table out changes no other table of the section.
    if (s.has_import) write_import_table(report, s, last, first, n, y.import_cross_counts);
    write_litter_table(report, s, last, first, n, y.litter_counts, y.cohort_counts, pop_size_sums);
    // top_male and top_female are record numbers used here as indices without a check. They must
    // lie within animals, which finish_year_statistics sees to by falling back to record 1 when
    // the members hold none of that sex.
    write_offspring_table(report, s, last, first, n, y.offspring_stats, animals[y.top_male],
                          animals[y.top_female]);
    write_parent_age_tables(report, s, last, first, n, y.n_father_age_classes, y.father_age_counts,
                            y.n_mother_age_classes, y.mother_age_counts);
    // The last argument is an output: the interval computed here is what the inbreeding table
    // receives at the end. Moving that table above this call would hand it the initial 0.
    write_generation_interval_table(report, s, last, first, n, y.mean_father_age, y.mean_mother_age,
                                    y.mean_parent_age, generation_interval);
    write_pedigree_completeness_table(report, s, last, first, n, y.mean_gen_equivalent,
                                      y.complete_generation_shares);
    if (s.has_colour) write_colour_table(report, s, last, first, n, y.colour_counts);
    if (s.has_breeder) {
        write_main_breeders_table(report, s, last, first, n, n_top_breeders, y.breeder_counts,
                                  breeder_names);
    }
    write_inbreeding_table(report, s, last, first, n, kinship_table, inbreeding_rates,
                           generation_interval);
}

} // namespace

// Each subpopulation owns two neighbouring columns, so index 3 reads columns 5 and 6. The index
// counts from 1; for 0 the formula would give columns -1 and 0. The shape is checked against
// column 2s, the highest one read, before anything is copied, and the result is a separate table
// that does not refer to the source.
Table<float> subpopulation_columns(const Table<float>& subpop_kinship, int subpopulation_index) {
    const int s = subpopulation_index;
    const int rows = subpop_kinship.rows();
    check_table_shape(subpop_kinship, rows, 2 * s, "subpopulation_columns", "subpop_kinship");
    Table<float> block(rows, kSubpopulationColumns);
    for (int t = 1; t <= rows; ++t) {
        block(t, 1) = subpop_kinship(t, 2 * s - 1);
        block(t, 2) = subpop_kinship(t, 2 * s);
    }
    return block;
}

std::vector<std::uint8_t> subpopulation_membership(const Array1<AnimalRecord>& animals,
                                                   int n_animals, const SubpopText& code) {
    const int n = record_count(n_animals);
    // One entry more than there are records, so that a record's number is its index. Entry 0 stays
    // 0 and can never count as a member.
    std::vector<std::uint8_t> membership(static_cast<std::size_t>(n) + 1, 0);
    // Both texts are 20 characters padded with blanks, so comparing all 20 bytes is the exact
    // comparison with trailing blanks ignored.
    const std::string_view wanted = code.view();
    for (int i = 1; i <= n; ++i) {
        // The comparison's result is stored as exactly 0 or 1. analyse_subpopulation relies on
        // that when it searches for the value 1 to learn whether there are members.
        membership[static_cast<std::size_t>(i)] = animals[i].subpopulation.view() == wanted;
    }
    return membership;
}

// Replaces a text comparison per record and per subpopulation by one lookup per record. With the
// listed codes A, B, A, a record of A gets 1, a record of B gets 2 and a record of an unlisted
// code gets 0; index 3 is never given out, which membership_of_listed has to allow for.
std::vector<std::int32_t> listed_code_entries(const Array1<AnimalRecord>& animals, int n_animals,
                                              const RunSettings& settings) {
    PaddedTextMap<SubpopText::width> first_index; // an equal code listed again keeps the first
    // The smaller of the stated count and the array's length, so that a count larger than the list
    // does not read past its end. membership_of_listed uses the same limit, and the two must stay
    // equal for the indices to mean the same.
    const int listed = std::min(settings.n_subpopulations, settings.subpopulation_codes.size());
    for (int s = 1; s <= listed; ++s) first_index.insert(settings.subpopulation_codes[s], s);
    const int n = record_count(n_animals);
    std::vector<std::int32_t> entries(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i)
        entries[static_cast<std::size_t>(i)] = first_index.find(animals[i].subpopulation);
    return entries;
}

// Needs entries made by listed_code_entries from the same settings: the numbers in it are
// positions in the code list, so a list changed or reordered in between would select other
// animals.
std::vector<std::uint8_t> membership_of_listed(const std::vector<std::int32_t>& entries,
                                               const RunSettings& settings,
                                               int subpopulation_index) {
    std::vector<std::uint8_t> membership(entries.size(), 0);
    const int listed = std::min(settings.n_subpopulations, settings.subpopulation_codes.size());
    // Checked before the code is looked up below, as an index of 0 or one beyond the list has no
    // code to read. It throws instead of returning an empty membership, which would look like a
    // subpopulation without animals.
    if (subpopulation_index < 1 || subpopulation_index > listed) {
        throw std::logic_error("membership_of_listed: subpopulation " +
                               std::to_string(subpopulation_index) + " is not listed");
    }
    const SubpopText& code = settings.subpopulation_codes[subpopulation_index];
    std::int32_t wanted = 0;
    // Finds the first position holding the same code, since entries carries that one. With the
    // codes A, B, A and index 3, wanted becomes 1; comparing with 3 itself would find no member.
    // The search ends at the latest at subpopulation_index, where the code meets itself.
    for (int s = 1; s <= listed && wanted == 0; ++s) {
        if (settings.subpopulation_codes[s].view() == code.view()) wanted = s;
    }
    if (wanted == 0) {
        throw std::logic_error("membership_of_listed: subpopulation " +
                               std::to_string(subpopulation_index) + " is not listed");
    }
    // Starts at 1 to leave the unused entry 0 alone. Records of unlisted codes hold 0 and cannot
    // match, because wanted is at least 1 here.
    for (std::size_t i = 1; i < entries.size(); ++i) membership[i] = entries[i] == wanted;
    return membership;
}

// Year 1 has no predecessor, so its increases stay 0. Both increases are taken from the copied
// levels in columns 1 and 2, which the second loop does not alter, and a level that falls gives a
// negative increase.
Table<float> section_kinship_table(const Table<float>& subpop_columns, int n_years) {
    const int n = std::max(n_years, 0);
    check_table_shape(subpop_columns, n, kSubpopulationColumns, "section_kinship_table",
                      "subpop_columns");
    Table<float> k(n, kSectionKinshipColumns);
    for (int t = 1; t <= n; ++t) {
        k(t, 1) = subpop_columns(t, 1);
        k(t, 2) = subpop_columns(t, 2);
    }
    // The test is on F alone: a year without inbreeding gets no increase of f either.
    for (int t = 2; t <= n; ++t) {
        // Written as a negated test so that a NaN in F also skips the year; F <= 0 would let it
        // through.
        if (!(k(t, 1) > 0.0f)) continue;
        // The rise is measured against what was still missing to 1 in the year before. From F =
        // 0.10 to F = 0.19 it is 0.09 / 0.90 = 0.10, not 0.09.
        k(t, 3) = (k(t, 1) - k(t - 1, 1)) / (1.0f - k(t - 1, 1));
        k(t, 4) = (k(t, 2) - k(t - 1, 2)) / (1.0f - k(t - 1, 2));
    }
    return k;
}

Array1<float> section_inbreeding_rates(const Table<float>& subpop_columns, int n_years) {
    const int n = std::max(n_years, 0);
    check_table_shape(subpop_columns, n, kSubpopulationColumns, "section_inbreeding_rates",
                      "subpop_columns");
    Array1<float> rates(kRates, 0.0f);
    // Without birth years there is no row 1 or row n to read, so the first two rates keep their
    // initial 0.
    if (n >= 1) {
        // Uses the first and last year alone; the years between have no influence, unlike in the
        // slopes below. The root is taken over n, the number of years: F going from 0 to 0.19 with
        // n = 2 gives 1 - 0.81^(1/2) = 0.10 per year.
        rates[1] = two_point_rate(subpop_columns(n, 1), subpop_columns(1, 1), n);
        rates[2] = two_point_rate(subpop_columns(n, 2), subpop_columns(1, 2), n);
    }
    rates[3] = column_slope(subpop_columns, 1, n);
    rates[4] = column_slope(subpop_columns, 2, n);
    return rates;
}

// The steps depend on one another: age classes, then allocation, then the count per year, then the
// final means. The index serves to find the code for the console lines; which animals count is
// decided by membership alone, so both must describe the same subpopulation.
SubpopulationSection count_section_tables(LineSink& console, const RunSettings& settings,
                                          const Array1<AnimalRecord>& animals, int n_animals,
                                          std::span<const std::uint8_t> membership,
                                          const BirthYearCohorts& cohorts, int subpopulation_index,
                                          int n_years, int first_year, int n_top_breeders,
                                          const Array1<BreederText>& breeder_names,
                                          const Table<float>& subpop_columns) {
    const bool en = settings.english;
    const SubpopText& code = settings.subpopulation_codes[subpopulation_index];
    const int n = std::max(n_years, 0);
    SubpopulationSection section;
    YearTables& tables = section.tables;

    const ParentAgeClasses oldest = oldest_parent_classes(animals, n_animals, membership);
    // The class counts must be in tables before the allocation, because the allocating calls
    // receive them through tables and not as arguments of their own. They come from the members'
    // parents, so sections can differ in the number of age classes.
    tables.n_father_age_classes = oldest.fathers;
    tables.n_mother_age_classes = oldest.mothers;
    // English whatever the language.
    write_free(console, {"maxages = ", oldest.fathers, oldest.mothers});

    // Without a colour column n_colours is 1: the one column takes every member, unprinted.
    const int n_colours = std::max(settings.n_colours, 1);
    allocate_year_loop_tables(tables, n, n_colours);
    allocate_completeness_tables(tables, n);
    // The same clamped number goes to the allocation, the classes and the counting, so that no
    // breeder class can lack its column. A negative input becomes 0.
    const int n_breeders = std::max(n_top_breeders, 0);
    allocate_breeder_counts(tables, n, n_breeders);

    // Everything is counted whatever the presence flags say; only the tables printed depend on
    // them.
    YearCounting counting;
    counting.import_crosses = true;
    counting.colours = true;
    counting.breeders = true;
    counting.completeness = true;
    // One name fewer than there are columns: with n_colours = 5 the classes cover names 1 to 4,
    // and column 5 takes the colours that match none. With n_colours = 1 no name is used.
    counting.colour_classes = CodeClasses::of_names(settings.colour_names, n_colours - 1);
    counting.breeder_classes = CodeClasses::of_names(breeder_names, n_breeders);
    counting.n_top_breeders = n_breeders;

    // Filtered once, before the loop, so that each year reads its own members directly instead of
    // testing the whole population again.
    const BirthYearCohorts members = cohorts.filtered(membership);
    for (int t = 1; t <= n; ++t) {
        count_year(animals, members.members(t), t, counting, tables);
        FreeLine(console)
            .text("type ")
            .text(code)
            .text(twin(en, "year ", "jaar "))
            .num(first_year + t - 1)
            .text(twin(en, "determined ages of parents, number of animals per colour type, etc.",
                       "leeftijden ouders, aantallen per kleur, topfokker etc. bepaald"))
            .end();
    }
    // Must follow the last count_year, because it makes the overall figures and picks the top male
    // and female from what all the years together have put into tables.
    finish_year_statistics(animals, n_animals, membership, tables);

    // These two use the kinship columns and not the counts above, so they would come out the same
    // whatever the membership is.
    section.kinship_table = section_kinship_table(subpop_columns, n);
    section.inbreeding_rates = section_inbreeding_rates(subpop_columns, n);
    return section;
}

void analyse_subpopulation(LineSink& console, LineSink& report, const RunSettings& settings,
                           const Array1<AnimalRecord>& animals, int n_animals,
                           int subpopulation_index, int n_years, int first_year, int last_year,
                           int n_top_breeders, const Array1<BreederText>& breeder_names,
                           const Table<float>& subpop_columns, const BirthYearCohorts& cohorts) {
    // The membership made here is a temporary that the other overload sees as a span; it lives
    // until that call has returned. Each call costs a pass over all records, which a caller with
    // many sections avoids by using listed_code_entries once and handing the membership over.
    analyse_subpopulation(
        console, report, settings, animals, n_animals, subpopulation_index, n_years, first_year,
        last_year, n_top_breeders, breeder_names, subpop_columns, cohorts,
        subpopulation_membership(animals, n_animals,
                                 settings.subpopulation_codes[subpopulation_index]));
}

void analyse_subpopulation(LineSink& console, LineSink& report, const RunSettings& settings,
                           const Array1<AnimalRecord>& animals, int n_animals,
                           int subpopulation_index, int n_years, int first_year, int last_year,
                           int n_top_breeders, const Array1<BreederText>& breeder_names,
                           const Table<float>& subpop_columns, const BirthYearCohorts& cohorts,
                           std::span<const std::uint8_t> membership) {
    const bool en = settings.english;
    const SubpopText& code = settings.subpopulation_codes[subpopulation_index];
    write_free(console,
               {twin(en, "velmora data per year for ", "velmora gegevens per jaar voor "), code});

    // Looks for the value 1 exactly, so a membership marked with another nonzero number would
    // count as empty. Returning here also keeps the banner out of the report.
    if (std::find(membership.begin(), membership.end(), std::uint8_t{1}) == membership.end()) {
        write_free(console, {twin(en, "No animals present with breed code ",
                                  "Geen dieren aanwezig met rascode "),
                             code});
        return;
    }

    // Not const, because writing the section changes its cohort counts.
    SubpopulationSection section = count_section_tables(
        console, settings, animals, n_animals, membership, cohorts, subpopulation_index, n_years,
        first_year, n_top_breeders, breeder_names, subpop_columns);
    write_section(report, settings, animals, n_animals, code, n_years, first_year, last_year,
                  section.tables, n_top_breeders, breeder_names, section.kinship_table,
                  section.inbreeding_rates);
}

// Does not look for members as analyse_subpopulation does: the banner and tables are written
// whatever the arrays hold. The index is used for the banner's code alone, so the caller must pass
// the tables that belong to it.
void write_subpopulation_report(LineSink& report, const RunSettings& settings,
                                const Array1<AnimalRecord>& animals, int n_animals,
                                int subpopulation_index, int n_years, int first_year, int last_year,
                                YearTables& tables, int n_top_breeders,
                                const Array1<BreederText>& breeder_names,
                                const Table<float>& kinship_table,
                                const Array1<float>& inbreeding_rates) {
    write_section(report, settings, animals, n_animals,
                  settings.subpopulation_codes[subpopulation_index], n_years, first_year, last_year,
                  tables, n_top_breeders, breeder_names, kinship_table, inbreeding_rates);
}

} // namespace tarmelo
