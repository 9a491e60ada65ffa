// Free-format lines: texts at their full width, 32-bit integers in 12 columns, flags as " T" or
// " F", placed on lines of at most 80 characters. A line with no items is empty.
//
//   FreeLine(io.console).text("record nr. ").num(n + 1).text("counted").end();
//   write_free(io.console, {"total number records = ", count});
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/fixed_text.hpp"
#include "common/line_sink.hpp"

namespace tarmelo {

struct Flag {
    bool value;
};

// One item of a free-format line.
struct FreeItem {
    enum class Kind { kText, kInteger, kFlag };
    Kind kind;
    std::string_view text;
    std::int32_t integer = 0;
    bool flag = false;

    FreeItem(const char* s) : kind(Kind::kText), text(s) {}        // NOLINT
    FreeItem(std::string_view s) : kind(Kind::kText), text(s) {}   // NOLINT
    FreeItem(const std::string& s) : kind(Kind::kText), text(s) {} // NOLINT
    template <std::size_t N>
    FreeItem(const FixedText<N>& t) : kind(Kind::kText), text(t.view()) {} // NOLINT
    FreeItem(std::int32_t v) : kind(Kind::kInteger), integer(v) {}         // NOLINT
    FreeItem(Flag f) : kind(Kind::kFlag), flag(f.value) {}                 // NOLINT
    FreeItem(bool) = delete;                                               // write Flag{b}
};

// Builds one free-format line (which may become several output lines) item by item.
class FreeLine {
public:
    explicit FreeLine(LineSink& sink) : sink_(sink) {}
    FreeLine& text(std::string_view s);
    template <std::size_t N> FreeLine& text(const FixedText<N>& t) { return text(t.view()); }
    FreeLine& num(std::int32_t v);
    FreeLine& flag(bool b);
    FreeLine& item(const FreeItem& it);
    // Ends the line: writes what is pending (an empty line when nothing was placed).
    void end();

private:
    void new_line();
    void put(std::string_view s);
    int free_columns() const { return kWidth - static_cast<int>(line_.size()); }

    static constexpr int kWidth = 80;
    LineSink& sink_;
    std::string line_;
    bool leading_blank_due_ = true;
    bool previous_was_number_ = false;
};

void write_free(LineSink& sink, std::initializer_list<FreeItem> items);

} // namespace tarmelo
