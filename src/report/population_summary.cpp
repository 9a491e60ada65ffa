// The population summary. Averages run over the window W of the six birth years before the last
// one (fewer when the span is shorter), the born counts over the first years W2 of that window;
// every sum is taken in single precision in the order written (year index upwards, within a year
// the ranks 1 to 4; age classes from 1 upwards).
#include "report/population_summary.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_layout.hpp"
#include "common/free_format.hpp"
#include "common/text_twins.hpp"
#include "common/year_tables.hpp"
#include "report/report_lines.hpp"

namespace tarmelo {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The year indices of the summary, 1-based.
struct Windows {
    int a0;  // first index of W (and of W2)
    int end; // last index of W: n - 1
    int w;   // size of W, the divisor of every average
    int e2;  // last index of W2
};

Windows windows_of(int n) {
    Windows win{};
    win.a0 = n >= 7 ? n - 6 : 1;
    win.end = n - 1;
    win.w = n - win.a0;
    // W2 never reaches past the last year (which matters only for a span without years).
    win.e2 = std::min(n >= 4 ? n - 3 : 1, n);
    return win;
}

// The age-class fractions of one sex over W, and the figures derived from their envelope.
struct AgeShares {
    std::vector<float> fraction; // 1-based: fraction[a], a = 1 to the class count
    float q = kNaN;              // envelope(1) / envelope sum
    float envelope_sum = kNaN;
};

AgeShares age_shares(const Table<std::int32_t>& age_counts, int n_classes, const Windows& win) {
    AgeShares shares;
    const int classes = n_classes > 0 ? n_classes : 0;
    shares.fraction.assign(static_cast<std::size_t>(classes) + 1, 0.0f);
    std::vector<std::int32_t> in_window(static_cast<std::size_t>(classes) + 1, 0);
    std::int64_t all_sum = 0;
    for (int a = 1; a <= classes; ++a) {
        in_window[a] = column_total(age_counts, a, win.a0, win.end);
        all_sum += in_window[a];
    }
    const std::int32_t all = saturated_total(all_sum);
    for (int a = 1; a <= classes; ++a)
        shares.fraction[a] = static_cast<float>(in_window[a]) / static_cast<float>(all);
    // Without a class, or without a birth of known parent's age in W, there is no envelope:
    // q and the envelope sum stay NaN.
    if (classes == 0 || all == 0) return shares;

    // The envelope never increases with age: from the oldest class down, the larger of the
    // class's own fraction and the envelope of the class above it.
    std::vector<float> envelope(static_cast<std::size_t>(classes) + 1, 0.0f);
    envelope[classes] = shares.fraction[classes];
    for (int a = classes - 1; a >= 1; --a)
        envelope[a] = shares.fraction[a] > envelope[a + 1] ? shares.fraction[a] : envelope[a + 1];
    float sum = 0.0f;
    for (int a = 1; a <= classes; ++a) sum += envelope[a];
    shares.envelope_sum = sum;
    shares.q = envelope[1] / sum;
    return shares;
}

// Texts and layouts of the females' or the males' block in one language.
struct BlockTexts {
    std::string_view head;
    std::string_view born_text;
    const Layout& born_layout;
    std::string_view replaced_text;
    const Layout& replaced_layout;
    std::string_view total_lead;
    std::string_view total_text;
    const Layout& total_layout;
    std::string_view young_text;
    const Layout& young_layout;
    std::string_view excluding_lead;
    std::string_view excluding_text;
    const Layout& excluding_layout;
};

BlockTexts female_texts(bool en) {
    static const Layout kBornEn = Layout::parse("A9,I5,A56");
    static const Layout kBornNl = Layout::parse("A9,I5,A56");
    static const Layout kReplacedEn = Layout::parse("A9,F5.1,A44");
    static const Layout kReplacedNl = Layout::parse("A9,F5.1,A53");
    static const Layout kTotalEn = Layout::parse("A29,F6.0,A33");
    static const Layout kTotalNl = Layout::parse("A31,F6.0,A38");
    static const Layout kYoungEn = Layout::parse("A73");
    static const Layout kYoungNl = Layout::parse("A85");
    static const Layout kExcludingEn = Layout::parse("A15,F6.0,A29");
    static const Layout kExcludingNl = Layout::parse("A13,F6.0,A34");
    if (en)
        return {"Number dams available for breeding per year ",
                " females are born per year that later will become mother",
                kBornEn,
                "% of breeding females are replaced each year",
                kReplacedEn,
                "       |  giving a total of ",
                "breeding females including those ",
                kTotalEn,
                "       |                 that will not yet breed, but will in later years",
                kYoungEn,
                "       |  and ",
                "excluding those young animals",
                kExcludingEn};
    return {"Aantal wijfjes beschikbaarvoor fokkerij per jaar ",
            " wijfjes geboren per jaar die later moeder zullen worden",
            kBornNl,
            "% van vrouwelijke fokdieren worden elk jaar vervangen",
            kReplacedNl,
            "       |  geeft een totaal van ",
            "vrouwelijke fokdieren inclusief dieren",
            kTotalNl,
            "       |    die nog te jong zijn om nu te fokken, maar later wel moeder zullen worden",
            kYoungNl,
            "       |  en ",
            "exclusief nog niet fokkende dieren",
            kExcludingNl};
}

BlockTexts male_texts(bool en) {
    static const Layout kBornEn = Layout::parse("A9,I5,A54");
    static const Layout kBornNl = Layout::parse("A9,I5,A57");
    static const Layout kReplacedEn = Layout::parse("A9,F5.1,A42");
    static const Layout kReplacedNl = Layout::parse("A9,F5.1,A52");
    static const Layout kTotalEn = Layout::parse("A29,F6.0,A31");
    static const Layout kTotalNl = Layout::parse("A31,F6.0,A37");
    static const Layout kYoungEn = Layout::parse("A73");
    static const Layout kYoungNl = Layout::parse("A84");
    static const Layout kExcludingEn = Layout::parse("A15,F6.0,A29");
    static const Layout kExcludingNl = Layout::parse("A13,F6.0,A34");
    if (en)
        return {"Number sires available for breeding per year ",
                " males are born per year that later will become father",
                kBornEn,
                "% of breeding males are replaced each year",
                kReplacedEn,
                "       |  giving a total of ",
                "breeding males including those ",
                kTotalEn,
                "       |                 that will not yet breed, but will in later years",
                kYoungEn,
                "       |  and ",
                "excluding those young animals",
                kExcludingEn};
    return {"Aantal mannetjes beschikbaarvoor fokkerij per jaar ",
            " mannetjes geboren per jaar die later vader zullen worden",
            kBornNl,
            "% van mannelijke fokdieren worden elk jaar vervangen",
            kReplacedNl,
            "       |  geeft een totaal van ",
            "mannelijke fokdieren inclusief dieren",
            kTotalNl,
            "       |    die nog te jong zijn om nu te fokken, maar later wel vader zullen worden",
            kYoungNl,
            "       |  en ",
            "exclusief nog niet fokkende dieren",
            kExcludingNl};
}

// One sex's block: born is the sum over W2 of the home-bred animals of that sex that became
// parents, shares that sex's parent-age fractions.
void write_breeding_block(LineSink& report, bool en, const BlockTexts& texts, int first_year,
                          const Windows& win, std::int32_t born, const AgeShares& shares) {
    static const Layout kValue = Layout::parse("F13.0");
    const float per_year = static_cast<float>(born) / static_cast<float>(win.w);
    const float q = shares.q;
    const float total = per_year / q;
    const float excluding = total / shares.envelope_sum;
    const float replaced = 100.0f * q;
    // With an empty window (one birth year) the integer quotient has no value: it prints 0.
    const std::int32_t born_per_year = win.w != 0 ? born / win.w : 0;

    write_free(report, {texts.head});
    write_fixed(report, kValue, {excluding});
    write_free(report, {kBlankLine});
    write_free(report,
               {twin(en, "       |  explanation derivation:", "       |  uitleg afleiding")});
    write_free(report, {twin(en, "       |  based on", "       |  gebaseerd op"),
                        static_cast<std::int32_t>(first_year + win.a0 - 1), " - ",
                        static_cast<std::int32_t>(first_year + win.e2 - 1)});
    write_fixed(report, texts.born_layout, {"       | ", born_per_year, texts.born_text});
    write_fixed(report, texts.replaced_layout, {"       | ", replaced, texts.replaced_text});
    write_fixed(report, texts.total_layout, {texts.total_lead, total, texts.total_text});
    write_fixed(report, texts.young_layout, {texts.young_text});
    write_fixed(report, texts.excluding_layout,
                {texts.excluding_lead, excluding, texts.excluding_text});
    write_free(report, {kBlankLine});
}

} // namespace

void write_population_summary(LineSink& report, const RunSettings& settings, int n_years,
                              int first_year, int n_father_age_classes, int n_mother_age_classes,
                              const Table<std::int32_t>& cohort_counts,
                              const Table<float>& top_sire_share,
                              const Table<std::int32_t>& father_age_counts,
                              const Table<std::int32_t>& mother_age_counts,
                              const Table<std::int32_t>& litter_counts) {
    static const Layout kValue = Layout::parse("F13.0");
    static const Layout kPercent = Layout::parse("F13.0,A1");
    static const Layout kSizeRow = Layout::parse("5X,I3,8X,F8.0");
    static const Layout kAgeRow = Layout::parse("I6,3X,F7.0,3X,F7.0");
    constexpr int kRuleWidth = 73;
    const bool en = settings.english;
    const int n = n_years;
    const Windows win = windows_of(n);
    const float w = static_cast<float>(win.w);

    // 1. Head.
    write_rule(report, kRuleWidth);
    write_free(report, {kBlankLine});
    write_free(report,
               {twin(en, "     Summary population data", "     Samenvatting populatie data")});
    write_free(report, {twin(en, "     based on", "     gebaseerd op"),
                        static_cast<std::int32_t>(first_year + win.a0 - 1), " - ",
                        static_cast<std::int32_t>(first_year + n - 2)});
    write_rule(report, kRuleWidth);

    // 2. Litters per year: the mean over W plus one half, printed without decimals.
    const std::int32_t litters = column_total(litter_counts, 1, win.a0, win.end);
    write_free(report, {twin(en, "Number litters per year ", "Aantal worpen per jaar")});
    write_fixed(report, kValue, {static_cast<float>(litters) / w + 0.5f});
    write_free(report, {kBlankLine});

    // 3 and 4. Females and males available for breeding.
    const AgeShares mothers = age_shares(mother_age_counts, n_mother_age_classes, win);
    const AgeShares fathers = age_shares(father_age_counts, n_father_age_classes, win);
    write_breeding_block(report, en, female_texts(en), first_year, win,
                         column_total(cohort_counts, 5, win.a0, win.e2), mothers);
    write_breeding_block(report, en, male_texts(en), first_year, win,
                         column_total(cohort_counts, 2, win.a0, win.e2), fathers);

    // 5. Mean yearly share of the four most used fathers, in percent, plus one half.
    float share_sum = 0.0f;
    for (int t = win.a0; t <= win.end; ++t)
        for (int k = 1; k <= 4; ++k) share_sum += top_sire_share(t, k);
    write_free(report, {twin(en, "Contribution of the 4 most popular sires ",
                             "Bijdrage van de 4 populairste mannetjes aan totaal aantal jongen")});
    write_fixed(report, kPercent, {share_sum / w + 0.5f, "%"});
    write_free(report, {kBlankLine});

    // 6. Litter sizes over all birth years; a size is retained above 1 % of all litters. The
    // litters of all sizes and of the retained ones are sums of totals, saturated as they are.
    const std::vector<std::int32_t> totals = column_totals(litter_counts, n, kLitterColumns);
    const auto size_total = [&](int s) { return totals[static_cast<std::size_t>(1 + s)]; };
    std::int64_t all_litters = 0;
    for (int s = 1; s <= kMaxLitterSize; ++s) all_litters += size_total(s);
    const float size_threshold = static_cast<float>(saturated_total(all_litters)) / 100.0f;
    std::vector<bool> size_retained(kMaxLitterSize + 1, false);
    std::int32_t largest_size = 0; // 0 when no size is retained: no rows
    std::int64_t retained_sum = 0;
    for (int s = 1; s <= kMaxLitterSize; ++s) {
        if (static_cast<float>(size_total(s)) > size_threshold) {
            size_retained[s] = true;
            largest_size = s;
            retained_sum += size_total(s);
        }
    }
    const std::int32_t retained_litters = saturated_total(retained_sum);
    write_free(report, {twin(en, "Litter size ", "Worpgrootte ")});
    write_free(report, {twin(en, "  Number of sizes: ", "  Aantal groottes: "), largest_size});
    write_free(report, {twin(en, "  Litter size    Fraction  ", "  Worpgrootte    Fractie  ")});
    for (std::int32_t s = 1; s <= largest_size; ++s) {
        const float fraction = size_retained[s] ? static_cast<float>(size_total(s)) /
                                                      static_cast<float>(retained_litters)
                                                : 0.0f;
        write_fixed(report, kSizeRow, {s, 100.0f * fraction});
    }
    write_free(report, {kBlankLine});

    // 7. Parents' ages over W: the raw fractions; a class is retained above 1 % of the births
    // with a known age of that parent.
    const int mf = n_father_age_classes;
    const int mm = n_mother_age_classes;
    auto oldest_retained = [](const AgeShares& shares) {
        std::int32_t oldest = 0; // 0 when no class is retained
        for (int a = 1; a < static_cast<int>(shares.fraction.size()); ++a)
            if (shares.fraction[a] > 0.01f) oldest = a;
        return oldest;
    };
    const std::int32_t n_ages = std::max(oldest_retained(fathers), oldest_retained(mothers));
    write_free(report, {twin(en, "Age parents ", "Leeftijd ouders ")});
    write_free(report, {twin(en, "  Number of ages: ", "  Aantal leeftijden: "), n_ages});
    write_free(report, {twin(en, "  Age    Fraction  Fraction", "  Leef   Fractie   Fractie")});
    write_free(report, {twin(en, "         fathers   mothers", "  tijd   vaders    moeders")});
    for (std::int32_t a = 1; a <= n_ages; ++a) {
        const float father = a <= mf ? 100.0f * fathers.fraction[a] : 0.0f;
        const float mother = a <= mm ? 100.0f * mothers.fraction[a] : 0.0f;
        write_fixed(report, kAgeRow, {a, father, mother});
    }
    write_free(report, {kBlankLine});
    write_rule(report, kRuleWidth);
}

} // namespace tarmelo
