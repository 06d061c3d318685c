#pragma once

#include <cstdint>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/value.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/list.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// Orders two values for a list's sort: negative when x sorts first, 0 when equal, positive when x sorts after.
/// Differences are held within the 32-bit range instead of wrapping, so far-apart keys never swap their order.
class IComparer : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<IComparer>& type);
    virtual std::int32_t Compare(const Engine::Value& x, const Engine::Value& y) const = 0;

    /// Sorts `list` stably by `comparer`. The sort reads only inside the list whatever the comparer answers, even
    /// one that is inconsistent, and changes the list only once it has finished; an error leaves it as it was.
    static void Sort(Engine::ArrayList& list, const IComparer& comparer);

    /// The integer key of a value: none 0, a number rounded half to even, a text parsed, a boolean 1 or 0.
    static std::int32_t KeyOf(const Engine::Value& value);
    /// a - b held within the 32-bit range.
    static std::int32_t Difference(std::int64_t a, std::int64_t b);
};

/// By the integer keys of the values.
class IntCompare final : public IComparer {
public:
    static void Reflect(Engine::TypeBuilder<IntCompare>& type);
    std::int32_t Compare(const Engine::Value& x, const Engine::Value& y) const override;
};

/// Hashtables by the integer key of their entry "sort"; anything else is an error.
class HastableCompare final : public IComparer {
public:
    static void Reflect(Engine::TypeBuilder<HastableCompare>& type);
    std::int32_t Compare(const Engine::Value& x, const Engine::Value& y) const override;
};

/// Objects by a 32-bit integer property named `sortId`; without a name, as `IntCompare`. A missing or mistyped
/// property is logged and counts as 0.
class ArrayListCompare final : public IComparer {
public:
    static void Reflect(Engine::TypeBuilder<ArrayListCompare>& type);
    static Engine::Ref<ArrayListCompare> setSort(const std::string& sortId);
    std::int32_t Compare(const Engine::Value& x, const Engine::Value& y) const override;

    std::string sortId;
};

/// By a function the scripts set.
class DelegateCompare final : public IComparer {
public:
    using DelegateCompareFun = Engine::Delegate<std::int32_t(Engine::Value, Engine::Value)>;
    static void Reflect(Engine::TypeBuilder<DelegateCompare>& type);
    std::int32_t Compare(const Engine::Value& x, const Engine::Value& y) const override;

    DelegateCompareFun fun;
};

class HashAlgorithms {
public:
    static void Reflect(Engine::TypeBuilder<HashAlgorithms>& type);
    /// FNV-1a over the bytes taken as signed, then a final mix; all arithmetic wraps on 32 bits.
    static std::int32_t fnvHash(Engine::ByteView data);
};

/// The description of an enum item, given where the enum is registered.
struct EnumDescriptionAttribute {
    explicit EnumDescriptionAttribute(std::string desc) : _description(std::move(desc)) {}
    const std::string& description() const { return _description; }
    std::string _description;
};

class EnumHelper {
public:
    static void Reflect(Engine::TypeBuilder<EnumHelper>& type);
    /// The item's description, else its name; the number as text for a value that names no item; none for none.
    static Engine::Value GetEnumDescription(const Engine::Value& value);
};

}  // namespace GameFrameWork
