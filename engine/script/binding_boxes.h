#pragma once

// The userdata of the script binding, shared by its files. Not for use outside engine/script.

#include <lua.hpp>

#include <cstdint>

#include "engine/base/bytes.h"
#include "engine/base/object.h"
#include "engine/reflect/type.h"

namespace Engine::Detail {

// Every userdata of the binding but a plain struct starts with this pattern; nothing a script can make has it.
constexpr std::uint32_t boxMagic = 0x9e3779b9;

/// The userdata length of a box with a header: odd, while a plain struct's userdata is exactly its even size, so that
/// neither can pass for the other whatever user value or metatable a script gives it.
constexpr std::size_t HeaderBoxLength(std::size_t size) { return size | 1; }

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

/// The binding's box with a header at `index`, or null for any other value (a plain struct too, see `OurStruct`).
inline Box* OurBox(lua_State* L, int index) {
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
    // Light userdata has no length; a full userdata of ours is at least a box long.
    if (!box) return nullptr;
    const std::size_t length = lua_rawlen(L, index);
    if (length < sizeof(Box) || length % 2 == 0 || box->magic != boxMagic) return nullptr;
    return box;
}

/// A struct a script holds, in a box with a header or as a plain struct: its type and its storage.
struct StructRef {
    const Type* type = nullptr;
    void* storage = nullptr;
    explicit operator bool() const { return type != nullptr; }
};

/// The struct at `index`, or none for any other value. A plain struct is a userdata of exactly the struct's size with
/// its type's index in the user value; both are checked, so that a forged one is no struct.
StructRef OurStruct(lua_State* L, int index);

void PushObject(lua_State* L, Object* object);
void PushStruct(lua_State* L, const Type& type, const void* data);
void PushEnum(lua_State* L, const Type& type, std::int64_t value);

}  // namespace Engine::Detail
