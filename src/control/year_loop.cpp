// The year loop over the birth years. Each year touches its own records only, through the
// run's birth-year buckets; the counting itself is the one the subpopulation sections share.
#include "control/year_loop.hpp"

#include <algorithm>

#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "genetics/year_statistics.hpp"

namespace tarmelo {

// Turns the settings into one YearCounting, then hands it unchanged to count_year for each birth
// year. The index t selects both the cohort and the table row, so cohorts must be built on the
// same first_year and n_years as run.
void run_year_loop(RunState& run, const RunIo& io, const BirthYearCohorts& cohorts) {
    RunSettings& settings = run.settings;
    YearTables& tables = run.year_tables;
    // Written back to the run's settings, and before the allocation because n_colours sizes the
    // tables.
    if (!settings.has_colour) settings.n_colours = 1;
    allocate_year_loop_tables(tables, run.n_years, settings.n_colours);
    const bool english = settings.english;
    FreeLine(io.console)
        .text(twin(english, "velmora data per jaar", "velmora gegevens per jaar"))
        .end();

    const int n_years = std::max(run.n_years, 0);
    YearCounting counting;
    counting.import_crosses = settings.has_import;
    counting.colours = settings.has_colour;
    counting.breeders = settings.has_breeder;
    if (settings.has_breeder) {
        // Checked before the loop, so a wrong shape stops the run before any year is counted.
        check_table_shape(tables.breeder_counts, n_years, breeder_count_columns(run.n_top_breeders),
                          "run_year_loop", "breeder_counts");
        counting.breeder_classes = CodeClasses::of_names(run.breeder_names, run.n_top_breeders);
        counting.n_top_breeders = run.n_top_breeders;
    }
    if (settings.has_colour) {
        // The last name gets no class of its own: 3 colours in the steer file make n_colours 5,
        // and 4 is passed, leaving out the closing "niet erkend".
        counting.colour_classes =
            CodeClasses::of_names(settings.colour_names, settings.n_colours - 1);
    }

    for (int t = 1; t <= n_years; ++t) {
        count_year(run.animals, cohorts.members(t), t, counting, tables);
        FreeLine(io.console)
            .text(twin(english, "year ", "jaar "))
            .num(run.first_year + t - 1)
            .text(
                twin(english, "determined ages parents, etc.", "leeftijden ouders,  etc. bepaald"))
            .end();
    }
}

void run_year_loop(RunState& run, const RunIo& io) {
    const BirthYearCohorts cohorts(run.animals, run.n_animals, run.first_year, run.n_years);
    run_year_loop(run, io, cohorts);
}

} // namespace tarmelo
