// The program's entry: runs the analysis in the working directory and ends it through
// run_to_end, the one place that turns the ways a run ends into exit statuses.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "common/line_sink.hpp"
#include "control/run_analysis.hpp"
#include "control/run_exit.hpp"

int main() {
    // A reader that quits early (tarmelo | head) makes the next console write fail with a
    // broken pipe instead of killing the run, so the report keeps its lines and the run ends
    // as an input/output failure of standard output.
    std::signal(SIGPIPE, SIG_IGN);
    tarmelo::StdoutSink console;
    tarmelo::RunIo io{console, std::cin, ".", nullptr};
    const tarmelo::RunOutcome outcome = tarmelo::run_to_end(io, tarmelo::run_analysis);
    const std::string line = tarmelo::standard_error_line(outcome);
    if (!line.empty()) std::fputs(line.c_str(), stderr);
    return outcome.exit_status;
}
