// The steer file tarmelo.ini: the run's only configuration, read line by line in a fixed order
// into RunSettings, with the settings echoed on the console as they are read.
#pragma once

#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

// The 16 species words of line 6, Dutch first ("hond" ... "overig"), then English ("dog" ...
// "other"); set once at the start of a run, before the steer file is read.
void set_species_names(RunSettings& settings);

// Reads io.path_of("tarmelo.ini") and sets every steer-file member of settings: population and
// data-file names, delimiter and its rule, the date-pattern flags, sex_code, english, the column
// map (column_kinds, all 0 when the data file has a header line), the subpopulation codes, the
// colour names followed by "Onbekend" and "niet erkend", report_file_name and the six species
// words. Echoes the settings on the console while reading.
//
// A single-value line that is missing or unreadable leaves its setting as it was (a text stays
// blank, a count 0) and reading goes on. Failures:
//  - missing steer file: both message blocks, one line of console input, then RunEnded;
//  - a column map of more than 25 columns, or more than 1000 subpopulation codes: one line in
//    the run's language, then RunEnded;
//  - a column map that is not numbers, or a code or colour line missing: IoFailure.
// A negative subpopulation or colour count counts as 0 (the echo shows the count as read).
void read_steer_file(RunSettings& settings, const RunIo& io);

// "A".."Z" to "a".."z" and back; every other byte unchanged.
char swap_letter_case(char c);

// The singular and plural words of species_index (1 to 16, anything else counts as 16) into
// male_word, female_word, young_word, male_plural, female_plural, young_plural.
void set_species_words(int species_index, RunSettings& settings);

// The flags of a date pattern such as "dd-mm-yyyy" or "jjjjmmdd" (trailing blanks ignored).
DateFormatFlags date_flags_of_pattern(std::string_view pattern);

// The report file's name: data_file_name with its last three characters (trailing blanks not
// counted) replaced by "out", leading blanks dropped: "pedigree.txt" gives "pedigree.out",
// "data" gives "dout", a name of two characters or less gives "out".
FixedText<30> report_name_for(const FixedText<30>& data_file_name);

} // namespace tarmelo
