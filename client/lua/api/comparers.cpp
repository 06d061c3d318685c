/*
 * Ranks values for list sorting, next to a byte hash and an enum-to-text look-up that work on
 * their own. Sort runs a merge sort and asks the given comparer's Compare for each choice between
 * two runs. The comparers read a 32-bit key from both values and pass the pair to Difference,
 * except DelegateCompare, which hands the values to a function. An error thrown by Compare ends
 * the sort, while ArrayListCompare logs a bad property and carries on.
 */
#include "client/lua/api/comparers.h"

#include <limits>

#include "client/lua/convert/value_text.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/type.h"

namespace GameFrameWork {

std::int32_t IComparer::KeyOf(const Engine::Value& value) { return Client::Detail::ToInteger<std::int32_t>(value); }

// Callers pass 32-bit keys widened to 64 bits, so the subtraction itself cannot overflow. For
// 2000000000 and -2000000000 the difference 4000000000 is held at 2147483647, where 32-bit
// wrapping would turn it negative and reverse the order.
std::int32_t IComparer::Difference(std::int64_t a, std::int64_t b) {
    const std::int64_t difference = a - b;
    if (difference > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (difference < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(difference);
}

void IComparer::Sort(Engine::ArrayList& list, const IComparer& comparer) {
    // A bottom-up merge sort: every read is bounded by the run limits, whatever the comparer says.
    std::vector<Engine::Value> from = list.items;
    std::vector<Engine::Value> into(from.size());
    const std::size_t n = from.size();
    for (std::size_t width = 1; width < n; width *= 2) {
        // Five elements take the widths 1, 2 and 4. At width 2 the run starting at 4 has middle
        // and right both cut to 5, so its one element is copied over unmerged.
        for (std::size_t left = 0; left < n; left += 2 * width) {
            const std::size_t middle = std::min(left + width, n);
            const std::size_t right = std::min(left + 2 * width, n);
            std::size_t i = left, j = middle, k = left;
            while (i < middle && j < right) {
                // Take from the right only when it sorts strictly first, which keeps equal elements in order.
                if (comparer.Compare(from[j], from[i]) < 0)
                    into[k++] = from[j++];
                else
                    into[k++] = from[i++];
            }
            while (i < middle) into[k++] = from[i++];
            while (j < right) into[k++] = from[j++];
        }
        from.swap(into);
    }
    // The swap leaves the latest pass in from; with fewer than two elements no pass runs, Compare
    // is never called and from is still the plain copy.
    list.items = std::move(from);
}

std::int32_t IntCompare::Compare(const Engine::Value& x, const Engine::Value& y) const {
    return Difference(KeyOf(x), KeyOf(y));
}

namespace {
std::int32_t SortKey(const Engine::Value& value) {
    auto* table =
        value.kind() == Engine::ValueKind::Object ? dynamic_cast<Engine::Hashtable*>(value.AsObject()) : nullptr;
    if (!table) throw Engine::Error("a {} is no Hashtable", Engine::Value::KindName(value.kind()));
    return IComparer::KeyOf(table->Get(Engine::Value("sort")));
}
}  // namespace

std::int32_t HastableCompare::Compare(const Engine::Value& x, const Engine::Value& y) const {
    // Kept in a local so that x is read, and fails, before y; the evaluation order of function
    // arguments is unspecified.
    const std::int32_t a = SortKey(x);
    return Difference(a, SortKey(y));
}

Engine::Ref<ArrayListCompare> ArrayListCompare::setSort(const std::string& sortId) {
    auto made = Engine::MakeRef<ArrayListCompare>();
    made->sortId = sortId;
    return made;
}

std::int32_t ArrayListCompare::Compare(const Engine::Value& x, const Engine::Value& y) const {
    if (sortId.empty()) return Difference(KeyOf(x), KeyOf(y));
    const auto property = [this](const Engine::Value& value) {
        Engine::Object* object = value.kind() == Engine::ValueKind::Object ? value.AsObject() : nullptr;
        if (!object) throw Engine::Error("a {} has no property {}", Engine::Value::KindName(value.kind()), sortId);
        const Engine::Field* member = object->GetType().FindProperty(sortId);
        if (!member || member->isPrivate())
            throw Engine::Error("{} has no property {}", object->GetType().name(), sortId);
        const Engine::Value read = member->Get(object);
        // Stricter than KeyOf: a text or boolean that KeyOf would convert is an error here.
        if (read.kind() != Engine::ValueKind::Int32)
            throw Engine::Error("the property {} is no 32-bit integer", sortId);
        return read.AsInt32();
    };
    // These zeros are the fallback keys. If x fails, y is not read and the result is 0; if only y
    // fails, x is compared with 0.
    std::int32_t a = 0, b = 0;
    try {
        a = property(x);
        b = property(y);
    } catch (const std::exception& error) {
        Engine::Console::LogError(std::string("ArrayListCompare>>") + error.what());
    }
    return Difference(a, b);
}

std::int32_t DelegateCompare::Compare(const Engine::Value& x, const Engine::Value& y) const {
    if (!fun) throw Engine::Error("DelegateCompare has no function to compare with");
    return fun(x, y);
}

std::int32_t HashAlgorithms::fnvHash(Engine::ByteView data) {
    std::uint32_t h = 2166136261u;
    for (const std::uint8_t byte : data) {
        // Sign extension turns 0x80 into 0xFFFFFF80, so bytes from 0x80 up also flip the upper 24
        // bits of h. Plain unsigned bytes would change the hash of such input.
        const auto extended = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(byte)));
        h = (h ^ extended) * 16777619u;
    }
    const auto shiftRight = [](std::uint32_t value, int bits) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(value) >> bits);  // Arithmetic: the sign is kept.
    };
    h += h << 13;
    h ^= shiftRight(h, 7);
    h += h << 3;
    h ^= shiftRight(h, 17);
    h += h << 5;
    return static_cast<std::int32_t>(h);
}

Engine::Value EnumHelper::GetEnumDescription(const Engine::Value& value) {
    if (value.IsNone()) return {};
    const Engine::Type* type = value.type();
    // AsEnum is read only once the kind is known to be Enum; a value without a matching item falls
    // through to its text.
    const Engine::EnumItem* item =
        type && value.kind() == Engine::ValueKind::Enum ? type->FindEnumItem(value.AsEnum()) : nullptr;
    if (!item) return Engine::Value(Client::Detail::TextOf(value));
    return Engine::Value(item->description.empty() ? item->name : item->description);
}

}  // namespace GameFrameWork
