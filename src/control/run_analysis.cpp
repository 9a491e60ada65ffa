// The main sequence of a run. The order of the steps binds: several results are changed in place
// by later steps, and the report file receives its lines in the order the steps produce them.
#include "control/run_analysis.hpp"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "common/birth_year_cohorts.hpp"
#include "common/fixed_layout.hpp"
#include "common/float_mode.hpp"
#include "common/free_format.hpp"
#include "common/line_input.hpp"
#include "common/run_end.hpp"
#include "common/stage_clock.hpp"
#include "common/text_twins.hpp"
#include "control/breeders.hpp"
#include "control/missing_parents.hpp"
#include "control/parent_ages.hpp"
#include "control/steer_file.hpp"
#include "control/year_loop.hpp"
#include "genetics/inbreeding_stage.hpp"
#include "genetics/inbreeding_rates.hpp"
#include "genetics/subpopulation_tallies.hpp"
#include "genetics/top_sires.hpp"
#include "input/animal_records.hpp"
#include "pedigree/find_parents.hpp"
#include "pedigree/identifier_index.hpp"
#include "report/population_report.hpp"
#include "report/subpopulation_analysis.hpp"

namespace tarmelo {

namespace {

void print_banner(LineSink& console) {
    const std::string stars = std::string(10, ' ') + std::string(33, '*');
    // The title centred in 31 columns between two stars.
    const std::string title = "Tarmelo";
    const std::size_t left = (31 - title.size()) / 2;
    const std::string middle = std::string(10, ' ') + "*" + std::string(left, ' ') + title +
                               std::string(31 - title.size() - left, ' ') + "*";
    write_free(console, {stars});
    write_free(console, {middle});
    write_free(console, {stars});
    write_free(console, {std::string(11, ' ')});
}

void stop_on_missing_data_file(const RunSettings& s, const RunIo& io) {
    LineSink& c = io.console;
    write_free(c, {"ERROR cannot find the data file", s.data_file_name});
    write_free(c, {"this file is essential for running of the program"});
    write_free(c, {"           ***PROGRAM TERMINATED***"});
    write_free(c, {"End of program. Press RETURN to exit."});
    write_free(c, {std::string(50, '_')});
    write_free(c, {"ERROR kan de datafile", s.data_file_name, " niet vinden"});
    write_free(c, {"deze file is noodzakelijk om het programma te kunnen draaien"});
    write_free(c, {"           ***PROGRAMMA BEEINDIGD***"});
    write_free(c, {"Einde programma. Druk op Enter om uit het programma te gaan."});
    io.wait_for_enter();
    throw RunEnded{};
}

// Creates (or overwrites) the report file. A data file whose name already ends in "out" has
// itself as report file; it is not emptied: that is a report file that cannot be created.
void open_report_file(const std::filesystem::path& data_path, const RunSettings& s, RunIo& io) {
    const std::filesystem::path report_path = io.path_of(s.report_file_name.view());
    const std::string report_name(s.report_file_name.trimmed());
    std::error_code ec;
    if (std::filesystem::equivalent(data_path, report_path, ec))
        throw IoFailure("the report file would overwrite the data file", report_name);
    io.report = std::make_unique<FileSink>(report_path, report_name);
}

// Counts every line of the data file, whatever it holds (a last line without a line feed
// counts too), with a progress line every 1000 lines, then goes back to the first line.
// A file with more records than a 32-bit count holds is an input/output failure.
std::int64_t count_file_records(LineReader& data, const RunIo& io) {
    constexpr std::int64_t kMaxLines = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t lines = 0;
    std::string_view line;
    while (data.next_line(line)) {
        ++lines;
        if (lines > kMaxLines) throw IoFailure("too many records for one run", data.name(), lines);
        if (lines % 1000 == 0) {
            write_free(io.console,
                       {"record nr. ", static_cast<std::int32_t>(lines + 1), "counted"});
        }
    }
    FreeLine total(io.console);
    total.text("total number records = ");
    if (lines <= std::numeric_limits<std::int32_t>::max()) {
        total.num(static_cast<std::int32_t>(lines));
    } else {
        // One past 32 bits (a header line and 2147483647 records): the count still stands
        // right-justified in 12 columns, as an integer would.
        const std::string digits = std::to_string(lines);
        total.text(std::string(12 - digits.size(), ' ') + digits);
    }
    total.end();
    data.rewind();
    return lines;
}

// Records for every data line; too many to hold is an input/output failure of the data file.
// Room is reserved for the parents that the data file names but does not hold (a quarter of the
// records; more only when needed): reserved memory that is never touched costs nothing, and the
// one growth of the array then needs no copy.
void allocate_animals(RunState& run, const LineReader& data) {
    try {
        const std::int64_t n = std::max(run.n_animals, 0);
        run.animals.reserve(static_cast<int>(std::min<std::int64_t>(
            n + n / 4 + 16, std::numeric_limits<std::int32_t>::max())));
        AnimalRecord blank;
        blank.name.assign("-");
        run.animals.assign(run.n_animals, blank);
    } catch (const std::bad_alloc&) {
        throw IoFailure("cannot allocate the records", data.name());
    } catch (const std::length_error&) {
        throw IoFailure("cannot allocate the records", data.name());
    }
}

void stop_without_birth_years(const RunState& run, const RunIo& io) {
    const std::string_view text = twin(
        run.settings.english, "no animal with a known year of birth was found in the data file",
        "geen dier met een bekend geboortejaar gevonden in de datafile");
    TeeSink both = io.both_channels();
    write_free(both, {text});
    throw RunEnded{};
}

void reset_derived_fields(AnimalRecord& a, int i) {
    a.is_parent = false;
    a.has_offspring = false;
    a.sire = 0;
    a.dam = 0;
    a.dam_age_days = 0;
    a.sire_age_days = 0;
    a.n_offspring = 0;
    a.n_offspring_all = 0;
    a.gen_equivalent = 0.0f;
    a.complete_generations = 0;
    a.inbreeding = 0.0f;
    a.nr = i;
}

// First and last known birth year; appended parents (year 0) change nothing. The last year is
// the largest birth year of all records, unknown ones included. A span of years that an int
// cannot count ends the run as a failure of the data file rather than wrap around.
// The same pass clears what later steps derive of each record (reset_derived_fields): choosing
// the breeders, which comes between, reads none of it.
void find_year_axis_and_reset(RunState& run, const RunIo& io, const LineReader& data) {
    std::int64_t first = std::numeric_limits<std::int32_t>::max();
    std::int64_t last = std::numeric_limits<std::int32_t>::min();
    bool known = false;
    for (int i = 1; i <= run.animals.size(); ++i) {
        AnimalRecord& a = run.animals[i];
        reset_derived_fields(a, i);
        if (a.birth_year != 0) {
            known = true;
            first = std::min<std::int64_t>(first, a.birth_year);
        }
        last = std::max<std::int64_t>(last, a.birth_year);
    }
    if (!known) stop_without_birth_years(run, io);
    const std::int64_t span = last - first + 1;
    if (span > std::numeric_limits<int>::max())
        throw IoFailure("birth years span more years than a run can hold", data.name());
    run.first_year = static_cast<int>(first);
    run.last_year = static_cast<int>(last);
    run.n_years = static_cast<int>(span);
}

// Between stages the records and their count agree; a routine relies on it instead of checking.
void check_record_count(const RunState& run, const char* stage) {
    if (run.animals.size() != record_count(run.n_animals)) {
        throw std::logic_error(std::string("after ") + stage + ": " +
                               std::to_string(run.animals.size()) + " records for n_animals " +
                               std::to_string(run.n_animals));
    }
}

void print_inbreeding_block(const RunState& run, const RunIo& io) {
    static const Layout kLine = Layout::parse("2F8.4");
    write_free(io.console, {"    F        f"});
    for (int t = 1; t <= run.n_years; ++t) {
        write_fixed(io.console, kLine, {run.kinship_per_year(t, 1), run.kinship_per_year(t, 2)});
    }
}

// The whole-population report and the subpopulation sections: built by the report writers.
void write_population_report_stage(RunState& run, const RunIo& io) {
    write_population_report(io.report_sink(), run);
}
// Every section's membership comes from one pass over the records, made before the first.
void analyse_subpopulation_stage(const RunState& run, int sub, const RunIo& io,
                                 const BirthYearCohorts& cohorts,
                                 const std::vector<std::int32_t>& listed_codes) {
    analyse_subpopulation(io.console, io.report_sink(), run.settings, run.animals, run.n_animals,
                          sub, run.n_years, run.first_year, run.last_year, run.n_top_breeders,
                          run.breeder_names, subpopulation_columns(run.subpop_kinship, sub),
                          cohorts, membership_of_listed(listed_codes, run.settings, sub));
}

void release_year_loop_tables(RunState& run) {
    YearTables& tables = run.year_tables;
    tables.father_age_counts.release();
    tables.mother_age_counts.release();
    tables.cohort_counts.release();
    tables.offspring_stats.release();
    tables.colour_counts.release();
    tables.litter_counts.release();
    tables.mean_father_age.release();
    tables.mean_mother_age.release();
    tables.import_cross_counts.release();
}

} // namespace

void run_from_settings(RunState& run, RunIo& io) {
    RunSettings& s = run.settings;
    StageClock clock;
    print_banner(io.console);

    const std::filesystem::path data_path = io.path_of(s.data_file_name.view());
    LineReader data(data_path, std::string(s.data_file_name.trimmed()));
    if (!data.is_open()) stop_on_missing_data_file(s, io);
    open_report_file(data_path, s, io);

    run.n_animals = static_cast<int>(count_file_records(data, io) - 1);
    clock.lap("count");
    allocate_animals(run, data);
    read_animal_records(data, run, io);
    check_record_count(run, "reading the data file");
    find_year_axis_and_reset(run, io, data);
    clock.lap("read");

    choose_breeders(run, io);
    // Each parent identifier is looked up once: the missing-parent search keeps the positions
    // it found and hands them to the linking.
    ParentLinks links;
    {
        RecordIndex index = index_records(run.animals, run.n_animals);
        append_missing_parents(run, io, index, links);
    }
    clock.lap("index+missing");
    check_record_count(run, "appending the missing parents");
    find_parents(run, io, links);
    clock.lap("link+sort");
    check_record_count(run, "linking and sorting the pedigree");

    const int n_sub = s.n_subpopulations;
    run.subpopulation_births.allocate(run.n_years, n_sub);
    run.subpopulation_descent.allocate(n_sub, n_sub);
    if (n_sub > 1) count_subpopulations(run, io);

    // The birth-year buckets, built once now that the records stand in their final order.
    const BirthYearCohorts cohorts(run.animals, run.n_animals, run.first_year, run.n_years);
    compute_parent_ages_and_completeness(run, io, cohorts);
    clock.lap("subpops+ages");
    run_year_loop(run, io, cohorts);
    clock.lap("yearloop");

    run.sires_per_year.allocate(run.n_years, 1);
    run.top_sire.allocate(run.n_years, 1);
    run.top_sire_share.allocate(run.n_years, kTopSireShareColumns);
    compute_top_sires(run, io, cohorts);
    finish_parent_statistics(run);
    clock.lap("topsires");

    run.kinship_per_year.allocate(run.n_years, kKinshipColumns);
    const std::int64_t sub_cols = 2 * std::int64_t{n_sub} + std::int64_t{n_sub} * (n_sub - 1) / 2;
    run.subpop_kinship.allocate(run.n_years, static_cast<int>(std::max<std::int64_t>(sub_cols, 0)));
    run.inbreeding_rates.assign(4, 0.0f);
    compute_inbreeding_and_kinship(run, io);
    print_inbreeding_block(run, io);
    compute_inbreeding_rates(run);
    clock.lap("inbreeding-stage");

    write_population_report_stage(run, io);
    release_year_loop_tables(run);
    if (n_sub > 1) {
        const std::vector<std::int32_t> listed_codes =
            listed_code_entries(run.animals, run.n_animals, s);
        for (int sub = 1; sub <= n_sub; ++sub)
            analyse_subpopulation_stage(run, sub, io, cohorts, listed_codes);
    }
    run.subpop_kinship.release();
    clock.lap("report");

    write_free(io.console, {twin(s.english, "finished analysis for ", "klaar met analyseren van "),
                            s.population_name});
    io.console.flush();
    io.report->flush();
}

void run_analysis(RunIo& io) {
    const FloatModeGuard float_mode;
    RunState run;
    set_species_names(run.settings);
    read_steer_file(run.settings, io);
    run_from_settings(run, io);
}

} // namespace tarmelo
