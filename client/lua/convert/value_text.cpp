#include "client/lua/convert/value_text.h"

#include <algorithm>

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
            return item ? item->name : Engine::NumberText::Integer(value.AsEnum());
        }
        default:
            if (const Engine::Type* type = value.type()) return type->fullName();
            return std::string(Engine::Value::KindName(value.kind()));
    }
}

constexpr std::size_t maxNesting = 1000;

CycleGuard::Entry::Entry(CycleGuard& guard, const void* container) : _guard(guard) {
    if (std::find(guard._path.begin(), guard._path.end(), container) != guard._path.end())
        throw Engine::Error("the value holds itself, so it cannot be converted");
    if (guard._path.size() >= maxNesting)
        throw Engine::Error("the value is nested more than {} levels deep", maxNesting);
    guard._path.push_back(container);
}

}  // namespace Client::Detail
