// The ways a run ends early. An orderly stop (missing file, missing column, pedigree loop)
// throws RunEnded after printing its own messages; main turns it into exit status 0. A failed
// read without a status, a failed write or a report file that cannot be created throws
// IoFailure, which main prints on standard error and turns into exit status 2.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarmelo {

struct RunEnded {};

class IoFailure : public std::runtime_error {
public:
    // what: "cannot create file", "input conversion error", ...; line 0 when there is none.
    IoFailure(std::string_view what, std::string_view file, std::int64_t line = 0)
        : std::runtime_error(compose(what, file, line)) {}

private:
    static std::string compose(std::string_view what, std::string_view file, std::int64_t line) {
        std::string s(what);
        if (!file.empty()) {
            s += " (file ";
            s += file;
            if (line > 0) s += ", line " + std::to_string(line);
            s += ")";
        }
        return s;
    }
};

} // namespace tarmelo
