// The litter-size table (litters per birth year by size, sized to the largest size that occurs)
// and the top-sire table (distinct fathers, the top sire and the shares of the ten most used
// fathers per birth year).
#pragma once

#include <cstdint>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// Writes the litter-size table: one row per birth year first_year to last_year with the litters
// of size 1 to ns (columns 3 to ns + 2 of litter_counts, n_years rows by 102 columns), where ns
// is the largest size with a litter in any year, and a total line. Without any litter of a known
// size it writes the no-litter-sizes line instead. Reads only.
void write_litter_size_table(LineSink& report, const RunSettings& settings, int last_year,
                             int first_year, int n_years, const Table<std::int32_t>& litter_counts);

// Writes the top-sire table: per birth year the number of distinct fathers (sires_per_year,
// n_years rows by 1), the name and identifier of the year's top sire (top_sire_records,
// n_years entries; only name and id are read) and the ten shares of top_sire_share (n_years
// rows by 10). A year without a known father prints dash fields instead of the top sire.
//
// Changes top_sire_share in place: every element is multiplied by 100, turning the fractions
// into the percentages that the population summary reads afterwards. Call it exactly once.
void write_top_sire_table(LineSink& report, const RunSettings& settings, int last_year,
                          int first_year, int n_years, const Table<std::int32_t>& sires_per_year,
                          Table<float>& top_sire_share,
                          const Array1<AnimalRecord>& top_sire_records);

} // namespace tarmelo
