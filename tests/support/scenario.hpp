// Whole runs for tests: writes the given files into a fresh temporary directory, runs the
// analysis there with string channels and returns what the console and the report file got.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "control/run_exit.hpp"

namespace tarmelo::testing {

struct ScenarioResult {
    using End = RunOutcome::End;
    End end = End::kNormal;
    int exit_status = 0;                    // what the program would return
    std::string failure;                    // what the failure said
    std::string error_line;                 // what the program would write on standard error
    std::string console;                    // console bytes
    std::vector<std::string> console_lines; // without CR LF
    bool has_report = false;
    std::string report; // report file bytes
    std::vector<std::string> report_lines;
};

// files: name -> bytes (normally "tarmelo.ini" and the data file). console_input feeds the wait
// for the Enter key.
ScenarioResult run_scenario(const std::map<std::string, std::string>& files,
                            const std::string& console_input = "");

// Reads a whole file as bytes ("" when absent).
std::string read_file_bytes(const std::string& path);

} // namespace tarmelo::testing
