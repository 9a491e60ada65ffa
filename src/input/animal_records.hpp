// Reading the data file into the animal records: the columns are resolved first, then each line
// is cut into fields at the delimiter and every field of a used column is stored.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/line_input.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "input/animal_field.hpp"

namespace tarmelo {

// Fills run.animals[1..n_animals] from data_file, which stands at its first line; run.animals
// holds the records already, with name "-" and blank colour, breeder and subpopulation. Resolves
// the columns first (which reads the header line when there is no column map and sets the
// presence flags in run.settings). Every record's birth date is first set to 0/1/1 and imported
// to false. Prints a progress echo of a record now and then and "all records read" at the end.
// A file that ends early ends the reading with one line; the records not reached keep their
// preset values. With a column map the records are the first n_animals lines and the file's
// last line is not read.
// Failures: those of resolve_data_columns (RunEnded, IoFailure) and of store_animal_field.
void read_animal_records(LineReader& data_file, RunState& run, const RunIo& io);

// The column loop of one data line (its first 600 characters; a shorter line counts as padded
// with blanks): cuts it at context.settings.delimiter and stores each field of a used column
// into animal, up to the last used column. Without merge_delimiters an empty field is stored as
// five blanks; with it a run of delimiters separates like one. Columns beyond the line's last
// field are stored from an empty text. Failures: those of store_animal_field.
void split_data_line(std::string_view data_line, std::int32_t record_number, AnimalRecord& animal,
                     const FieldContext& context);

} // namespace tarmelo
