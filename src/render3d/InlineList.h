// A short ordered list that keeps up to four values in place and only goes to the heap beyond:
// faces and face polygons are almost always quadrilaterals, and a frame must not allocate per
// polygon.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

template <typename T> class CInlineList {
public:
    static constexpr int InlineCapacity = 4;

    int Count() const { return CountValue; }
    bool Empty() const { return CountValue == 0; }
    const T* Data() const { return Spill.empty() ? Inline.data() : Spill.data(); }
    T* Data() { return Spill.empty() ? Inline.data() : Spill.data(); }
    const T& operator[](int i) const { return Data()[i]; }
    T& operator[](int i) { return Data()[i]; }

    void Clear() {
        Spill.clear();
        Spill.shrink_to_fit();
        CountValue = 0;
    }
    void Add(const T& value) {
        if (Spill.empty() && CountValue < InlineCapacity) {
            Inline[static_cast<std::size_t>(CountValue)] = value;
        } else {
            if (Spill.empty())
                Spill.assign(Inline.begin(), Inline.begin() + CountValue);
            Spill.push_back(value);
        }
        ++CountValue;
    }

private:
    std::array<T, InlineCapacity> Inline{};
    std::vector<T> Spill;
    int CountValue = 0;
};
