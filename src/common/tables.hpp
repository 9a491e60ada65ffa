// 1-based arrays and tables. A table row is contiguous, so that one year's row can be handed
// to a counting routine as a span; a count of zero or less gives an empty extent.
#pragma once

#include <algorithm>
#include <cassert>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarmelo {

// A 1-based dynamic array: a[1] .. a[size()].
template <class T> class Array1 {
public:
    Array1() = default;
    explicit Array1(int n, const T& value = T())
        : v_(static_cast<std::size_t>(std::max(n, 0)), value) {}

    T& operator[](int i) {
        assert(i >= 1 && i <= size());
        return v_[static_cast<std::size_t>(i - 1)];
    }
    const T& operator[](int i) const {
        assert(i >= 1 && i <= size());
        return v_[static_cast<std::size_t>(i - 1)];
    }
    int size() const { return static_cast<int>(v_.size()); }
    bool empty() const { return v_.empty(); }
    void resize(int n, const T& value = T()) {
        v_.resize(static_cast<std::size_t>(std::max(n, 0)), value);
    }
    void assign(int n, const T& value) {
        v_.assign(static_cast<std::size_t>(std::max(n, 0)), value);
    }
    void push_back(const T& value) { v_.push_back(value); }
    void clear() { v_.clear(); }
    void release() { std::vector<T>().swap(v_); }
    void reserve(int n) { v_.reserve(static_cast<std::size_t>(std::max(n, 0))); }

    std::span<T> span() { return v_; }
    std::span<const T> span() const { return v_; }
    auto begin() { return v_.begin(); }
    auto end() { return v_.end(); }
    auto begin() const { return v_.begin(); }
    auto end() const { return v_.end(); }
    std::vector<T>& vector() { return v_; }
    const std::vector<T>& vector() const { return v_; }

private:
    std::vector<T> v_;
};

// rows x cols, indexed from 1 as t(row, col); rows are contiguous.
template <class T> class Table {
public:
    Table() = default;
    Table(int rows, int cols) { allocate(rows, cols); }

    // Allocates with extents max(count, 0), every element T() (zero).
    void allocate(int rows, int cols) {
        rows_ = std::max(rows, 0);
        cols_ = std::max(cols, 0);
        data_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), T());
    }
    void release() {
        rows_ = cols_ = 0;
        std::vector<T>().swap(data_);
    }

    T& operator()(int r, int c) {
        assert(r >= 1 && r <= rows_ && c >= 1 && c <= cols_);
        return data_[index(r, c)];
    }
    const T& operator()(int r, int c) const {
        assert(r >= 1 && r <= rows_ && c >= 1 && c <= cols_);
        return data_[index(r, c)];
    }
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool empty() const { return data_.empty(); }

    // Row r as a span of cols() elements; element k of the span is column k + 1.
    std::span<T> row(int r) {
        assert(r >= 1 && r <= rows_);
        return {data_.data() + index(r, 1), static_cast<std::size_t>(cols_)};
    }
    std::span<const T> row(int r) const {
        assert(r >= 1 && r <= rows_);
        return {data_.data() + index(r, 1), static_cast<std::size_t>(cols_)};
    }
    void fill(const T& value) { std::fill(data_.begin(), data_.end(), value); }

private:
    std::size_t index(int r, int c) const {
        return static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(c - 1);
    }
    int rows_ = 0;
    int cols_ = 0;
    std::vector<T> data_;
};

// The one shape rule of the run's tables: a routine needs at least the rows and the columns it
// reads or writes (a table may be wider, as a section's seven-column inbreeding table is). A
// smaller table is a programming error, reported by naming the routine and the table.
template <class T>
void check_table_shape(const Table<T>& table, int rows, int cols, const char* routine,
                       const char* table_name) {
    if (table.rows() < rows || table.cols() < cols) {
        throw std::logic_error(std::string(routine) + ": " + table_name + " has " +
                               std::to_string(table.rows()) + " x " + std::to_string(table.cols()) +
                               ", needs " + std::to_string(rows) + " x " + std::to_string(cols));
    }
}

// The same rule for one row handed over as a span.
template <class T> void check_row_size(std::span<T> row, std::size_t entries, const char* routine) {
    if (row.size() < entries) {
        throw std::logic_error(std::string(routine) + ": output row has " +
                               std::to_string(row.size()) + " entries, needs " +
                               std::to_string(entries));
    }
}

} // namespace tarmelo
