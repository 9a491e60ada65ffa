// The one place that decides how a run ends: the exit status, the line on standard error and
// the flushing and closing of both channels. main and the whole-run tests both go through it,
// so a test sees the same end as the program.
#pragma once

#include <functional>
#include <string>

#include "common/line_sink.hpp"

namespace tarmelo {

struct RunOutcome {
    enum class End {
        kNormal,       // the closing line was written
        kOrderlyStop,  // RunEnded: a missing file, a missing column, a pedigree loop
        kIoFailure,    // IoFailure, also one first seen while flushing or closing a channel
        kOtherFailure, // any other exception (memory exhausted)
    };
    End end = End::kNormal;
    int exit_status = 0;  // 0 for a normal end and an orderly stop, 2 for a failure
    std::string failure;  // what the failure said; empty for the two orderly ends
    std::string message;  // the standard-error text (without "tarmelo: "), empty when none
};

// Runs body on io, then on every way out flushes the console and closes the report channel
// (when one is open), each on its own so that a broken console does not cost the report its
// last lines. A failure while flushing or closing turns an orderly end into an input/output
// failure; an earlier failure keeps its own message. Never throws.
RunOutcome run_to_end(RunIo& io, const std::function<void(RunIo&)>& body);

// The line main writes on standard error for an outcome: "tarmelo: " + message + "\n", or ""
// when there is no message.
std::string standard_error_line(const RunOutcome& outcome);

} // namespace tarmelo
