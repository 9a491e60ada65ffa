// Trend sentences of a yearly series and the rounding of a mean to a nice step. The layout of
// each sentence is built as a text at every call and patched with the name's width, the verb
// field's width and, for a real series, the decimals of the reference mean.
#include "report/trend_sentences.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "common/fixed_layout.hpp"
#include "common/free_format.hpp"

namespace tarmelo {

namespace {

enum Trend : int {
    kDecrease = 0,
    kStrongDecrease = 1,
    kIncrease = 2,
    kStrongIncrease = 3,
    kStable
};

// The words of one language. Verb texts, their width digits and layouts are indexed by Trend.
struct Language {
    std::string_view change_layout_int;
    std::string_view change_layout_real;
    std::string_view stable_layout_real;
    std::array<std::string_view, 4> verbs_int;
    std::array<std::string_view, 4> verbs_real;
    // The digit written over the second digit of the verb field's width; 0 leaves it.
    std::array<char, 4> verb_width_digit;
    std::string_view reference_text;
    std::string_view stable_text;
    std::string_view stable_joint;
};

// The Dutch strong increase of a count series is stored without its leading blank and
// right-justified in its 28 columns, which gives the blank back.
constexpr Language kDutch{
    "(A14,A21,I5,A25,I5,A2,I4,A1,I4,A2)",
    "(A14,A21,F6.1,A25,F6.1,A2,I4,A1,I4,A2)",
    "(A14,A39,F6.1,A7,F6.1)",
    {" gedaald van rond de ", " sterk gedaald van rond de ", " gestegen van rond de ",
     "sterk gestegen van rond de "},
    {" gedaald van rond de ", " sterk gedaald van rond de ", " gestegen van rond de ",
     " sterk gestegen van rond de "},
    {0, '7', '2', '8'},
    " (1991-1995) tot rond de ",
    " min of meer gelijk gebleven tussen de ",
    "en de ",
};

constexpr Language kEnglish{
    "(A14,A22,I5,A22,I5,A2,I4,A1,I4,A2)",
    "(A14,A22,F6.1,A22,F6.1,A2,I4,A1,I4,A2)",
    "(A14,A29,F6.1,A6,F6.1)",
    {" decreased from about ", " strong decrease from about ", " increased from about ",
     " strong increase from about "},
    {" decreased from about ", " strong decrease from about ", " increased from about ",
     " strong increase from about "},
    {0, '8', '2', '8'},
    " (1991-1995) to about ",
    " more or less stable between ",
    " and ",
};

// Places patched in the layout texts: the name's width "14", the verb width's second digit,
// the decimals of the first value field of a real series.
constexpr std::size_t kNameWidthAt = 2;
constexpr std::size_t kVerbWidthDigitAt = 7;
constexpr std::size_t kFirstDecimalsAt = 12;

std::string with_name_width(std::string_view text, std::int32_t nlen) {
    std::string s(text);
    s[kNameWidthAt] = static_cast<char>('0' + nlen / 10);
    s[kNameWidthAt + 1] = static_cast<char>('0' + nlen % 10);
    return s;
}

std::string change_layout_text(std::string_view text, std::int32_t nlen, char verb_digit) {
    std::string s = with_name_width(text, nlen);
    if (verb_digit != 0) s[kVerbWidthDigitAt] = verb_digit;
    return s;
}

// The name's first nlen characters, blank-padded on the right when it is shorter.
std::string name_field(std::string_view name, std::int32_t nlen) {
    std::string s(name.substr(0, std::min(name.size(), static_cast<std::size_t>(nlen))));
    s.resize(static_cast<std::size_t>(nlen), ' ');
    return s;
}

template <class T> struct Window {
    float mean;
    T lowest;
    T highest;
};

// The five elements from element `first` on (numbered from 1, inside values).
template <class T> Window<T> window_of(std::span<const T> values, std::int64_t first) {
    const auto start = static_cast<std::size_t>(first - 1);
    Window<T> w{0.0f, values[start], values[start]};
    float sum = 0.0f;
    for (std::size_t i = start; i < start + 5; ++i) {
        const T v = values[i];
        sum += static_cast<float>(v);
        if (v < w.lowest) w.lowest = v;
        if (v > w.highest) w.highest = v;
    }
    w.mean = sum / 5.0f;
    return w;
}

// A q that is not a number fails both comparisons and so counts as strong; a reference mean
// of 0 under an increase gives an infinite q, a strong increase.
template <class T> Trend classify(const Window<T>& reference, const Window<T>& recent) {
    const float q = recent.mean / reference.mean;
    if (reference.lowest > recent.highest) return q > 0.75f ? kDecrease : kStrongDecrease;
    if (recent.lowest > reference.highest) return q < 1.25f ? kIncrease : kStrongIncrease;
    return kStable;
}

void check_sentence(std::int32_t y, std::size_t size, std::int32_t nlen) {
    if (nlen < 1 || nlen > 99)
        throw std::invalid_argument("trend sentence: name length outside 1 to 99");
    if (y < 6) throw std::invalid_argument("trend sentence: recent window before the series");
    if (std::int64_t{y} - 1 > static_cast<std::int64_t>(size))
        throw std::invalid_argument("trend sentence: recent window beyond the series");
}

void write_int_sentence(const Language& lang, std::int32_t y, std::span<const std::int32_t> values,
                        std::int32_t nlen, std::string_view name, LineSink& output,
                        LineSink& report) {
    check_sentence(y, values.size(), nlen);
    const std::string label = name_field(name, nlen);
    const Window<std::int32_t> reference = window_of(values, 1);
    const Window<std::int32_t> recent = window_of(values, std::int64_t{y} - 5);
    const Trend trend = classify(reference, recent);
    if (trend == kStable) {
        const std::int32_t lo =
            round_to_nice_step(static_cast<float>(std::min(reference.lowest, recent.lowest)));
        const std::int32_t hi =
            round_to_nice_step(static_cast<float>(std::max(reference.highest, recent.highest)));
        FreeLine(report)
            .text(label)
            .text(lang.stable_text)
            .num(lo)
            .text(lang.stable_joint)
            .num(hi)
            .end();
    } else {
        const Layout layout = Layout::parse(
            change_layout_text(lang.change_layout_int, nlen, lang.verb_width_digit[trend]));
        write_fixed(output, layout,
                    {label, lang.verbs_int[trend], round_to_nice_step(reference.mean),
                     lang.reference_text, round_to_nice_step(recent.mean), " (", y - 5, "-", y - 1,
                     ")."});
    }
    write_free(report, {"   "});
}

void write_real_sentence(const Language& lang, std::int32_t y, std::span<const float> values,
                         std::int32_t nlen, std::string_view name, std::int32_t b, LineSink& output,
                         std::int32_t d, LineSink& report) {
    check_sentence(y, values.size(), nlen);
    if (d < 0 || d > 9) throw std::invalid_argument("trend sentence: decimals outside 0 to 9");
    const std::int64_t first_reference = 1992 - std::int64_t{b};
    if (first_reference < 1 || first_reference + 4 > static_cast<std::int64_t>(values.size()))
        throw std::invalid_argument("trend sentence: years 1991-1995 outside the series");
    const std::string label = name_field(name, nlen);
    const Window<float> reference = window_of(values, first_reference);
    const Window<float> recent = window_of(values, std::int64_t{y} - 5);
    const Trend trend = classify(reference, recent);
    if (trend == kStable) {
        const Layout layout = Layout::parse(with_name_width(lang.stable_layout_real, nlen));
        write_fixed(report, layout,
                    {label, lang.stable_text, std::min(reference.lowest, recent.lowest),
                     lang.stable_joint, std::max(reference.highest, recent.highest)});
    } else {
        std::string text =
            change_layout_text(lang.change_layout_real, nlen, lang.verb_width_digit[trend]);
        text[kFirstDecimalsAt] = static_cast<char>('0' + d);
        write_fixed(output, Layout::parse(text),
                    {label, lang.verbs_real[trend], reference.mean, lang.reference_text,
                     recent.mean, " (", y - 5, "-", y - 1, ")."});
    }
    write_free(report, {"   "});
}

} // namespace

std::int32_t round_to_nice_step(float x, std::span<const std::int32_t, 5> limits,
                                std::span<const std::int32_t, 5> steps) {
    const auto k = std::count_if(limits.begin(), limits.end(),
                                 [x](std::int32_t limit) { return static_cast<float>(limit) < x; });
    const std::int32_t step = k == 0 ? 1 : steps[static_cast<std::size_t>(k - 1)];
    const float multiple =
        k == 0 ? std::trunc(x + 0.5f) : std::trunc(x / static_cast<float>(step) + 0.5f);
    if (std::isnan(multiple)) return 0;
    // Bounding the multiple by 2^31 keeps the product with any 32-bit step inside 64 bits and
    // still clamps every out-of-range result to the right end.
    constexpr float kBound = 2147483648.0f;
    const auto bounded = static_cast<std::int64_t>(std::clamp(multiple, -kBound, kBound));
    const std::int64_t rounded = bounded * step;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(rounded, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

void write_trend_sentence_int_nl(std::int32_t y, std::span<const std::int32_t> values,
                                 std::int32_t nlen, std::string_view name, LineSink& output,
                                 LineSink& report) {
    write_int_sentence(kDutch, y, values, nlen, name, output, report);
}

void write_trend_sentence_int_en(std::int32_t y, std::span<const std::int32_t> values,
                                 std::int32_t nlen, std::string_view name, LineSink& output,
                                 LineSink& report) {
    write_int_sentence(kEnglish, y, values, nlen, name, output, report);
}

void write_trend_sentence_real_nl(std::int32_t y, std::span<const float> values, std::int32_t nlen,
                                  std::string_view name, std::int32_t b, LineSink& output,
                                  std::int32_t d, LineSink& report) {
    write_real_sentence(kDutch, y, values, nlen, name, b, output, d, report);
}

void write_trend_sentence_real_en(std::int32_t y, std::span<const float> values, std::int32_t nlen,
                                  std::string_view name, std::int32_t b, LineSink& output,
                                  std::int32_t d, LineSink& report) {
    write_real_sentence(kEnglish, y, values, nlen, name, b, output, d, report);
}

} // namespace tarmelo
