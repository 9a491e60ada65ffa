// The benchmark tools take plain positional arguments; any argument that starts with '-'
// (--help among them) gets the tool's usage line instead of being taken for a number or a
// folder name.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace bench_tools {

// Prints the usage and ends the program when an argument starts with '-': on standard output
// with status 0 for --help or -h, on standard error with status 2 otherwise.
inline void answer_usage(int argc, char** argv, const char* usage) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.empty() || arg[0] != '-') continue;
        const bool asked = arg == "--help" || arg == "-h";
        std::fputs(usage, asked ? stdout : stderr);
        std::exit(asked ? 0 : 2);
    }
}

} // namespace bench_tools
