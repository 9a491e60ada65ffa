// Two-language texts: every message with an English and a Dutch twin goes through twin(), so
// that a reader sees both on one line of code.
#pragma once

#include <string_view>

namespace tarmelo {

inline std::string_view twin(bool english, std::string_view en, std::string_view nl) {
    return english ? en : nl;
}

} // namespace tarmelo
