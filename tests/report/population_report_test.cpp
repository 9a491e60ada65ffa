// Whole runs through the population report: the banner, the settings lines and the order of the
// tables in both languages, with and without the optional columns and subpopulations, and the
// three values that one table hands on to a later one (the population-size sums to the litter
// total line, the generation interval to the rates per generation and Ne, the top sires'
// percentages to the summary's contribution line).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "report/population_report.hpp"
#include "support/scenario.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;
using testing::padded;
using testing::rep;
using testing::run_scenario;
using testing::ScenarioResult;

// Thirteen dogs over the birth years 2000 to 2003 (day-month-year):
//   2000  founders S1 (m, 01-01), D1 (f, 01-01), D2 (f, 01-02), S2 (m, 01-02; imported when the
//         file has an import column)
//   2001  S1 x D1: B1 (m), B2 (f), B3 (f) on 01-06; S2 x D2: C1 (m) on 01-07
//   2002  C1 x B2: E1 (m), E2 (m), E3 (f) on 01-08 (unrelated parents: F = 0)
//   2003  B1 x B3 (full sibs): G1 (m), G2 (f) on 01-04 (F = 0.25)
// Every animal of 2000 and 2001 becomes a parent; those of 2002 and 2003 do not.
struct Dog {
    const char* id;
    const char* sire;
    const char* dam;
    const char* sex;
    const char* born;
    const char* name;
    const char* colour;
    const char* breeder;
    const char* herd;
    const char* imported;
};

const Dog kDogs[] = {
    {"S1", "0", "0", "m", "01-01-2000", "Arno", "black", "Noord", "North", ""},
    {"D1", "0", "0", "f", "01-01-2000", "Bea", "tan", "Noord", "North", ""},
    {"D2", "0", "0", "f", "01-02-2000", "Cleo", "black", "Zuid", "South", ""},
    {"S2", "0", "0", "m", "01-02-2000", "Dex", "tan", "Zuid", "South", "yes"},
    {"B1", "S1", "D1", "m", "01-06-2001", "Eik", "black", "Noord", "North", ""},
    {"B2", "S1", "D1", "f", "01-06-2001", "Fay", "tan", "Noord", "North", ""},
    {"B3", "S1", "D1", "f", "01-06-2001", "Gin", "white", "Noord", "North", ""},
    {"C1", "S2", "D2", "m", "01-07-2001", "Hub", "black", "Zuid", "South", ""},
    {"E1", "C1", "B2", "m", "01-08-2002", "Ivo", "black", "Zuid", "South", ""},
    {"E2", "C1", "B2", "m", "01-08-2002", "Jop", "tan", "Zuid", "South", ""},
    {"E3", "C1", "B2", "f", "01-08-2002", "Kim", "tan", "Zuid", "South", ""},
    {"G1", "B1", "B3", "m", "01-04-2003", "Lex", "black", "Noord", "North", ""},
    {"G2", "B1", "B3", "f", "01-04-2003", "Mia", "white", "Noord", "North", ""},
};

// With all optional columns (colour, breeder, subpopulation, import) or with the required ones
// and the name only.
std::string data_file(bool all_columns) {
    std::string d = all_columns ? "id;sire;dam;sex;birthdate;name;colour;breeder;herd;Import\r\n"
                                : "id;sire;dam;sex;birthdate;name\r\n";
    for (const Dog& g : kDogs) {
        d += std::string(g.id) + ";" + g.sire + ";" + g.dam + ";" + g.sex + ";" + g.born + ";" +
             g.name;
        if (all_columns)
            d += std::string(";") + g.colour + ";" + g.breeder + ";" + g.herd + ";" + g.imported;
        d += "\r\n";
    }
    return d;
}

// Two subpopulations and two colours with all columns, none of either without them.
std::string steer_file(bool english, bool all_columns) {
    return std::string("Kennel Test\r\nherd.csv\r\n;\r\nn\r\ndd-mm-yyyy\r\n") +
           (english ? "dog" : "hond") + "\r\nm\r\n" + (english ? "en" : "nl") + "\r\ny\r\n" +
           (all_columns ? "2\r\nNorth\r\nSouth\r\n2\r\nblack\r\ntan\r\n" : "0\r\n0\r\n");
}

// The title line of each block, as the report prints it (the free-format leading blank first).
struct Titles {
    std::string population_size, subpopulations, descent, litters, litter_sizes, offspring, import,
        father_ages, mother_ages, generation_interval, completeness, top_sires, colours, breeders,
        inbreeding, summary, kinship_within, kinship_between;
};

Titles titles_for(bool english, bool all_columns) {
    Titles t;
    if (english) {
        t.population_size = all_columns
                                ? "           POPULATION SIZE: number of pups born per year"
                                : "            POPULATIONSIZE: number of pups born per year";
        t.subpopulations = "      SUBPOPULATIONs in population";
        t.descent = "      Descent of Breed varieties in population";
        t.litters = "      Number of parents and litter size per year";
        t.litter_sizes = "                 Litter Sizes";
        t.offspring = "      total number OFFSPRING/PARENT per year of birth of parents";
        t.father_ages = "                 AGE fathers";
        t.mother_ages = "                 AGE mothers";
        t.generation_interval = "      GENERATION INTERVAL  mean age parents at birth pups";
        t.completeness = "            PEDIGREE COMPLETENESS";
        t.top_sires = "      Top sires and their contribution per year";
        t.colours = "      COLOUR VARIETIES present in population";
        t.breeders = "      Main Breeders  ";
        t.inbreeding = "            INBREEDING";
        t.summary = "      Summary population data";
        t.kinship_within = "      Inbreeding and Kinship within Subpopulations";
        t.kinship_between = "      Kinship between Subpopulations";
    } else {
        // Both layouts share the Dutch title, with the singular word.
        t.population_size = "            POPULATIEOMVANG: aantal pup geboren per jaar";
        t.subpopulations = "      SUBPOPULATIEs in populatie";
        t.descent = "      Afstamming RASCODEs in populatie";
        t.litters = "            aantal ouders en nestgrootte per jaar";
        t.litter_sizes = "      Worpgrootte";
        t.offspring = "      totaal aantal NAKOMELINGEN/OUDER per geboortejaar ouder";
        t.father_ages = "      LEEFTIJD vaders";
        t.mother_ages = "      LEEFTIJD moeders";
        t.generation_interval =
            "      GENERATIEINTERVAL  gemiddelde leeftijd ouders bij geboortepup";
        t.completeness = "            COMPLEETHEID stamboom";
        t.top_sires = "      Topvaders en hun aandeel per jaar";
        t.colours = "      KLEURSLAGEN aanwezig in populatie";
        t.breeders = "      belangrijkste Fokkers  ";
        t.inbreeding = "            INTEELT";
        t.summary = "      Samenvatting populatie data";
        t.kinship_within = "      Inteelt en Verwantschap binnen Subpopulaties";
        t.kinship_between = "      Verwantschap tussen Subpopulaties";
    }
    // Dutch in both languages.
    t.import = "            IMPORT: aantal pups geboren uit nederlandse of importouders";
    return t;
}

// Position of the first line equal to want, at or after from (lines.size() when absent).
std::size_t find_line(const std::vector<std::string>& lines, const std::string& want,
                      std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i] == want) return i;
    return lines.size();
}

// The first line after the title that begins with prefix ("" when there is none).
std::string line_after(const std::vector<std::string>& lines, const std::string& title,
                       const std::string& prefix) {
    for (std::size_t i = find_line(lines, title) + 1; i < lines.size(); ++i)
        if (lines[i].compare(0, prefix.size(), prefix) == 0) return lines[i];
    return "";
}

struct Case {
    bool english;
    bool all_columns;
};

std::string case_name(const Case& c) {
    return std::string(c.english ? "english" : "dutch") +
           (c.all_columns ? ", all columns, two subpopulations" : ", required columns only");
}

TEST(PopulationReport, BannerSettingsAndTablesInTheirOrder) {
    const Case cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(case_name(c));
        const ScenarioResult r =
            run_scenario({{"tarmelo.ini", steer_file(c.english, c.all_columns)},
                          {"herd.csv", data_file(c.all_columns)}});
        ASSERT_EQ(r.end, ScenarioResult::End::kNormal) << r.failure;
        ASSERT_TRUE(r.has_report);
        const std::vector<std::string>& lines = r.report_lines;
        const Titles t = titles_for(c.english, c.all_columns);

        // Banner: 10 blanks before the stars and the name line, 11 blanks on the fourth line.
        std::vector<std::string> head = {
            " " + rep(' ', 10) + rep('*', 42),
            " " + rep(' ', 10) + "*" + padded("Kennel Test", 40) + "*",
            " " + rep(' ', 10) + rep('*', 42),
            " " + rep(' ', 11),
        };
        const int n_subpopulations = c.all_columns ? 2 : 0;
        if (c.english) {
            head.push_back(" Number of varieties: " + num12(n_subpopulations));
            head.push_back(c.all_columns ? " number of colours: " + num12(2)
                                         : " no colours analysed");
            head.push_back(c.all_columns ? " breeders analysed" : " no breeders analysed");
        } else {
            // "ë" is the single byte 0xEB; only the Dutch settings end with a blank line.
            head.push_back(" Aantal vari\353teiten: " + num12(n_subpopulations));
            head.push_back(c.all_columns ? " aantal kleurslagen: " + num12(2)
                                         : " geen kleurslagen geanalyseerd");
            head.push_back(c.all_columns ? " wel fokkers geanalyseerd"
                                         : " geen fokkers geanalyseerd");
            head.push_back(" " + rep(' ', 11));
        }
        head.push_back(t.population_size);
        ASSERT_GE(lines.size(), head.size());
        EXPECT_EQ(
            std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(head.size())),
            head);

        // The title lines in the order the report shows them; the subpopulation sections, which
        // follow the whole-population report, may repeat some of them afterwards.
        std::vector<std::string> want = {t.population_size};
        if (c.all_columns) want.insert(want.end(), {t.subpopulations, t.descent});
        want.insert(want.end(), {t.litters, t.litter_sizes, t.offspring});
        if (c.all_columns) want.push_back(t.import);
        want.insert(want.end(), {t.father_ages, t.mother_ages, t.generation_interval,
                                 t.completeness, t.top_sires});
        if (c.all_columns) want.insert(want.end(), {t.colours, t.breeders});
        want.insert(want.end(), {t.inbreeding, t.summary});
        if (c.all_columns) want.insert(want.end(), {t.kinship_within, t.kinship_between});

        std::set<std::string> known;
        for (bool english : {true, false})
            for (bool all : {true, false}) {
                const Titles k = titles_for(english, all);
                known.insert({k.population_size, k.subpopulations, k.descent, k.litters,
                              k.litter_sizes, k.offspring, k.import, k.father_ages, k.mother_ages,
                              k.generation_interval, k.completeness, k.top_sires, k.colours,
                              k.breeders, k.inbreeding, k.summary, k.kinship_within,
                              k.kinship_between});
            }
        std::vector<std::string> seen;
        for (const std::string& line : lines)
            if (known.count(line) != 0) seen.push_back(line);
        seen.resize(std::min(seen.size(), want.size()));
        EXPECT_EQ(seen, want);
    }
}

TEST(PopulationReport, TablesHandOnTheirResultsToLaterTables) {
    const Case cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(case_name(c));
        const ScenarioResult r =
            run_scenario({{"tarmelo.ini", steer_file(c.english, c.all_columns)},
                          {"herd.csv", data_file(c.all_columns)}});
        ASSERT_EQ(r.end, ScenarioResult::End::kNormal) << r.failure;
        const std::vector<std::string>& lines = r.report_lines;
        const Titles t = titles_for(c.english, c.all_columns);
        const std::string total = c.english ? "  total " : " totaal ";

        // Population size, after taking the parents out of columns 1 and 4: non-parent males
        // 2 (2002) + 1 (2003) = 3, home-bred fathers S1, B1, C1 (and S2 without an import
        // column), imported father S2, non-parent females 1 + 1 = 2, mothers D1, D2, B2, B3.
        EXPECT_EQ(
            line_after(lines, t.population_size, total),
            c.all_columns
                ? total + "       3       3       1       2       4       0       5       7       1"
                : total + "       3       4       2       4       5       8");

        // Litters: the 2001 row counts its own young (3 + 1 in 2 litters, 2 fathers); the total
        // line takes the non-parents and fathers from the population-size sums: 4 litters,
        // (3 + 2) / 4 = 1.25 young per litter, 3 + 1 = 4 fathers, 4 / 4 litters and 5 / 4
        // young per father.
        EXPECT_EQ(line_after(lines, t.litters, "    2001"),
                  "    2001       2    2.00       2    1.00    2.00");
        EXPECT_EQ(line_after(lines, t.litters, " totaal "),
                  " totaal        4    1.25       4    1.00    1.25");

        // Ages in days of 365-day years: fathers 3 x 516 (B), 515 (C1), 3 x 396 (E), 2 x 669
        // (G) = 4589 in 9, mothers 3 x 516, 515, 3 x 426, 2 x 669 = 4679 in 9:
        // 4589 / 9 / 365 = 1.39696, 4679 / 9 / 365 = 1.42435, L = their mean 1.41065.
        EXPECT_EQ(line_after(lines, t.generation_interval, c.english ? " total  " : " totaal "),
                  (c.english ? " total  " : " totaal ") + std::string("    1.40    1.42    1.41"));

        // F is 0 up to 2002 and 0.25 in 2003: deltaF absolute = 1 - (0.75 / 1)^(1/2) = 0.133975,
        // 13.40 % a year; per generation 13.3975 x 1.41065 = 18.899 %; Ne = 1 / (0.02 x 18.899)
        // = 2.6456.
        EXPECT_EQ(line_after(lines, t.inbreeding, "deltaF absolute "),
                  "deltaF absolute      13.40%     18.90%      2.65");

        // Top sires of 2001: S1 with 3 of the 4 young, S2 with 1, printed as percentages.
        std::string shares = "   75.0  25.0";
        for (int k = 3; k <= 10; ++k) shares += "   0.0";
        EXPECT_EQ(line_after(lines, t.top_sires, " 2001"),
                  " 2001       2 | " + padded("Arno", 25) + padded("S1", 15) + " |" + shares);

        // The summary reads those percentages once multiplied: over 2000 to 2002 the four
        // largest shares add up to 0 + (75 + 25) + 100 = 200, 200 / 3 + 0.5 = 67.17 -> 67.
        // (Fractions would give 1., percentages multiplied twice 6667.)
        const std::size_t contribution =
            find_line(lines,
                      c.english ? " Contribution of the 4 most popular sires "
                                : " Bijdrage van de 4 populairste mannetjes aan totaal "
                                  "aantal jongen",
                      find_line(lines, t.summary));
        ASSERT_LT(contribution + 1, lines.size());
        EXPECT_EQ(lines[contribution + 1], "          67.%");

        if (c.all_columns) {
            // Births per subpopulation: North 2 + 3 + 0 + 2, South 2 + 1 + 3 + 0.
            EXPECT_EQ(line_after(lines, t.subpopulations, c.english ? " total" : " totaal"),
                      c.english ? " total         7       6" : " totaal        7       6");
        }
    }
}

TEST(PopulationReport, LeavesItsInPlaceChangesBehind) {
    const FloatModeGuard float_mode;
    // Two birth years, no optional column, no subpopulation. 2000 has no offspring of a known
    // father (top sire 0); in 2001 father 2 sired half of the young, two others a quarter each.
    RunState run;
    run.settings.english = true;
    run.settings.n_colours = 1;
    run.n_animals = 2;
    run.animals = Array1<AnimalRecord>(2);
    run.animals[1].sex = 1;
    run.animals[2].sex = 2;
    run.year_tables.top_male = 1;
    run.year_tables.top_female = 2;
    run.first_year = 2000;
    run.last_year = 2001;
    const int n = run.n_years = 2;
    run.year_tables.cohort_counts.allocate(n, 6);
    run.year_tables.offspring_stats.allocate(n, 6);
    run.year_tables.import_cross_counts.allocate(n, 4);
    run.year_tables.litter_counts.allocate(n, 102);
    run.year_tables.mean_father_age.allocate(n, 1);
    run.year_tables.mean_mother_age.allocate(n, 1);
    run.year_tables.mean_gen_equivalent.allocate(n, 1);
    run.year_tables.complete_generation_shares.allocate(n, 5);
    run.year_tables.colour_counts.allocate(n, 1);
    run.year_tables.breeder_counts.allocate(n, 2);
    run.breeder_names = Array1<BreederText>(1, BreederText("geen fokkers"));
    run.sires_per_year.allocate(n, 1);
    run.top_sire.allocate(n, 1);
    run.top_sire_share.allocate(n, 10);
    run.kinship_per_year.allocate(n, 6);
    const int cohort[2][6] = {{5, 2, 1, 4, 3, 0}, {3, 0, 0, 2, 0, 0}};
    for (int t = 1; t <= n; ++t)
        for (int k = 1; k <= 6; ++k) run.year_tables.cohort_counts(t, k) = cohort[t - 1][k - 1];
    run.sires_per_year(2, 1) = 3;
    run.top_sire(2, 1) = 2;
    run.top_sire_share(2, 1) = 0.5f;
    run.top_sire_share(2, 2) = 0.25f;
    run.top_sire_share(2, 3) = 0.25f;
    run.year_tables.mean_parent_age[1] = 2.0f;
    run.year_tables.mean_parent_age[2] = 3.5f;

    StringSink report;
    write_population_report(report, run);

    // Columns 1 and 4 keep the non-parents; the others stay as they were.
    const int after[2][6] = {{3, 2, 1, 1, 3, 0}, {3, 0, 0, 2, 0, 0}};
    for (int t = 1; t <= n; ++t)
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(run.year_tables.cohort_counts(t, k), after[t - 1][k - 1]) << t << ", " << k;
    // The year without a known father names record 1 from now on.
    EXPECT_EQ(run.top_sire(1, 1), 1);
    EXPECT_EQ(run.top_sire(2, 1), 2);
    // Every share multiplied by 100 once; the ranks never written stay 0.
    const float shares[10] = {50.0f, 25.0f, 25.0f};
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(run.top_sire_share(1, k), 0.0f) << k;
        EXPECT_EQ(run.top_sire_share(2, k), shares[k - 1]) << k;
    }
    // The mean of the fathers' and the mothers' mean age: (2 + 3.5) x 0.5.
    EXPECT_EQ(run.generation_interval, 2.75f);
}

} // namespace
} // namespace tarmelo
