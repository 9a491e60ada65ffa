// The map over padded texts and the memo of class lookups: the same answers as the code lookup,
// trailing blanks ignored, leading blanks and case significant, however many texts it holds.
#include "common/padded_text_map.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarmelo {
namespace {

TEST(PaddedTextMap, FindsWhatWasStoredUnderAnEqualText) {
    PaddedTextMap<20> map;
    map.insert(SubpopText("A"), 1);
    map.insert(SubpopText("B  "), 2);
    map.insert(SubpopText("A "), 7); // an equal text: the first value stays
    struct Case {
        std::string text;
        std::int32_t expected;
    };
    const Case cases[] = {{"A", 1}, {"A   ", 1}, {"B", 2}, {" A", 0}, {"a", 0}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(map.find(SubpopText(c.text)), c.expected) << '"' << c.text << '"';
    EXPECT_EQ(map.size(), 2u);
}

TEST(PaddedTextMap, KeepsEveryEntryWhileItGrows) {
    PaddedTextMap<40> map;
    for (int k = 1; k <= 5000; ++k) map.insert(ColourText("colour " + std::to_string(k)), k);
    for (int k = 1; k <= 5000; ++k)
        ASSERT_EQ(map.find(ColourText("colour " + std::to_string(k))), k) << k;
    EXPECT_EQ(map.find(ColourText("colour 5001")), 0);
}

TEST(ClassMemo, AnswersAsTheCodeLookupDoesOnRepeatedTexts) {
    Array1<SubpopText> codes(3);
    codes[1] = "A";
    codes[2] = "B";
    codes[3] = "A";
    const CodeClasses index = CodeClasses::of_names(codes, 3);
    ClassMemo<SubpopText::width> memo(index);
    const std::vector<std::string> texts = {"A", "C", "B ", "A  ", "C", " A", "B", "A"};
    for (int round = 0; round < 2; ++round) {
        for (const std::string& t : texts) {
            const SubpopText text(t);
            const auto want = index.classes_of(text);
            const auto got = memo.classes_of(text);
            EXPECT_EQ(std::vector<int>(got.begin(), got.end()),
                      std::vector<int>(want.begin(), want.end()))
                << '"' << t << '"';
            EXPECT_EQ(memo.group_of(text), index.group_of(text)) << '"' << t << '"';
        }
    }
}

} // namespace
} // namespace tarmelo
