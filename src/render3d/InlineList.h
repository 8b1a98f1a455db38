// A short ordered list that keeps up to four values in place and only goes to the heap beyond:
// faces and face polygons are almost always quadrilaterals, a frame must not allocate per
// polygon, and a model of many tiles must stay small.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

template <typename T> class CInlineList {
public:
    static constexpr int InlineCapacity = 4;

    CInlineList() = default;
    CInlineList(const CInlineList& other)
        : Inline(other.Inline),
          Spill(other.Spill ? std::make_unique<std::vector<T>>(*other.Spill) : nullptr),
          CountValue(other.CountValue) {}
    CInlineList& operator=(const CInlineList& other) {
        if (this != &other) {
            Inline = other.Inline;
            Spill = other.Spill ? std::make_unique<std::vector<T>>(*other.Spill) : nullptr;
            CountValue = other.CountValue;
        }
        return *this;
    }
    CInlineList(CInlineList&&) noexcept = default;
    CInlineList& operator=(CInlineList&&) noexcept = default;

    int Count() const { return CountValue; }
    bool Empty() const { return CountValue == 0; }
    const T* Data() const { return Spill ? Spill->data() : Inline.data(); }
    T* Data() { return Spill ? Spill->data() : Inline.data(); }
    const T& operator[](int i) const { return Data()[i]; }
    T& operator[](int i) { return Data()[i]; }

    void Clear() {
        Spill.reset();
        CountValue = 0;
    }
    void Add(const T& value) {
        if (!Spill && CountValue < InlineCapacity) {
            Inline[static_cast<std::size_t>(CountValue)] = value;
        } else {
            if (!Spill)
                Spill =
                    std::make_unique<std::vector<T>>(Inline.begin(), Inline.begin() + CountValue);
            Spill->push_back(value);
        }
        ++CountValue;
    }

private:
    std::array<T, InlineCapacity> Inline{};
    std::unique_ptr<std::vector<T>> Spill;
    int CountValue = 0;
};
