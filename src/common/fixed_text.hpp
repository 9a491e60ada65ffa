// Fixed-width, blank-padded texts: identifiers, names, codes and words of a run.
// Comparison is exact and case-sensitive; leading blanks count, trailing blanks do not.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarmelo {

// Drops trailing blanks (only the blank character, never tabs or other bytes).
inline std::string_view trim_trailing_blanks(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

// Exactly N bytes. Assigning a longer text keeps its first N bytes; a shorter one is padded.
template <std::size_t N> class FixedText {
public:
    static constexpr std::size_t width = N;

    FixedText() { bytes_.fill(' '); }
    FixedText(std::string_view s) { assign(s); } // NOLINT(google-explicit-constructor)
    FixedText(const char* s) : FixedText(std::string_view(s)) {}        // NOLINT
    FixedText(const std::string& s) : FixedText(std::string_view(s)) {} // NOLINT

    template <std::size_t M> explicit FixedText(const FixedText<M>& other) { assign(other.view()); }

    void assign(std::string_view s) {
        const std::size_t n = std::min(s.size(), N);
        std::copy_n(s.data(), n, bytes_.begin());
        std::fill(bytes_.begin() + static_cast<std::ptrdiff_t>(n), bytes_.end(), ' ');
    }

    // All N bytes, trailing blanks included (free-format lines print this).
    std::string_view view() const { return {bytes_.data(), N}; }
    // Without trailing blanks (what comparisons look at).
    std::string_view trimmed() const { return trim_trailing_blanks(view()); }
    std::string str() const { return std::string(view()); }
    bool is_blank() const { return trimmed().empty(); }

    // 0-based byte access.
    char& operator[](std::size_t i) { return bytes_[i]; }
    char operator[](std::size_t i) const { return bytes_[i]; }
    const char* data() const { return bytes_.data(); }

    template <std::size_t M> bool operator==(const FixedText<M>& other) const {
        return trimmed() == other.trimmed();
    }
    bool operator==(std::string_view s) const { return trimmed() == trim_trailing_blanks(s); }
    bool operator==(const char* s) const { return *this == std::string_view(s); }

private:
    std::array<char, N> bytes_;
};

using IdText = FixedText<30>;
using NameText = FixedText<50>;
using ColourText = FixedText<40>;
using BreederText = FixedText<20>;
using SubpopText = FixedText<20>;
using WordText = FixedText<8>;

} // namespace tarmelo
