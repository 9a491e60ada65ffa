// Differential fuzz targets on the counting routines: the litters and distinct sires of a
// cohort, the colours and the top sires of every year, and the breeder list with its top
// breeders, against literal scans over the records.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/float_mode.hpp"
#include "common/run_data.hpp"
#include "control/breeders.hpp"
#include "control/year_loop.hpp"
#include "fuzz/fuzz_bytes.hpp"
#include "genetics/year_statistics.hpp"
#include "fuzz/fuzz_targets.hpp"
#include "genetics/cohort_counts.hpp"
#include "genetics/genetics_fixture.hpp"
#include "genetics/top_sires.hpp"
#include "support/pedigree_builder.hpp"

namespace tarmelo::fuzz {

namespace {

// Each home-bred member whose dam no earlier member has opens a litter of every member with that
// dam; each home-bred member whose sire no earlier member has adds a distinct sire.
std::vector<std::int32_t> literal_litters(const std::vector<AnimalRecord>& cohort) {
    std::vector<std::int32_t> litters(102, 0);
    for (std::size_t i = 0; i < cohort.size(); ++i) {
        const AnimalRecord& a = cohort[i];
        if (a.imported) continue;
        bool dam_earlier = false, sire_earlier = false;
        for (std::size_t j = 0; j < i; ++j) {
            dam_earlier |= cohort[j].dam == a.dam;
            sire_earlier |= cohort[j].sire == a.sire;
        }
        if (a.dam != 0 && !dam_earlier) {
            ++litters[0];
            const auto s = std::count_if(cohort.begin(), cohort.end(),
                                         [&](const AnimalRecord& m) { return m.dam == a.dam; });
            ++litters[static_cast<std::size_t>(1 + std::min<std::ptrdiff_t>(s, 100))];
        }
        if (a.sire != 0 && !sire_earlier) ++litters[1];
    }
    return litters;
}

} // namespace

void fuzz_litter_counts(const std::uint8_t* data, std::size_t size) {
    const FloatModeGuard float_mode;
    Bytes in(data, size);
    // A few parents shared by many members, so that litters reach the top size class.
    const std::uint32_t n_parents = 1 + in.byte() % 64;
    const int n = static_cast<int>(in.byte()) * (1 + in.byte() % 4);
    std::vector<AnimalRecord> cohort(static_cast<std::size_t>(n));
    for (AnimalRecord& a : cohort) {
        const std::uint8_t b = in.byte();
        a.imported = b & 1;
        a.sire = (b & 2) ? static_cast<std::int32_t>(in.below(n_parents) + 1) : 0;
        a.dam = (b & 4) ? static_cast<std::int32_t>(in.below(n_parents) + 1) : 0;
    }
    std::vector<std::int32_t> litters(102, -1);
    count_litters(std::span<const AnimalRecord>(cohort), std::span<std::int32_t>(litters));
    require(litters == literal_litters(cohort), "litters or sires differ from the literal scans");
}

void fuzz_top_sires(const std::uint8_t* data, std::size_t size) {
    const FloatModeGuard float_mode;
    Bytes in(data, size);
    const int n_years = 1 + in.byte() % 6;
    const int n = in.byte() % 200;
    const std::uint32_t n_fathers = 1 + in.byte() % 32;
    std::vector<testing::Animal> list(static_cast<std::size_t>(n));
    for (testing::Animal& a : list) {
        const std::uint8_t b = in.byte();
        a.year = b % 8 == 7 ? 0 : 2000 + b % 8 % n_years; // some unknown
        a.sire = (b & 8) ? 0 : static_cast<std::int32_t>(in.below(n_fathers) + 1);
        if (a.sire > n) a.sire = 0;
    }
    RunState run = testing::make_run(list, 2000, n_years);
    run.sires_per_year.allocate(n_years, 1);
    run.top_sire.allocate(n_years, 1);
    run.top_sire_share.allocate(n_years, 10);
    testing::TestIo t;
    compute_top_sires(run, t.io);

    for (int y = 1; y <= n_years; ++y) {
        // The year's offspring with a known father, and its distinct fathers.
        std::vector<std::int32_t> fathers;
        int total = 0;
        for (int i = 1; i <= n; ++i) {
            const AnimalRecord& a = run.animals[i];
            if (a.birth_year != 2000 + y - 1 || a.sire == 0) continue;
            ++total;
            if (std::find(fathers.begin(), fathers.end(), a.sire) == fathers.end())
                fathers.push_back(a.sire);
        }
        std::vector<int> count(fathers.size(), 0);
        for (std::size_t f = 0; f < fathers.size(); ++f) {
            for (int i = 1; i <= n; ++i) {
                const AnimalRecord& a = run.animals[i];
                if (a.birth_year == 2000 + y - 1 && a.sire == fathers[f]) ++count[f];
            }
        }
        require(run.sires_per_year(y, 1) == static_cast<std::int32_t>(fathers.size()),
                "the number of fathers differs from the literal scan");
        // Ranks by count, a tie to the higher record number.
        const auto best = [&] {
            std::size_t b = 0;
            for (std::size_t f = 1; f < fathers.size(); ++f) {
                if (count[f] > count[b] || (count[f] == count[b] && fathers[f] > fathers[b])) b = f;
            }
            return b;
        };
        require(run.top_sire(y, 1) == (fathers.empty() ? 0 : fathers[best()]),
                "the top sire differs from the literal scan");
        const int ranks = std::min<int>(10, static_cast<int>(fathers.size()));
        for (int k = 1; k <= ranks; ++k) {
            const std::size_t b = best();
            const float share = static_cast<float>(count[b]) / static_cast<float>(total);
            require(run.top_sire_share(y, k) == share, "a top-sire share differs");
            count[b] = 0;
        }
        for (int k = ranks + 1; k <= 10; ++k)
            require(run.top_sire_share(y, k) == 0.0f, "a share beyond the fathers was written");
    }
}

void fuzz_breeders(const std::uint8_t* data, std::size_t size) {
    const FloatModeGuard float_mode;
    Bytes in(data, size);
    // Names that differ by a leading blank are different breeders; a trailing blank is not.
    const char* spellings[] = {"Kennel A", "Kennel A ", " Kennel A", "Kennel B", "",  "   ", "C",
                               "c",        "D",         "E",         "F",        "G", "H",   "I",
                               "J",        "K",         "L",         "M",        "N", "O"};
    const int n = static_cast<int>(in.byte()) * (1 + in.byte() % 16);
    const std::uint32_t n_names = 1 + in.byte() % std::size(spellings);
    std::vector<testing::TestAnimal> list(static_cast<std::size_t>(n));
    for (testing::TestAnimal& a : list) {
        const std::uint8_t b = in.byte();
        a.year = 2005 + b % 16; // the last ten years are 2011 to 2020
        a.breeder = spellings[in.below(n_names)];
    }
    RunState run = testing::make_run(list);
    run.settings.has_breeder = true;
    run.first_year = 2005;
    run.n_years = 16;
    run.last_year = 2020;
    testing::TestIo t;
    choose_breeders(run, t.io);

    // The distinct breeders in order of first appearance, and their records of the last ten
    // years.
    std::vector<BreederText> names;
    for (int i = 1; i <= n; ++i) {
        const BreederText& b = run.animals[i].breeder;
        if (b == BreederText("")) continue;
        if (std::find(names.begin(), names.end(), b) == names.end()) names.push_back(b);
    }
    std::vector<int> recent(names.size(), 0);
    for (std::size_t k = 0; k < names.size(); ++k) {
        for (int i = 1; i <= n; ++i) {
            const AnimalRecord& a = run.animals[i];
            if (a.birth_year > 2010 && a.breeder == names[k]) ++recent[k];
        }
    }
    // Fewer than 10: all; otherwise those with more than 250 records, held to 10..30. Chosen by
    // decreasing count, a tie to the first in list order; the others follow in list order.
    int n_top = static_cast<int>(names.size());
    if (n_top >= 10) {
        n_top = static_cast<int>(
            std::count_if(recent.begin(), recent.end(), [](int c) { return c > 250; }));
        n_top = std::clamp(n_top, 10, 30);
    }
    std::vector<BreederText> order;
    std::vector<bool> taken(names.size(), false);
    for (int l = 0; l < n_top; ++l) {
        std::size_t best = names.size();
        for (std::size_t k = 0; k < names.size(); ++k) {
            if (!taken[k] && (best == names.size() || recent[k] > recent[best])) best = k;
        }
        taken[best] = true;
        order.push_back(names[best]);
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (!taken[k]) order.push_back(names[k]);
    }
    require(run.n_top_breeders == n_top,
            "the number of top breeders differs from the literal scan");
    require(run.breeder_names.size() == static_cast<int>(order.size()),
            "the breeder list differs in length from the literal scan");
    for (int k = 1; k <= run.breeder_names.size(); ++k) {
        require(run.breeder_names[k] == order[static_cast<std::size_t>(k - 1)] &&
                    run.breeder_names[k].view() == order[static_cast<std::size_t>(k - 1)].view(),
                "breeder " + std::to_string(k) + " differs from the literal scan");
    }
}

void fuzz_colour_counts(const std::uint8_t* data, std::size_t size) {
    const FloatModeGuard float_mode;
    Bytes in(data, size);
    // Spellings that are the same colour (a trailing blank) and that are not (a leading blank,
    // a capital); a colour the steer file may list twice.
    const char* spellings[] = {"black", "black ",   " black",      "Black", "tan",
                               "",      "Onbekend", "niet erkend", "white", "red"};
    const int n_years = 1 + in.byte() % 4;
    const int n_listed = in.byte() % 6;
    const int n = in.byte() % 240;
    std::vector<testing::Animal> list(static_cast<std::size_t>(n));
    for (testing::Animal& a : list) {
        a.year = 2000 + in.byte() % n_years;
        a.sex = 1 + in.byte() % 2;
    }
    RunState run = testing::make_run(list, 2000, n_years);
    RunSettings& s = run.settings;
    s.has_colour = true;
    s.n_colours = n_listed + 2;
    s.colour_names.assign(s.n_colours, ColourText{});
    for (int c = 1; c <= n_listed; ++c)
        s.colour_names[c].assign(spellings[in.below(std::size(spellings))]);
    s.colour_names[n_listed + 1].assign("Onbekend");
    s.colour_names[n_listed + 2].assign("niet erkend");
    for (int i = 1; i <= n; ++i)
        run.animals[i].colour.assign(spellings[in.below(std::size(spellings))]);
    // Top breeders through the same kind of spellings (a breeder may be listed twice), with
    // parents among the animals so that both columns of a breeder count.
    const char* breeders[] = {"Kennel", "Kennel ", " Kennel", "kennel", "Hof", ""};
    s.has_breeder = true;
    run.n_top_breeders = in.byte() % 4;
    run.breeder_names.assign(run.n_top_breeders, BreederText{});
    for (int b = 1; b <= run.n_top_breeders; ++b)
        run.breeder_names[b].assign(breeders[in.below(std::size(breeders))]);
    for (int i = 1; i <= n; ++i) {
        AnimalRecord& a = run.animals[i];
        a.breeder.assign(breeders[in.below(std::size(breeders))]);
        a.is_parent = in.byte() % 3 == 0;
        a.imported = in.byte() % 5 == 0;
    }
    allocate_breeder_counts(run.year_tables, n_years, run.n_top_breeders);
    testing::TestIo t;
    run_year_loop(run, t.io);

    for (int y = 1; y <= n_years; ++y) {
        int cohort = 0, classified = 0;
        for (int c = 1; c <= s.n_colours - 1; ++c) {
            int count = 0;
            for (int i = 1; i <= n; ++i) {
                const AnimalRecord& a = run.animals[i];
                if (a.birth_year == 2000 + y - 1 && a.colour == s.colour_names[c]) ++count;
            }
            require(run.year_tables.colour_counts(y, c) == count,
                    "colour class " + std::to_string(c) + " differs from the literal scan");
            classified += count;
        }
        for (int i = 1; i <= n; ++i) cohort += run.animals[i].birth_year == 2000 + y - 1;
        require(run.year_tables.colour_counts(y, s.n_colours) == cohort - classified,
                "the last colour class differs from the literal scan");

        // Breeders: animals and parents per listed breeder, then the others: the cohort less
        // the listed breeders' animals, and the year's home-bred parents (cohort_counts
        // columns 2 and 5) less the listed breeders' parents.
        const int nb = run.n_top_breeders;
        const Table<std::int32_t>& bc = run.year_tables.breeder_counts;
        int bred = 0, parents = 0;
        for (int b = 1; b <= nb; ++b) {
            int animals = 0, animal_parents = 0;
            for (int i = 1; i <= n; ++i) {
                const AnimalRecord& a = run.animals[i];
                if (a.birth_year != 2000 + y - 1 || !(a.breeder == run.breeder_names[b])) continue;
                ++animals;
                animal_parents += a.is_parent;
            }
            require(bc(y, 2 * b - 1) == animals && bc(y, 2 * b) == animal_parents,
                    "breeder " + std::to_string(b) + " differs from the literal scan");
            bred += animals;
            parents += animal_parents;
        }
        const Table<std::int32_t>& cc = run.year_tables.cohort_counts;
        require(bc(y, 2 * nb + 1) == cohort - bred,
                "the other breeders' animals differ from the literal scan");
        require(bc(y, 2 * nb + 2) == cc(y, 2) + cc(y, 5) - parents,
                "the other breeders' parents differ from the literal scan");
    }
}

} // namespace tarmelo::fuzz
