// Parents' ages at birth, the oldest parents, pedigree completeness per animal and per year,
// and the run-wide mean ages and top parents taken after the year loop.
#include "control/parent_ages.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "control/pedigree_completeness.hpp"
#include "support/pedigree_builder.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;

struct Date {
    int year, month, day;
};

AnimalRecord born(Date d, int sire = 0, int dam = 0) {
    AnimalRecord r;
    r.birth_year = d.year;
    r.birth_month = d.month;
    r.birth_day = d.day;
    r.sire = sire;
    r.dam = dam;
    return r;
}

Array1<AnimalRecord> array_of(const std::vector<AnimalRecord>& records) {
    Array1<AnimalRecord> a(static_cast<int>(records.size()));
    for (int i = 1; i <= a.size(); ++i) {
        a[i] = records[static_cast<std::size_t>(i - 1)];
        a[i].nr = i;
    }
    return a;
}

TEST(ParentAges, AgesInDaysOf365DayYears) {
    struct Case {
        const char* name;
        Date father, mother, offspring;
        std::int32_t sire_age, dam_age;
    };
    const Case cases[] = {
        // (1 + 59 + 365 x 2003) - (1 + 0 + 365 x 2001) = 789
        {"three years to the day", {2000, 3, 1}, {2001, 1, 1}, {2003, 3, 1}, 1095, 789},
        // a mother born one day after the offspring: -1, which reads as unknown
        {"no leap day; minus one day is unknown", {2004, 2, 28}, {2004, 3, 2}, {2004, 3, 1}, 1, -1},
        {"parent of unknown year; parent born later",
         {0, 1, 1},
         {2010, 1, 1},
         {2005, 1, 1},
         -1,
         -1825},
        {"offspring of unknown year", {2000, 1, 1}, {2000, 1, 1}, {0, 1, 1}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Array1<AnimalRecord> animals =
            array_of({born(c.father), born(c.mother), born(c.offspring, 1, 2)});
        StringSink console;
        compute_parent_ages(animals, animals.size(), true, console);
        EXPECT_EQ(animals[3].sire_age_days, c.sire_age);
        EXPECT_EQ(animals[3].dam_age_days, c.dam_age);
        EXPECT_EQ(animals[1].sire_age_days, -1); // founders: no parents
    }
}

TEST(ParentAges, OldestParentsGiveTheAgeClasses) {
    // Father 730 days old: class 1 holds 366 to 730 days, so 730 / 365 = 2 classes, the second
    // empty. No mother is known.
    struct Case {
        bool english;
        std::string line;
    };
    const Case cases[] = {{true, " oldest parents; " + num12(2) + num12(0)},
                          {false, " oudste ouders; " + num12(2) + num12(0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Array1<AnimalRecord> animals =
            array_of({born({2000, 1, 1}), born({2002, 1, 1}, 1, 0), born({2001, 6, 1}, 1, 0)});
        StringSink console;
        const ParentAgeClasses classes =
            compute_parent_ages(animals, animals.size(), c.english, console);
        EXPECT_EQ(classes.fathers, 2);
        EXPECT_EQ(classes.mothers, 0);
        EXPECT_EQ(console.bytes(), c.line + "\r\n");
    }
}

TEST(ParentAges, ProgressIntervalFollowsTheNumberOfRecords) {
    // The line comes before records C + 1, 2C + 1, ... up to the last record, and shows the
    // records done: (n - 1) / C lines.
    struct Case {
        int records;
        int interval;
        std::size_t progress_lines;
        bool english;
    };
    const Case cases[] = {{250, 100, 2, true},
                          {10000, 100, 99, false},
                          {10001, 200, 50, true},
                          {25000, 200, 124, false},
                          {25001, 500, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        Array1<AnimalRecord> animals(c.records);
        StringSink console;
        compute_parent_ages(animals, animals.size(), c.english, console);
        const std::vector<std::string> lines = console.lines();
        ASSERT_EQ(lines.size(), c.progress_lines + 1);
        auto progress = [&](int done) {
            return c.english ? " animal no. " + num12(done) + " age parents determined"
                             : " dier nr. " + num12(done) + " leeftijd ouders bepaald";
        };
        EXPECT_EQ(lines[0], progress(c.interval));
        EXPECT_EQ(lines[1], progress(2 * c.interval));
        EXPECT_EQ(lines[c.progress_lines - 1],
                  progress(c.interval * static_cast<int>(c.progress_lines)));
    }
}

TEST(PedigreeCompleteness, PerAnimalAndPerYear) {
    FloatModeGuard guard;
    std::vector<AnimalRecord> records = {
        born({0, 1, 1}),          // 1 founder
        born({0, 1, 1}),          // 2 founder
        born({2000, 1, 1}, 1, 2), // 3: 1.0, one complete generation
        born({2000, 1, 1}, 3, 0), // 4: only a father whose value is 1: 1.0, none complete
        born({2001, 1, 1}, 1, 2), // 5: 1.0, 1
        born({2002, 1, 1}, 3, 5), // 6: both parents at 1: 2.0, 2
        born({2002, 1, 1}, 0, 2), // 7: one founder parent: 0.5, 0
    };
    // A chain of complete pedigrees: generation k (two animals, parents in generation k - 1)
    // has k complete generations and gen_equivalent k; generations 5 and 6 are born in 2004.
    int previous_male = 1, previous_female = 2;
    for (int k = 1; k <= 6; ++k) {
        const int year = k >= 5 ? 2004 : 0;
        records.push_back(born({year, 1, 1}, previous_male, previous_female));
        records.push_back(born({year, 1, 1}, previous_male, previous_female));
        previous_male = static_cast<int>(records.size()) - 1;
        previous_female = static_cast<int>(records.size());
    }
    Array1<AnimalRecord> animals = array_of(records);
    Table<float> means(5, 1), shares(5, 5);
    compute_pedigree_completeness(animals, animals.size(), 5, 2000, 2004, means, shares);

    const float ge[] = {0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 2.0f, 0.5f};
    const int cg[] = {0, 0, 1, 0, 1, 2, 0};
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(animals[i].gen_equivalent, ge[i - 1]);
        EXPECT_EQ(animals[i].complete_generations, cg[i - 1]);
    }
    EXPECT_EQ(animals[animals.size()].gen_equivalent, 6.0f);
    EXPECT_EQ(animals[animals.size()].complete_generations, 6);

    struct Row {
        float mean;
        std::vector<float> shares;
    };
    const Row rows[] = {
        {1.0f, {0.5f, 0, 0, 0, 0}},  // 2000: records 3, 4
        {1.0f, {1.0f, 0, 0, 0, 0}},  // 2001: record 5
        {1.25f, {0, 0.5f, 0, 0, 0}}, // 2002: (2.0 + 0.5) / 2
        {0.0f, {0, 0, 0, 0, 0}},     // 2003: nobody born
        {5.5f, {0, 0, 0, 0, 1.0f}},  // 2004: (5 + 5 + 6 + 6) / 4, all five or more
    };
    for (int t = 1; t <= 5; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(means(t, 1), rows[t - 1].mean);
        auto row = shares.row(t);
        EXPECT_EQ(std::vector<float>(row.begin(), row.end()), rows[t - 1].shares);
    }
}

TEST(FinishParentStatistics, MeanAgesInYearsAndTopParents) {
    FloatModeGuard guard;
    RunState run;
    // Two fathers' ages of 2,000,000,000 days: their sum leaves the 32-bit range.
    testing::load_records(
        run,
        {{.sex = 2, .dam_age_days = -730, .sire_age_days = -1, .n_offspring = 5},
         {.sex = 1, .dam_age_days = 1460, .sire_age_days = 2000000000, .n_offspring = 3},
         {.sex = 1, .dam_age_days = -1, .sire_age_days = -1, .n_offspring = 7},
         {.sex = 1, .dam_age_days = -1, .sire_age_days = 2000000000, .n_offspring = 7},
         {.sex = 2, .dam_age_days = -1, .sire_age_days = -1, .n_offspring = 5}},
        0, 0);
    run.year_tables.mean_father_age.allocate(2, 1);
    run.year_tables.mean_mother_age.allocate(2, 1);
    run.year_tables.mean_father_age(1, 1) = 730.0f;
    run.year_tables.mean_mother_age(2, 1) = 1095.0f;
    finish_parent_statistics(run);

    EXPECT_EQ(run.year_tables.mean_father_age(1, 1), 2.0f);
    EXPECT_EQ(run.year_tables.mean_father_age(2, 1), 0.0f);
    EXPECT_EQ(run.year_tables.mean_mother_age(2, 1), 3.0f);
    // 4e9 / 2 = 2e9 days; / 365 = 5479452.05, the nearest float being 5479452
    EXPECT_EQ(run.year_tables.mean_parent_age[1], 5479452.0f);
    // (-730 + 1460) / 2 / 365 = 1: a negative age counts as known
    EXPECT_EQ(run.year_tables.mean_parent_age[2], 1.0f);
    EXPECT_EQ(run.year_tables.top_male, 3);   // first of the two males with 7
    EXPECT_EQ(run.year_tables.top_female, 1); // first of the two females with 5

    for (int i = 1; i <= 5; ++i) {
        run.animals[i].sex = 2;
        run.animals[i].sire_age_days = -1;
    }
    run.animals[4].n_offspring = 0;
    run.animals[4].sex = 1;
    finish_parent_statistics(run);
    EXPECT_EQ(run.year_tables.mean_parent_age[1], 0.0f);
    EXPECT_EQ(run.year_tables.top_male, 4); // the only male, though without offspring
    run.animals[4].sex = 2;
    finish_parent_statistics(run);
    EXPECT_EQ(run.year_tables.top_male, 1); // no male at all
}

} // namespace
} // namespace tarmelo
