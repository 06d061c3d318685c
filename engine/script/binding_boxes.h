#pragma once

// The userdata of the script binding, shared by its files. Not for use outside engine/script.

#include <lua.hpp>

#include <cstdint>

#include "engine/base/bytes.h"
#include "engine/base/object.h"
#include "engine/reflect/type.h"

namespace Engine::Detail {

// Every userdata of the binding starts with this pattern; nothing a script can make has it.
constexpr std::uint32_t boxMagic = 0x9e3779b9;

enum class BoxTag : std::uint32_t { Dead = 0, Object = 0x6f626a31, Struct, Bytes, Enum };

struct Box {
    std::uint32_t magic;
    BoxTag tag;
    const Type* type;
};
struct ObjectBox : Box {
    Object* object;
};
struct EnumBox : Box {
    std::int64_t value;
};
struct BytesBox : Box {
    Bytes bytes;
};

inline std::size_t TypeIndex(const Type& type) { return reinterpret_cast<std::uintptr_t>(type.bindingData()) - 1; }

inline void* StructStorage(Box* box) {
    const std::size_t align = box->type->structOps()->align;
    const auto base = reinterpret_cast<std::uintptr_t>(box + 1);
    return reinterpret_cast<void*>((base + align - 1) & ~(align - 1));
}

/// The binding's box at `index`, or null for any other value.
inline Box* OurBox(lua_State* L, int index) {
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
    // Light userdata has no length; a full userdata of ours is at least a box long.
    if (!box || lua_rawlen(L, index) < sizeof(Box) || box->magic != boxMagic) return nullptr;
    return box;
}

void PushObject(lua_State* L, Object* object);
void PushStruct(lua_State* L, const Type& type, const void* data);
void PushEnum(lua_State* L, const Type& type, std::int64_t value);

}  // namespace Engine::Detail
