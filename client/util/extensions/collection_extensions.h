#pragma once

#include <span>

namespace GameTools::Utils {

struct ArrayExtentions {
    /// True at the first element equal to `x`.
    template <class T>
    static bool Contains(std::span<const T> arr, const T& x) {
        for (const T& item : arr)
            if (item == x) return true;
        return false;
    }

    /// True at the first element the predicate accepts; later elements are not looked at.
    template <class T, class Predicate>
    static bool Exists(std::span<const T> arr, Predicate&& predicate) {
        for (const T& item : arr)
            if (predicate(item)) return true;
        return false;
    }
};

struct CollectionExtentions {
    template <class Range, class Action>
    static void ForEach(Range&& enumeration, Action&& action) {
        for (auto&& item : enumeration) action(item);
    }
};

}  // namespace GameTools::Utils
