// Ends of a run mapped to exit statuses, with the channels flushed and the report closed first.
#include "control/run_exit.hpp"

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "common/run_end.hpp"

namespace tarmelo {

namespace {

// Runs a whole run inside one catch ladder and records how it ended in a RunOutcome. The body goes
// first, then the console flush, then the report close, and each step may still change the
// outcome. Exit status 0 doubles as the mark that no failure has been recorded yet.
constexpr int kFailureStatus = 2;

void fail(RunOutcome& outcome, RunOutcome::End end, std::string failure, std::string message) {
    outcome.end = end;
    outcome.exit_status = kFailureStatus;
    outcome.failure = std::move(failure);
    outcome.message = std::move(message);
}

void fail_io(RunOutcome& outcome, const IoFailure& e) {
    fail(outcome, RunOutcome::End::kIoFailure, e.what(),
         std::string("input/output failure: ") + e.what());
}

// Flushes (or closes) one channel; the first failure of the run is the one reported.
template <class Step> void finish_channel(RunOutcome& outcome, Step step) {
    try {
        step();
    } catch (const IoFailure& e) {
        // Status 0 also covers an orderly stop, so a RunEnded followed by a failed flush ends as
        // kIoFailure with status 2, while an earlier failure keeps its text.
        if (outcome.exit_status == 0) fail_io(outcome, e);
    } catch (const std::exception& e) {
        if (outcome.exit_status == 0) fail(outcome, RunOutcome::End::kOtherFailure, e.what(), e.what());
    }
}

} // namespace

RunOutcome run_to_end(RunIo& io, const std::function<void(RunIo&)>& body) {
    RunOutcome outcome;
    try {
        body(io);
    } catch (const RunEnded&) {
        outcome.end = RunOutcome::End::kOrderlyStop;
    } catch (const IoFailure& e) {
        // The specific handlers must stand before std::exception, since the first matching one
        // wins; bad_alloc would otherwise report its library text.
        fail_io(outcome, e);
    } catch (const std::bad_alloc&) {
        fail(outcome, RunOutcome::End::kOtherFailure, "out of memory", "out of memory");
    } catch (const std::exception& e) {
        fail(outcome, RunOutcome::End::kOtherFailure, e.what(), e.what());
    } catch (...) {
        fail(outcome, RunOutcome::End::kOtherFailure, "unexpected failure", "unexpected failure");
    }
    finish_channel(outcome, [&] { io.console.flush(); });
    // Tested after body has returned, so a report opened during the run is closed too.
    if (io.report) finish_channel(outcome, [&] { io.report->close(); });
    return outcome;
}

std::string standard_error_line(const RunOutcome& outcome) {
    if (outcome.message.empty()) return {};
    return "tarmelo: " + outcome.message + "\n";
}

} // namespace tarmelo
