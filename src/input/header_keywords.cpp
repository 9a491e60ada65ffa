// The 163 header keywords by column kind. Capitalised forms are entries of their own, since
// cells are matched exactly.
#include "input/header_keywords.hpp"

#include "common/fixed_text.hpp"
#include "common/run_data.hpp"

namespace tarmelo {

namespace {

// Translates the text of one header cell into a column kind through a fixed table that is searched
// from top to bottom. A lookup drops the cell's trailing blanks, compares the rest with each entry
// and returns the entry's 1-based position with its kind, or a position just past the table with
// kSkip. The table is built at compile time and never changes, so lookups share no mutable state
// and can come in any order. Its length must equal kHeaderKeywordCount: surplus entries do not
// compile, while a shortfall would leave entries with empty text at the end, which a blank cell
// would then match.
constexpr std::array<HeaderKeyword, kHeaderKeywordCount> kKeywords = {{
    // identifier
    {"id", kId},
    {"Id", kId},
    {"ID", kId},
    {"animal", kId},
    {"Animal", kId},
    {"dier", kId},
    {"Dier", kId},
    // father's identifier
    {"dad", kSireId},
    {"sire", kSireId},
    {"father", kSireId},
    {"vader", kSireId},
    {"id_dad", kSireId},
    {"id_sire", kSireId},
    {"id-dad", kSireId},
    {"id-sire", kSireId},
    {"id-vader", kSireId},
    {"id_vader", kSireId},
    {"id dad", kSireId},
    {"id sire", kSireId},
    {"id vader", kSireId},
    {"id_father", kSireId},
    {"Dad", kSireId},
    {"Sire", kSireId},
    {"Father", kSireId},
    {"Vader", kSireId},
    {"Id_dad", kSireId},
    {"Id_sire", kSireId},
    {"Id-dad", kSireId},
    {"Id-sire", kSireId},
    {"Id-vader", kSireId},
    {"Id_vader", kSireId},
    {"Id dad", kSireId},
    {"Id sire", kSireId},
    {"Id vader", kSireId},
    // mother's identifier
    {"mum", kDamId},
    {"dam", kDamId},
    {"mother", kDamId},
    {"moeder", kDamId},
    {"id_mum", kDamId},
    {"id_dam", kDamId},
    {"id-mum", kDamId},
    {"id-dam", kDamId},
    {"id-moeder", kDamId},
    {"id_moeder", kDamId},
    {"id mum", kDamId},
    {"id dam", kDamId},
    {"id moeder", kDamId},
    {"id_mother", kDamId},
    {"Mum", kDamId},
    {"Dam", kDamId},
    {"Mother", kDamId},
    {"Moeder", kDamId},
    {"Id_mum", kDamId},
    {"Id_dam", kDamId},
    {"Id-mum", kDamId},
    {"Id-dam", kDamId},
    {"Id-moeder", kDamId},
    {"Id_moeder", kDamId},
    {"Id mum", kDamId},
    {"Id dam", kDamId},
    {"Id moeder", kDamId},
    // name
    {"name", kName},
    {"naam", kName},
    {"Name", kName},
    {"Naam", kName},
    // father's name
    {"name_dad", kSireName},
    {"name-dad", kSireName},
    {"name dad", kSireName},
    {"name_sire", kSireName},
    {"name-sire", kSireName},
    {"name sire", kSireName},
    {"name_father", kSireName},
    {"name-father", kSireName},
    {"name father", kSireName},
    {"naam_vader", kSireName},
    {"naam-vader", kSireName},
    {"naam vader", kSireName},
    {"Name_dad", kSireName},
    {"Name-dad", kSireName},
    {"Name dad", kSireName},
    {"Name_sire", kSireName},
    {"Name-sire", kSireName},
    {"Name sire", kSireName},
    {"Name_father", kSireName},
    {"Name-father", kSireName},
    {"Name father", kSireName},
    {"Naam_vader", kSireName},
    {"Naam-vader", kSireName},
    {"Naam vader", kSireName},
    // mother's name
    {"name_mum", kDamName},
    {"name-mum", kDamName},
    {"name mum", kDamName},
    {"name_dam", kDamName},
    {"name-dam", kDamName},
    {"name dam", kDamName},
    {"name_mother", kDamName},
    {"name-mother", kDamName},
    {"name mother", kDamName},
    {"naam_moeder", kDamName},
    {"naam-moeder", kDamName},
    {"naam moeder", kDamName},
    {"Name_mum", kDamName},
    {"Name-mum", kDamName},
    {"Name mum", kDamName},
    {"Name_dam", kDamName},
    {"Name-dam", kDamName},
    {"Name dam", kDamName},
    {"Name_mother", kDamName},
    {"Name-mother", kDamName},
    {"Name mother", kDamName},
    {"Naam_moeder", kDamName},
    {"Naam-moeder", kDamName},
    {"Naam moeder", kDamName},
    // sex
    {"sex", kSex},
    {"sexe", kSex},
    {"sekse", kSex},
    {"geslacht", kSex},
    {"Sex", kSex},
    {"Sexe", kSex},
    {"Sekse", kSex},
    {"Geslacht", kSex},
    // birth date
    {"birthdate", kBirthDate},
    {"Birthdate", kBirthDate},
    {"dob", kBirthDate},
    {"DoB", kBirthDate},
    {"DOB", kBirthDate},
    {"geboortedatum", kBirthDate},
    {"gebdatum", kBirthDate},
    {"geb_datum", kBirthDate},
    {"geb-datum", kBirthDate},
    {"Geboortedatum", kBirthDate},
    {"Gebdatum", kBirthDate},
    {"Geb_datum", kBirthDate},
    {"Geb datum", kBirthDate},
    // colour
    {"colour", kColour},
    {"color", kColour},
    {"kleur", kColour},
    {"kleurslag", kColour},
    {"Colour", kColour},
    {"Color", kColour},
    {"Kleur", kColour},
    {"Kleurslag", kColour},
    // breeder
    {"breeder", kBreeder},
    {"fokker", kBreeder},
    {"Breeder", kBreeder},
    {"Fokker", kBreeder},
    // subpopulation
    {"breedtype", kSubpopulation},
    {"variety", kSubpopulation},
    {"herd", kSubpopulation},
    {"subpopulation", kSubpopulation},
    {"rastype", kSubpopulation},
    {"varieteit", kSubpopulation},
    {"kudde", kSubpopulation},
    {"subpopulatie", kSubpopulation},
    {"Breedtype", kSubpopulation},
    {"Variety", kSubpopulation},
    {"Herd", kSubpopulation},
    {"Subpopulation", kSubpopulation},
    {"Rastype", kSubpopulation},
    {"Varieteit", kSubpopulation},
    {"Kudde", kSubpopulation},
    {"Subpopulatie", kSubpopulation},
    // import: only the capitalised word
    {"Import", kImport},
}};

} // namespace

// Hands out a reference to the table itself, not a copy; the table has static storage, so the
// reference and the texts in it stay valid until the program ends. Element k here is the entry
// that find_header_keyword reports as index k + 1.
const std::array<HeaderKeyword, kHeaderKeywordCount>& header_keywords() {
    return kKeywords;
}

// The result holds two integers and no view of name, so the caller's text needs to live only for
// the call. Leading blanks are not removed here: " id" finds nothing, so the caller has to strip
// them first. As cells arrive cut to 16 characters, a keyword longer than that could never be
// found.
KeywordMatch find_header_keyword(std::string_view name) {
    const std::string_view wanted = trim_trailing_blanks(name);
    // A plain scan is cheap enough: with at most 25 cells looked at in a header, it makes no more
    // than 25 * 163 = 4075 comparisons.
    for (int k = 0; k < kHeaderKeywordCount; ++k) {
        const HeaderKeyword& entry = kKeywords[static_cast<std::size_t>(k)];
        // Both length and characters must agree, so "id" does not stop at "id_dad". For example,
        // "sire  " is trimmed to "sire", equals the entry at k = 8 and returns index 9 with
        // kSireId.
        if (entry.text == wanted) return {k + 1, entry.kind};
    }
    // Reached for a blank cell too, since every entry has text. The index is then 164, one more
    // than that of the last entry, "Import", so it cannot be mistaken for a match, but it must not
    // be used to subscript the table.
    return {kHeaderKeywordCount + 1, kSkip};
}

} // namespace tarmelo
