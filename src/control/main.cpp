// The program's entry: runs the analysis in the working directory and is the one place that
// turns the ways a run ends into exit statuses: an orderly stop gives 0, an input/output failure
// or any other error one line on standard error and 2. Both channels are flushed first.
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <string>

#include "common/line_sink.hpp"
#include "common/run_end.hpp"
#include "control/run_analysis.hpp"

namespace {

// Flushes one channel; a failure here is itself an input/output failure. Each channel is
// flushed on its own, so that a broken console does not cost the report its last lines.
bool flush_channel(tarmelo::LineSink* sink, std::string& failure) {
    if (sink == nullptr) return true;
    try {
        sink->flush();
        return true;
    } catch (const std::exception& e) {
        if (failure.empty()) failure = e.what();
        return false;
    }
}

} // namespace

int main() {
    tarmelo::StdoutSink console;
    tarmelo::RunIo io{console, std::cin, ".", nullptr};
    int status = 0;
    std::string message;
    try {
        tarmelo::run_analysis(io);
    } catch (const tarmelo::RunEnded&) {
        status = 0;
    } catch (const tarmelo::IoFailure& e) {
        status = 2;
        message = std::string("input/output failure: ") + e.what();
    } catch (const std::bad_alloc&) {
        status = 2;
        message = "out of memory";
    } catch (const std::exception& e) {
        status = 2;
        message = e.what();
    } catch (...) {
        status = 2;
        message = "unexpected failure";
    }
    std::string flush_failure;
    const bool console_flushed = flush_channel(&io.console, flush_failure);
    const bool report_flushed = flush_channel(io.report.get(), flush_failure);
    if (!(console_flushed && report_flushed) && status == 0) {
        status = 2;
        message = "input/output failure: " + flush_failure;
    }
    if (!message.empty()) std::fprintf(stderr, "tarmelo: %s\n", message.c_str());
    return status;
}
