// The subpopulation tables of a report with two or more subpopulation codes: animals born per
// year in each subpopulation and the descent of their parents; inbreeding and kinship within
// each subpopulation and the mean relationship between every pair of subpopulations.
#pragma once

#include <cstdint>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// Writes the births table (subpopulation_births, n_years rows by S columns, with totals) and
// the descent table (subpopulation_descent, S by S: row = the young's subpopulation, column =
// the parent's). S = settings.n_subpopulations; codes show their first 8 characters. Reads only.
void write_subpopulation_tables(LineSink& report, const RunSettings& settings, int last_year,
                                int first_year, int n_years,
                                const Table<std::int32_t>& subpopulation_births,
                                const Table<std::int32_t>& subpopulation_descent);

// Writes the within table (columns 1 to 2S of subpop_kinship: per subpopulation its mean
// inbreeding and kinship) and the between table (columns 2S + 1 to 2S + S(S - 1)/2: one per
// pair in the order (1,2), (1,3) .. (S-1,S)). The pair values are printed as stored, mean
// relationships that are not halved. Codes show all 20 characters. Reads only.
void write_subpop_kinship_tables(LineSink& report, const RunSettings& settings, int last_year,
                                 int first_year, int n_years, const Table<float>& subpop_kinship);

} // namespace tarmelo
