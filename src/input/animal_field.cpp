// One field of a data line into its record. Texts keep their leading blanks and lose trailing
// ones; a birth date is cut into year, month and day by fixed positions or at its separators.
#include "input/animal_field.hpp"

#include <algorithm>
#include <array>

#include "common/free_format.hpp"
#include "common/line_input.hpp"
#include "common/run_end.hpp"
#include "common/text_twins.hpp"

namespace tarmelo {

namespace {

// Only this many leading characters of an import field are looked at, so a mark that follows 20
// blanks does not make the animal imported.
constexpr std::size_t kImportFlagWidth = 20;
// The last year still accepted: 9999 is stored, 10000 ends the run through fail_on_birth_year.
constexpr std::int32_t kLastBirthYear = 9999;
// Bounds the memory of lists_subpopulation at 65536 distinct codes. Codes met after that are still
// answered correctly, but are looked up again each time.
constexpr std::size_t kRememberedCodes = 1 << 16;

// The two languages of one warning. The members are views that own nothing, so they must point at
// text that outlives them, as the string literals below do. The width is spelled out in the texts
// and not taken from the field type, so a change of a FixedText width needs the matching texts
// changed too.
struct WidthWarning {
    std::string_view head_en, head_nl;
    std::string_view limit_en, limit_nl;
    std::string_view tail_en, tail_nl;
};

// Puts the record number between head and limit on one line and the tail on a second. It only
// reports: the shortened text is already in the record and reading goes on.
void warn_too_long(const WidthWarning& w, std::int32_t record_number, bool en, LineSink& console) {
    write_free(console,
               {twin(en, w.head_en, w.head_nl), record_number, twin(en, w.limit_en, w.limit_nl)});
    write_free(console, {twin(en, w.tail_en, w.tail_nl)});
}

constexpr WidthWarning kIdWarning{"Warning: length of id_number of animal ",
                                  "Waarschuwing: lengte van id_nummer van dier ",
                                  " larger than 30",
                                  " is langer dan 30",
                                  "characters after position 30 are ignored",
                                  "tekens na positie 30 worden genegeerd"};
constexpr WidthWarning kSireWarning{"Warning: length of id of father ",
                                    "Waarschuwing: lengte van id_nummer van vader ",
                                    " larger than 30",
                                    " is langer dan 30",
                                    "characters after position 30 are ignored",
                                    "tekens na positie 30 worden genegeerd"};
constexpr WidthWarning kDamWarning{"Warning: length of id of mother ",
                                   "Waarschuwing: lengte van id_nummer van moeder ",
                                   " larger than 30",
                                   " is langer dan 30",
                                   "characters after position 30 are ignored",
                                   "tekens na positie 30 worden genegeerd"};
constexpr WidthWarning kNameWarning{"Warning: length of name of animal ",
                                    "Waarschuwing: lengte van naam van dier ",
                                    " larger than 50",
                                    " is langer dan 50",
                                    "characters after position 50 are ignored",
                                    "tekens na positie 50 worden genegeerd"};
constexpr WidthWarning kColourWarning{"Warning: length of colour of animal ",
                                      "Waarschuwing: lengte van kleur van dier ",
                                      " larger than 40",
                                      " is langer dan 40",
                                      "characters after position 40 are ignored",
                                      "tekens na positie 40 worden genegeerd"};
constexpr WidthWarning kBreederWarning{"Warning: length of breeders name of animal ",
                                       "Waarschuwing: lengte van fokker van dier ",
                                       " larger than 20",
                                       " is langer dan 20",
                                       "characters after position 20 are ignored",
                                       "tekens na positie 20 worden genegeerd"};
// In the Dutch text \353 is an octal escape for a single byte. Such an escape ends after three
// digits, so the t behind it stays a letter.
constexpr WidthWarning kSubpopWarning{"Warning: length of subpopulation/variety of animal ",
                                      "Waarschuwing: lengte van subpopulatie/var\353teit van dier ",
                                      " larger than 20",
                                      " is langer dan 20",
                                      "characters after position 20 are ignored",
                                      "tekens na positie 20 worden genegeerd"};

// The field without trailing blanks, its first N characters kept; a longer one is warned about.
template <std::size_t N>
void store_text(FixedText<N>& target, std::string_view field, const WidthWarning& warning,
                std::int32_t record_number, const FieldContext& context) {
    // Trimming comes before the length test, so padding never causes a warning: an id of 30
    // characters followed by 5 blanks fits, one of 31 characters is reported.
    const std::string_view text = trim_trailing_blanks(field);
    target.assign(text);
    if (text.size() > N)
        warn_too_long(warning, record_number, context.settings.english, context.io.console);
}

// A parent that is empty, "unknown" or "Unknown" is the unknown parent "0". Only those exact
// words count: "UNKNOWN" or "?" are identifiers of their own.
void store_parent(IdText& target, std::string_view field, const WidthWarning& warning,
                  std::int32_t record_number, const FieldContext& context) {
    // Only trailing blanks go, so "unknown" padded with blanks still matches, while the word with
    // a blank in front is kept as an identifier.
    const std::string_view text = trim_trailing_blanks(field);
    if (text.empty() || text == "unknown" || text == "Unknown") {
        target.assign("0");
        return;
    }
    store_text(target, field, warning, record_number, context);
}

// The steer file's male letter in either case gives a male; everything else, an empty field and
// one that begins with a blank included, a female.
std::int32_t sex_of(std::string_view field, const FixedText<2>& sex_code) {
    // The empty test must come first, because field[0] may not be read in an empty view. The blank
    // test keeps a blank within sex_code from turning a blank field into a male.
    if (field.empty() || field[0] == ' ') return 2;
    // Only the first character counts: with a sex_code of "Mm", both "M" and "male" give 1 and "F"
    // gives 2.
    return field[0] == sex_code[0] || field[0] == sex_code[1] ? 1 : 2;
}

// Any character other than a blank counts, whatever it says, so "0" or "no" also marks the animal
// as imported. An empty field gives false.
bool is_imported(std::string_view field) {
    return field.substr(0, std::min(field.size(), kImportFlagWidth)).find_first_not_of(' ') !=
           std::string_view::npos;
}

// Reports a code the steer file does not list, on the console and in the report, and leaves the
// record as it is. Id and name are printed as the record holds them at this moment.
void check_subpopulation(const AnimalRecord& animal, const FieldContext& context) {
    if (animal.subpopulation.is_blank() || context.lists_subpopulation(animal.subpopulation))
        return;
    const bool en = context.settings.english;
    LineSink& console = context.io.console;
    LineSink& report = context.io.report_sink();
    write_free(console, {"ERROR: "});
    write_free(report, {"ERROR: "});
    for (LineSink* sink : {&console, &report}) {
        write_free(*sink, {twin(en, "animal: ", "dier: "), animal.name, twin(en, " no.: ", " nr: "),
                           animal.id});
    }
    // The last line stands outside the loop because its Dutch wording differs between console and
    // report.
    write_free(console, {twin(en, "of unknown subpopulation: ", "Van een onbekende subpopulatie: "),
                         animal.subpopulation});
    write_free(report, {twin(en, "of unknown subpopulation: ", "Van een andere subpopulatie: "),
                        animal.subpopulation});
}

// f(first..last), 1-based and inclusive; positions outside the field give nothing.
std::string_view part_of(std::string_view f, int first, int last) {
    // Clamping both ends lets callers ask for positions a short field lacks: 5 to 8 of "199805"
    // gives "05", and 7 to 8 gives an empty part. The result is a view into f and lives no longer
    // than f's text.
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(f.size()));
    if (last < first) return {};
    return f.substr(static_cast<std::size_t>(first - 1),
                    static_cast<std::size_t>(last - first + 1));
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Views into the field being split. The braces in split_date fill them by position, so the order
// year, month, day must stay.
struct DateParts {
    std::string_view year, month, day;
};

// Cuts the field without checking the values; store_birth_date does that. The two order flags
// together select one of four layouts, with or without separators.
DateParts split_date(std::string_view f, const DateFormatFlags& flags) {
    // Fixed positions: 31 December 1998 is 19983112 or 19981231 with the year in front, and
    // 31121998 or 12311998 with the year at the end, the day-before-month form first in each pair.
    if (!flags.date_has_separators) {
        if (flags.year_before_month) {
            return flags.day_before_month
                       ? DateParts{part_of(f, 1, 4), part_of(f, 7, 8), part_of(f, 5, 6)}
                       : DateParts{part_of(f, 1, 4), part_of(f, 5, 6), part_of(f, 7, 8)};
        }
        return flags.day_before_month
                   ? DateParts{part_of(f, 5, 8), part_of(f, 3, 4), part_of(f, 1, 2)}
                   : DateParts{part_of(f, 5, 8), part_of(f, 1, 2), part_of(f, 3, 4)};
    }
    // Any non-digit separates; only the first one and the last one before the trailing blanks
    // count. A separator that is not there has position 0.
    const auto first_sep = std::find_if(f.begin(), f.end(), [](char c) { return !is_digit(c); });
    // Positions are 1-based to suit part_of. In "31-12-1998" s1 is 3; s2 starts at 10 and steps
    // back over the four digits of the year to 6. The parts are then 1 to 2, 4 to 5 and 7 to 10:
    // "31", "12" and "1998".
    const int s1 = first_sep == f.end() ? 0 : static_cast<int>(first_sep - f.begin()) + 1;
    const std::string_view trimmed = trim_trailing_blanks(f);
    int s2 = static_cast<int>(trimmed.size());
    while (s2 > 0 && is_digit(trimmed[static_cast<std::size_t>(s2 - 1)])) --s2;
    const std::string_view first = part_of(f, 1, s1 - 1);
    // With a single separator s1 equals s2 and this part is empty: "12-1998" gives "12", nothing
    // and "1998". Without any separator both are 0 and the whole field becomes the last part.
    const std::string_view middle = part_of(f, s1 + 1, s2 - 1);
    const std::string_view last = part_of(f, s2 + 1, static_cast<int>(f.size()));
    if (flags.year_before_month) {
        return flags.day_before_month ? DateParts{first, last, middle}
                                      : DateParts{first, middle, last};
    }
    return flags.day_before_month ? DateParts{last, middle, first} : DateParts{last, first, middle};
}

// Does not return. The console line, in the run's language, has to be written before the throw;
// the exception text is English in either language.
void fail_on_birth_year(std::int32_t record_number, std::string_view field,
                        const AnimalRecord& animal, const FieldContext& context) {
    const std::string number = std::to_string(record_number);
    const std::string id(animal.id.trimmed());
    const std::string date(trim_trailing_blanks(field));
    const std::string line = context.settings.english
                                 ? "ERROR: record " + number + " (id " + id +
                                       "): birth year outside 0 to 9999 in date " + date
                                 : "FOUT: record " + number + " (id " + id +
                                       "): geboortejaar buiten 0 tot 9999 in datum " + date;
    write_free(context.io.console, {line});
    // Like a date part that is not a number, this ends the run as a failure of the data file,
    // so that a script that checks the exit status sees it.
    throw IoFailure("birth year outside 0 to 9999 in date " + date, context.file_name,
                    context.line_number);
}

void store_birth_date(std::int32_t record_number, std::string_view f, AnimalRecord& animal,
                      const FieldContext& context) {
    // A field without a single digit, empty or a word, is an unknown date: year 0, 1 January.
    // Testing this first keeps such words away from the number reading.
    if (std::none_of(f.begin(), f.end(), is_digit)) {
        animal.birth_year = 0;
        animal.birth_month = 1;
        animal.birth_day = 1;
        return;
    }
    const DateParts parts = split_date(f, context.settings.date_format_flags);
    // Blanks in a part are ignored and an empty part reads as 0.
    const auto number = [&](std::string_view part) {
        // File name and line number go along so that a failure can point at the data line.
        return number_from_text(part, context.file_name, context.line_number);
    };
    const std::int32_t year = number(parts.year);
    std::int32_t month = number(parts.month);
    std::int32_t day = number(parts.day);
    // The month is put right before the day, since the day's limit depends on it: month 13 with
    // day 31 becomes 1 January's month and keeps day 31, whereas 31 April becomes 1 April.
    if (month < 1 || month > 12) month = 1;
    if (day > days_in_month(month)) day = 1;
    // Year 0 is the unknown year; beyond 9999 the year axis would have absurdly many rows.
    if (year < 0 || year > kLastBirthYear) fail_on_birth_year(record_number, f, animal, context);
    animal.birth_year = year;
    animal.birth_month = month;
    animal.birth_day = day;
}

} // namespace

// The listed codes are sorted into classes once, here, and the remembered answers belong to this
// object, so one context is best kept for all lines of a file.
FieldContext::FieldContext(const RunSettings& run_settings, const RunIo& run_io, std::string name)
    : settings(run_settings), io(run_io), file_name(std::move(name)),
      codes_(
          CodeClasses::of_names(run_settings.subpopulation_codes, run_settings.n_subpopulations)) {}

// answers_ holds 2 for a listed code and 1 for an unlisted one, which leaves 0 to mean not asked
// before. Unlisted codes are remembered as well, so repeats of a wrong code are cheap. Although
// const, the method adds to answers_.
bool FieldContext::lists_subpopulation(const SubpopText& code) const {
    const std::int32_t known = answers_.find(code);
    if (known != 0) return known == 2;
    const bool listed = !codes_.classes_of(code).empty();
    if (answers_.size() < kRememberedCodes) answers_.insert(code, listed ? 2 : 1);
    return listed;
}

// The year is not known here, so February has 29 days: 29 February passes in every year and 30
// February does not. A month outside 1 to 12 counts as January, which keeps the index within the
// table.
std::int32_t days_in_month(std::int32_t month) {
    static constexpr std::array<std::int32_t, 12> kDays = {31, 29, 31, 30, 31, 30,
                                                           31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) month = 1;
    return kDays[static_cast<std::size_t>(month - 1)];
}

// Stores one field according to its kind and changes only the members belonging to that kind. Text
// that is too long is cut with a warning; a birth date can end the run by an exception.
void store_animal_field(std::int32_t record_number, std::string_view field, int kind,
                        AnimalRecord& animal, const FieldContext& context) {
    switch (kind) {
    case kId:
        store_text(animal.id, field, kIdWarning, record_number, context);
        break;
    case kSireId:
        store_parent(animal.sire_id, field, kSireWarning, record_number, context);
        break;
    case kDamId:
        store_parent(animal.dam_id, field, kDamWarning, record_number, context);
        break;
    case kName:
        store_text(animal.name, field, kNameWarning, record_number, context);
        break;
    case kSex:
        animal.sex = sex_of(field, context.settings.sex_code);
        break;
    case kBirthDate:
        store_birth_date(record_number, field, animal, context);
        break;
    case kColour:
        store_text(animal.colour, field, kColourWarning, record_number, context);
        break;
    case kBreeder:
        store_text(animal.breeder, field, kBreederWarning, record_number, context);
        break;
    case kSubpopulation:
        store_text(animal.subpopulation, field, kSubpopWarning, record_number, context);
        // Must follow the store, because the check reads the code from the record, already trimmed
        // and cut to its width.
        check_subpopulation(animal, context);
        break;
    case kImport:
        animal.imported = is_imported(field);
        break;
    default:
        break; // parents' names and unknown kinds are not stored
    }
}

} // namespace tarmelo
