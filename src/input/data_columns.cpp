// Column resolution: the header line's cells looked up as keywords, then one console line per
// column kind found, and the stop on a missing required column.
#include "input/data_columns.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "common/free_format.hpp"
#include "common/run_end.hpp"
#include "common/text_twins.hpp"
#include "input/header_keywords.hpp"

namespace tarmelo {

namespace {

// Caps both the text passed to the keyword lookup and the name echoed on the console, so header
// names that agree in their first 16 characters look the same to both.
constexpr int kCellNameWidth = 16;

// One message in both languages; twin picks the side by the run's language setting. The views
// point at string literals, so the tables below own nothing and stay valid for the whole run.
struct KindTexts {
    std::string_view en;
    std::string_view nl;
};

// The text after "Column number c", by kind 1 to 12.
constexpr std::array<KindTexts, 12> kKindMeaning = {{
    {" is interpreted as id of animals", " wordt beschouwd als Id van dieren"},
    {" is interpreted as id of the fathers of animals",
     " wordt beschouwd als Id van de vaders van de dieren"},
    {" is interpreted as id of the mothers of animals",
     " wordt beschouwd als Id van de moeders van de dieren"},
    {" is interpreted as names of the animals", " wordt beschouwd als namen van de dieren"},
    {" is interpreted as names of the fathers of animals",
     " wordt beschouwd als namen van de vaders van de dieren"},
    {" is interpreted as names of the mothers of animals",
     " wordt beschouwd als namen van de moeders van de dieren"},
    {" is interpreted as sex of animals", " wordt beschouwd als het geslacht van de dieren"},
    {" is interpreted as date of birth of animals",
     " wordt beschouwd als geboortedatum van de dieren"},
    {" is interpreted as colour of animals", " wordt beschouwd als de kleurslag van de dieren"},
    {" is interpreted as breeder of the animals", " wordt beschouwd als de fokker van de dieren"},
    {" is interpreted as the subpopulation to which the animals belong",
     " zal worden gelezen als de subpopulatie waartoe het dier behoort"},
    {" is interpreted as indicator whether animals have been imported and/or bred outside this "
     "population",
     " zal worden gelezen als een aanduiding of het dier is ge\357mporteerd en/of buiten de "
     "populatie gefokt"},
}};

// An entry in the table of these is what makes a kind required: resolve_data_columns ends the run
// for a missing kind that has an entry and passes over one that has none. Adding an entry
// therefore makes that column mandatory for every data file.
struct MissingTexts {
    int kind;
    std::array<KindTexts, 3> lines;
};

// The three lines that end the run when a required column is missing.
constexpr std::array<MissingTexts, 5> kMissingColumn = {{
    {kId,
     {{{"No column found with id number of animals",
        "Geen kolom gevonden met het id nummer van de dieren"},
       {"program will not run without id numbers of animals",
        "programma kan niet draaien zonder id nummer van de dieren"},
       {"Please add a column with \"id\" in header",
        "AUB kolom toevoegen met \"id\" op de 1ste regel"}}}},
    {kSireId,
     {{{"No column found with id number of fathers of the animals",
        "Geen kolom gevonden met het id nummer van vaders de dieren"},
       {"program will not run without id of fathers",
        "programma kan niet draaien zonder id nummer van de vaders"},
       {"Please add a column with \"id_father\" in header",
        "AUB kolom toevoegen met \"id_vader\" op de 1ste regel"}}}},
    {kDamId,
     {{{"No column found with id number of mothers of the animals",
        "Geen kolom gevonden met het id nummer van moeders de dieren"},
       {"program will not run without id of mothers",
        "programma kan niet draaien zonder id nummer van de moeders"},
       {"Please add a column with \"id_mother\" in header",
        "AUB kolom toevoegen met \"id_moeder\" op de 1ste regel"}}}},
    {kSex,
     {{{"No column found with sex of animals", "Geen kolom gevonden met de sekse van de dieren"},
       {"program will not run without sex of animals",
        "programma kan niet draaien zonder sekse van de dieren"},
       {"Please add a column with \"sex\" in header",
        "AUB kolom toevoegen met \"sekse\" op de 1ste regel"}}}},
    {kBirthDate,
     {{{"No column found with birthdate number of animals",
        "Geen kolom gevonden met de geboortedata van de dieren"},
       {"program will not run without birthdate of animals",
        "programma kan niet draaien zonder geboortedata"},
       {"Please add a column with \"birthdate\" in header",
        "AUB kolom toevoegen met \"Geboortedatum\" op de 1ste regel"}}}},
}};

// The result points into the constant table, so the caller may keep it and must not free it.
const MissingTexts* missing_texts_of(int kind) {
    for (const MissingTexts& m : kMissingColumn) {
        if (m.kind == kind) return &m;
    }
    return nullptr; // an optional kind
}

// Called for found and missing kinds alike, so a flag left over from earlier settings is
// overwritten with false when the column is absent. echo_record relies on these flags to decide
// which optional fields it prints.
void set_presence_flag(RunSettings& settings, int kind, bool present) {
    switch (kind) {
    case kName:
        settings.has_name = present;
        break;
    case kColour:
        settings.has_colour = present;
        break;
    case kBreeder:
        settings.has_breeder = present;
        break;
    case kSubpopulation:
        settings.has_subpopulation = present;
        break;
    case kImport:
        settings.has_import = present;
        break;
    // The required kinds end up here, as their absence stops the run and needs no flag; so do the
    // names of fathers and mothers, which are announced but not stored.
    default:
        break;
    }
}

void print_extra_lines(int kind, bool en, LineSink& console) {
    if (kind == kSubpopulation) {
        write_free(console,
                   {twin(en,
                         "parameters will be estimated for the whole population and for each "
                         "subpopulation seperately if more than 1",
                         "parameters zullen voor de totale populatie worden geschat, en voor elke "
                         "subpopulatie apart als er meer dan 1 is")});
        write_free(
            console,
            {twin(en, "  only subpopulations with names provided in input will be analysed",
                  "  alleen subpopulaties waarvan de naam in de invoer is gegeven zullen worden "
                  "geanalyseerd")});
    } else if (kind == kImport) {
        write_free(
            console,
            {twin(en, "if text in the column animal is regarded as being outside the population",
                  "Als tekst in de kolom dan wordt het dier buiten de populatie beschouwd")});
    }
}

// The cell's text without surrounding blanks, cut to 16 characters.
FixedText<kCellNameWidth> cell_name(std::string_view cell) {
    const std::size_t first = cell.find_first_not_of(' ');
    // A cell that is empty or all blanks gives an empty name. Without this return, substr would
    // get npos as its start and throw std::out_of_range.
    if (first == std::string_view::npos) return {};
    return FixedText<kCellNameWidth>(trim_trailing_blanks(cell.substr(first)));
}

void announce_cell(const FixedText<kCellNameWidth>& name, std::int32_t column, int kind, bool en,
                   LineSink& console) {
    // kSkip here means that the keyword lookup gave the name no use. That does not end the run:
    // the user is told that the column is skipped, and a required column lost this way is caught
    // later by resolve_data_columns.
    if (kind != kSkip) {
        write_free(console, {twin(en, " Name found for column ", " Naam gevonden voor kolom "),
                             column, name});
        return;
    }
    write_free(console,
               {twin(en, " Name ", " Naam "), name, twin(en, " found for column ", " boven kolom "),
                column, twin(en, " not recognised", " niet herkend")});
    write_free(console, {twin(en, " check if correct", " Ga na of dit klopt")});
    write_free(console, {twin(en, " Column ", " Kolom "), column,
                         twin(en, " will be skipped", " zal worden overgeslagen")});
}

// Reached only when merge_delimiters is off, since parse_header_line passes over adjacent
// delimiters before this call when it is on. That is why the message points the user to the
// treatment of consecutive delimiters.
void announce_empty_cell(std::int32_t column, bool en, LineSink& console) {
    write_free(console,
               {twin(en, " No name found for column ", " Geen naam gevonden voor kolom "), column});
    write_free(
        console,
        {twin(en,
              " check if correct, i.e. if consecutive delimiters should be treated as "
              "indicating empty field",
              " Ga na of dit klopt: misschien moeten opeenvolgende scheidingstekens niet als "
              "een leeg veld worden gezien")});
    write_free(console, {twin(en, " Column ", " Kolom "), column,
                         twin(en, " will be skipped", " zal worden overgeslagen")});
}

} // namespace

// Replaces settings.column_kinds with the kinds found in the header, one per cell, counted from 1.
// Needs settings.delimiter, merge_delimiters and english to be set already. It does not check for
// missing required columns; that is left to resolve_data_columns.
void parse_header_line(std::string_view header_line, RunSettings& settings, LineSink& console) {
    std::string line(
        header_line.substr(0, std::min<std::size_t>(header_line.size(), kDataLineWidth)));
    // Padding to the full width gives the header the same shape as the data lines. The string must
    // not change after this, because the cells are cut as views into it.
    line.resize(kDataLineWidth, ' ');
    const bool en = settings.english;
    // Columns to the right of the last header cell keep kSkip, so the data reader stores nothing
    // from them.
    settings.column_kinds.assign(kMaxDataColumns, kSkip);

    // Positions are 0-based here: p is the first character of the cell.
    std::size_t p = 0;
    int column = 1;
    while (true) {
        const std::size_t delimiter_at = line.find(settings.delimiter, p);
        const bool has_delimiter = delimiter_at != std::string::npos;
        const std::size_t cell_end = has_delimiter ? delimiter_at : line.size();
        // This must match the rule in split_full_line, or header names and data fields would drift
        // apart. With ';' as delimiter, ";;id" puts id in column 1 when merging, since column does
        // not advance here, and in column 3 when not.
        if (has_delimiter && delimiter_at == p && settings.merge_delimiters) {
            p = delimiter_at + 1; // a run of delimiters separates like one
        } else {
            if (has_delimiter && delimiter_at == p) announce_empty_cell(column, en, console);
            const FixedText<kCellNameWidth> name =
                cell_name(std::string_view(line).substr(p, cell_end - p));
            const int kind = find_header_keyword(name.view()).kind;
            settings.column_kinds[column] = kind;
            announce_cell(name, column, kind, en, console);
            // Without a further delimiter p becomes 601, which makes the test below end the loop.
            // For "id;sex" cut at ';', the first cell is positions 0 to 1 and p becomes 3; the
            // second runs from 3 through the padding, and p becomes 601.
            p = has_delimiter ? delimiter_at + 1 : line.size() + 1;
            ++column;
        }
        // A cell must start before the last position of the line to be looked at.
        if (p + 1 >= static_cast<std::size_t>(kDataLineWidth) || column > kMaxDataColumns) break;
    }
}

// Must run before any record is read: it settles column_kinds and the presence flags, and it takes
// the header line off data_file so that the next line read is the first record. When kinds were
// given beforehand, nothing is read and the file stays where it is.
void resolve_data_columns(LineReader& data_file, RunSettings& settings, LineSink& console) {
    // A sum of zero stands for "no column has a kind", which holds for an empty list as well as
    // for one filled with zeros. One column with a positive kind is enough to leave the header
    // unread.
    std::int64_t kind_sum = 0;
    for (const int kind : settings.column_kinds) kind_sum += kind;
    if (kind_sum == 0) {
        std::string header;
        require_read(read_text_line(data_file, kDataLineWidth, header), data_file);
        parse_header_line(header, settings, console);
    }

    const bool en = settings.english;
    // The order of the kinds decides which missing column is reported, because the first one ends
    // the run. If both id and sex are absent, only the id message appears.
    for (int kind = kId; kind <= kImport; ++kind) {
        int column = 0;
        // The lowest column of a kind is the one announced: with the same kind in columns 2 and 5,
        // the console names column 2.
        for (int c = 1; c <= settings.column_kinds.size(); ++c) {
            if (settings.column_kinds[c] == kind) {
                column = c;
                break;
            }
        }
        set_presence_flag(settings, kind, column != 0);
        if (column != 0) {
            // Kinds start at 1 and the table at 0, so id, kind 1, takes entry 0 and the import
            // flag, kind 12, takes entry 11. A new kind needs its text at the matching place in
            // the table.
            const KindTexts& meaning = kKindMeaning[static_cast<std::size_t>(kind - 1)];
            write_free(console, {twin(en, "Column number ", "Kolom nummer "), column,
                                 twin(en, meaning.en, meaning.nl)});
            print_extra_lines(kind, en, console);
            continue;
        }
        const MissingTexts* missing = missing_texts_of(kind);
        if (missing == nullptr) continue;
        for (const KindTexts& text : missing->lines)
            write_free(console, {twin(en, text.en, text.nl)});
        // The explanation is printed before the throw, as the exception is created without any
        // text. Kinds after the missing one are neither announced nor given their presence flag.
        throw RunEnded{};
    }
}

} // namespace tarmelo
