// The whole-population report: banner, settings lines, then the tables in their fixed order.
#include "report/population_report.hpp"

#include <string>

#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "report/colour_breeder_tables.hpp"
#include "report/import_and_ancestry_tables.hpp"
#include "report/inbreeding_table.hpp"
#include "report/litter_size_top_sire_tables.hpp"
#include "report/litter_tables.hpp"
#include "report/parent_age_tables.hpp"
#include "report/population_size_table.hpp"
#include "report/population_summary.hpp"
#include "report/subpopulation_tables.hpp"

namespace tarmelo {

namespace {

// Prints the banner and settings, then runs the table writers one after another on a single
// RunState. The writers are not independent: some change the shared tables or fill a result that a
// later one reads, so moving a call can change printed figures without any error. The
// population-size sums and the generation interval travel through local variables, the top sires'
// percentages through run itself. Optional tables depend on the settings for subpopulations,
// import, colour and breeders.
void write_banner(LineSink& report, const RunSettings& s) {
    const std::string stars = std::string(10, ' ') + std::string(42, '*');
    write_free(report, {stars});
    write_free(report, {std::string(10, ' ') + "*", s.population_name, "*"});
    write_free(report, {stars});
    write_free(report, {std::string(11, ' ')});
}

// What the run analysed: subpopulations, colours (the steer file's, without the two classes the
// run adds) and breeders. Only the Dutch report has a blank line after them.
void write_settings_lines(LineSink& report, const RunSettings& s) {
    const bool en = s.english;
    write_free(report, {twin(en, "Number of varieties: ", "Aantal vari\353teiten: "),
                        s.n_subpopulations});
    if (s.has_colour) {
        // n_colours includes the two added classes, so a value of 7 is printed as 5.
        write_free(report,
                   {twin(en, "number of colours: ", "aantal kleurslagen: "), s.n_colours - 2});
    } else {
        write_free(report, {twin(en, "no colours analysed", "geen kleurslagen geanalyseerd")});
    }
    write_free(report, {s.has_breeder ? twin(en, "breeders analysed", "wel fokkers geanalyseerd")
                                      : twin(en, "no breeders analysed", "geen fokkers geanalyseerd")});
    if (!en) write_free(report, {std::string(11, ' ')});
}

// A year without a known father names record 1, so that every year has a record to hand on;
// such a year's row never prints it.
Array1<AnimalRecord> gather_top_sire_records(const Array1<AnimalRecord>& animals,
                                             Table<std::int32_t>& top_sire, int n_years) {
    // One record per birth year, so the top-sire table can look up row t directly as records[t].
    Array1<AnimalRecord> records(n_years);
    for (int t = 1; t <= n_years; ++t) {
        // The 0 is replaced in the caller's table, not in a copy, so code that runs later can no
        // longer recognise a year without a known father by it. The fallback needs animals to hold
        // at least record 1.
        if (top_sire(t, 1) == 0) top_sire(t, 1) = 1;
        records[t] = animals[top_sire(t, 1)];
    }
    return records;
}

} // namespace

void write_population_report(LineSink& report, RunState& run) {
    const RunSettings& s = run.settings;
    const int last = run.last_year;
    const int first = run.first_year;
    const int n = run.n_years;
    // Guards two separate places: the births and descent tables near the start and the kinship
    // tables at the very end.
    const bool subpopulations = s.n_subpopulations >= 2;
    // A reference, so whatever the writers change in these tables stays changed in run after the
    // return.
    YearTables& y = run.year_tables;
    // Filled by the population-size table and read by the litter table; the zeros are only a
    // starting value.
    Array1<std::int32_t> pop_size_sums(6, 0);
    float generation_interval = 0.0f;

    write_banner(report, s);
    write_settings_lines(report, s);

    // Must run exactly once per set of counts, because it subtracts the parents in place. With 10
    // males of whom 3 became fathers, column 1 becomes 7; a second call would make it 4.
    write_population_size_table(report, s, last, first, n, y.cohort_counts, pop_size_sums,
                                run.n_animals);
    if (subpopulations) {
        write_subpopulation_tables(report, s, last, first, n, run.subpopulation_births,
                                   run.subpopulation_descent);
    }
    write_litter_table(report, s, last, first, n, y.litter_counts, y.cohort_counts,
                       pop_size_sums);
    write_litter_size_table(report, s, last, first, n, y.litter_counts);
    // top_male and top_female are used directly as indices into the animals, so both must be valid
    // record numbers by now.
    write_offspring_table(report, s, last, first, n, y.offspring_stats,
                          run.animals[y.top_male], run.animals[y.top_female]);
    if (s.has_import) write_import_table(report, s, last, first, n, y.import_cross_counts);
    write_parent_age_tables(report, s, last, first, n, y.n_father_age_classes,
                            y.father_age_counts, y.n_mother_age_classes,
                            y.mother_age_counts);
    // Sets generation_interval through its last argument; until this call the variable holds 0.
    write_generation_interval_table(report, s, last, first, n, y.mean_father_age,
                                    y.mean_mother_age, y.mean_parent_age,
                                    generation_interval);
    // Kept in run as well, so the value outlives this function.
    run.generation_interval = generation_interval;
    write_pedigree_completeness_table(report, s, last, first, n, y.mean_gen_equivalent,
                                      y.complete_generation_shares);
    {
        // The inner block releases the copied records as soon as the table is written. Gathering
        // comes first because it also replaces the zeros in run.top_sire.
        const Array1<AnimalRecord> top_sire_records =
            gather_top_sire_records(run.animals, run.top_sire, n);
        // Turns run.top_sire_share into percentages in place, so a share of 0.125 becomes 12.5. A
        // second call on the same run would multiply again.
        write_top_sire_table(report, s, last, first, n, run.sires_per_year, run.top_sire_share,
                             top_sire_records);
    }
    if (s.has_colour) write_colour_table(report, s, last, first, n, y.colour_counts);
    if (s.has_breeder) {
        write_main_breeders_table(report, s, last, first, n, run.n_top_breeders,
                                  y.breeder_counts, run.breeder_names);
    }
    // Takes the generation interval computed above, so it cannot move ahead of that table.
    write_inbreeding_table(report, s, last, first, n, run.kinship_per_year, run.inbreeding_rates,
                           generation_interval);
    // Must follow the top-sire table: it prints the mean of the shares with a percent sign and
    // does not scale them itself. From cohort_counts it reads columns 2 and 5, which the
    // subtraction in the population-size table leaves alone.
    write_population_summary(report, s, n, first, y.n_father_age_classes,
                             y.n_mother_age_classes, y.cohort_counts, run.top_sire_share,
                             y.father_age_counts, y.mother_age_counts, y.litter_counts);
    if (subpopulations) {
        write_subpop_kinship_tables(report, s, last, first, n, run.subpop_kinship);
    }
}

} // namespace tarmelo
