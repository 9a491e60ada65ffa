// Reading tarmelo.ini: one value per line in a fixed order, the settings echo, the column map in
// free format, the subpopulation codes and colours, the species words and the report-file name.
#include "control/steer_file.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/free_format.hpp"
#include "common/line_input.hpp"
#include "common/run_end.hpp"
#include "common/text_twins.hpp"

namespace tarmelo {

namespace {

constexpr std::string_view kSteerFileName = "tarmelo.ini";
// More codes would make the tables between subpopulations (S x S, and S(S-1)/2 columns per
// year) grow beyond any use.
constexpr int kMaxSubpopulations = 1000;
constexpr int kSpeciesCount = 16;

constexpr std::array<const char*, kSpeciesCount> kSpeciesNames = {
    "hond", "kat", "rund",   "schaap", "paard", "pluimvee", "varken", "overig",
    "dog",  "cat", "cattle", "sheep",  "horse", "poultry",  "pig",    "other"};

struct SpeciesWords {
    const char* male;
    const char* female;
    const char* young;
    const char* male_plural;
    const char* female_plural;
    const char* young_plural;
};

// Some plurals are the singular on purpose ("stallion", "kitten", "hen", "chicken", "young").
constexpr std::array<SpeciesWords, kSpeciesCount> kSpeciesWords = {{
    {"reu", "teef", "pup", "reuen", "teven", "pups"},
    {"kater", "poes", "kitten", "katers", "poezen", "kittens"},
    {"stier", "koe", "kalf", "stieren", "koeien", "kalveren"},
    {"ram", "ooi", "lam", "rammen", "ooien", "lammeren"},
    {"hengst", "merrie", "veulen", "hengsten", "merries", "veulens"},
    {"haan", "hen", "kuiken", "hanen", "hennen", "kuikens"},
    {"beer", "zeug", "big", "beren", "zeugen", "biggen"},
    {"vader", "moeder", "jong", "vaders", "moeders", "jongen"},
    {"dog", "bitch", "pup", "dogs", "bitches", "pups"},
    {"tomcat", "mother", "kitten", "tomcats", "mothers", "kitten"},
    {"bull", "cow", "calf", "bulls", "cows", "calves"},
    {"ram", "ewe", "lamb", "rams", "ewes", "lambs"},
    {"stallion", "mare", "foal", "stallion", "mares", "foals"},
    {"cock", "hen", "chicken", "cocks", "hen", "chicken"},
    {"boar", "sow", "piglet", "boars", "sows", "piglets"},
    {"father", "mother", "young", "fathers", "mothers", "young"},
}};

void print_missing_steer_file(LineSink& console) {
    // The language line has not been read, so both languages are printed.
    write_free(console, {"ERROR cannot find steer file tarmelo.ini"});
    write_free(console, {"this file is essential for the running of the program"});
    write_free(console, {"           ***PROGRAM TERMINATED***"});
    write_free(console, {"End of program. Press RETURN to exit."});
    write_free(console, {"__________________________________________________"});
    write_free(console, {"ERROR kan de sturingsfile tarmelo.ini niet vinden"});
    write_free(console, {"deze file is noodzakelijk om het programma te kunnen draaien"});
    write_free(console, {"           ***PROGRAMMA BEEINDIGD***"});
    write_free(console, {"Einde programma. Druk op Enter om uit het programma te gaan."});
}

bool is_yes(char c) {
    return c == 'y' || c == 'Y';
}

// Position (1-based) of the first of the given letters in s, 0 when none is there.
int first_position(std::string_view s, std::string_view letters) {
    const std::size_t at = s.find_first_of(letters);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int species_index_of(const WordText& word, const RunSettings& settings) {
    const int known = std::min(kSpeciesCount - 1, settings.species_names.size());
    for (int k = 1; k <= known; ++k) {
        if (settings.species_names[k].view() == word.view()) return k;
    }
    return kSpeciesCount;
}

// Line 9 when it is not the header flag: the count c and c column kinds in free format, which
// may run over the following lines. The count is read once on its own for the echo, then again
// with the kinds; afterwards the file stands after the last line the map used.
void read_column_map(LineReader& in, const LineReader::Mark& map_start, RunSettings& settings,
                     LineSink& console) {
    std::int32_t count = 0;
    in.seek(map_start);
    require_read(read_free_numbers(in, std::span<std::int32_t>(&count, 1)), in);
    write_free(console,
               {count, twin(settings.english, " columns in data file", " kolommen in datafile")});
    if (count > kMaxDataColumns) {
        write_free(console, {twin(settings.english, "the data file can hold at most 25 columns",
                                  "de datafile kan hoogstens 25 kolommen bevatten")});
        throw RunEnded{};
    }
    const int n_columns = std::max(count, 0);
    std::vector<std::int32_t> values(static_cast<std::size_t>(n_columns) + 1, 0);
    in.seek(map_start);
    require_read(read_free_numbers(in, values), in);
    FreeLine echo(console);
    for (int c = 1; c <= n_columns; ++c) {
        settings.column_kinds[c] = values[static_cast<std::size_t>(c)];
        echo.num(settings.column_kinds[c]);
    }
    echo.end();
}

void read_subpopulations(LineReader& in, RunSettings& settings, LineSink& console) {
    std::int32_t count = 0;
    (void)read_number_line(in, count); // a missing or unreadable count stays 0
    write_free(console, {"number of subpopulations", count});
    if (count > kMaxSubpopulations) {
        write_free(
            console,
            {twin(settings.english, "more than 1000 subpopulations; at most 1000 codes are allowed",
                  "meer dan 1000 subpopulaties; hoogstens 1000 codes zijn toegestaan")});
        throw RunEnded{};
    }
    settings.n_subpopulations = std::max(count, 0);
    settings.subpopulation_codes.assign(settings.n_subpopulations, SubpopText());
    for (SubpopText& code : settings.subpopulation_codes)
        require_read(read_text_line(in, code), in);
}

void read_colours(LineReader& in, RunSettings& settings, LineSink& console) {
    std::int32_t count = 0;
    (void)read_number_line(in, count); // a missing or unreadable count stays 0
    write_free(console, {"number of colours", count});
    // The names are taken one line at a time, so that a count larger than the file fails at
    // the first missing line instead of allocating for it.
    settings.colour_names.clear();
    for (std::int32_t k = 1; k <= count; ++k) {
        ColourText name;
        require_read(read_text_line(in, name), in);
        settings.colour_names.push_back(name);
    }
    settings.colour_names.push_back(ColourText("Onbekend"));
    settings.colour_names.push_back(ColourText("niet erkend"));
    settings.n_colours = settings.colour_names.size();
}

void echo_settings(const RunSettings& settings, LineSink& console) {
    const bool en = settings.english;
    write_free(console, {twin(en, "Colours to be analysed in datafile", "Kleuren te analyseren")});
    FreeLine names(console);
    for (const ColourText& name : settings.colour_names) names.text(name);
    names.end();
    write_free(console,
               {twin(en, "Data for ", "Gegevens voor "), settings.population_name,
                twin(en, " will be read from ", " worden gelezen uit "), settings.data_file_name});
    write_free(console,
               {twin(en, "and written to ", "en weggeschreven naar "), settings.report_file_name});
    write_free(console, {twin(en, "subpopulations allowed", "toegestane subpopulaties ")});
    for (const SubpopText& code : settings.subpopulation_codes) write_free(console, {code});
    write_free(console, {twin(en, "colour/variety codes allowed ", "toegestane kleurcodes ")});
    for (const ColourText& name : settings.colour_names) write_free(console, {name});
}

} // namespace

void set_species_names(RunSettings& settings) {
    settings.species_names.clear();
    for (const char* name : kSpeciesNames) settings.species_names.push_back(WordText(name));
}

char swap_letter_case(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return c;
}

void set_species_words(int species_index, RunSettings& settings) {
    if (species_index < 1 || species_index > kSpeciesCount) species_index = kSpeciesCount;
    const SpeciesWords& w = kSpeciesWords[static_cast<std::size_t>(species_index - 1)];
    settings.male_word = w.male;
    settings.female_word = w.female;
    settings.young_word = w.young;
    settings.male_plural = w.male_plural;
    settings.female_plural = w.female_plural;
    settings.young_plural = w.young_plural;
}

DateFormatFlags date_flags_of_pattern(std::string_view pattern) {
    const std::string_view p = trim_trailing_blanks(pattern);
    DateFormatFlags flags;
    flags.date_has_separators = p.find_first_not_of("dmyj") != std::string_view::npos;
    // An absent letter has position 0, so it counts as standing before every present one.
    const int year_at = first_position(p, "jy");
    const int month_at = first_position(p, "m");
    const int day_at = first_position(p, "d");
    flags.year_before_month = year_at < month_at;
    flags.day_before_month = day_at < month_at;
    return flags;
}

FixedText<30> report_name_for(const FixedText<30>& data_file_name) {
    // Right-adjusted, the last three characters are the three before the trailing blanks; the
    // leading blanks of the name then go as well.
    std::string name(data_file_name.trimmed());
    if (name.size() < 3) name.assign(3, ' ');
    name.replace(name.size() - 3, 3, "out");
    const std::size_t first = name.find_first_not_of(' ');
    return FixedText<30>(std::string_view(name).substr(first));
}

void read_steer_file(RunSettings& settings, const RunIo& io) {
    LineSink& console = io.console;
    LineReader in(io.path_of(kSteerFileName), std::string(kSteerFileName));
    if (!in.is_open()) {
        print_missing_steer_file(console);
        io.wait_for_enter();
        throw RunEnded{};
    }

    // Lines 1 to 8 hold one value each; a missing line leaves the value as it was.
    (void)read_text_line(in, settings.population_name);
    (void)read_text_line(in, settings.data_file_name);
    FixedText<1> delimiter(std::string_view(&settings.delimiter, 1));
    (void)read_text_line(in, delimiter);
    settings.delimiter = delimiter[0];

    FixedText<1> delimiter_rule;
    (void)read_text_line(in, delimiter_rule);
    settings.merge_delimiters = is_yes(delimiter_rule[0]);
    // English only: the language line comes later.
    write_free(console,
               {settings.merge_delimiters ? "consecutive delimiters will be considered as one"
                                          : "consecutive delimiters indicate empty column"});

    FixedText<10> date_pattern;
    (void)read_text_line(in, date_pattern);
    settings.date_format_flags = date_flags_of_pattern(date_pattern.view());

    WordText species;
    (void)read_text_line(in, species);
    int species_index = species_index_of(species, settings);

    FixedText<1> male_letter;
    (void)read_text_line(in, male_letter);
    const char sex_code[2] = {male_letter[0], swap_letter_case(male_letter[0])};
    settings.sex_code = std::string_view(sex_code, 2);

    settings.english = false;
    FixedText<2> language;
    (void)read_text_line(in, language);
    settings.english = language.view() == "en" || language.view() == "En";
    // A Dutch species word gives the English words in an English run; not the other way round.
    if (settings.english && species_index < 9) species_index += 8;

    settings.column_kinds.assign(kMaxDataColumns, 0);
    const LineReader::Mark map_start = in.mark();
    FixedText<1> header_flag;
    (void)read_text_line(in, header_flag);
    if (is_yes(header_flag[0])) {
        write_free(
            console,
            {twin(
                settings.english,
                "Data file contains header, content of columns will be determined by first line",
                "Data file heeft koppen boven de kolommen, Inhoud van een kolom wordt bepaald aan "
                "de hand van de eerste regel")});
    } else {
        read_column_map(in, map_start, settings, console);
    }

    set_species_words(species_index, settings);
    read_subpopulations(in, settings, console);
    read_colours(in, settings, console);
    settings.report_file_name = report_name_for(settings.data_file_name);
    echo_settings(settings, console);
}

} // namespace tarmelo
