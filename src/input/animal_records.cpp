// The data-file reader: one record per line, a progress echo every so many records, and the
// column loop that cuts a line into its fields in one pass.
#include "input/animal_records.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/free_format.hpp"
#include "common/progress.hpp"
#include "common/text_twins.hpp"
#include "input/data_columns.hpp"

namespace tarmelo {

namespace {

constexpr std::string_view kEmptyField = "     ";

int last_used_column(const RunSettings& settings) {
    for (int c = std::min(kMaxDataColumns, settings.column_kinds.size()); c >= 1; --c) {
        if (settings.column_kinds[c] != kSkip) return c;
    }
    return 0;
}

// The field labels are English in both languages.
void echo_record(std::int32_t i, const AnimalRecord& a, const RunSettings& s, LineSink& console) {
    write_free(console, {twin(s.english, "record no. ", "record nr. "), i,
                         twin(s.english, "read", "gelezen")});
    write_free(console, {"id            = ", a.id});
    if (s.has_name) write_free(console, {"name          = ", a.name});
    write_free(console, {"sire          = ", a.sire_id});
    write_free(console, {"dam           = ", a.dam_id});
    write_free(console, {"birthdate     = ", a.birth_day, "-", a.birth_month, "-", a.birth_year});
    write_free(console, {"sex           = ", a.sex});
    if (s.has_colour) write_free(console, {"colour        = ", a.colour});
    if (s.has_breeder) write_free(console, {"breeder       = ", a.breeder});
    if (s.has_subpopulation) write_free(console, {"subpopulation = ", a.subpopulation});
    if (s.has_import) write_free(console, {"Import = ", Flag{a.imported}});
}

// The line's first 600 characters, blank-padded, into line (which keeps its 600 bytes).
void fit_line(std::string_view raw, std::string& line) {
    const std::size_t n = std::min(raw.size(), static_cast<std::size_t>(kDataLineWidth));
    std::memcpy(line.data(), raw.data(), n);
    std::memset(line.data() + n, ' ', static_cast<std::size_t>(kDataLineWidth) - n);
}

// fit_line for a line that already holds a line fitted before: only its first dirty bytes can
// differ from blanks. Returns the bytes that can differ now.
std::size_t fit_line_over(std::string_view raw, std::string& line, std::size_t dirty) {
    const std::size_t n = std::min(raw.size(), static_cast<std::size_t>(kDataLineWidth));
    std::memcpy(line.data(), raw.data(), n);
    if (dirty > n) std::memset(line.data() + n, ' ', dirty - n);
    return n;
}

void split_full_line(std::string_view line, std::int32_t record_number, AnimalRecord& animal,
                     const FieldContext& context) {
    const RunSettings& s = context.settings;
    const int last_column = last_used_column(s);
    constexpr int width = kDataLineWidth;
    // Positions are 1-based as in the line; p is where the next field starts. It passes the end
    // of the line (601) when the line has fewer fields than the used columns.
    int column = 1;
    int p = 1;
    while (column <= last_column) {
        const int kind = s.column_kinds[column];
        if (p > width + 1) { // beyond the line: an empty text
            if (kind != kSkip)
                store_animal_field(record_number, std::string_view(), kind, animal, context);
            ++p;
            ++column;
            continue;
        }
        const void* found = p <= width ? std::memchr(line.data() + (p - 1), s.delimiter,
                                                     static_cast<std::size_t>(width - p + 1))
                                       : nullptr;
        const int delimiter_at =
            found == nullptr ? 0
                             : static_cast<int>(static_cast<const char*>(found) - line.data()) + 1;
        const bool empty = delimiter_at == p || p == width + 1;
        if (!empty) {
            const int field_end = delimiter_at != 0 ? delimiter_at - 1 : width;
            if (kind != kSkip) {
                store_animal_field(record_number,
                                   line.substr(static_cast<std::size_t>(p - 1),
                                               static_cast<std::size_t>(field_end - p + 1)),
                                   kind, animal, context);
            }
            p = field_end + 2;
            ++column;
        } else if (!s.merge_delimiters) {
            if (kind != kSkip)
                store_animal_field(record_number, kEmptyField, kind, animal, context);
            ++p;
            ++column;
        } else {
            ++p; // a run of delimiters separates like one; a leading one is passed over
        }
    }
}

} // namespace

void split_data_line(std::string_view data_line, std::int32_t record_number, AnimalRecord& animal,
                     const FieldContext& context) {
    if (data_line.size() == static_cast<std::size_t>(kDataLineWidth)) {
        split_full_line(data_line, record_number, animal, context);
        return;
    }
    std::string line(kDataLineWidth, ' ');
    fit_line(data_line, line);
    split_full_line(line, record_number, animal, context);
}

void read_animal_records(LineReader& data_file, RunState& run, const RunIo& io) {
    RunSettings& settings = run.settings;
    resolve_data_columns(data_file, settings, io.console);

    const int n = std::min(run.n_animals, run.animals.size());
    // Every record starts without import flag and birth date, set as it is read (the records
    // the file does not reach are set after the loop).
    auto clear_read_fields = [](AnimalRecord& a) {
        a.imported = false;
        a.birth_day = 1;
        a.birth_month = 1;
        a.birth_year = 0;
    };

    const int interval =
        progress_interval(run.n_animals, {{4000, 100}, {10000, 500}, {25000, 1000}}, 5000);
    FieldContext context(settings, io, data_file.name());
    std::string line(kDataLineWidth, ' ');
    // The first echo follows record interval - 1, then every interval + 1 records.
    int counter = 1;
    int i = 1;
    std::size_t dirty = kDataLineWidth; // bytes of line that may differ from blanks
    for (; i <= n; ++i) {
        std::string_view raw;
        if (!data_file.next_line(raw)) {
            write_free(
                io.console,
                {twin(settings.english, "endrecord at animal = ", "eindrecord bij dier = "), i});
            break;
        }
        dirty = fit_line_over(raw, line, dirty);
        context.line_number = data_file.line_number();
        clear_read_fields(run.animals[i]);
        split_full_line(line, i, run.animals[i], context);
        if (++counter == interval) {
            echo_record(i, run.animals[i], settings, io.console);
            counter = -1;
        }
    }
    for (; i <= n; ++i) clear_read_fields(run.animals[i]);
    write_free(io.console, {twin(settings.english, "all records read", "alle records gelezen")});
}

} // namespace tarmelo
