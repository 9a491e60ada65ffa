// Fixed-layout lines: a layout of fields (Aw, Iw, Iw.m, Fw.d, nX, with repeat counts) applied
// to a list of items. Parse a static layout once; a run-time layout text such as "(A8,005I8) "
// gets its three-digit repeat count patched in by runtime_layout.
//
//   static const Layout kRow = Layout::parse("I8,2F8.2");
//   write_fixed(report, kRow, {year, mean, sd});
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.hpp"
#include "common/line_sink.hpp"

namespace tarmelo {

struct LayoutField {
    enum class Kind { kText, kInteger, kReal, kBlank };
    Kind kind;
    int width = 0;
    int min_digits = 0; // Iw.m
    int decimals = 0;   // Fw.d
};

class Layout {
public:
    // Parses "I8,2F8.2,F8.0" or "(A8,012I8) " (parentheses and a trailing blank allowed).
    // A malformed layout is a programming error: std::invalid_argument.
    static Layout parse(std::string_view text);
    const std::vector<LayoutField>& fields() const { return fields_; }
    // Number of fields that take an item.
    int item_fields() const;

private:
    std::vector<LayoutField> fields_;
};

// "(A8,005I8) " with count 12 becomes the layout of "(A8,012I8) ". The three characters after
// the first comma are the placeholder; a count above 999 is used as it is.
Layout runtime_layout(std::string_view text, int count);

// One item of a fixed-layout line. Reals are single precision only.
struct FixedItem {
    enum class Kind { kText, kInteger, kReal };
    Kind kind;
    std::string_view text;
    std::int32_t integer = 0;
    float real = 0.0f;

    FixedItem(const char* s) : kind(Kind::kText), text(s) {}        // NOLINT
    FixedItem(std::string_view s) : kind(Kind::kText), text(s) {}   // NOLINT
    FixedItem(const std::string& s) : kind(Kind::kText), text(s) {} // NOLINT
    template <std::size_t N>
    FixedItem(const FixedText<N>& t) : kind(Kind::kText), text(t.view()) {} // NOLINT
    FixedItem(std::int32_t v) : kind(Kind::kInteger), integer(v) {}         // NOLINT
    FixedItem(float v) : kind(Kind::kReal), real(v) {}                      // NOLINT
    FixedItem(double) = delete; // statistics are single precision
    FixedItem(bool) = delete;
};

// Writes the items under the layout: one line, or more when the items outnumber the layout's
// item fields (the layout restarts on a new line). A line ends right after its last item.
// An item of the wrong kind for its field is a programming error (std::invalid_argument).
void write_fixed(LineSink& sink, const Layout& layout, std::span<const FixedItem> items);
void write_fixed(LineSink& sink, const Layout& layout, std::initializer_list<FixedItem> items);
// The same lines as text, without line ends (for tests and composition).
std::vector<std::string> format_fixed(const Layout& layout, std::span<const FixedItem> items);

// Single fields.
std::string format_text_field(std::string_view text, int width);
std::string format_integer_field(std::int32_t value, int width, int min_digits = 0);
std::string format_real_field(float value, int width, int decimals);

} // namespace tarmelo
