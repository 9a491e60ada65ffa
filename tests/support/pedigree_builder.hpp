// Small pedigrees for unit tests: records as the data-file reader leaves them (identifiers,
// birth dates, optional columns; nr set to the position) and, where a test needs them, parent
// positions resolved from the identifiers.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"
#include "support/test_io.hpp"

namespace tarmelo::testing {

// One record of a test pedigree. New fields are only ever appended, so that brace-initialised
// lists in existing tests keep their meaning.
struct TestAnimal {
    std::string id;
    std::string sire = "0";
    std::string dam = "0";
    int year = 0;
    std::string name = "-";
    bool imported = false;
    int month = 1;
    int day = 1;
    int sex = 0; // 1 male, 2 female
    std::string breeder;
    std::string colour;
    std::string subpopulation;
};

// A run holding the given records in list order, with nr = position and parent positions 0
// (as the reader leaves them).
inline RunState make_run(const std::vector<TestAnimal>& list, bool english = true) {
    RunState run;
    run.settings.english = english;
    run.n_animals = static_cast<int>(list.size());
    run.animals = Array1<AnimalRecord>(run.n_animals);
    for (int i = 1; i <= run.n_animals; ++i) {
        const TestAnimal& t = list[static_cast<std::size_t>(i - 1)];
        AnimalRecord& a = run.animals[i];
        a.id = t.id;
        a.sire_id = t.sire;
        a.dam_id = t.dam;
        a.birth_year = t.year;
        a.birth_month = t.month;
        a.birth_day = t.day;
        a.name = t.name;
        a.imported = t.imported;
        a.sex = t.sex;
        a.breeder = t.breeder;
        a.colour = t.colour;
        a.subpopulation = t.subpopulation;
        a.nr = i;
    }
    return run;
}

// Sets sire/dam to the positions of the records whose identifiers the parent columns name
// (first record with that identifier; 0 for "0" or an identifier not in the run), without any
// of the output or appended records of the real parent search.
inline void link_parents(RunState& run) {
    std::unordered_map<std::string, int> position;
    for (int i = 1; i <= run.n_animals; ++i)
        position.emplace(std::string(run.animals[i].id.trimmed()), i);
    auto find = [&](const IdText& id) {
        const auto it = position.find(std::string(id.trimmed()));
        return id == IdText("0") || it == position.end() ? 0 : it->second;
    };
    for (int i = 1; i <= run.n_animals; ++i) {
        AnimalRecord& a = run.animals[i];
        a.sire = find(a.sire_id);
        a.dam = find(a.dam_id);
    }
}

// The identifiers of records 1..n_animals in array order.
inline std::vector<std::string> ids_in_order(const RunState& run) {
    std::vector<std::string> out;
    for (int i = 1; i <= run.n_animals; ++i) out.emplace_back(run.animals[i].id.trimmed());
    return out;
}

// The lines of sink that begin with head, in order.
inline std::vector<std::string> lines_starting_with(const StringSink& sink,
                                                    const std::string& head) {
    std::vector<std::string> out;
    for (const std::string& l : sink.lines()) {
        if (l.compare(0, head.size(), head) == 0) out.push_back(l);
    }
    return out;
}

// Puts ready-made records into the run in list order with nr = position, and sets the year axis
// to n_years years from first_year.
inline void load_records(RunState& run, const std::vector<AnimalRecord>& records, int first_year,
                         int n_years) {
    run.animals = Array1<AnimalRecord>(static_cast<int>(records.size()));
    for (int i = 1; i <= run.animals.size(); ++i) {
        run.animals[i] = records[static_cast<std::size_t>(i - 1)];
        run.animals[i].nr = i;
    }
    run.n_animals = run.animals.size();
    run.first_year = first_year;
    run.n_years = n_years;
    run.last_year = first_year + n_years - 1;
}

} // namespace tarmelo::testing
