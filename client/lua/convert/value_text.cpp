/*
 * Gives the conversions their shared scalar rules and their protection against endless recursion.
 * TextOf and ToInteger each switch on the value's kind, and ToInteger uses TextOf to word an
 * error. A CycleGuard::Entry adds a container to the guard's path when built and removes it when
 * destroyed, so entries must be scoped to the walk of that container.
 */
#include "client/lua/convert/value_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/error.h"
#include "engine/base/number_text.h"
#include "engine/reflect/type.h"

namespace Client::Detail {

std::string TextOf(const Engine::Value& value) {
    using Engine::ValueKind;
    switch (value.kind()) {
        case ValueKind::None:
            return {};
        case ValueKind::Text:
            return value.AsText();
        case ValueKind::Bool:
            return value.AsBool() ? "true" : "false";
        case ValueKind::Int32:
        case ValueKind::Int64:
            return Engine::NumberText::Integer(value.AsInt64());
        case ValueKind::Float:
            return Engine::NumberText::RoundTrip(value.AsFloat());
        case ValueKind::Double:
            return Engine::NumberText::General15(value.AsDouble());
        case ValueKind::Bytes:
            return std::string(Engine::AsText(value.AsBytes()));
        case ValueKind::Enum: {
            const Engine::EnumItem* item = value.type() ? value.type()->FindEnumItem(value.AsEnum()) : nullptr;
            // An enum number without a matching item, say 7, is spelled "7".
            return item ? item->name : Engine::NumberText::Integer(value.AsEnum());
        }
        default:
            // Objects of one type all give the same text, so they cannot be told apart as keys.
            if (const Engine::Type* type = value.type()) return type->fullName();
            return std::string(Engine::Value::KindName(value.kind()));
    }
}

constexpr std::size_t maxNesting = 1000;

CycleGuard::Entry::Entry(CycleGuard& guard, const void* container) : _guard(guard) {
    // Only containers still open are on the path. A list that holds the same table twice side by
    // side passes; a table inside itself does not.
    if (std::find(guard._path.begin(), guard._path.end(), container) != guard._path.end())
        throw Engine::Error("the value holds itself, so it cannot be converted");
    // A thousand open containers are allowed and the next one throws, which also bounds the
    // recursion of the callers.
    if (guard._path.size() >= maxNesting)
        throw Engine::Error("the value is nested more than {} levels deep", maxNesting);
    // Must come last: when the constructor throws, the destructor does not run, so nothing may
    // have been pushed by then.
    guard._path.push_back(container);
}

template <class I>
I ToInteger(const Engine::Value& value) {
    using Engine::ValueKind;
    std::int64_t wide = 0;
    switch (value.kind()) {
        case ValueKind::None:
            return 0;
        case ValueKind::Bool:
            return value.AsBool() ? 1 : 0;
        case ValueKind::Int32:
        case ValueKind::Int64:
        case ValueKind::Enum:
            // AsEnum reads the stored integer for all three kinds.
            wide = value.AsEnum();
            break;
        case ValueKind::Float:
        case ValueKind::Double: {
            // Rounded half to even; 2^63 itself is out of range, every double below it fits.
            constexpr double twoTo63 = 9223372036854775808.0;
            // 2.5 becomes 2 and 3.5 becomes 4. NaN fails the negated range test below and throws.
            const double rounded = std::nearbyint(value.AsDouble());
            if (!(rounded >= -twoTo63 && rounded < twoTo63))
                throw Engine::Error("{} is too large for an integer", TextOf(value));
            wide = static_cast<std::int64_t>(rounded);
            break;
        }
        case ValueKind::Text:
            wide = Engine::NumberText::ToInt64(value.AsText());
            break;
        default:
            throw Engine::Error("a {} cannot become an integer", Engine::Value::KindName(value.kind()));
    }
    if (wide < std::numeric_limits<I>::min() || wide > std::numeric_limits<I>::max())
        throw Engine::Error("{} is outside the range of {}-bit integers", wide, sizeof(I) * 8);
    return static_cast<I>(wide);
}

// The template's body is visible only in this file, so another integer type needs its own line
// here to link.
template std::int32_t ToInteger<std::int32_t>(const Engine::Value& value);
template std::int64_t ToInteger<std::int64_t>(const Engine::Value& value);

}  // namespace Client::Detail
