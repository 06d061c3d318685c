#pragma once

#include <cstdint>
#include <string>

#include "engine/base/value.h"

namespace Client::Detail {

/// The text form of a value, as keys and stored preferences spell it: a text as it is, numbers in their invariant
/// form, booleans "true" and "false", an enum by its item name, an object by its type's full name. None gives "".
std::string TextOf(const Engine::Value& value);

/// The general conversion of a value to an integer of type `I` (int32 or int64): none is 0, booleans 0 and 1,
/// numbers rounded half to even, decimal text parsed. Throws an `Error` for another kind or a value out of range.
template <class I>
I ToInteger(const Engine::Value& value);

/// Keeps the containers being walked, so that one that holds itself is an error instead of endless recursion.
class CycleGuard {
public:
    class Entry {
    public:
        Entry(CycleGuard& guard, const void* container);
        ~Entry() { _guard._path.pop_back(); }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        CycleGuard& _guard;
    };

private:
    std::vector<const void*> _path;
};

}  // namespace Client::Detail
