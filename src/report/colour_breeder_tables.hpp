// The colour table and the main-breeder table of a report section: per birth year the animals
// of each colour class, and per top breeder (and all others together) the animals bred and
// how many of them became parents. Both have column counts known only at run time.
#pragma once

#include <cstdint>

#include "common/fixed_text.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// The legend of settings.colour_names (settings.n_colours classes) and per birth year the
// counts colour_counts(t, 1..n_colours), with a total line. Reads settings.english,
// n_colours and colour_names. Prints only; colour_counts with fewer than n_years rows or
// n_colours columns, or fewer names than classes, is a programming error (std::logic_error),
// found before anything is written.
void write_colour_table(LineSink& report, const RunSettings& settings, int last_year,
                        int first_year, int n_years, const Table<std::int32_t>& colour_counts);

// The legend of the n_top_breeders first breeder_names (7 characters of each) and per birth
// year breeder_counts(t, 1..2 n_top_breeders + 2): for breeder b the animals bred (2b - 1) and
// the parents among them (2b), the last two columns for all other breeders. Reads
// settings.english and young_plural. Prints only; tables smaller than that are a programming
// error (std::logic_error), found before anything is written.
void write_main_breeders_table(LineSink& report, const RunSettings& settings, int last_year,
                               int first_year, int n_years, int n_top_breeders,
                               const Table<std::int32_t>& breeder_counts,
                               const Array1<BreederText>& breeder_names);

} // namespace tarmelo
