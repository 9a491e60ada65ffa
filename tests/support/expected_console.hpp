// Console lines that many whole-run tests expect: the banner and the English settings echo of a
// steer file with a header line, worked out once from the free-format rules.
#pragma once

#include <string>
#include <vector>

#include "support/test_io.hpp"

namespace tarmelo::testing {

// Ten blanks and 33 stars; "Tarmelo" centred in the 31 columns between two stars (12 blanks on
// either side of the 7 letters); eleven blanks. Each line opens with the free-format blank.
inline std::vector<std::string> expected_banner() {
    const std::string stars = " " + rep(' ', 10) + rep('*', 33);
    return {stars, " " + rep(' ', 10) + "*" + rep(' ', 12) + "Tarmelo" + rep(' ', 12) + "*", stars,
            " " + rep(' ', 11)};
}

// The echo of an English steer file that keeps empty columns and announces a header line. The
// colours are the steer file's, followed by the two classes every run adds.
inline std::vector<std::string> english_header_echo(const std::string& population,
                                                    const std::string& data_file,
                                                    const std::string& report_file,
                                                    const std::vector<std::string>& codes,
                                                    const std::vector<std::string>& colours) {
    std::vector<std::string> all_colours = colours;
    all_colours.push_back("Onbekend");
    all_colours.push_back("niet erkend");
    std::vector<std::string> lines = {
        " consecutive delimiters indicate empty column",
        " Data file contains header, content of columns will be determined by first line",
        " number of subpopulations" + num12(static_cast<long long>(codes.size())),
        " number of colours" + num12(static_cast<long long>(colours.size())),
        " Colours to be analysed in datafile",
    };
    // Each 40-character name takes a line of its own.
    for (const std::string& c : all_colours) lines.push_back(" " + padded(c, 40));
    // 1 + 9 + 40 + 19 = 69 columns used, so the 30-character file name goes on.
    lines.push_back(" Data for " + padded(population, 40) + " will be read from ");
    lines.push_back(" " + padded(data_file, 30));
    lines.push_back(" and written to " + padded(report_file, 30));
    lines.push_back(" subpopulations allowed");
    for (const std::string& code : codes) lines.push_back(" " + padded(code, 20));
    lines.push_back(" colour/variety codes allowed ");
    for (const std::string& c : all_colours) lines.push_back(" " + padded(c, 40));
    return lines;
}

} // namespace tarmelo::testing
