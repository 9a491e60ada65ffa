// The data one run shares between its routines: the animal record, the run settings, the year
// axis, every per-year table and the run-wide results. run_analysis owns one RunState and hands
// it (or parts of it) by reference to every step; there are no globals.
#pragma once

#include <cstdint>

#include "common/fixed_text.hpp"
#include "common/tables.hpp"
#include "common/year_tables.hpp"

namespace tarmelo {

// One animal. Integers are 32-bit, reals single precision. Unknown parent: id "0", position 0;
// unknown birth year 0; unknown age -1.
struct AnimalRecord {
    IdText id;
    NameText name;
    IdText sire_id{"0"};
    IdText dam_id{"0"};
    std::int32_t birth_year = 0;
    std::int32_t birth_month = 1;
    std::int32_t birth_day = 1;
    std::int32_t sex = 0; // 1 male, 2 female
    ColourText colour;
    BreederText breeder;
    SubpopText subpopulation;
    bool imported = false;
    bool is_parent = false;     // parent of at least one home-bred record
    bool has_offspring = false; // parent of any record
    std::int32_t nr = 0;        // own position in animals
    std::int32_t sire = 0;      // position of the father, 0 unknown
    std::int32_t dam = 0;       // position of the mother, 0 unknown
    std::int32_t dam_age_days = 0;
    std::int32_t sire_age_days = 0;
    std::int32_t n_offspring = 0;     // home-bred offspring
    std::int32_t n_offspring_all = 0; // all offspring
    float gen_equivalent = 0.0f;
    std::int32_t complete_generations = 0;
    float inbreeding = 0.0f;
};

// The data-file column kinds; 0 means the column is skipped.
enum ColumnKind : int {
    kSkip = 0,
    kId = 1,
    kSireId = 2,
    kDamId = 3,
    kName = 4,
    kSireName = 5,
    kDamName = 6,
    kSex = 7,
    kBirthDate = 8,
    kColour = 9,
    kBreeder = 10,
    kSubpopulation = 11,
    kImport = 12,
};

inline constexpr int kMaxDataColumns = 25;
// top_sire_share: the shares of the ten most used fathers of a year.
inline constexpr int kTopSireShareColumns = 10;
// kinship_per_year: mean F, mean relationship including self, between distinct members, among
// parents, among males, among females.
inline constexpr int kKinshipColumns = 6;
inline constexpr int kDataLineWidth = 600;

struct DateFormatFlags {
    bool date_has_separators = false;
    bool year_before_month = false;
    bool day_before_month = false;
};

// The steer file's values and the presence flags of the optional data-file columns.
struct RunSettings {
    FixedText<40> population_name;
    FixedText<30> data_file_name;
    FixedText<30> report_file_name;
    char delimiter = ' ';
    bool merge_delimiters = false;
    DateFormatFlags date_format_flags;
    FixedText<2> sex_code;
    bool english = false;
    Array1<int> column_kinds = Array1<int>(kMaxDataColumns, 0); // 1..25
    int n_subpopulations = 0;
    Array1<SubpopText> subpopulation_codes;
    int n_colours = 0;
    Array1<ColourText> colour_names;
    Array1<WordText> species_names; // 16 entries, set at the start of a run
    WordText male_word, female_word, young_word;
    WordText male_plural, female_plural, young_plural;
    bool has_name = false;
    bool has_colour = false;
    bool has_breeder = false;
    bool has_subpopulation = false;
    bool has_import = false;
};

// The number of records of a run: n_animals, or 0 for an empty data file (whose n_animals is -1,
// the header line counted away). The main sequence checks at every stage boundary that animals
// holds exactly this many records, so the routines take it as it is.
inline int record_count(int n_animals) { return n_animals > 0 ? n_animals : 0; }

// Everything a run computes, owned by run_analysis. Per-year tables have n_years rows (year
// index t stands for first_year + t - 1) and start zero.
struct RunState {
    RunSettings settings;

    Array1<AnimalRecord> animals;
    int n_animals = 0;

    // Year axis, computed once after reading the data file.
    int first_year = 0;
    int last_year = 0;
    int n_years = 0;

    // Per-year tables: the counting tables of the year loop, then the genetic ones.
    YearTables year_tables;
    Table<std::int32_t> sires_per_year;        // 1
    Table<std::int32_t> top_sire;              // 1
    Table<float> top_sire_share;               // kTopSireShareColumns
    Table<float> kinship_per_year;             // kKinshipColumns
    Table<float> subpop_kinship;               // 2S + S(S-1)/2
    Table<std::int32_t> subpopulation_births;  // S
    Table<std::int32_t> subpopulation_descent; // S x S (not per year)

    // Run-wide results.
    float generation_interval = 0.0f;
    Array1<float> inbreeding_rates = Array1<float>(4, 0.0f);
    Array1<BreederText> breeder_names;
    int n_top_breeders = 0;
};

} // namespace tarmelo
