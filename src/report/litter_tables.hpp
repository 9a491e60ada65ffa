// The litter table (litters, young per litter, fathers, litters and young per father, per birth
// year) and the offspring table (offspring per parent by the parents' birth year, with the male
// and the female that have the most offspring). Both only print.
#pragma once

#include <cstdint>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// Writes the litter table for the birth years first_year..last_year. litter_counts has n_years
// rows by 102 columns (litters, known fathers, litters of size 1 to 100); cohort_counts is taken
// for the section's uniform call and not read; pop_size_sums holds the 6 sums that the
// population-size table of the same section left (non-parents in entries 1 and 4). The total
// line divides those non-parents by the litters and by the fathers, without a guard: no litter or
// no father prints what IEEE arithmetic gives (NaN, Infinity). A table smaller than its shape is
// a programming error (std::logic_error).
void write_litter_table(LineSink& report, const RunSettings& settings, int last_year,
                        int first_year, int n_years, const Table<std::int32_t>& litter_counts,
                        const Table<std::int32_t>& cohort_counts,
                        const Array1<std::int32_t>& pop_size_sums);

// Writes the offspring table: per birth year of the parents the mean, standard deviation and
// maximum offspring of the males and the females that became parents (offspring_stats, n_years
// rows by 6), then the blocks on top_male and top_female (name, id, birth year, home-bred
// offspring). A table smaller than its shape is a programming error (std::logic_error).
void write_offspring_table(LineSink& report, const RunSettings& settings, int last_year,
                           int first_year, int n_years, const Table<float>& offspring_stats,
                           const AnimalRecord& top_male, const AnimalRecord& top_female);

} // namespace tarmelo
