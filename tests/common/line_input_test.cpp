// Reading lines and the reading rules of the steer file and the data file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "common/line_input.hpp"
#include "common/run_end.hpp"

namespace tarmelo {
namespace {

TEST(LineReader, EndsLinesAtLineFeedsAndDropsTheCarriageReturnBeforeThem) {
    LineReader in = LineReader::from_text(std::string("a\r\nb\n\nc\rd\nlast"), "t");
    std::vector<std::string> got;
    std::string_view line;
    while (in.next_line(line)) got.emplace_back(line);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "", "c\rd", "last"}));
    EXPECT_EQ(in.line_number(), 5);
}

TEST(LineReader, KeepsNulAndHighBytesAndGoesBackToAMark) {
    const std::string text = std::string("x\0y\353\n", 5) + "second\nthird\n";
    // The process id keeps two test runs at the same time (two builds) apart.
    const auto path = std::filesystem::temp_directory_path() /
                      ("tarmelo_line_reader_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream f(path, std::ios::binary);
        f << text;
    }
    LineReader in(path, "f");
    ASSERT_TRUE(in.is_open());
    std::string_view line;
    ASSERT_TRUE(in.next_line(line));
    EXPECT_EQ(line, std::string_view("x\0y\353", 4));
    const LineReader::Mark m = in.mark();
    ASSERT_TRUE(in.next_line(line));
    EXPECT_EQ(line, "second");
    in.seek(m);
    ASSERT_TRUE(in.next_line(line));
    EXPECT_EQ(line, "second");
    EXPECT_EQ(in.line_number(), 2);
    in.rewind();
    ASSERT_TRUE(in.next_line(line));
    EXPECT_EQ(line.size(), 4u);
    std::filesystem::remove(path);
    EXPECT_FALSE(LineReader(path, "gone").is_open());
}

TEST(ReadingRules, TextLinesArePaddedOrCut) {
    LineReader in = LineReader::from_text("0123456789\n\n" + std::string(50, 'x') + "\n", "t");
    std::string v;
    ASSERT_EQ(read_text_line(in, 40, v), ReadStatus::kOk);
    EXPECT_EQ(v, "0123456789" + std::string(30, ' '));
    ASSERT_EQ(read_text_line(in, 40, v), ReadStatus::kOk);
    EXPECT_EQ(v, std::string(40, ' '));
    ASSERT_EQ(read_text_line(in, 40, v), ReadStatus::kOk);
    EXPECT_EQ(v, std::string(40, 'x'));
    v = "kept";
    EXPECT_EQ(read_text_line(in, 40, v), ReadStatus::kEnd);
    EXPECT_EQ(v, "kept");
}

TEST(ReadingRules, NumberLines) {
    struct Case {
        const char* line;
        ReadStatus status;
        std::int32_t value; // 99 = unchanged
    };
    const Case cases[] = {
        {"   3", ReadStatus::kOk, 3},
        {"", ReadStatus::kOk, 0},
        {"1 2", ReadStatus::kOk, 12}, // blanks inside are ignored
        {"-17", ReadStatus::kOk, -17},
        {"3 words", ReadStatus::kBad, 99},
        {"2147483647", ReadStatus::kOk, 2147483647},
        {"2147483648", ReadStatus::kBad, 99}, // outside 32 bits is not a number
        {"-2147483648", ReadStatus::kOk, -2147483647 - 1},
        {"123456789012", ReadStatus::kBad, 99},
        {"           5 then text", ReadStatus::kOk, 5}, // only 12 characters are looked at
        {"\t4", ReadStatus::kBad, 99},
        {"- 5", ReadStatus::kOk, -5},
        {"-", ReadStatus::kBad, 99}, // a sign without digits is not a number
        {"+", ReadStatus::kBad, 99},
        {"5-", ReadStatus::kBad, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LineReader in = LineReader::from_text(std::string(c.line) + "\n", "t");
        std::int32_t v = 99;
        EXPECT_EQ(read_number_line(in, v), c.status);
        EXPECT_EQ(v, c.value);
    }
    LineReader empty = LineReader::from_text("", "t");
    std::int32_t v = 99;
    EXPECT_EQ(read_number_line(empty, v), ReadStatus::kEnd);
    EXPECT_EQ(v, 99);
}

TEST(ReadingRules, FreeFormatNumbersContinueOverLines) {
    LineReader in = LineReader::from_text("5 1,2\n 3\n4 7 9\nnext\n", "t");
    std::array<std::int32_t, 6> v{};
    ASSERT_EQ(read_free_numbers(in, v), ReadStatus::kOk);
    EXPECT_EQ(v, (std::array<std::int32_t, 6>{5, 1, 2, 3, 4, 7}));
    std::string rest;
    ASSERT_EQ(read_text_line(in, 4, rest), ReadStatus::kOk);
    EXPECT_EQ(rest, "next"); // the read leaves the file at the line after the last one used

    // Three values wanted; 9 marks a value that the read left as it was.
    struct Case {
        const char* text;
        ReadStatus status;
        std::array<std::int32_t, 3> values;
    };
    const Case cases[] = {
        {"1 , 2,3\n", ReadStatus::kOk, {1, 2, 3}}, // blanks around a comma
        {"1,\n2\n3 x\n",
         ReadStatus::kOk,
         {1, 2, 3}}, // a comma before the line end; the rest unread
        {"-1 +2 -0\n", ReadStatus::kOk, {-1, 2, 0}},
        {"3 a 4\n", ReadStatus::kBad, {3, 9, 9}},
        {"1,,3\n", ReadStatus::kBad, {1, 9, 9}},     // two commas: no value between them
        {",1 2 3\n", ReadStatus::kBad, {9, 9, 9}},   // a comma before the first value
        {"1,\n,2 3\n", ReadStatus::kBad, {1, 9, 9}}, // two commas across a line end
        {"1\t2 3\n", ReadStatus::kBad, {9, 9, 9}},   // a tab is neither a blank nor a digit
        {"1 2/\n", ReadStatus::kBad, {1, 9, 9}},
        {"1 - 3\n", ReadStatus::kBad, {1, 9, 9}}, // a sign alone
        {"1 2147483648 3\n", ReadStatus::kBad, {1, 9, 9}},
        {"1 2\n", ReadStatus::kEnd, {1, 2, 9}},
        {"", ReadStatus::kEnd, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LineReader r = LineReader::from_text(c.text, "t");
        std::array<std::int32_t, 3> w{9, 9, 9};
        EXPECT_EQ(read_free_numbers(r, w), c.status);
        EXPECT_EQ(w, c.values);
    }
}

TEST(ReadingRules, NumberFromTextFailsAsAnInputConversionError) {
    EXPECT_EQ(number_from_text("  12", "data.csv", 4), 12);
    EXPECT_EQ(number_from_text("", "data.csv", 4), 0);
    EXPECT_EQ(number_from_text("0000000000019999", "data.csv", 4), 1); // first 12 characters only
    try {
        number_from_text("12a", "data.csv", 4);
        FAIL() << "expected an input/output failure";
    } catch (const IoFailure& e) {
        EXPECT_STREQ(e.what(), "input conversion error (file data.csv, line 4)");
    }
}

} // namespace
} // namespace tarmelo
