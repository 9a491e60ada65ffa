// Whole runs with subpopulation sections: the sections' console lines and the order of their
// blocks in the report in both languages (an empty and a twice-listed code included), and a
// section that holds every animal, whose tables match the whole population's byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/scenario.hpp"
#include "support/test_io.hpp"

namespace tarmelo {
namespace {

using testing::num12;
using testing::padded;
using testing::rep;
using testing::run_scenario;
using testing::ScenarioResult;

using Lines = std::vector<std::string>;

std::string steer_file(const std::string& language, const std::vector<std::string>& codes,
                       const std::vector<std::string>& colours = {}) {
    std::string s = "Test kennel\r\nped.csv\r\n;\r\nn\r\ndd-mm-yyyy\r\ndog\r\nm\r\n" + language +
                    "\r\ny\r\n" + std::to_string(codes.size()) + "\r\n";
    for (const std::string& c : codes) s += c + "\r\n";
    s += std::to_string(colours.size()) + "\r\n";
    for (const std::string& c : colours) s += c + "\r\n";
    return s;
}

// Founders of 2010; K1 born 2012 of S1 and D1 (both parents 730 days old); K2 and K3 born 2013,
// their fathers 1095 days old and their mother D2, born 1 July 2010, 1095 - 181 = 914 days.
std::string pedigree(const std::string& k3_code) {
    return "id;sire;dam;sex;birthdate;herd\r\n"
           "S1;0;0;m;01-01-2010;A\r\n"
           "D1;0;0;f;01-01-2010;A\r\n"
           "S2;0;0;m;01-01-2010;B\r\n"
           "D2;0;0;f;01-07-2010;B\r\n"
           "K1;S1;D1;m;01-01-2012;A\r\n"
           "K2;S2;D2;f;01-01-2013;B\r\n"
           "K3;S1;D2;m;01-01-2013;" +
           k3_code + "\r\n";
}

// The console lines of one section over the years 2010 to 2013.
Lines section_console(bool english, const std::string& code, int fathers, int mothers) {
    const std::string c = padded(code, 20);
    Lines lines = {english ? " velmora data per year for " + c
                           : " velmora gegevens per jaar voor " + c,
                   " maxages = " + num12(fathers) + num12(mothers)};
    for (int y = 2010; y <= 2013; ++y) {
        lines.push_back(" type " + c + (english ? "year " : "jaar ") + num12(y) + " ");
        lines.push_back(english
                            ? " determined ages of parents, number of animals per colour type, etc."
                            : " leeftijden ouders, aantallen per kleur, topfokker etc. bepaald");
    }
    return lines;
}

// The console from the first section line to the line before the closing line.
Lines sections_on_console(const ScenarioResult& r, const std::string& first) {
    const auto from = std::find(r.console_lines.begin(), r.console_lines.end(), first);
    auto to = from;
    while (to != r.console_lines.end() && to->rfind(" finished analysis for ", 0) != 0 &&
           to->rfind(" klaar met analyseren van ", 0) != 0)
        ++to;
    return Lines(from, to);
}

std::string banner_code_line(const std::string& code) {
    return " " + rep(' ', 10) + "*" + padded(code, 20) + "*";
}

std::vector<std::size_t> positions_of(const Lines& lines, const std::string& line) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == line) at.push_back(i);
    return at;
}

void expect_banner_at(const Lines& lines, std::size_t code_line) {
    const std::string stars = " " + rep(' ', 10) + rep('*', 42);
    ASSERT_GE(code_line, 2u);
    ASSERT_LT(code_line + 2, lines.size());
    EXPECT_EQ(lines[code_line - 2], rep(' ', 11));
    EXPECT_EQ(lines[code_line - 1], stars);
    EXPECT_EQ(lines[code_line + 1], stars);
    EXPECT_EQ(lines[code_line + 2], rep(' ', 11));
}

TEST(SectionRun, EnglishThreeSubpopulationsInSteerFileOrderAfterTheWholePopulation) {
    const ScenarioResult r = run_scenario(
        {{"tarmelo.ini", steer_file("en", {"A", "B", "C"})}, {"ped.csv", pedigree("C")}});
    ASSERT_EQ(r.end, ScenarioResult::End::kNormal) << r.failure;

    // A: K1's parents 730 days; B: K2's father 1095 and mother 914 days; C: K3's the same.
    Lines expected = section_console(true, "A", 2, 2);
    for (const Lines& more : {section_console(true, "B", 3, 2), section_console(true, "C", 3, 2)})
        expected.insert(expected.end(), more.begin(), more.end());
    EXPECT_EQ(sections_on_console(r, expected.front()), expected);

    // The whole population's inbreeding table, then one section after the other, each with its
    // own inbreeding table before the next banner.
    const std::vector<std::size_t> inbreeding =
        positions_of(r.report_lines, rep(' ', 12) + "INBREEDING");
    const std::size_t a = positions_of(r.report_lines, banner_code_line("A")).at(0);
    const std::size_t b = positions_of(r.report_lines, banner_code_line("B")).at(0);
    const std::size_t c = positions_of(r.report_lines, banner_code_line("C")).at(0);
    ASSERT_EQ(inbreeding.size(), 4u);
    EXPECT_LT(inbreeding[0], a);
    EXPECT_LT(a, inbreeding[1]);
    EXPECT_LT(inbreeding[1], b);
    EXPECT_LT(b, inbreeding[2]);
    EXPECT_LT(inbreeding[2], c);
    EXPECT_LT(c, inbreeding[3]);
    for (const std::size_t at : {a, b, c}) {
        SCOPED_TRACE(at);
        expect_banner_at(r.report_lines, at);
        EXPECT_EQ(r.report_lines[at + 3].find("POPULATIONSIZE"), 12u);
    }
}

TEST(SectionRun, DutchEmptyCodeGetsNoSectionAndATwiceListedCodeTwoIdenticalOnes) {
    const ScenarioResult r = run_scenario(
        {{"tarmelo.ini", steer_file("nl", {"A", "Q", "A"})}, {"ped.csv", pedigree("A")}});
    ASSERT_EQ(r.end, ScenarioResult::End::kNormal) << r.failure;

    // A holds K1 and K3: fathers 730 and 1095 days, mothers 730 and 914 days.
    Lines expected = section_console(false, "A", 3, 2);
    expected.push_back(" velmora gegevens per jaar voor " + padded("Q", 20));
    expected.push_back(" Geen dieren aanwezig met rascode " + padded("Q", 20));
    const Lines again = section_console(false, "A", 3, 2);
    expected.insert(expected.end(), again.begin(), again.end());
    EXPECT_EQ(sections_on_console(r, expected.front()), expected);

    const std::vector<std::size_t> a = positions_of(r.report_lines, banner_code_line("A"));
    ASSERT_EQ(a.size(), 2u);
    EXPECT_TRUE(positions_of(r.report_lines, banner_code_line("Q")).empty());
    const Lines& lines = r.report_lines;
    // Each section from the first line of its banner, two lines above its code.
    ASSERT_GE(a[0], 2u);
    const Lines first(lines.begin() + static_cast<std::ptrdiff_t>(a[0] - 2),
                      lines.begin() + static_cast<std::ptrdiff_t>(a[1] - 2));
    const Lines second(lines.begin() + static_cast<std::ptrdiff_t>(a[1] - 2), lines.end());
    EXPECT_EQ(first, second);
    expect_banner_at(lines, a[0]);
    EXPECT_EQ(positions_of(lines, rep(' ', 12) + "INTEELT").size(), 3u);
}

// The title lines of the tables, without their leading blanks. The whole report's own tables
// are listed too, so that no block runs on into one of them.
const std::vector<std::string> kSectionTitles = {"POPULATION SIZE",
                                                 "IMPORT:",
                                                 "Number of parents and litter size",
                                                 "total number OFFSPRING",
                                                 "AGE fathers",
                                                 "AGE mothers",
                                                 "GENERATION INTERVAL",
                                                 "PEDIGREE COMPLETENESS",
                                                 "COLOUR VARIETIES",
                                                 "Main Breeders",
                                                 "INBREEDING"};
const std::vector<std::string> kWholeReportTitles = {
    "SUBPOPULATIONs in population", "Descent of Breed", "Litter Sizes", "Top sires and their",
    "Summary population data"};

std::string title_of(const std::string& line) {
    const std::string_view text =
        std::string_view(line).substr(std::min(line.size(), line.find_first_not_of(' ')));
    for (const auto* titles : {&kSectionTitles, &kWholeReportTitles}) {
        for (const std::string& t : *titles)
            if (text.substr(0, t.size()) == t) return t;
    }
    return "";
}

bool is_blank(const std::string& line) {
    return line.find_first_not_of(' ') == std::string::npos;
}

// Each table from its title line to the next title, without the blank lines at its end (the
// blank line that opens the next table).
std::map<std::string, Lines> tables_between(const Lines& lines, std::size_t from, std::size_t to,
                                            std::vector<std::string>& order) {
    std::map<std::string, Lines> tables;
    std::string current;
    for (std::size_t i = from; i < to; ++i) {
        const std::string title = title_of(lines[i]);
        if (!title.empty()) {
            current = title;
            order.push_back(title);
        }
        if (!current.empty()) tables[current].push_back(lines[i]);
    }
    for (auto& [title, block] : tables)
        while (!block.empty() && is_blank(block.back())) block.pop_back();
    return tables;
}

TEST(SectionRun, ASectionHoldingEveryAnimalPrintsTheWholePopulationsTables) {
    // Every animal is listed (no missing parents) and carries ALL; NONE is held by none.
    const std::string data = "id;sire;dam;sex;birthdate;herd;colour;breeder;Import\r\n"
                             "S1;0;0;m;01-01-2010;ALL;black;X;i\r\n"
                             "D1;0;0;f;01-02-2010;ALL;red;Y;\r\n"
                             "S2;0;0;m;01-01-2011;ALL;black;X;\r\n"
                             "D2;0;0;f;01-01-2011;ALL;black;Y;\r\n"
                             "K1;S1;D1;m;01-03-2012;ALL;black;X;\r\n"
                             "K2;S1;D1;f;01-03-2012;ALL;red;Y;\r\n"
                             "K3;S2;D2;f;05-03-2013;ALL;black;X;\r\n"
                             "K4;S1;D2;m;05-03-2013;ALL;black;Z;i\r\n"
                             "K5;K1;K3;f;01-06-2015;ALL;white;X;\r\n"
                             "K6;K1;K3;m;01-06-2015;ALL;red;Y;\r\n";
    const ScenarioResult r = run_scenario(
        {{"tarmelo.ini", steer_file("en", {"ALL", "NONE"}, {"black", "red"})}, {"ped.csv", data}});
    ASSERT_EQ(r.end, ScenarioResult::End::kNormal) << r.failure;
    const Lines& lines = r.report_lines;
    const std::vector<std::size_t> banner = positions_of(lines, banner_code_line("ALL"));
    ASSERT_EQ(banner.size(), 1u);
    EXPECT_TRUE(positions_of(lines, banner_code_line("NONE")).empty());

    std::vector<std::string> whole_order, section_order;
    const auto whole = tables_between(lines, 0, banner[0], whole_order);
    const auto section = tables_between(lines, banner[0], lines.size(), section_order);
    // The section's order: the import table directly after the population size.
    EXPECT_EQ(section_order, kSectionTitles);
    for (const std::string& title : kSectionTitles) {
        if (title == "INBREEDING") continue;
        SCOPED_TRACE(title);
        ASSERT_TRUE(whole.count(title));
        EXPECT_EQ(section.at(title), whole.at(title));
    }
}

} // namespace
} // namespace tarmelo
