// Small helpers shared by the unit tests: the texts free-format lines are made of, and a RunIo
// with string channels.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "common/line_sink.hpp"

namespace tarmelo::testing {

// n copies of c.
inline std::string rep(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

// An integer as a free-format line writes it: right-justified in 12 columns.
inline std::string num12(long long v) {
    const std::string s = std::to_string(v);
    return s.size() >= 12 ? s : std::string(12 - s.size(), ' ') + s;
}

// s blank-padded (or cut) to width.
inline std::string padded(std::string_view s, std::size_t width) {
    std::string out(s.substr(0, std::min(s.size(), width)));
    out.resize(width, ' ');
    return out;
}

// A RunIo whose console and report file are string sinks; console input holds `input`.
struct TestIo {
    StringSink console;
    std::istringstream input;
    RunIo io{console, input, ".", std::make_unique<StringSink>()};

    explicit TestIo(const std::string& console_input = "") : input(console_input) {}
    StringSink& report() { return static_cast<StringSink&>(*io.report); }
};

} // namespace tarmelo::testing
