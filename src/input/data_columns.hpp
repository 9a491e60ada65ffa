// Which data-file column holds which field: from the steer file's column map or from the data
// file's header line, announced on the console, with a stop when a required column is missing.
#pragma once

#include <string_view>

#include "common/line_input.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

// When settings.column_kinds are all 0 (no column map), reads the data file's first line as the
// header (the end of the file there is an IoFailure) and fills column_kinds from it. Then prints,
// for each kind 1 to 12 in turn, the first column that has it, and sets has_name, has_colour,
// has_breeder, has_subpopulation and has_import. A missing identifier, father, mother, sex or
// birth-date column prints its three lines and throws RunEnded (the lines of the kinds before it
// have been printed). Afterwards the data file stands at its first record.
void resolve_data_columns(LineReader& data_file, RunSettings& settings, LineSink& console);

// Sets column_kinds from a header line (its first 600 characters count, a shorter line is
// blank-padded): each cell between delimiters, without its surrounding blanks and cut to 16
// characters, is looked up among the header keywords; a cell that matches none gives kind 0.
// Announces every cell on the console. Looks at 25 cells at most.
void parse_header_line(std::string_view header_line, RunSettings& settings, LineSink& console);

} // namespace tarmelo
