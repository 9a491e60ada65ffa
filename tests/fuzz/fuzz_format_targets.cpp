// Fuzz targets on the output side: fixed-point fields against the C library's exact rounding,
// and free-format lines against the placement rule written out step by step.
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/fixed_layout.hpp"
#include "common/float_mode.hpp"
#include "common/free_format.hpp"
#include "common/line_sink.hpp"
#include "fuzz/fuzz_bytes.hpp"
#include "fuzz/fuzz_checks.hpp"
#include "fuzz/fuzz_targets.hpp"

namespace tarmelo::fuzz {

namespace {

std::string right_justified_or_stars(const std::string& s, int width) {
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    if (s.size() > w) return std::string(w, '*');
    return std::string(w - s.size(), ' ') + s;
}

// Fw.d from printf's %.*f, which rounds the exact binary value, a half to even.
std::string expected_real_field(float v, int width, int decimals) {
    if (std::isnan(v)) return right_justified_or_stars("NaN", width);
    if (std::isinf(v)) {
        if (v > 0) return right_justified_or_stars(width >= 8 ? "Infinity" : "Inf", width);
        return right_justified_or_stars(width >= 9 ? "-Infinity" : "-Inf", width);
    }
    std::vector<char> buf(400);
    std::snprintf(buf.data(), buf.size(), "%.*f", decimals, static_cast<double>(v));
    std::string s(buf.data());
    bool negative = s.front() == '-';
    if (negative) s.erase(0, 1);
    if (s.find_first_not_of("0.") == std::string::npos) negative = false; // no "-0.00"
    if (decimals == 0) s += '.';
    const auto fits = [&] { return static_cast<int>(s.size()) + (negative ? 1 : 0) <= width; };
    if (!fits() && s.rfind("0.", 0) == 0 && decimals > 0) s.erase(0, 1);
    if (!fits()) return std::string(static_cast<std::size_t>(std::max(width, 0)), '*');
    return right_justified_or_stars((negative ? "-" : "") + s, width);
}

// The free-format rule, step by step: r columns free, the leading blank due, the previous item a
// number; texts placed after the blanks the rule asks for and broken when the line is full.
class FreeModel {
public:
    std::vector<std::string> lines;
    void number(const std::string& field) {
        if (free() < static_cast<int>(field.size())) new_line();
        line_ += field;
        leading_due_ = false;
        previous_number_ = true;
    }
    void text(const std::string& t) {
        const int n = static_cast<int>(t.size());
        const int r0 = free();
        if (leading_due_ && n <= r0) {
            line_ += ' ';
            leading_due_ = false;
        } else if (previous_number_ && r0 != 0) {
            line_ += ' ';
        }
        if (n <= r0 || line_.empty()) {
            if (leading_due_) line_ += ' ';
        } else {
            new_line();
            line_ += ' ';
        }
        leading_due_ = false;
        for (const char c : t) {
            if (free() == 0) {
                new_line();
                line_ += ' ';
                leading_due_ = false;
            }
            line_ += c;
        }
        previous_number_ = false;
    }
    void end() { lines.push_back(line_); }

private:
    int free() const { return 80 - static_cast<int>(line_.size()); }
    void new_line() {
        lines.push_back(line_);
        line_.clear();
        leading_due_ = true;
        previous_number_ = false;
    }
    std::string line_;
    bool leading_due_ = true;
    bool previous_number_ = false;
};

} // namespace

void fuzz_fixed_point(const std::uint8_t* data, std::size_t size) {
    const FloatModeGuard float_mode;
    Bytes in(data, size);
    while (!in.empty()) {
        const int width = 1 + in.byte() % 48;
        const int decimals = in.byte() % 32;
        const std::uint8_t how = in.byte();
        float v = 0.0f;
        switch (how % 4) {
        case 0:
            v = std::bit_cast<float>(in.u32());
            break; // any bit pattern
        case 1:
            v = static_cast<float>(static_cast<std::int32_t>(in.u32())) / 1024.0f;
            break;
        case 2:
            v = static_cast<float>(static_cast<std::int16_t>(in.u32() >> 16)) / 8.0f;
            break;
        default: {
            // A value on a rounding boundary: k halves of the last decimal kept.
            const int k = static_cast<std::int16_t>(in.u32() >> 16);
            v = static_cast<float>(k) * 0.5f / static_cast<float>(std::pow(10.0, decimals % 4));
        }
        }
        const std::string got = format_real_field(v, width, decimals);
        const std::string want = expected_real_field(v, width, decimals);
        require(got == want, "F" + std::to_string(width) + "." + std::to_string(decimals) + " of " +
                                 std::to_string(std::bit_cast<std::uint32_t>(v)) + " gives '" +
                                 got + "', expected '" + want + "'");
    }
}

void fuzz_free_format(const std::uint8_t* data, std::size_t size) {
    const FloatModeGuard float_mode;
    Bytes in(data, size);
    StringSink sink;
    FreeLine line(sink);
    FreeModel model;
    std::vector<std::string> texts; // kept alive while the line is built
    while (!in.empty()) {
        const std::uint8_t kind = in.byte();
        if (kind % 3 == 0) {
            const auto v = static_cast<std::int32_t>(in.u32());
            line.num(v);
            std::string s = std::to_string(v);
            model.number(std::string(12 - s.size(), ' ') + s);
        } else if (kind % 3 == 1) {
            const bool b = kind & 8;
            line.flag(b);
            model.number(b ? " T" : " F");
        } else {
            // Lengths around the places where the rule breaks a line; no line ends inside.
            std::size_t n = in.byte();
            if (kind & 8) n %= 100;
            std::string t = in.text(n);
            for (char& c : t) {
                if (c == '\r' || c == '\n') c = '.';
            }
            line.text(t);
            model.text(t);
        }
    }
    line.end();
    model.end();
    require_free_format_width(sink.bytes(), "free-format line");
    require(sink.lines() == model.lines, "the items are not placed as the rule places them");
}

} // namespace tarmelo::fuzz
