// One report section per listed subpopulation: its members, the whole population's per-year
// counting repeated on them in tables of its own, its rates of inbreeding from its two kinship
// columns, and a banner with its code followed by ten tables written by the whole report's
// table routines.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/birth_year_cohorts.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"
#include "common/year_tables.hpp"

namespace tarmelo {

// A section's inbreeding table: (1) F, (2) f, (3) and (4) their annual increases, (5) and (6)
// zero, (7) zero and never read.
inline constexpr int kSectionKinshipColumns = 7;
// The subpopulation's block of subpop_kinship: (1) F, (2) f.
inline constexpr int kSubpopulationColumns = 2;

// What a section computes for its tables.
struct SubpopulationSection {
    YearTables tables;
    Table<float> kinship_table;     // n_years x kSectionKinshipColumns
    Array1<float> inbreeding_rates; // 4, as the whole population's, fractions per year
};

// Columns 2s - 1 and 2s of subpop_kinship (s = subpopulation_index) as an n_years x 2 block:
// the mean inbreeding and the mean kinship within the subpopulation per birth year.
Table<float> subpopulation_columns(const Table<float>& subpop_kinship, int subpopulation_index);

// One entry per position 0 to n_animals (entry 0 unused): 1 where the record's subpopulation is
// code (exactly, trailing blanks ignored), else 0. One pass over the records. n_animals is the
// run's count (record_count: a negative count is 0), which animals holds exactly.
std::vector<std::uint8_t> subpopulation_membership(const Array1<AnimalRecord>& animals,
                                                   int n_animals, const SubpopText& code);

// Every section's membership from one pass over the records, n_animals as above. Entry i (0 to
// n_animals, entry 0 unused) of listed_code_entries is the first index s from 1 to
// n_subpopulations whose code equals record i's subpopulation (exactly, trailing blanks
// ignored), 0 when none does; membership_of_listed gives from them what subpopulation_membership
// gives for code s.
std::vector<std::int32_t> listed_code_entries(const Array1<AnimalRecord>& animals, int n_animals,
                                              const RunSettings& settings);
std::vector<std::uint8_t> membership_of_listed(const std::vector<std::int32_t>& entries,
                                               const RunSettings& settings,
                                               int subpopulation_index);

// The section's kinship table from its block (n_years x 2): F and f copied into columns 1 and 2;
// for t = 2 to n_years, only where F(t) > 0, column 3 = (F(t) - F(t - 1)) / (1 - F(t - 1)) and
// column 4 the same with f. Every other entry is 0. Unguarded: a previous value of 1 divides by 0.
Table<float> section_kinship_table(const Table<float>& subpop_columns, int n_years);

// The section's four rates from its block, with n = n_years: (1) 1 - ((1 - F(n)) / (1 - F(1)))
// to the power 1 / n, (2) the same with f (two_point_rate over n steps), (3) the slope of F over
// t = 1..n, (4) that of f (column_slope: no logarithm, not negated). A rate of -0 is stored as
// +0; one birth year gives 0 for (1) and (2) and NaN for (3) and (4), as the arithmetic gives
// them.
Array1<float> section_inbreeding_rates(const Table<float>& subpop_columns, int n_years);

// Counts a subpopulation section's tables (not the run's subpopulation tallies, which
// count_subpopulations makes): for the members of membership (as subpopulation_membership gives
// it), with cohorts the run's birth-year buckets, the oldest members' parents (age classes) and
// the console line "maxages = " with both counts, then for every year index the shared counting
// (cohort routines, import crosses, completeness, age classes, mean ages, colours through
// classes 1 to n_colours - 1 and top breeders, whatever the presence flags say) and its console
// line, then mean ages in years, the overall means and the top male and female (record 1 when
// the members hold none of that sex), and the section's kinship table and rates from
// subpop_columns (section_kinship_table, section_inbreeding_rates). Prints on the console only;
// changes none of its inputs.
SubpopulationSection count_section_tables(LineSink& console, const RunSettings& settings,
                                          const Array1<AnimalRecord>& animals, int n_animals,
                                          std::span<const std::uint8_t> membership,
                                          const BirthYearCohorts& cohorts, int subpopulation_index,
                                          int n_years, int first_year, int n_top_breeders,
                                          const Array1<BreederText>& breeder_names,
                                          const Table<float>& subpop_columns);

// The section of subpopulation subpopulation_index (1 to n_subpopulations, its code from
// settings.subpopulation_codes): the console line naming it; without members the console line
// that none is present, and nothing in the report; otherwise count_section_tables and the
// section in the report file (write_subpopulation_report on what it counted). cohorts are the
// run's birth-year buckets, subpop_columns its block of subpop_kinship. n_animals is the whole
// array's length, which the population-size table's animals line prints. Changes none of its
// inputs; everything it builds is released when it returns.
void analyse_subpopulation(LineSink& console, LineSink& report, const RunSettings& settings,
                           const Array1<AnimalRecord>& animals, int n_animals,
                           int subpopulation_index, int n_years, int first_year, int last_year,
                           int n_top_breeders, const Array1<BreederText>& breeder_names,
                           const Table<float>& subpop_columns, const BirthYearCohorts& cohorts);
// The same with the section's membership handed over (as subpopulation_membership gives it).
void analyse_subpopulation(LineSink& console, LineSink& report, const RunSettings& settings,
                           const Array1<AnimalRecord>& animals, int n_animals,
                           int subpopulation_index, int n_years, int first_year, int last_year,
                           int n_top_breeders, const Array1<BreederText>& breeder_names,
                           const Table<float>& subpop_columns, const BirthYearCohorts& cohorts,
                           std::span<const std::uint8_t> membership);

// The section's five banner lines (10 blanks, 10 blanks and 42 stars, the code between stars,
// the stars, 10 blanks) and its ten tables from the arrays handed over, in the section's order:
// population size (which turns columns 1 and 4 of tables.cohort_counts into the non-parents, in
// place), import (with an import column), litters, offspring (records tables.top_male and
// tables.top_female of animals), parents' ages, generation interval, completeness, colours (with
// a colour column), main breeders (with a breeder column) and inbreeding (kinship_table, at
// least 6 columns, with inbreeding_rates). The population-size sums and the generation interval
// pass from table to table inside the section only. Computes nothing else. The run never calls
// it: analyse_subpopulation writes its section through the same writer, so both give the same
// bytes for the same arrays.
void write_subpopulation_report(LineSink& report, const RunSettings& settings,
                                const Array1<AnimalRecord>& animals, int n_animals,
                                int subpopulation_index, int n_years, int first_year, int last_year,
                                YearTables& tables, int n_top_breeders,
                                const Array1<BreederText>& breeder_names,
                                const Table<float>& kinship_table,
                                const Array1<float>& inbreeding_rates);

} // namespace tarmelo
