// The pairing export: the sorted pedigree with every animal's inbreeding coefficient in a
// semicolon-separated pairing file, and the identifiers of the males and of the females in a
// father file and a mother file, for planning matings outside the program. The run itself does
// not write them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/fixed_text.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo {

// The name of one export file: the base name right-adjusted in its 30 characters, word inserted
// before its last 4 characters (before the point of a three-letter extension), the result
// left-adjusted and its trailing blanks dropped. "data.txt" with "paring" gives
// "dataparing.txt"; a short name follows the same rule, so "ab" gives "paring  ab".
std::string pairing_export_file_name(const FixedText<30>& base_name, std::string_view word);

// Writes the three export files, created or overwritten through io.path_of, opened in the order
// pairing file (word "paring"), father file ("vader"), mother file ("moeder"), and closed at the
// end. Records 1..n_animals in array order: each gets one 128-character pairing line (father
// and mother record numbers, the first 20 characters of the identifier, name, sex, birth day,
// month and year, complete generations, inbreeding, and the mean of its row of the matrix), and
// the first 20 characters of its identifier go to the father file when sex is 1, otherwise to
// the mother file. selection holds n record numbers; position k (from 1) is row and column k of
// matrix, an n by n row-major block (entry (k, j) at (k - 1) * n + j - 1). A selected record's
// mean is the single-precision mean of the row of its first position in the selection; every
// other record gets -1.
//
// Contract: n at least 0, selection with at least n entries, each of them from 1 to n_animals,
// matrix with at least n * n entries, n_animals from 0 to animals.size(). A call that breaks it
// is a programming error: std::invalid_argument is thrown before any file is opened.
//
// Failures: an export file that is the same file as the run's data file or report file
// (settings.data_file_name, settings.report_file_name) throws IoFailure naming the export file,
// before any export file is opened; a file that cannot be created or written throws IoFailure
// from its FileSink.
void write_pairing_files(const FixedText<30>& base_name, std::int32_t n,
                         std::span<const std::int32_t> selection, std::span<const float> matrix,
                         const Array1<AnimalRecord>& animals, int n_animals,
                         const RunSettings& settings, const RunIo& io);

} // namespace tarmelo
