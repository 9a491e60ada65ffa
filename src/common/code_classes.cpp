// Texts are hashed once; each distinct text holds the list of its classes.
#include "common/code_classes.hpp"

namespace tarmelo {

// The lookup works on the view and a string is built only for a new text. Its group number is the
// size of groups_ before the new list is appended, so the number stays equal to the list's index.
void CodeClasses::add(std::string_view text, int class_number) {
    const std::string_view key = trim_trailing_blanks(text);
    auto it = index_.find(key);
    if (it == index_.end()) {
        it = index_.emplace(std::string(key), static_cast<int>(groups_.size())).first;
        groups_.emplace_back();
    }
    groups_[static_cast<std::size_t>(it->second)].push_back(class_number);
}

int CodeClasses::group_of(std::string_view text) const {
    const auto it = index_.find(trim_trailing_blanks(text));
    return it == index_.end() ? -1 : it->second;
}

// The span points into the group's list, so a later add() can invalidate it.
std::span<const int> CodeClasses::classes_of(std::string_view text) const {
    const int g = group_of(text);
    if (g < 0) return {};
    return groups_[static_cast<std::size_t>(g)];
}

} // namespace tarmelo
