#pragma once
// Arrays with inclusive, domain-based bounds (1..9010, 6..15, 0..49 ...). Every index is
// checked; an index outside the bounds raises the range error.

#include "ui/errors.h"

#include <algorithm>
#include <array>
#include <memory>
#include <type_traits>
#include <vector>

namespace ui {

template <typename T, int Lo, int Hi>
class BArray {
    static_assert(Hi >= Lo, "empty bounds");

public:
    static constexpr int low = Lo;
    static constexpr int high = Hi;
    static constexpr int size = Hi - Lo + 1;

    BArray() { init(T{}); }
    explicit BArray(const T &v) { init(v); }

    T &operator[](int i)
    {
        if (i < Lo || i > Hi)
            throw RangeError();
        return m_data[static_cast<size_t>(i - Lo)];
    }
    const T &operator[](int i) const
    {
        if (i < Lo || i > Hi)
            throw RangeError();
        return m_data[static_cast<size_t>(i - Lo)];
    }
    static bool inRange(int i) { return i >= Lo && i <= Hi; }
    void fill(const T &v) { std::fill(m_data.begin(), m_data.end(), v); }

    // Unchecked access for hot loops that have checked their range once: element i
    // (Lo <= i <= Hi) is data()[i - Lo].
    T *data() { return m_data.data(); }
    const T *data() const { return m_data.data(); }

private:
    // Large arrays (row stores, cell tables) on the heap; a plain array, so that bool
    // elements stay addressable.
    struct HeapArray {
        HeapArray() : p(new T[size_t(size)]) {}
        HeapArray(const HeapArray &o) : HeapArray() { std::copy(o.begin(), o.end(), begin()); }
        HeapArray &operator=(const HeapArray &o)
        {
            std::copy(o.begin(), o.end(), begin());
            return *this;
        }
        T *begin() { return p.get(); }
        T *end() { return p.get() + size; }
        const T *begin() const { return p.get(); }
        const T *end() const { return p.get() + size; }
        T *data() { return p.get(); }
        const T *data() const { return p.get(); }
        T &operator[](size_t i) { return p[i]; }
        const T &operator[](size_t i) const { return p[i]; }
        std::unique_ptr<T[]> p;
    };
    static constexpr bool inlineStorage = size * sizeof(T) <= 4096;
    using Storage = std::conditional_t<inlineStorage, std::array<T, size_t(size)>, HeapArray>;

    void init(const T &v) { fill(v); }

    Storage m_data;
};

// The bounds and checks of BArray, with storage only for the indices used so far: a store
// with room for thousands of rows costs what its rows cost. Writing through operator[]
// grows the storage to that index; reading an index not yet stored gives the fill value.
template <typename T, int Lo, int Hi>
class BVector {
    static_assert(Hi >= Lo, "empty bounds");

public:
    static constexpr int low = Lo;
    static constexpr int high = Hi;
    static constexpr int size = Hi - Lo + 1;

    BVector() = default;
    explicit BVector(const T &v) : m_fill(v) {}

    T &operator[](int i)
    {
        if (i < Lo || i > Hi)
            throw RangeError();
        const size_t k = static_cast<size_t>(i - Lo);
        if (k >= m_data.size())
            m_data.resize(k + 1, m_fill);
        return m_data[k];
    }
    const T &operator[](int i) const
    {
        if (i < Lo || i > Hi)
            throw RangeError();
        const size_t k = static_cast<size_t>(i - Lo);
        return k < m_data.size() ? m_data[k] : m_fill;
    }
    static bool inRange(int i) { return i >= Lo && i <= Hi; }
    // Every index holds v; the storage is given back.
    void fill(const T &v)
    {
        m_fill = v;
        std::vector<T>().swap(m_data);
    }
    // Indices Lo..Lo+stored()-1 have storage.
    int stored() const { return int(m_data.size()); }

private:
    T m_fill{};
    std::vector<T> m_data;
};

// Two-dimensional bounded array [Lo1..Hi1][Lo2..Hi2].
template <typename T, int Lo1, int Hi1, int Lo2, int Hi2>
class BArray2 {
public:
    using Row = BArray<T, Lo2, Hi2>;
    BArray2() = default;
    explicit BArray2(const T &init) : m_rows(Row(init)) {}
    Row &operator[](int i) { return m_rows[i]; }
    const Row &operator[](int i) const { return m_rows[i]; }
    void fill(const T &v)
    {
        for (int i = Lo1; i <= Hi1; ++i)
            m_rows[i].fill(v);
    }

private:
    BArray<Row, Lo1, Hi1> m_rows;
};

} // namespace ui
