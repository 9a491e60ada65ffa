// Three per-year tables of a report section: the young of home-bred and imported parents (Dutch
// only, written when the data file has an import column), the pedigree completeness, and the
// generation interval, whose whole-span value the inbreeding table uses.
#pragma once

#include <cstdint>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// Writes the import table for the birth years first_year..last_year: per year the home-bred young
// with both parents known, by father and mother home-bred or imported (import_cross_counts,
// n_years rows by 4), and the column sums. Every text is Dutch whatever settings.english says.
// A table smaller than its shape is a programming error (std::logic_error).
void write_import_table(LineSink& report, const RunSettings& settings, int last_year,
                        int first_year, int n_years,
                        const Table<std::int32_t>& import_cross_counts);

// Writes the pedigree-completeness table: per year the mean equivalent complete generations
// (mean_gen_equivalent, one column) and the fractions of animals with 1, 2, 3, 4 and 5 or more
// complete generations (complete_generation_shares, 5 columns), printed as fractions. No total
// line. A table smaller than its shape is a programming error (std::logic_error).
void write_pedigree_completeness_table(LineSink& report, const RunSettings& settings, int last_year,
                                       int first_year, int n_years,
                                       const Table<float>& mean_gen_equivalent,
                                       const Table<float>& complete_generation_shares);

// Writes the generation-interval table: per year the fathers' and mothers' mean ages in years
// (one column each, 0 where none is known) and the parents' mean, which is their sum when either
// mean is 0.1 or less and half their sum otherwise; then the total line of the two whole-span
// means in mean_parent_age (2 entries).
//
// Sets generation_interval to (mean_parent_age[1] + mean_parent_age[2]) * 0.5, without the 0.1
// rule of the rows; the inbreeding table of the same section reads it. A table smaller than its
// shape is a programming error (std::logic_error), raised before anything is written or set.
void write_generation_interval_table(LineSink& report, const RunSettings& settings, int last_year,
                                     int first_year, int n_years,
                                     const Table<float>& mean_father_age,
                                     const Table<float>& mean_mother_age,
                                     const Array1<float>& mean_parent_age,
                                     float& generation_interval);

} // namespace tarmelo
