// Storing one field of a data line into its animal's record by the column's kind: texts cut to
// their widths with a warning, unknown parents as "0", the sex letter, the import flag, the
// subpopulation check and the birth date by the steer file's date pattern.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/code_classes.hpp"
#include "common/padded_text_map.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

// What storing a field needs besides the field: the run's settings, the channels, and where the
// line came from (for the error of a date part that is not a number). Holds the listed
// subpopulation codes in the code lookup, so that the check costs the same for one code or a
// thousand.
class FieldContext {
public:
    FieldContext(const RunSettings& settings, const RunIo& io, std::string file_name);

    const RunSettings& settings;
    const RunIo& io;
    const std::string file_name;
    std::int64_t line_number = 0; // the data-file line being stored

    bool lists_subpopulation(const SubpopText& code) const;

private:
    CodeClasses codes_;
    // Each code's answer once found: 1 not listed, 2 listed.
    mutable PaddedTextMap<SubpopText::width> answers_;
};

// Stores field (the characters between two delimiters, blanks included, possibly empty) of
// record number record_number under column kind into animal; kinds 5, 6 and any kind outside
// 1 to 12 store nothing. Only the field of that kind changes. Warnings go to the console; an
// unlisted subpopulation is reported on the console and on the report file (which must be open)
// and kept.
// Failures: a date part that is not a number is an IoFailure (input conversion error, naming
// the data file and line); a birth year below 0 or above 9999 prints one console line naming the
// record, its identifier as stored so far and the date field, then is an IoFailure naming the
// date, the data file and the line.
void store_animal_field(std::int32_t record_number, std::string_view field, int kind,
                        AnimalRecord& animal, const FieldContext& context);

// Days a month may have (February always 29); a month outside 1 to 12 counts as January.
std::int32_t days_in_month(std::int32_t month);

} // namespace tarmelo
