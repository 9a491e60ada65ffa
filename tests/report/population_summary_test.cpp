// The population summary: the averaging windows, the envelope of the parents' age fractions,
// the litter-size and age lines with their thresholds, both languages, a single birth year, a
// sex without known ages, and the contribution line read after the top-sire table.
#include "report/population_summary.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "report/litter_size_top_sire_tables.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;
using testing::rep;

// The per-year tables the summary reads, all zero to start with.
struct SummaryInput {
    int n_years;
    int first_year = 2000;
    int mf;
    int mm;
    Table<std::int32_t> cohort_counts;
    Table<float> top_sire_share;
    Table<std::int32_t> father_age_counts;
    Table<std::int32_t> mother_age_counts;
    Table<std::int32_t> litter_counts;

    SummaryInput(int n, int father_classes, int mother_classes)
        : n_years(n), mf(father_classes), mm(mother_classes), cohort_counts(n, 6),
          top_sire_share(n, 10), father_age_counts(n, std::max(father_classes, 0)),
          mother_age_counts(n, std::max(mother_classes, 0)), litter_counts(n, 102) {}
};

std::vector<std::string> summary_lines(const SummaryInput& in, bool english) {
    RunSettings settings;
    settings.english = english;
    StringSink report;
    write_population_summary(report, settings, in.n_years, in.first_year, in.mf, in.mm,
                             in.cohort_counts, in.top_sire_share, in.father_age_counts,
                             in.mother_age_counts, in.litter_counts);
    // Every line ends in CR LF.
    std::string joined;
    for (const auto& line : report.lines()) joined += line + "\r\n";
    EXPECT_EQ(report.bytes(), joined);
    return report.lines();
}

const std::string kRule = " " + rep('_', 73);
const std::string kBlank = rep(' ', 12);

// Seven birth years 2000 to 2006: W is the indices 1 to 6 (w = 6), W2 the indices 1 to 4.
// The last year holds large counts that must not enter any average over W.
SummaryInput seven_years() {
    SummaryInput in(7, 2, 5);
    const int litters[7] = {10, 12, 11, 13, 14, 13, 100};
    for (int t = 1; t <= 7; ++t) {
        in.litter_counts(t, 1) = litters[t - 1];
        in.cohort_counts(t, 5) = t <= 4 ? 30 : 999; // X = 120 over W2, X / w = 20
        in.cohort_counts(t, 2) = t <= 4 ? 9 : 500;  // Y = 36 over W2, Y / w = 6
        // Percentages already; rank 5 is not read. 40.2 + 10 + 5 + 5 = 60.2 a year.
        const float shares[5] = {t < 7 ? 40.2f : 90.0f, t < 7 ? 10.0f : 5.0f, 5.0f,
                                 t < 7 ? 5.0f : 0.0f, 30.0f};
        for (int k = 1; k <= 5; ++k) in.top_sire_share(t, k) = shares[k - 1];
    }
    // Mothers' fractions over W 0.10, 0.30, 0.25, 0.20, 0.15 (of 100 births).
    const int mothers[5] = {10, 30, 25, 20, 15};
    for (int a = 1; a <= 5; ++a) in.mother_age_counts(1, a) = mothers[a - 1];
    in.mother_age_counts(7, 5) = 1000;
    // Fathers' fractions over W 0.75, 0.25.
    in.father_age_counts(2, 1) = 3;
    in.father_age_counts(2, 2) = 1;
    in.father_age_counts(7, 2) = 50;
    // Litter sizes 1 to 4: 30, 60, 5, 1 litters, the last one in the last birth year.
    in.litter_counts(1, 3) = 30;
    in.litter_counts(2, 4) = 60;
    in.litter_counts(3, 5) = 5;
    in.litter_counts(7, 6) = 1;
    return in;
}

TEST(PopulationSummary, SevenYearsInBothLanguages) {
    FloatModeGuard guard;
    // L = 73 / 6 + 0.5 = 12.67 -> 13.
    // Females: envelope 0.30 0.30 0.25 0.20 0.15, sum 1.20, q = 0.25, P = 25.0;
    //   T = 20 / 0.25 = 80, T2 = 80 / 1.2 = 66.67 -> 67.
    // Males: envelope 0.75 0.25, sum 1, q = 0.75, P = 75.0; T = 6 / 0.75 = 8 = T2.
    // C = 6 x 60.2 / 6 + 0.5 = 60.7 -> 61.
    // Litter sizes: S = 96, threshold 0.96, all four retained: 31.25 -> 31., 62.5 -> 62.
    //   (half to even), 5.21 -> 5., 1.04 -> 1.
    // Ages: fathers retained up to class 2, mothers up to 5: five rows, the raw fractions;
    //   fathers beyond mf = 2 print 0.
    const std::vector<std::string> size_rows = {
        "       1             31.",
        "       2             62.",
        "       3              5.",
        "       4              1.",
    };
    const std::vector<std::string> age_rows = {
        "     1       75.       10.", "     2       25.       30.", "     3        0.       25.",
        "     4        0.       20.", "     5        0.       15.",
    };
    const std::string young_en =
        "       |                 that will not yet breed, but will in later years";
    std::vector<std::string> english = {
        kRule,
        kBlank,
        "      Summary population data",
        "      based on        2000  -         2005",
        kRule,
        " Number litters per year ",
        "          13.",
        kBlank,
        " Number dams available for breeding per year ",
        "          67.",
        kBlank,
        "        |  explanation derivation:",
        "        |  based on        2000  -         2003",
        "       |    20 females are born per year that later will become mother",
        "       |  25.0% of breeding females are replaced each year",
        "        |  giving a total of    80.breeding females including those ",
        young_en,
        "        |  and    67.excluding those young animals",
        kBlank,
        " Number sires available for breeding per year ",
        "           8.",
        kBlank,
        "        |  explanation derivation:",
        "        |  based on        2000  -         2003",
        "       |     6 males are born per year that later will become father",
        "       |  75.0% of breeding males are replaced each year",
        "        |  giving a total of     8.breeding males including those ",
        young_en,
        "        |  and     8.excluding those young animals",
        kBlank,
        " Contribution of the 4 most popular sires ",
        "          61.%",
        kBlank,
        " Litter size ",
        "   Number of sizes: " + num12(4),
        "   Litter size    Fraction  ",
    };
    english.insert(english.end(), size_rows.begin(), size_rows.end());
    for (const std::string& line :
         {kBlank, std::string(" Age parents "), "   Number of ages: " + num12(5),
          std::string("   Age    Fraction  Fraction"), std::string("          fathers   mothers")})
        english.push_back(line);
    english.insert(english.end(), age_rows.begin(), age_rows.end());
    english.push_back(kBlank);
    english.push_back(kRule);

    std::vector<std::string> dutch = {
        kRule,
        kBlank,
        "      Samenvatting populatie data",
        "      gebaseerd op        2000  -         2005",
        kRule,
        " Aantal worpen per jaar",
        "          13.",
        kBlank,
        " Aantal wijfjes beschikbaarvoor fokkerij per jaar ",
        "          67.",
        kBlank,
        "        |  uitleg afleiding",
        "        |  gebaseerd op        2000  -         2003",
        "       |    20 wijfjes geboren per jaar die later moeder zullen worden",
        "       |  25.0% van vrouwelijke fokdieren worden elk jaar vervangen",
        "       |  geeft een totaal van    80.vrouwelijke fokdieren inclusief dieren",
        "       |    die nog te jong zijn om nu te fokken, maar later wel moeder zullen worden",
        "       |  en    67.exclusief nog niet fokkende dieren",
        kBlank,
        " Aantal mannetjes beschikbaarvoor fokkerij per jaar ",
        "           8.",
        kBlank,
        "        |  uitleg afleiding",
        "        |  gebaseerd op        2000  -         2003",
        "       |     6 mannetjes geboren per jaar die later vader zullen worden",
        "       |  75.0% van mannelijke fokdieren worden elk jaar vervangen",
        "       |  geeft een totaal van     8.mannelijke fokdieren inclusief dieren",
        "       |    die nog te jong zijn om nu te fokken, maar later wel vader zullen worden",
        "       |  en     8.exclusief nog niet fokkende dieren",
        kBlank,
        " Bijdrage van de 4 populairste mannetjes aan totaal aantal jongen",
        "          61.%",
        kBlank,
        " Worpgrootte ",
        "   Aantal groottes: " + num12(4),
        "   Worpgrootte    Fractie  ",
    };
    dutch.insert(dutch.end(), size_rows.begin(), size_rows.end());
    for (const std::string& line :
         {kBlank, std::string(" Leeftijd ouders "), "   Aantal leeftijden: " + num12(5),
          std::string("   Leef   Fractie   Fractie"), std::string("   tijd   vaders    moeders")})
        dutch.push_back(line);
    dutch.insert(dutch.end(), age_rows.begin(), age_rows.end());
    dutch.push_back(kBlank);
    dutch.push_back(kRule);

    const SummaryInput in = seven_years();
    EXPECT_EQ(summary_lines(in, true), english);
    EXPECT_EQ(summary_lines(in, false), dutch);
}

TEST(PopulationSummary, WindowsFollowTheNumberOfBirthYears) {
    FloatModeGuard guard;
    // Litters t in year index t; 6 females that became mothers per year; one age class each.
    struct Case {
        int n;
        std::string head_years; // first and last year of W
        std::string w2_years;   // first and last year of W2
        std::string litters;    // L = (sum of t over W) / w + 0.5
        std::string born;       // X / w with X = 6 x |W2|
    };
    const std::vector<Case> cases = {
        // W = W2 = {1}: L = 1 / 1 + 0.5 = 1.5 -> 2. (half to even); X / w = 6 / 1.
        {2, "        2000  -         2000", "        2000  -         2000", "           2.",
         "    6"},
        // W = 1..3, W2 = {1}: L = 6 / 3 + 0.5 = 2.5 -> 2.; X / w = 6 / 3 = 2.
        {4, "        2000  -         2002", "        2000  -         2000", "           2.",
         "    2"},
        // W = 1..6, W2 = 1..4: L = 21 / 6 + 0.5 = 4; X / w = 24 / 6 = 4, not 24 / 4.
        {7, "        2000  -         2005", "        2000  -         2003", "           4.",
         "    4"},
        // W = 3..8, W2 = 3..6: L = 33 / 6 + 0.5 = 6; X / w = 24 / 6 = 4.
        {9, "        2002  -         2007", "        2002  -         2005", "           6.",
         "    4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        SummaryInput in(c.n, 1, 1);
        for (int t = 1; t <= c.n; ++t) {
            in.litter_counts(t, 1) = t;
            in.cohort_counts(t, 5) = 6;
            in.father_age_counts(t, 1) = 1;
            in.mother_age_counts(t, 1) = 1;
        }
        const auto lines = summary_lines(in, true);
        ASSERT_GT(lines.size(), 15u);
        EXPECT_EQ(lines[3], "      based on" + c.head_years);
        EXPECT_EQ(lines[6], c.litters);
        EXPECT_EQ(lines[12], "        |  based on" + c.w2_years);
        EXPECT_EQ(lines[13], "       | " + c.born +
                                 " females are born per year that later will become mother");
        // A single class: q = 1, P = 100.0, T2 = T = X / w.
        EXPECT_EQ(lines[14], "       | 100.0% of breeding females are replaced each year");
    }
}

TEST(PopulationSummary, SingleBirthYearPrintsZeroBornAndNaNAverages) {
    FloatModeGuard guard;
    // n = 1: W is empty (w = 0), W2 is the index 1. The head shows 2000 - 1999 as the formulas
    // give it; the born quotients print 0; the averages are 0 / 0 or X / 0 over an empty window
    // and no parent's age is known in it, so every derived figure is NaN. Litter sizes run over
    // all birth years: 3 litters of size 2 and none of size 1.
    SummaryInput in(1, 2, 2);
    in.cohort_counts(1, 5) = 4;
    in.cohort_counts(1, 2) = 3;
    in.litter_counts(1, 1) = 3;
    in.litter_counts(1, 4) = 3;
    in.mother_age_counts(1, 1) = 5; // the last year: outside W
    in.top_sire_share(1, 1) = 50.0f;
    const std::string young =
        "       |                 that will not yet breed, but will in later years";
    const std::vector<std::string> expected = {
        kRule,
        kBlank,
        "      Summary population data",
        "      based on        2000  -         1999",
        kRule,
        " Number litters per year ",
        "          NaN",
        kBlank,
        " Number dams available for breeding per year ",
        "          NaN",
        kBlank,
        "        |  explanation derivation:",
        "        |  based on        2000  -         2000",
        "       |     0 females are born per year that later will become mother",
        "       |   NaN% of breeding females are replaced each year",
        "        |  giving a total of    NaNbreeding females including those ",
        young,
        "        |  and    NaNexcluding those young animals",
        kBlank,
        " Number sires available for breeding per year ",
        "          NaN",
        kBlank,
        "        |  explanation derivation:",
        "        |  based on        2000  -         2000",
        "       |     0 males are born per year that later will become father",
        "       |   NaN% of breeding males are replaced each year",
        "        |  giving a total of    NaNbreeding males including those ",
        young,
        "        |  and    NaNexcluding those young animals",
        kBlank,
        " Contribution of the 4 most popular sires ",
        "          NaN%",
        kBlank,
        " Litter size ",
        "   Number of sizes: " + num12(2),
        "   Litter size    Fraction  ",
        "       1              0.",
        "       2            100.",
        kBlank,
        " Age parents ",
        "   Number of ages: " + num12(0),
        "   Age    Fraction  Fraction",
        "          fathers   mothers",
        kBlank,
        kRule,
    };
    EXPECT_EQ(summary_lines(in, true), expected);
}

TEST(PopulationSummary, SexWithoutKnownAgesPrintsNaNForItsBlockOnly) {
    FloatModeGuard guard;
    // n = 2, w = 1, W = the first year. A sex has no envelope when it has no age class at all,
    // or when its only known ages lie in the last year (outside W): its block then prints NaN
    // for T2, P, T and T2 again, while its born line keeps the integer quotient. A sex with a
    // class and a birth in W: q = 1, P = 100.0, T = T2 = 2 / 1.
    struct Case {
        int mf;
        int mm;
        int father_year; // year index of the one known father's age (0: none)
        int mother_year;
        bool females_nan;
        bool males_nan;
    };
    const std::vector<Case> cases = {
        {1, 0, 1, 0, true, false},
        {1, 3, 2, 2, true, true},
        {0, 0, 0, 0, true, true},
        {0, 1, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mf " << c.mf << " mm " << c.mm);
        SummaryInput in(2, c.mf, c.mm);
        in.cohort_counts(1, 5) = 2;
        in.cohort_counts(1, 2) = 2;
        if (c.father_year > 0) in.father_age_counts(c.father_year, c.mf) = 4;
        if (c.mother_year > 0) in.mother_age_counts(c.mother_year, c.mm) = 4;
        const auto lines = summary_lines(in, true);
        // No litter size and at most one age row.
        ASSERT_GE(lines.size(), 43u);
        for (const auto& [first, nan] : {std::pair{9, c.females_nan}, std::pair{20, c.males_nan}}) {
            SCOPED_TRACE(first);
            EXPECT_EQ(lines[first], nan ? "          NaN" : "           2.");
            EXPECT_EQ(lines[first + 4].substr(0, 14), "       |     2");
            EXPECT_EQ(lines[first + 5].substr(0, 14), nan ? "       |   NaN" : "       | 100.0");
            EXPECT_EQ(lines[first + 6].substr(29, 6), nan ? "   NaN" : "    2.");
            EXPECT_EQ(lines[first + 8].substr(15, 6), nan ? "   NaN" : "    2.");
        }
    }
}

TEST(PopulationSummary, ThresholdsOfLitterSizesAndAgeClasses) {
    FloatModeGuard guard;
    // n = 4: W = indices 1 to 3.
    // Litter sizes 1 = 500, 2 = 1, 3 = 100 (S = 601, threshold 6.01): size 2 is not retained
    // and prints 0.; Sk = 600: 83.33 -> 83., 16.67 -> 17. Size 9 with 1 litter lies beyond.
    // Mothers (mm = 8) of 1000 births in W: 404 291 200 60 0 9 30 6 -> classes 1 to 4 and 7
    // retained (class 6 at 0.9 % is not, class 8 lies beyond the oldest retained): rows 1 to 7,
    // class 6 still printing its raw 1.; a big count in the last year is left out.
    // Fathers (mf = 5): 50 30 20 0 0 of 100: classes 4 and 5 print 0., rows 6 and 7 lie beyond
    // mf and print 0.
    SummaryInput in(4, 5, 8);
    in.litter_counts(1, 3) = 300;
    in.litter_counts(4, 3) = 200;
    in.litter_counts(2, 4) = 1;
    in.litter_counts(3, 5) = 100;
    const int mothers[8] = {404, 291, 200, 60, 0, 9, 30, 6};
    for (int a = 1; a <= 8; ++a) in.mother_age_counts(2, a) = mothers[a - 1];
    in.mother_age_counts(4, 8) = 5000;
    in.father_age_counts(1, 1) = 50;
    in.father_age_counts(3, 2) = 30;
    in.father_age_counts(3, 3) = 20;
    const std::vector<std::string> expected_tail = {
        " Litter size ",
        "   Number of sizes: " + num12(3),
        "   Litter size    Fraction  ",
        "       1             83.",
        "       2              0.",
        "       3             17.",
        kBlank,
        " Age parents ",
        "   Number of ages: " + num12(7),
        "   Age    Fraction  Fraction",
        "          fathers   mothers",
        "     1       50.       40.",
        "     2       30.       29.",
        "     3       20.       20.",
        "     4        0.        6.",
        "     5        0.        0.",
        "     6        0.        1.",
        "     7        0.        3.",
        kBlank,
        kRule,
    };
    const auto lines = summary_lines(in, true);
    ASSERT_GE(lines.size(), expected_tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expected_tail.size()),
                                       lines.end()),
              expected_tail);

    // ls(1) = 500 and ls(9) = 1: threshold 5.01, size 9 not retained, one row.
    SummaryInput sizes(2, 1, 1);
    sizes.litter_counts(1, 3) = 500;
    sizes.litter_counts(2, 11) = 1;
    const auto size_lines = summary_lines(sizes, true);
    EXPECT_EQ(size_lines[34], "   Number of sizes: " + num12(1));
    EXPECT_EQ(size_lines[36], "       1            100.");
    EXPECT_EQ(size_lines[37], kBlank);

    // No litter at all: the count line shows 0 and no row follows.
    const auto none = summary_lines(SummaryInput(2, 1, 1), false);
    EXPECT_EQ(none[34], "   Aantal groottes: " + num12(0));
    EXPECT_EQ(none[36], kBlank);
}

TEST(PopulationSummary, ContributionLineReadsTheSharesThatTheTopSireTableMadePercentages) {
    FloatModeGuard guard;
    // Two birth years (W = the first). The four top shares of the first year as fractions:
    // 0.25 + 0.125 + 0.125 + 0.0625 = 0.5625. Multiplied by 100 once: 56.25 + 0.5 = 56.75 ->
    // 57.; not at all it would be 1.06 -> 1., twice 5625.5 -> 5626.
    // A mean of exactly 50 gives 50.5, which rounds to the even 50.
    struct Case {
        float shares[4];
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{0.25f, 0.125f, 0.125f, 0.0625f}, "          57.%"},
        {{0.25f, 0.125f, 0.125f, 0.0f}, "          50.%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        SummaryInput in(2, 1, 1);
        Table<std::int32_t> sires_per_year(2, 1);
        sires_per_year(1, 1) = 4;
        for (int k = 1; k <= 4; ++k) in.top_sire_share(1, k) = c.shares[k - 1];
        in.top_sire_share(2, 1) = 1.0f;
        Array1<AnimalRecord> top_sires(2);
        RunSettings settings;
        settings.english = true;
        StringSink table;
        write_top_sire_table(table, settings, 2001, 2000, 2, sires_per_year, in.top_sire_share,
                             top_sires);
        EXPECT_EQ(summary_lines(in, true)[31], c.expected);
    }
}

} // namespace
} // namespace tarmelo
