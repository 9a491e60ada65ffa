// Helpers for the report-table tests: tables from literal rows, and the bytes a list of
// expected lines makes on a report channel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/run_data.hpp"
#include "common/tables.hpp"

namespace tarmelo::testing {

// A table whose rows are the given literal rows (all of the same length).
template <class T> Table<T> table_of(const std::vector<std::vector<T>>& rows, int cols = -1) {
    const int n_rows = static_cast<int>(rows.size());
    const int n_cols = cols >= 0 ? cols : (rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    Table<T> t(n_rows, n_cols);
    for (int r = 1; r <= n_rows; ++r) {
        const auto& row = rows[static_cast<std::size_t>(r - 1)];
        for (int c = 1; c <= static_cast<int>(row.size()); ++c) {
            t(r, c) = row[static_cast<std::size_t>(c - 1)];
        }
    }
    return t;
}

// The report bytes of these lines: each ends in CR LF.
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

// The blank line of the tables: a free-format line of 11 blanks prints a leading blank too.
inline const std::string kBlank12(12, ' ');

// A rule of n underscores as a free-format line: a leading blank, then the underscores.
inline std::string rule(int n) {
    return " " + std::string(static_cast<std::size_t>(n), '_');
}

// Settings in one language with the species words of a dog (English) or a sheep (Dutch), so
// that the singular and the plural words can be told apart in the output.
inline RunSettings species_settings(bool english) {
    RunSettings s;
    s.english = english;
    if (english) {
        s.male_word = "dog", s.female_word = "bitch", s.young_word = "pup";
        s.male_plural = "dogs", s.female_plural = "bitches", s.young_plural = "pups";
    } else {
        s.male_word = "ram", s.female_word = "ooi", s.young_word = "lam";
        s.male_plural = "rammen", s.female_plural = "ooien", s.young_plural = "lammeren";
    }
    return s;
}

} // namespace tarmelo::testing
