#pragma once
// Arrays with inclusive, domain-based bounds (1..9010, 6..15, 0..49 ...). Every index is
// checked; an index outside the bounds raises the range error.

#include "ui/errors.h"

#include <array>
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
    // Small arrays live inline; large ones (row stores, cell tables) on the heap.
    static constexpr bool inlineStorage = size * sizeof(T) <= 4096;
    using Storage = std::conditional_t<inlineStorage, std::array<T, size_t(size)>, std::vector<T>>;

    void init(const T &v)
    {
        if constexpr (!inlineStorage)
            m_data.resize(size_t(size));
        fill(v);
    }

    Storage m_data;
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
