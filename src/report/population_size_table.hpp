// The population-size table that opens every report section: per birth year the animals born
// and how many became fathers and mothers, the column totals, the animals no column counts and,
// over seven or more birth years, the share of the young that later became parents.
#pragma once

#include <cstdint>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// Writes the population-size table for the birth years first_year..last_year (n_years rows):
// layout with import columns when settings.has_import, else the home-bred layout; language by
// settings.english, species words from settings. n_animals is the length of the whole animal
// array (also in a subpopulation section).
//
// Changes in place, permanently: cohort_counts column 1 becomes column 1 minus column 2 and
// column 4 becomes column 4 minus column 5 (the non-parents); columns 2, 3, 5 and 6 are left
// alone. pop_size_sums is set to 6 entries, entry k the sum of column k after that change; the
// litter table of the same section prints them. The parents' shares (seven or more years) divide
// without a guard: a window without home-bred males or females prints NaN.
// A cohort_counts smaller than n_years rows by 6 columns is a programming error
// (std::logic_error), raised before anything is changed or written.
void write_population_size_table(LineSink& report, const RunSettings& settings, int last_year,
                                 int first_year, int n_years, Table<std::int32_t>& cohort_counts,
                                 Array1<std::int32_t>& pop_size_sums, int n_animals);

} // namespace tarmelo
