// The population summary: key figures on the breeding structure over the most recent birth
// years (the last one left out): litters per year, females and males available for breeding
// with their derivation, the share of the four most used fathers, litter sizes and parents' ages.
#pragma once

#include <cstdint>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// Writes the summary. Reads columns 2 and 5 of cohort_counts, columns 1 to 4 of top_sire_share
// (percentages: the top-sire table has already multiplied them by 100), the n_father_age_classes
// columns of father_age_counts, the n_mother_age_classes columns of mother_age_counts and
// columns 1 and 3 to 102 of litter_counts; every table has n_years rows. Changes nothing.
//
// A single birth year leaves the averaging window empty: the born counts print 0 and the
// averages what IEEE arithmetic gives (NaN). A sex without age classes, or without a birth of
// known parent's age in the window, prints NaN for that sex's derived figures.
void write_population_summary(LineSink& report, const RunSettings& settings, int n_years,
                              int first_year, int n_father_age_classes, int n_mother_age_classes,
                              const Table<std::int32_t>& cohort_counts,
                              const Table<float>& top_sire_share,
                              const Table<std::int32_t>& father_age_counts,
                              const Table<std::int32_t>& mother_age_counts,
                              const Table<std::int32_t>& litter_counts);

} // namespace tarmelo
