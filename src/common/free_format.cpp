// Placement of items on free-format lines of at most 80 characters: a line that begins with a
// text begins with one blank, a text after a number gets one separating blank, two texts stand
// side by side, and an item that does not fit starts a new line.
#include "common/free_format.hpp"

#include <algorithm>
#include <string>

namespace tarmelo {

namespace {
std::string integer_field(std::int32_t v) {
    std::string digits = std::to_string(v);
    if (digits.size() >= 12) return digits;
    return std::string(12 - digits.size(), ' ') + digits;
}
} // namespace

void FreeLine::new_line() {
    sink_.write_line(line_);
    line_.clear();
    leading_blank_due_ = true;
    previous_was_number_ = false;
}

void FreeLine::put(std::string_view s) {
    line_.append(s);
    leading_blank_due_ = false;
}

FreeLine& FreeLine::num(std::int32_t v) {
    const std::string field = integer_field(v);
    if (free_columns() < static_cast<int>(field.size())) new_line();
    put(field);
    previous_was_number_ = true;
    return *this;
}

FreeLine& FreeLine::flag(bool b) {
    if (free_columns() < 2) new_line();
    put(b ? " T" : " F");
    previous_was_number_ = true;
    return *this;
}

FreeLine& FreeLine::text(std::string_view s) {
    const int n = static_cast<int>(s.size());
    const int r0 = free_columns();
    const bool line_empty = line_.empty() && leading_blank_due_;
    if (leading_blank_due_ && n <= r0) {
        put(" ");
    } else if (previous_was_number_ && r0 != 0) {
        line_.push_back(' ');
    }
    if (!(n <= r0 || line_empty)) {
        new_line();
        put(" ");
    } else if (leading_blank_due_) {
        put(" ");
    }
    // Write the characters, continuing on a new line after its blank whenever the line is full.
    std::size_t i = 0;
    while (i < s.size()) {
        if (free_columns() == 0) {
            new_line();
            put(" ");
        }
        const std::size_t take =
            std::min<std::size_t>(static_cast<std::size_t>(free_columns()), s.size() - i);
        line_.append(s.substr(i, take));
        i += take;
    }
    leading_blank_due_ = false;
    previous_was_number_ = false;
    return *this;
}

FreeLine& FreeLine::item(const FreeItem& it) {
    switch (it.kind) {
    case FreeItem::Kind::kText:
        return text(it.text);
    case FreeItem::Kind::kInteger:
        return num(it.integer);
    case FreeItem::Kind::kFlag:
        return flag(it.flag);
    }
    return *this;
}

void FreeLine::end() {
    sink_.write_line(line_);
    line_.clear();
    leading_blank_due_ = true;
    previous_was_number_ = false;
}

void write_free(LineSink& sink, std::initializer_list<FreeItem> items) {
    FreeLine line(sink);
    for (const FreeItem& it : items) line.item(it);
    line.end();
}

} // namespace tarmelo
