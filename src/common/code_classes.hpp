// The one lookup from a text (a colour, a breeder, a subpopulation code) to the classes that
// carry it. A text may be listed twice and then yields both classes, so it counts in both.
// Texts compare as fixed-width texts do: exactly, trailing blanks ignored.
#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/fixed_text.hpp"
#include "common/tables.hpp"

namespace tarmelo {

class CodeClasses {
public:
    CodeClasses() = default;

    // Classes 1 to min(count, names.size()) by names[c]; a count of 0 or less gives no class.
    template <std::size_t N>
    static CodeClasses of_names(const Array1<FixedText<N>>& names, int count) {
        CodeClasses index;
        const int n = std::min(count, names.size());
        for (int c = 1; c <= n; ++c) index.add(names[c].trimmed(), c);
        return index;
    }

    // Adds class_number to the classes of text (trailing blanks dropped). Classes are kept in
    // the order they were added.
    void add(std::string_view text, int class_number);

    // Every class that carries text, in the order added; empty when none does.
    std::span<const int> classes_of(std::string_view text) const;
    template <std::size_t N> std::span<const int> classes_of(const FixedText<N>& text) const {
        return classes_of(text.trimmed());
    }
    bool empty() const { return index_.empty(); }

    // Group number (0-based, in order of first appearance) of a distinct text, -1 for none;
    // groups let a caller keep one entry per distinct text.
    int group_of(std::string_view text) const;
    template <std::size_t N> int group_of(const FixedText<N>& text) const {
        return group_of(text.trimmed());
    }
    int n_groups() const { return static_cast<int>(groups_.size()); }
    std::span<const int> group_classes(int group) const {
        return groups_[static_cast<std::size_t>(group)];
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> index_; // text -> group
    std::vector<std::vector<int>> groups_;
};

} // namespace tarmelo
