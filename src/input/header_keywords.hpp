// The keywords a header line may use to name a data-file column, English and Dutch, each with
// the column kind it stands for. Matching is exact and case-sensitive ("Import" but not
// "import"); trailing blanks do not count.
#pragma once

#include <array>
#include <string_view>

namespace tarmelo {

struct HeaderKeyword {
    std::string_view text;
    int kind;
};

inline constexpr int kHeaderKeywordCount = 163;

// The whole table, in lookup order.
const std::array<HeaderKeyword, kHeaderKeywordCount>& header_keywords();

struct KeywordMatch {
    int index; // 1-based position in the table; kHeaderKeywordCount + 1 when none matches
    int kind;  // the ColumnKind found; 0 when none matches
};

// Compares name (a header cell, at most 16 characters) with each keyword in turn; the first
// that is equal when trailing blanks are ignored wins.
KeywordMatch find_header_keyword(std::string_view name);

} // namespace tarmelo
