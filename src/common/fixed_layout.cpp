// Fixed-layout lines: text, integer, fixed-point and blank fields with repeat counts. Reals are
// rounded from their exact binary value, an exact half to the even digit; a value too wide for
// its field is asterisks.
#include "common/fixed_layout.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tarmelo {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Leaves i on the first character that is not a digit. Without a digit it returns 0, which is why
// callers test for one first.
int read_int(std::string_view s, std::size_t& i) {
    int v = 0;
    while (i < s.size() && is_digit(s[i])) v = v * 10 + (s[i++] - '0');
    return v;
}

// Removes outer blanks and then one pair of parentheses. Blanks around the single fields are left
// to parse_field.
std::string_view strip_layout(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text.remove_prefix(1);
        text.remove_suffix(1);
    }
    return text;
}

// Reads one field between commas: an optional count, a letter, a width and an optional part after
// the point. "3I5.2" gives repeat 3, width 5 and min_digits 2. Any text that doesn't fit this form
// throws.
LayoutField parse_field(std::string_view tok, int& repeat) {
    std::size_t i = 0;
    while (i < tok.size() && tok[i] == ' ') ++i;
    const bool has_count = i < tok.size() && is_digit(tok[i]);
    const int count = has_count ? read_int(tok, i) : 1;
    if (i >= tok.size()) throw std::invalid_argument("layout field without a letter");
    const char letter = tok[i++];
    LayoutField f{LayoutField::Kind::kBlank};
    repeat = count;
    switch (letter) {
    case 'X':
        // For X the count is the width: "5X" becomes one blank field of width 5, not five fields,
        // so repeat goes back to 1.
        if (!has_count) throw std::invalid_argument("X field without a count");
        f.kind = LayoutField::Kind::kBlank;
        f.width = count;
        repeat = 1;
        return f;
    case 'A':
        f.kind = LayoutField::Kind::kText;
        break;
    case 'I':
        f.kind = LayoutField::Kind::kInteger;
        break;
    case 'F':
        f.kind = LayoutField::Kind::kReal;
        break;
    default:
        throw std::invalid_argument("unknown layout field");
    }
    if (i >= tok.size() || !is_digit(tok[i]))
        throw std::invalid_argument("layout field without width");
    f.width = read_int(tok, i);
    if (i < tok.size() && tok[i] == '.') {
        ++i;
        if (i >= tok.size() || !is_digit(tok[i]))
            throw std::invalid_argument("layout field without digits");
        const int m = read_int(tok, i);
        if (f.kind == LayoutField::Kind::kInteger) {
            f.min_digits = m;
        } else if (f.kind == LayoutField::Kind::kReal) {
            f.decimals = m;
        } else {
            throw std::invalid_argument("text field with decimals");
        }
    } else if (f.kind == LayoutField::Kind::kReal) {
        throw std::invalid_argument("real field without decimals");
    }
    while (i < tok.size() && tok[i] == ' ') ++i;
    // Catches a forgotten comma: "I5I6" stops here instead of losing its second field.
    if (i != tok.size()) throw std::invalid_argument("trailing characters in layout field");
    return f;
}

std::string asterisks(int w) {
    return std::string(static_cast<std::size_t>(std::max(w, 0)), '*');
}

// The overflow test comes first, so the subtraction below cannot wrap around; a negative width
// gives an empty string.
std::string right_justify(std::string s, int w) {
    if (static_cast<int>(s.size()) > w) return asterisks(w);
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// format_text_field and format_integer_field appended to a line, without temporary strings:
// a table row of thousands of integer fields is written at the cost of its characters.
void append_text_field(std::string& line, std::string_view text, int width) {
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    // A text that is too long keeps its first w characters, unlike a number, which turns into
    // asterisks.
    if (text.size() >= w) {
        line.append(text.substr(0, w));
        return;
    }
    line.append(w - text.size(), ' ');
    line.append(text);
}

void append_integer_field(std::string& line, std::int32_t value, int width, int min_digits) {
    // Widened because the smallest 32-bit value has no positive counterpart in 32 bits.
    const std::int64_t v = value;
    char digits[24];
    const auto res = std::to_chars(digits, digits + sizeof digits, v < 0 ? -v : v);
    const auto n_digits = static_cast<std::size_t>(res.ptr - digits);
    const std::size_t zeros =
        min_digits > 0 && static_cast<std::size_t>(min_digits) > n_digits
            ? static_cast<std::size_t>(min_digits) - n_digits
            : 0;
    // The sign takes a place in the width but does not count towards min_digits: -7 with width 5
    // and min_digits 3 has two zeros and size 4, and is written as a blank and "-007".
    const std::size_t size = (v < 0 ? 1 : 0) + zeros + n_digits;
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    const std::size_t at = line.size();
    // The field is first added as blanks and then overwritten in place. The pointer is taken after
    // the resize, which may move the text.
    line.resize(at + w, ' ');
    char* out = line.data() + at;
    if (static_cast<std::int64_t>(size) > width) {
        std::fill_n(out, w, '*');
        return;
    }
    out += w - size;
    if (v < 0) *out++ = '-';
    out = std::fill_n(out, zeros, '0');
    std::copy_n(digits, n_digits, out);
}

} // namespace

Layout Layout::parse(std::string_view text) {
    Layout layout;
    std::string_view body = strip_layout(text);
    std::size_t start = 0;
    // The test includes the end of the body, so the empty piece after a last comma, as in "(I5,)",
    // still reaches parse_field and throws. An empty layout throws in the same way.
    while (start <= body.size()) {
        std::size_t comma = body.find(',', start);
        if (comma == std::string_view::npos) comma = body.size();
        const std::string_view tok = body.substr(start, comma - start);
        int repeat = 1;
        const LayoutField f = parse_field(tok, repeat);
        // Repeats are written out as separate fields, so format_fixed can step through them one by
        // one. A count of 0 adds no field.
        for (int r = 0; r < repeat; ++r) layout.fields_.push_back(f);
        start = comma + 1;
    }
    return layout;
}

int Layout::item_fields() const {
    int n = 0;
    for (const LayoutField& f : fields_) n += f.kind != LayoutField::Kind::kBlank ? 1 : 0;
    return n;
}

// The placeholder is the three characters after the first comma, whatever they are, so the
// repeated field must be the second one. "(A8,nnnI6)" with count 12 becomes "(A8,012I6)".
Layout runtime_layout(std::string_view text, int count) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos || comma + 3 >= text.size())
        throw std::invalid_argument("run-time layout without a repeat placeholder");
    // The placeholder takes the count as I3.3: three digits with leading zeros. A count above
    // 999 is written out in full, so that the whole table is still written.
    std::string digits = std::to_string(std::max(count, 0));
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    std::string patched(text.substr(0, comma + 1));
    patched += digits;
    patched += text.substr(comma + 4);
    return Layout::parse(patched);
}

std::string format_text_field(std::string_view text, int width) {
    if (static_cast<int>(text.size()) >= width)
        return std::string(text.substr(0, static_cast<std::size_t>(width)));
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + std::string(text);
}

std::string format_integer_field(std::int32_t value, int width, int min_digits) {
    const std::int64_t v = value;
    std::string digits = std::to_string(v < 0 ? -v : v);
    // The zeros go in before the sign, so that the minus ends up in front of them.
    if (static_cast<int>(digits.size()) < min_digits)
        digits.insert(0, static_cast<std::size_t>(min_digits) - digits.size(), '0');
    if (v < 0) digits.insert(0, 1, '-');
    return right_justify(std::move(digits), width);
}

// The steps depend on their order: round, add the point, drop the sign of a zero, and only then
// test the width.
std::string format_real_field(float value, int width, int decimals) {
    if (std::isnan(value)) return right_justify("NaN", width);
    if (std::isinf(value)) {
        if (value > 0) return right_justify(width >= 8 ? "Infinity" : "Inf", width);
        return right_justify(width >= 9 ? "-Infinity" : "-Inf", width);
    }
    // The exact binary value, correctly rounded to d decimals (an exact half to even).
    char buf[400];
    // Widening a float to double is exact, so the value is rounded only once: 0.125 with two
    // decimals gives "0.12".
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                                   std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) return asterisks(width); // more digits than any field holds
    std::string s(buf, res.ptr);
    // With no decimals to_chars writes no point, but the field shows one: 3 becomes "3." and needs
    // a width of 2.
    if (decimals == 0) s.push_back('.');
    // A small negative value can round to zero: -0.001 with two decimals gives "-0.00", which
    // loses its minus here. "-0.01" keeps it, as it has another digit.
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    if (static_cast<int>(s.size()) > width) {
        // The zero before the point is left out only when it alone makes the number overflow.
        const std::size_t zero = s.front() == '-' ? 1 : 0;
        // 0.25 with two decimals fits width 3 as ".25", and -0.25 fits width 4 as "-.25". Without
        // decimals the zero stays, since only a point would be left.
        if (s.compare(zero, 2, "0.") == 0 && decimals > 0 &&
            static_cast<int>(s.size()) - 1 <= width) {
            s.erase(zero, 1);
        } else {
            return asterisks(width);
        }
    }
    return right_justify(std::move(s), width);
}

// Gives each item the next field that is not blank and starts the layout again on a new line when
// the fields run out. Five items in a layout of two integer fields make three lines, the last with
// one field. No items give one empty line.
std::vector<std::string> format_fixed(const Layout& layout, std::span<const FixedItem> items) {
    std::vector<std::string> lines;
    const auto& fields = layout.fields();
    if (items.empty()) {
        lines.emplace_back();
        return lines;
    }
    // Without this test a layout of blanks alone would loop forever below, as no field would ever
    // take the item.
    if (layout.item_fields() == 0) throw std::invalid_argument("layout without item fields");
    std::string line;
    std::size_t line_width = 0;
    for (const LayoutField& field : fields) line_width += static_cast<std::size_t>(field.width);
    line.reserve(line_width);
    std::string pending_blanks; // blank fields are written only when an item follows on the line
    std::size_t f = 0;
    for (const FixedItem& item : items) {
        while (true) {
            // The line is closed only when another item is waiting, so items that exactly fill the
            // layout leave no empty line behind them.
            if (f == fields.size()) {
                lines.push_back(std::move(line));
                line = std::string();
                line.reserve(line_width);
                // Blanks at the end of the layout are dropped with the finished line and must not
                // open the next one.
                pending_blanks.clear();
                f = 0;
            }
            if (fields[f].kind == LayoutField::Kind::kBlank) {
                pending_blanks.append(static_cast<std::size_t>(fields[f].width), ' ');
                ++f;
                continue;
            }
            break;
        }
        const LayoutField& field = fields[f++];
        line += pending_blanks;
        pending_blanks.clear();
        switch (field.kind) {
        case LayoutField::Kind::kText:
            // The kind of the item must match its field. No conversion is made, and a mismatch
            // throws away the lines built so far.
            if (item.kind != FixedItem::Kind::kText)
                throw std::invalid_argument("text field needs a text");
            append_text_field(line, item.text, field.width);
            break;
        case LayoutField::Kind::kInteger:
            if (item.kind != FixedItem::Kind::kInteger)
                throw std::invalid_argument("integer field needs an integer");
            append_integer_field(line, item.integer, field.width, field.min_digits);
            break;
        case LayoutField::Kind::kReal:
            if (item.kind != FixedItem::Kind::kReal)
                throw std::invalid_argument("real field needs a real");
            line += format_real_field(item.real, field.width, field.decimals);
            break;
        case LayoutField::Kind::kBlank:
            break;
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

// All lines are formatted before the first is sent, so a layout or item error throws without a
// partial table reaching the sink.
void write_fixed(LineSink& sink, const Layout& layout, std::span<const FixedItem> items) {
    for (const std::string& line : format_fixed(layout, items)) sink.write_line(line);
}

void write_fixed(LineSink& sink, const Layout& layout, std::initializer_list<FixedItem> items) {
    write_fixed(sink, layout, std::span<const FixedItem>(items.begin(), items.size()));
}

} // namespace tarmelo
