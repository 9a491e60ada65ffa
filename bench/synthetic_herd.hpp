// A synthetic herdbook built in memory for the component benchmarks, already linked and in
// pedigree order: litters of 1 to 8 from parents two to ten years older, 3 % imported, ten
// colours, 200 breeders of falling size (the 30 largest well above 250 recent animals) and
// n_subpops subpopulations HERD1, HERD2, ..; and a channel that only counts what it receives.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace bench_tools {

using namespace tarmelo;

// Counts what a channel would receive without keeping it.
class CountingSink : public LineSink {
public:
    // Each line adds two bytes to the length of its text, so an empty line still counts 2.
    void write_line(std::string_view bytes) override {
        ++lines;
        bytes_written += static_cast<std::int64_t>(bytes.size()) + 2;
    }
    std::int64_t lines = 0;
    std::int64_t bytes_written = 0;
};

// The records and the settings both take their codes from here, so a code on an animal matches its
// entry in subpopulation_codes exactly.
inline std::string subpop_code(int k) {
    return "HERD" + std::to_string(k);
}

inline constexpr int kFirstYear = 1985;
constexpr int kBreeders = 200;
inline const char* const kColours[] = {"black", "brown", "red",  "white",   "grey",
                                "cream", "blue",  "fawn", "brindle", "sable"};

// One generator with a fixed seed feeds every draw, so equal arguments give the same herd with the
// same standard library. Adding, removing or moving a draw changes everything generated after it.
// n_years and n_subpops must be at least 1: one is a divisor, the other the upper bound of a draw
// that starts at 1.
inline void generate(RunState& run, int n_animals, int n_years, int n_subpops) {
    std::mt19937_64 rng(20240601);
    auto uniform = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(rng);
    };
    run.animals = Array1<AnimalRecord>(n_animals);
    run.n_animals = n_animals;
    // The division rounds down and the last year takes the rest: 1000 animals over 30 years give
    // 33 a year and 43 in the last.
    const int per_year = n_animals / n_years;
    // Breeder b has weight 1 / (b + 5): the 30 largest keep well above 250 recent animals.
    std::vector<double> weights;
    for (int b = 0; b < kBreeders; ++b) weights.push_back(1.0 / (b + 5));
    std::discrete_distribution<int> breeder_of(weights.begin(), weights.end());

    // Positions of the animals born in each year index, split by sex. Parents are drawn from these
    // lists.
    std::vector<std::vector<std::int32_t>> males(static_cast<std::size_t>(n_years)),
        females(static_cast<std::size_t>(n_years));
    int i = 0;
    for (int t = 0; t < n_years; ++t) {
        const int count = t == n_years - 1 ? n_animals - i : per_year;
        int made = 0;
        while (made < count) {
            std::int32_t sire = 0, dam = 0;
            // The first two years have no parents. Later, dams come from 2 to 8 years back and
            // sires from 2 to 10, cut off at year 0: for t = 12 dams are from years 4 to 10 and
            // sires from 2 to 10. A parent therefore has a lower position than its offspring.
            if (t >= 2) {
                const auto& fy =
                    females[static_cast<std::size_t>(uniform(std::max(0, t - 8), t - 2))];
                const auto& my =
                    males[static_cast<std::size_t>(uniform(std::max(0, t - 10), t - 2))];
                // A year without animals of this sex leaves the parent at 0, unknown; drawing from
                // 0 to -1 would be invalid.
                if (!fy.empty())
                    dam = fy[static_cast<std::size_t>(uniform(0, static_cast<int>(fy.size()) - 1))];
                if (!my.empty())
                    sire =
                        my[static_cast<std::size_t>(uniform(0, static_cast<int>(my.size()) - 1))];
            }
            // The cap stops the last litter from running past the year's count. Littermates share
            // the sire and dam drawn above.
            const int litter = std::min(uniform(1, 8), count - made);
            for (int k = 0; k < litter; ++k, ++made) {
                // Positions start at 1, which leaves 0 free to mean no parent.
                AnimalRecord& a = run.animals[++i];
                a.nr = i;
                a.id = "NL" + std::to_string(i);
                a.name = "Animal " + std::to_string(i);
                a.birth_year = kFirstYear + t;
                a.birth_month = uniform(1, 12);
                // Stopping at 28 gives a valid date in every month.
                a.birth_day = uniform(1, 28);
                a.sex = uniform(1, 2);
                a.imported = uniform(1, 100) <= 3;
                a.sire = a.imported ? 0 : sire;
                a.dam = a.imported ? 0 : dam;
                // Of the 13 outcomes, 0 to 9 name a colour, 10 gives "Onbekend", and 11 and 12
                // leave the colour empty.
                const int c = uniform(0, 12);
                a.colour = c < 10 ? kColours[c] : (c == 10 ? "Onbekend" : "");
                a.breeder = uniform(1, 10) == 1 ? std::string()
                                                : "Kennel " + std::to_string(breeder_of(rng));
                a.subpopulation = uniform(1, 20000) == 1 ? std::string("ELSEWHERE")
                                                         : subpop_code(uniform(1, n_subpops));
                (a.sex == 1 ? males : females)[static_cast<std::size_t>(t)].push_back(i);
            }
        }
    }
    // Each record counts once for its sire and once for its dam. Imported animals have 0 for both,
    // so they add to no parent.
    for (int j = 1; j <= n_animals; ++j) {
        const AnimalRecord& a = run.animals[j];
        for (const std::int32_t p : {a.sire, a.dam}) {
            if (p == 0) continue;
            AnimalRecord& parent = run.animals[p];
            parent.has_offspring = true;
            ++parent.n_offspring_all;
            if (!a.imported) {
                parent.is_parent = true;
                ++parent.n_offspring;
            }
        }
    }
    run.first_year = kFirstYear;
    run.last_year = kFirstYear + n_years - 1;
    run.n_years = n_years;

    RunSettings& s = run.settings;
    s.english = true;
    s.has_breeder = s.has_colour = s.has_import = s.has_subpopulation = true;
    s.n_subpopulations = n_subpops;
    s.subpopulation_codes = Array1<SubpopText>(n_subpops);
    // "ELSEWHERE" gets no entry, so the few records that carry it match no listed code.
    for (int k = 1; k <= n_subpops; ++k) s.subpopulation_codes[k] = subpop_code(k);
    s.n_colours = 12;
    s.colour_names = Array1<ColourText>(12);
    // Classes count from 1 and kColours from 0, so "black" is class 1 and "sable" class 10. No
    // generated record carries class 12.
    for (int k = 1; k <= 10; ++k) s.colour_names[k] = kColours[k - 1];
    s.colour_names[11] = "Onbekend";
    s.colour_names[12] = "niet erkend";
}

} // namespace bench_tools
