// Taking values out of a fuzz input one by one; past the end every value is 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarmelo::fuzz {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | byte();
        return v;
    }
    // A value in 0..n-1 (n > 0).
    std::uint32_t below(std::uint32_t n) { return n <= 256 ? byte() % n : u32() % n; }
    std::string text(std::size_t n) {
        std::string s;
        while (n-- > 0 && !empty()) s.push_back(static_cast<char>(byte()));
        return s;
    }
    std::string_view rest() {
        const std::string_view r(reinterpret_cast<const char*>(data_) + pos_,
                                 pos_ < size_ ? size_ - pos_ : 0);
        pos_ = size_;
        return r;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace tarmelo::fuzz
