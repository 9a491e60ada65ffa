// Small pedigrees for the genetics tests: a run built from a list of animals in pedigree order
// (parents given as record numbers), and random pedigrees with deep lines, selfing and animals
// with one unknown parent. String channels come from support/test_io.hpp.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/run_data.hpp"
#include "genetics/inbreeding.hpp"
#include "support/test_io.hpp"

namespace tarmelo::testing {

// One record of a test pedigree; sire and dam are record numbers (0 unknown).
struct Animal {
    std::int32_t sire = 0;
    std::int32_t dam = 0;
    std::int32_t year = 0;
    std::int32_t sex = 0;
    bool parent = false;
    const char* subpop = "";
};

// A run whose records are the given animals, with the kinship tables allocated (zero) as the
// main sequence does before the inbreeding stage.
inline RunState make_run(const std::vector<Animal>& list, int first_year = 0, int n_years = 0,
                         const std::vector<std::string>& codes = {}) {
    RunState run;
    run.n_animals = static_cast<int>(list.size());
    run.animals = Array1<AnimalRecord>(run.n_animals);
    for (int i = 1; i <= run.n_animals; ++i) {
        const Animal& a = list[static_cast<std::size_t>(i - 1)];
        AnimalRecord& r = run.animals[i];
        r.nr = i;
        r.sire = a.sire;
        r.dam = a.dam;
        r.birth_year = a.year;
        r.sex = a.sex;
        r.is_parent = a.parent;
        r.has_offspring = a.parent;
        r.subpopulation = a.subpop;
    }
    run.first_year = first_year;
    run.n_years = n_years;
    run.last_year = first_year + n_years - 1;
    run.settings.english = true;
    const int s = static_cast<int>(codes.size());
    run.settings.n_subpopulations = s;
    run.settings.subpopulation_codes = Array1<SubpopText>(s);
    for (int k = 1; k <= s; ++k)
        run.settings.subpopulation_codes[k] = codes[static_cast<std::size_t>(k - 1)];
    run.kinship_per_year.allocate(n_years, 6);
    run.subpop_kinship.allocate(n_years, 2 * s + s * (s - 1) / 2);
    return run;
}

// A random pedigree in pedigree order. Parents come from a window of recent records, so that
// lines run deep and animals are related along many paths; some animals have one or no known
// parent, some have one record as both parents, and runs of full sibs stand next to each other.
inline std::vector<Animal> random_pedigree(int n, unsigned seed, int window = 150) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<Animal> list;
    list.reserve(static_cast<std::size_t>(n));
    auto earlier = [&](int i) {
        const int lo = std::max(1, i - window);
        return std::uniform_int_distribution<int>(lo, i - 1)(rng);
    };
    for (int i = 1; i <= n; ++i) {
        Animal a;
        a.sex = u(rng) < 0.5 ? 1 : 2;
        const double draw = u(rng);
        if (i <= 10 || draw < 0.04) {
            // founder
        } else if (draw < 0.08) {
            (u(rng) < 0.5 ? a.sire : a.dam) = earlier(i);
        } else if (draw < 0.11) {
            a.sire = a.dam = earlier(i); // one record as both parents
        } else if (draw < 0.40 && list.back().sire != 0 && list.back().dam != 0) {
            a.sire = list.back().sire; // full sib of the previous record
            a.dam = list.back().dam;
        } else {
            a.sire = earlier(i);
            a.dam = earlier(i);
        }
        list.push_back(a);
    }
    return list;
}

} // namespace tarmelo::testing
