// Small pedigrees for the pedigree tests: records as the reader leaves them (with nr set to the
// position, as the run does before appending missing parents) and string channels.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/line_sink.hpp"
#include "common/run_data.hpp"

namespace tarmelo::testing {

struct TestAnimal {
    std::string id;
    std::string sire = "0";
    std::string dam = "0";
    int year = 0;
    std::string name = "-";
    bool imported = false;
    int month = 1;
    int day = 1;
};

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
        a.nr = i;
    }
    return run;
}

struct TestIo {
    StringSink console;
    std::istringstream in;
    RunIo io{console, in};
    TestIo() { io.report = std::make_unique<StringSink>(); }
    StringSink& report() { return static_cast<StringSink&>(*io.report); }
};

// The identifiers of records 1..n_animals in array order.
inline std::vector<std::string> ids_in_order(const RunState& run) {
    std::vector<std::string> out;
    for (int i = 1; i <= run.n_animals; ++i) out.emplace_back(run.animals[i].id.trimmed());
    return out;
}

// An integer as a free-format line places it: right-justified in 12 columns.
inline std::string i12(int v) {
    const std::string d = std::to_string(v);
    return std::string(12 - d.size(), ' ') + d;
}

inline std::string padded(const std::string& s, std::size_t width) {
    return s + std::string(width - s.size(), ' ');
}

inline std::vector<std::string> lines_starting_with(const StringSink& sink,
                                                    const std::string& head) {
    std::vector<std::string> out;
    for (const std::string& l : sink.lines()) {
        if (l.compare(0, head.size(), head) == 0) out.push_back(l);
    }
    return out;
}

} // namespace tarmelo::testing
