// The binding of registered types into Lua: one set of C functions serves every type, driven by the registry.
//
// Objects are full userdata holding a counted reference, one per object per VM (a weak table keeps the identity);
// structs are full userdata holding a copy; enums are userdata cached per value. Each type has one instance
// metatable whose `__index` looks a member up in a per-type table keyed by interned Lua strings: methods are C
// closures carrying their `MethodGroup`, fields and properties light userdata pointing at their `Field`.
//
// The calls themselves are in binding_calls.cpp, the choice among overloads in binding_overloads.cpp.

#include <fmt/format.h>

#include <cstring>
#include <new>

#include "engine/base/error.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/type_object.h"
#include "engine/script/binding_boxes.h"
#include "engine/script/binding_internal.h"
#include "engine/script/vm_state.h"

namespace Engine::Detail {
namespace {

[[noreturn]] void ThrowDestroyed(const Type& type) {
    throw Error("the {} has been destroyed but is still being used", type.fullName());
}

}  // namespace

std::string DescribeLua(lua_State* L, int index) {
    // Bare structs have no box header, so they are asked for first. A collected box falls through
    // and is described by its plain Lua type name.
    if (const StructRef held = OurStruct(L, index)) return held.type->fullName();
    if (Box* box = OurBox(L, index)) {
        if (box->tag != BoxTag::Dead) return box->type->fullName();
    }
    return luaL_typename(L, index);
}

void* SelfOf(lua_State* L, int index, const Type& wanted, std::string_view member, bool destroyedToo) {
    // What comes back depends on the kind of value: the address of the struct's own storage, so
    // that writes change the userdata in place, or the Object pointer held by the box. The caller
    // has to know which from the type it asked for.
    if (const StructRef held = OurStruct(L, index)) {
        if (held.type != &wanted && !held.type->IsA(wanted)) {
            throw Error("calling '{}' on bad self ({} expected, got {})", member, wanted.fullName(),
                        held.type->fullName());
        }
        return held.storage;
    }
    Box* box = OurBox(L, index);
    if (!box || box->tag != BoxTag::Object) {
        throw Error("calling '{}' on bad self ({} expected, got {})", member, wanted.fullName(), DescribeLua(L, index));
    }
    if (box->type != &wanted && !box->type->IsA(wanted)) {
        throw Error("calling '{}' on bad self ({} expected, got {})", member, wanted.fullName(), box->type->fullName());
    }
    Object* object = static_cast<ObjectBox*>(box)->object;
    // Tested after the type, so a wrong self is reported as such even when the object is also
    // destroyed.
    if (object->destroyed() && !destroyedToo) ThrowDestroyed(*box->type);
    return object;
}

namespace {

void PushMetatable(lua_State* L, const Type& type);

/// Bytes of a struct's instance fields that are numbers (or structs of numbers), or 0 when a field is anything else.
std::size_t NumberBytes(const Type& type) {
    std::size_t total = 0;
    for (const Field* field : type.fields()) {
        if (field->isStatic() || field->isProperty()) continue;
        const Type& member = field->type();
        switch (member.primitive()) {
            case PrimitiveTag::Int32:
            case PrimitiveTag::Single:
                total += 4;
                break;
            case PrimitiveTag::Int64:
            case PrimitiveTag::Double:
                total += 8;
                break;
            case PrimitiveTag::None: {
                // The comparison with the type itself stops endless recursion if a struct lists a
                // field of its own type.
                const std::size_t bytes =
                    member.kind() == TypeKind::Struct && &member != &type ? NumberBytes(member) : 0;
                // 0 stands for "not only numbers" and is passed up, so one unsuitable nested field
                // rules out the whole outer struct.
                if (bytes == 0) return 0;
                total += bytes;
                break;
            }
            default:
                return 0;
        }
    }
    return total;
}

/// Whether a struct's userdata is the bare struct, with no header: its fields, all numbers, fill it, so that any
/// bytes of its size are a valid value of it, and it has nothing to destroy.
bool IsPlainData(const Type& type) {
    // Three Single fields add up to 12 bytes in a struct of 12, so it is plain. An Int32 beside a
    // Double adds up to 12 in a struct of 16; the padding makes the sums differ and it gets a
    // header. The size must be even because OurStruct reads an odd userdata length as the mark of
    // a boxed value.
    const StructOps* ops = type.structOps();
    return type.kind() == TypeKind::Struct && ops && !ops->destroy && ops->size % 2 == 0 && ops->align <= 8 &&
           NumberBytes(type) == ops->size;
}

bool PlainStruct(lua_State* L, const Type& type) { return VMState::Of(L).plainStructs[TypeIndex(type)] != nullptr; }

// ---- Members

int ReadField(lua_State* L, const Field& field) {
    // SelfOf reports a bad self by throwing, so the lookup runs inside Boundary like the other
    // throwing code in these Lua functions. A static field needs no self and is read with null.
    return Boundary(L, [&] {
        const void* self = field.isStatic() ? nullptr : SelfOf(L, 1, field.declaringType(), field.name());
        PushValue(L, field.Get(self));
        return 1;
    });
}

// Upvalues are the member table, the type and whether text keys may reach the indexer. Members are
// tried first, so on a map with text keys an entry that shares a member's name cannot be read with
// this syntax.
int Index(lua_State* L) {
    if (lua_type(L, 2) == LUA_TSTRING) {
        // The key is copied because lua_rawget replaces it, and the indexer call below still needs
        // the original at index 2.
        lua_pushvalue(L, 2);
        switch (lua_rawget(L, lua_upvalueindex(1))) {
            case LUA_TFUNCTION:
                return 1;
            case LUA_TLIGHTUSERDATA:
                return ReadField(L, *static_cast<const Field*>(lua_touserdata(L, -1)));
            default:
                lua_pop(L, 1);
        }
        // An unknown name on a type whose indexer takes no text reads as nil instead of reaching
        // the getter.
        if (!lua_toboolean(L, lua_upvalueindex(3))) {
            lua_pushnil(L);
            return 1;
        }
    }
    const auto* type = static_cast<const Type*>(lua_touserdata(L, lua_upvalueindex(2)));
    if (const MethodGroup* getter = type->indexGetter()) {
        // Cuts the stack down to self and key, so that Dispatch takes the key as the one argument.
        lua_settop(L, 2);
        return Boundary(L, [&] { return Dispatch(L, *getter, 1, 2); });
    }
    lua_pushnil(L);
    return 1;
}

/// `__index` of a type with no indexer: the key is looked up where it lies.
int IndexMembers(lua_State* L) {
    // The lookup consumes the key and leaves self at index 1, where ReadField expects it. No copy
    // of the key is needed because there is no indexer to fall back on.
    switch (lua_rawget(L, lua_upvalueindex(1))) {
        case LUA_TFUNCTION:
            return 1;
        case LUA_TLIGHTUSERDATA:
            return ReadField(L, *static_cast<const Field*>(lua_touserdata(L, -1)));
        default:
            lua_pushnil(L);
            return 1;
    }
}

// The first upvalue holds writable members only. A miss there may still be a read-only member, an
// unknown name or a key for the indexer, and the code below tells these apart.
int NewIndex(lua_State* L) {
    const bool byName = lua_type(L, 2) == LUA_TSTRING;
    if (byName) {
        lua_pushvalue(L, 2);
        if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TLIGHTUSERDATA) {
            // The field's pointer stays on the stack: the write reads from fixed indices and pushes no results.
            const auto& field = *static_cast<const Field*>(lua_touserdata(L, -1));
            return Boundary(L, [&] {
                void* self = field.isStatic() ? nullptr : SelfOf(L, 1, field.declaringType(), field.name());
                field.Set(self, ReadValue(L, 3));
                return 0;
            });
        }
        lua_pop(L, 1);
    }
    const auto* type = static_cast<const Type*>(lua_touserdata(L, lua_upvalueindex(2)));
    // A text key stops here unless the type takes text keys and has no member of that name. On
    // such a map, assigning to a read-only property is therefore an error and does not create an
    // entry under that name.
    if (byName && (!lua_toboolean(L, lua_upvalueindex(3)) || type->FindMember(lua_tostring(L, 2)))) {
        const char* name = lua_tostring(L, 2);
        const Field* field = type->FindMember(name);
        return Boundary(L, [&]() -> int {
            // A private member is reported as if it did not exist.
            if (field && !field->isPrivate()) throw Error("{}.{} is read-only", type->fullName(), name);
            throw Error("{} has no field or property named '{}'", type->fullName(), name);
        });
    }
    if (const MethodGroup* setter = type->indexSetter()) {
        lua_settop(L, 3);
        return Boundary(L, [&] { return Dispatch(L, *setter, 1, 2); });
    }
    return Boundary(L, [&]() -> int { throw Error("{} cannot be indexed", type->fullName()); });
}

// Gives up what the box owns according to its tag. Enum boxes own nothing and dead ones have
// nothing left, so both take the default case.
int Collect(lua_State* L) {
    Box* box = OurBox(L, 1);
    if (!box) return 0;
    switch (box->tag) {
        case BoxTag::Object:
            if (Object* object = static_cast<ObjectBox*>(box)->object) object->Release();
            break;
        case BoxTag::Struct:
            if (auto destroy = box->type->structOps()->destroy) destroy(StructStorage(box));
            break;
        case BoxTag::Bytes:
            // The value was made with placement new in memory that Lua owns, so its destructor is
            // called by hand and the memory is left to Lua.
            static_cast<BytesBox*>(box)->bytes.~Bytes();
            break;
        default:
            break;
    }
    // A second call on the same userdata finds a dead box and releases nothing twice; other
    // functions also see from the tag that the payload is gone.
    box->tag = BoxTag::Dead;
    return 0;
}

int ToString(lua_State* L) {
    return Boundary(L, [&] {
        const StructRef held = OurStruct(L, 1);
        Box* box = OurBox(L, 1);
        // Either held or box describes the value, since a bare struct has no box. The later lines
        // have to look at held before they touch box.
        if (!held && (!box || box->tag == BoxTag::Dead)) {
            lua_pushstring(L, "(released)");
            return 1;
        }
        const Type& type = held ? *held.type : *box->type;
        if (const MethodGroup* op = type.FindOperator("__tostring")) {
            lua_settop(L, 1);
            // A static operator takes the value as its first argument, so there is no self and
            // arguments start at 1. A method operator has self at 1 and arguments from 2.
            return AllStatic(*op) ? Dispatch(L, *op, 0, 1) : Dispatch(L, *op, 1, 2);
        }
        std::string text;
        switch (held ? BoxTag::Struct : box->tag) {
            case BoxTag::Object: {
                Object* object = static_cast<ObjectBox*>(box)->object;
                // A destroyed object can still be named and numbered here, because the box holds a
                // counted reference to it.
                text = fmt::format("{}: {}{}", box->type->fullName(), object->GetInstanceID(),
                                   object->destroyed() ? " (destroyed)" : "");
                break;
            }
            case BoxTag::Enum: {
                const std::int64_t value = static_cast<EnumBox*>(box)->value;
                const EnumItem* item = box->type->FindEnumItem(value);
                // A value without a named item, such as a combination of flags, prints as its
                // number.
                text = item ? item->name : std::to_string(value);
                break;
            }
            default:
                text = type.fullName();
                break;
        }
        lua_pushlstring(L, text.data(), text.size());
        return 1;
    });
}

/// The type of a live value of the binding at `index` and what kind of box holds it; null for anything else.
const Type* HeldType(lua_State* L, int index, BoxTag& tag) {
    // Gives both kinds of struct, bare and boxed, the same tag, so that Equal can compare them
    // without knowing the layout.
    if (const StructRef held = OurStruct(L, index)) {
        tag = BoxTag::Struct;
        return held.type;
    }
    Box* box = OurBox(L, index);
    if (!box || box->tag == BoxTag::Dead) return nullptr;
    tag = box->tag;
    return box->type;
}

int Equal(lua_State* L) {
    return Boundary(L, [&] {
        BoxTag tagA = BoxTag::Dead;
        BoxTag tagB = BoxTag::Dead;
        const Type* a = HeldType(L, 1, tagA);
        const Type* b = HeldType(L, 2, tagB);
        // Values of different types are unequal even when one type derives from the other, and so
        // is anything that is not a live value of the binding. No error is raised.
        if (!a || a != b || tagA != tagB) {
            lua_pushboolean(L, 0);
            return 1;
        }
        if (const MethodGroup* op = a->FindOperator("__eq")) {
            lua_settop(L, 2);
            const int count = AllStatic(*op) ? Dispatch(L, *op, 0, 1) : Dispatch(L, *op, 1, 2);
            // An operator that returned nothing counts as unequal; the count is tested first
            // because the top of the stack would then be an argument.
            lua_pushboolean(L, count > 0 && lua_toboolean(L, -1));
            return 1;
        }
        // Without an operator of its own the type is compared through its Values, so two separate
        // userdata can be equal.
        lua_pushboolean(L, ReadValue(L, 1) == ReadValue(L, 2));
        return 1;
    });
}

int EnumLess(lua_State* L) {
    Box* a = OurBox(L, 1);
    Box* b = OurBox(L, 2);
    if (!a || !b || a->tag != BoxTag::Enum || b->tag != BoxTag::Enum || a->type != b->type) {
        return luaL_error(L, "cannot compare %s with %s", DescribeLua(L, 1).c_str(), DescribeLua(L, 2).c_str());
    }
    lua_pushboolean(L, static_cast<EnumBox*>(a)->value < static_cast<EnumBox*>(b)->value);
    return 1;
}

int EnumLessEqual(lua_State* L) {
    // Called first for its check as well as its answer: it raises an error unless both operands
    // are enum values of one type, which the casts below rely on.
    EnumLess(L);
    const bool less = lua_toboolean(L, -1);
    lua_pop(L, 1);
    lua_pushboolean(L,
                    less || static_cast<EnumBox*>(OurBox(L, 1))->value == static_cast<EnumBox*>(OurBox(L, 2))->value);
    return 1;
}

// Keeps no state besides the index Lua hands back, starting from the -1 that Pairs supplies: the
// first call gives index 0, and for two elements the call with 1 finds 2 >= 2 and ends the loop.
// The count is read anew each time, so a list that shrinks during the loop ends it early.
int ListNext(lua_State* L) {
    return Boundary(L, [&] {
        auto* list = static_cast<IList*>(SelfOf(L, 1, *TypeOf<IList>(), "pairs"));
        const lua_Integer index = luaL_checkinteger(L, 2) + 1;
        if (index >= list->Count()) return 0;
        lua_pushinteger(L, index);
        PushValue(L, list->Get(static_cast<std::int32_t>(index)));
        return 2;
    });
}

int MapNext(lua_State* L) {
    return Boundary(L, [&] {
        auto* map = static_cast<IDictionary*>(SelfOf(L, 1, *TypeOf<IDictionary>(), "pairs"));
        // The key Lua passes back does not tell where the entry lies, so the position is kept in
        // an upvalue. Pairs makes a new closure for each loop, which lets two loops over one map
        // run side by side.
        const lua_Integer index = lua_tointeger(L, lua_upvalueindex(1));
        if (index >= map->Count()) return 0;
        // The position moves on before the entry is pushed; index is a local copy and still names
        // the current entry.
        lua_pushinteger(L, index + 1);
        lua_replace(L, lua_upvalueindex(1));
        auto [key, value] = map->EntryAt(static_cast<std::int32_t>(index));
        PushValue(L, key);
        PushValue(L, value);
        return 2;
    });
}

/// `pairs(list)` walks indices from 0; `pairs(map)` walks entries in insertion order.
int Pairs(lua_State* L) {
    return Boundary(L, [&] {
        Box* box = OurBox(L, 1);
        // The map test comes first. Everything else gets ListNext without a check here, and a
        // value that is no list raises its error on the first step.
        if (box && box->tag == BoxTag::Object && box->type->IsA(*TypeOf<IDictionary>())) {
            lua_pushinteger(L, 0);
            lua_pushcclosure(L, &MapNext, 1);
            lua_pushvalue(L, 1);
            lua_pushnil(L);
            return 3;
        }
        lua_pushcfunction(L, &ListNext);
        lua_pushvalue(L, 1);
        lua_pushinteger(L, -1);
        return 3;
    });
}

bool IsUnary(std::string_view metamethod) {
    // Lua passes a second operand to unary metamethods as well, so the argument count cannot tell
    // them apart. The flag is handed to CallOperator as an upvalue.
    return metamethod == "__unm" || metamethod == "__len" || metamethod == "__bnot";
}

/// Whether a string key may reach the type's indexer (a map with text keys) rather than meaning a member.
bool IndexesByText(const Type& type) {
    const MethodGroup* getter = type.indexGetter();
    if (!getter) return false;
    // Tries a text value against the first parameter of every getter overload; one match is
    // enough.
    for (const Method* method : getter->overloads()) {
        if (!method->parameters().empty() && MatchScore(method->parameters()[0], Value("")) > 0) return true;
    }
    return false;
}

// Leaves the new metatable on top of the stack. Fields are entered before properties and
// properties before methods, and the first to take a name keeps it, so a field hides a method of
// the same name.
void BuildMetatable(lua_State* L, const Type& type) {
    lua_createtable(L, 0, 16);
    const int meta = lua_gettop(L);
    lua_newtable(L);
    const int members = lua_gettop(L);
    lua_newtable(L);
    const int setters = lua_gettop(L);
    auto addField = [&](const Field* field) {
        if (field->isPrivate()) return;
        lua_pushstring(L, field->name().c_str());
        if (lua_rawget(L, members) != LUA_TNIL) {
            lua_pop(L, 1);
            return;
        }
        lua_pop(L, 1);
        lua_pushlightuserdata(L, const_cast<Field*>(field));
        lua_setfield(L, members, field->name().c_str());
        // Read-only members go into the member table alone; their absence from the setters is what
        // sends NewIndex on to its error.
        if (field->canWrite()) {
            lua_pushlightuserdata(L, const_cast<Field*>(field));
            lua_setfield(L, setters, field->name().c_str());
        }
    };
    for (const Field* field : type.fields()) addField(field);
    for (const Field* field : type.properties()) addField(field);
    for (const MethodGroup* group : type.methods()) {
        lua_pushstring(L, group->name().c_str());
        if (lua_rawget(L, members) != LUA_TNIL) {
            lua_pop(L, 1);
            continue;
        }
        lua_pop(L, 1);
        lua_pushlightuserdata(L, const_cast<MethodGroup*>(group));
        lua_pushcclosure(L, &CallMethod, 1);
        lua_setfield(L, members, group->name().c_str());
    }
    const bool byText = IndexesByText(type);
    // Picks one of three forms of __index, the cheapest that will do: a plain table if there are
    // only methods, IndexMembers if fields must be read, and Index if there is an indexer. An
    // indexer alone is enough to need a function.
    bool hasFields = type.indexGetter() != nullptr;
    for (const Field* field : type.fields()) hasFields |= !field->isPrivate();
    for (const Field* field : type.properties()) hasFields |= !field->isPrivate();
    if (hasFields && !type.indexGetter()) {
        lua_pushvalue(L, members);
        lua_pushcclosure(L, &IndexMembers, 1);
    } else if (hasFields) {
        lua_pushvalue(L, members);
        lua_pushlightuserdata(L, const_cast<Type*>(&type));
        lua_pushboolean(L, byText);
        lua_pushcclosure(L, &Index, 3);
    } else {
        lua_pushvalue(L, members);  // Methods only: Lua looks them up itself.
    }
    lua_setfield(L, meta, "__index");
    // __newindex is set for every type, even one with nothing to write, so that a bad assignment
    // gets an error naming the type.
    lua_pushvalue(L, setters);
    lua_pushlightuserdata(L, const_cast<Type*>(&type));
    lua_pushboolean(L, byText);
    lua_pushcclosure(L, &NewIndex, 3);
    lua_setfield(L, meta, "__newindex");
    // Drops the two helper tables from the stack; the functions stored in the metatable keep them
    // alive.
    lua_settop(L, meta);

    if (!PlainStruct(L, type)) {  // A plain struct owns nothing, and the collector frees it sooner without.
        lua_pushcfunction(L, &Collect);
        lua_setfield(L, meta, "__gc");
    }
    lua_pushcfunction(L, &ToString);
    lua_setfield(L, meta, "__tostring");
    lua_pushcfunction(L, &Equal);
    lua_setfield(L, meta, "__eq");
    lua_pushstring(L, type.fullName().c_str());
    lua_setfield(L, meta, "__name");
    if (type.kind() == TypeKind::Enum) {
        lua_pushcfunction(L, &EnumLess);
        lua_setfield(L, meta, "__lt");
        lua_pushcfunction(L, &EnumLessEqual);
        lua_setfield(L, meta, "__le");
    }
    for (const MethodGroup* op : type.operators()) {
        // ToString and Equal look these two operators up themselves and have a fallback without
        // them, so they must not be overwritten.
        if (op->name() == "__tostring" || op->name() == "__eq") continue;
        lua_pushlightuserdata(L, const_cast<MethodGroup*>(op));
        lua_pushboolean(L, IsUnary(op->name()));
        lua_pushcclosure(L, &CallOperator, 2);
        lua_setfield(L, meta, op->name().c_str());
    }
    const Type* list = TypeOf<IList>();
    const Type* map = TypeOf<IDictionary>();
    if ((list && type.IsA(*list)) || (map && type.IsA(*map))) {
        lua_pushcfunction(L, &Pairs);
        lua_setfield(L, meta, "__pairs");
    }
}

void PushMetatable(lua_State* L, const Type& type) {
    VMState& vm = VMState::Of(L);
    // One metatable per type and VM, built when the first value of the type is pushed. The
    // reference into the vector stays valid while building because OpenBinding gave the vector its
    // full size.
    int& ref = vm.metatables.at(TypeIndex(type));
    if (ref == LUA_NOREF) {
        BuildMetatable(L, type);
        // luaL_ref pops what it stores, so a copy is pushed to leave the metatable for the caller.
        lua_pushvalue(L, -1);
        ref = luaL_ref(L, LUA_REGISTRYINDEX);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
}

// The box stays marked Dead until the caller has filled in its payload and sets the real tag.
// Should an error or a collection come in between, Collect finds a dead box and leaves the
// unfinished payload alone.
template <class B>
B* NewBox(lua_State* L, std::size_t size, BoxTag tag, const Type& type) {
    // The length must come out odd, because OurStruct takes an even one for a struct without a
    // header.
    void* memory = lua_newuserdata(L, HeaderBoxLength(size));
    B* box = static_cast<B*>(memory);
    box->magic = boxMagic;
    box->tag = BoxTag::Dead;
    box->type = &type;
    PushMetatable(L, type);
    lua_setmetatable(L, -2);
    (void)tag;
    return box;
}

void PushBytes(lua_State* L, Bytes bytes) {
    auto* box = NewBox<BytesBox>(L, sizeof(BytesBox), BoxTag::Bytes, *TypeOf<Bytes>());
    new (&box->bytes) Bytes(std::move(bytes));
    box->tag = BoxTag::Bytes;
}

// ---- Class tables

int Construct(lua_State* L) {
    return Boundary(L, [&] {
        const auto& type = *static_cast<const Type*>(lua_touserdata(L, lua_upvalueindex(1)));
        // Called through __call, so the class table itself is at index 1 and is not counted as an
        // argument.
        const int count = lua_gettop(L) - 1;
        if (&type == TypeOf<Bytes>()) {
            if (count != 1 || lua_type(L, 2) != LUA_TSTRING) {
                throw Error("bad argument #1 to 'Engine.Bytes' (string expected, got {})", DescribeLua(L, 2));
            }
            std::size_t length = 0;
            const char* text = lua_tolstring(L, 2, &length);
            PushBytes(L, ToBytes(std::string_view(text, length)));
            return 1;
        }
        // A struct called without arguments skips its constructors and takes its default value
        // below. An object type goes to its constructors whatever the count, and only one that has
        // none can reach CreateInstance.
        if (const MethodGroup* constructors = type.constructors(); constructors && (count > 0 || !type.structOps())) {
            return Dispatch(L, *constructors, 0, 2);
        }
        if (count == 0 && type.structOps()) {
            PushValue(L, type.Construct());
            return 1;
        }
        if (count == 0 && type.canCreate()) {
            PushValue(L, Value(type.CreateInstance()));
            return 1;
        }
        throw Error("{} has no constructor taking {} arguments", type.fullName(), count);
    });
}

int StaticIndex(lua_State* L) {
    // Runs only for keys the class table itself lacks. Static fields are kept out of that table so
    // that each read gets the current value and not a copy from start-up.
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TLIGHTUSERDATA) {
        const auto& field = *static_cast<const Field*>(lua_touserdata(L, -1));
        return Boundary(L, [&] {
            PushValue(L, field.Get(nullptr));
            return 1;
        });
    }
    lua_pushnil(L);
    return 1;
}

int StaticNewIndex(lua_State* L) {
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TLIGHTUSERDATA) {
        const auto& field = *static_cast<const Field*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
        return Boundary(L, [&] {
            field.Set(nullptr, ReadValue(L, 3));
            return 0;
        });
    }
    lua_pop(L, 1);
    // The stack is back to table, key and value, as lua_rawset needs. A raw write also keeps this
    // function from being called again for the same assignment.
    lua_rawset(L, 1);  // Scripts may keep their own keys in a class table.
    return 0;
}

/// The table at a dotted path below the globals, made as needed; false when a non-table is in the way.
bool PushPath(lua_State* L, std::string_view path) {
    // One table is on the stack at the start of each turn, beginning with the globals, and its
    // child replaces it. "Engine.Scene" goes from the globals to Engine and on to Scene.
    lua_pushglobaltable(L);
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        const std::string part(path.substr(0, dot));
        path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
        const int kind = lua_getfield(L, -1, part.c_str());
        if (kind == LUA_TNIL) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushvalue(L, -1);
            lua_setfield(L, -3, part.c_str());
        } else if (kind != LUA_TTABLE) {
            // Both the obstacle and its parent are popped, so on failure nothing is left for the
            // caller to remove.
            lua_pop(L, 2);
            return false;
        }
        lua_remove(L, -2);
    }
    return true;
}

void FillClassTable(lua_State* L, const Type& type) {
    // Fills the table on top of the stack and leaves it there. A later store replaces an earlier
    // one here, so a constant wins over a method of the same name and an enum item over both.
    const int table = lua_gettop(L);
    PushValue(L, type.AsValue());
    lua_setfield(L, table, "UnderlyingSystemType");
    for (const MethodGroup* group : type.methods()) {
        // Groups with a number entry get a bare C function; the others carry their group as an
        // upvalue for the call to read.
        if (const lua_CFunction entry = IsNumberEntry(*group) ? NumberEntryCall(*group) : nullptr) {
            lua_pushcfunction(L, entry);
        } else {
            lua_pushlightuserdata(L, const_cast<MethodGroup*>(group));
            lua_pushcclosure(L, ClassTableCall(*group), 1);
        }
        lua_setfield(L, table, group->name().c_str());
    }
    for (const auto& [name, value] : type.constants()) {
        PushValue(L, value);
        lua_setfield(L, table, name.c_str());
    }
    for (const EnumItem& item : type.enumItems()) {
        PushEnum(L, type, item.value);
        lua_setfield(L, table, item.name.c_str());
    }
    lua_createtable(L, 0, 4);
    lua_pushlightuserdata(L, const_cast<Type*>(&type));
    lua_pushcclosure(L, &Construct, 1);
    lua_setfield(L, -2, "__call");
    lua_newtable(L);
    auto addStatics = [&](std::span<const Field* const> fields) {
        for (const Field* field : fields) {
            if (!field->isStatic() || field->isPrivate()) continue;
            lua_pushlightuserdata(L, const_cast<Field*>(field));
            lua_setfield(L, -2, field->name().c_str());
        }
    };
    addStatics(type.fields());
    addStatics(type.properties());
    // Both closures share one table of statics. The copy goes into the first and the original into
    // the second, which is why the metatable is at -3 for one store and at -2 for the next.
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, &StaticIndex, 1);
    lua_setfield(L, -3, "__index");
    lua_pushcclosure(L, &StaticNewIndex, 1);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, table);
}

std::string_view Root(std::string_view fullName) { return fullName.substr(0, fullName.find('.')); }

}  // namespace

// Recognizes both layouts by the length of the userdata: odd for a box with a header, even for a
// bare struct. The result is empty for anything that is not a struct, including boxes with another
// tag.
StructRef OurStruct(lua_State* L, int index) {
    void* data = lua_touserdata(L, index);
    // lua_touserdata answers for light userdata too, but their raw length is 0.
    const std::size_t length = data ? lua_rawlen(L, index) : 0;
    if (length == 0) return {};  // Not a full userdata.
    if (length % 2) {
        Box* box = OurBox(L, index);
        if (!box || box->tag != BoxTag::Struct) return {};
        return {box->type, StructStorage(box)};
    }
    if (lua_getuservalue(L, index) != LUA_TLIGHTUSERDATA) {
        lua_pop(L, 1);
        return {};
    }
    // The user value is meant to be a type's index plus one; a script may have set anything there.
    const auto slot = reinterpret_cast<std::uintptr_t>(lua_touserdata(L, -1)) - 1;
    lua_pop(L, 1);
    const auto& plain = VMState::Of(L).plainStructs;
    // Index 4 is stored as 5 and comes back as 4. A null user value gives 0 - 1, which wraps to
    // the largest number and fails the bound.
    const Type* type = slot < plain.size() ? plain[slot] : nullptr;
    // The length has to match as well, so a valid index of a struct of another size is not
    // accepted.
    if (!type || type->structOps()->size != length) return {};
    return {type, data};
}

void PushObject(lua_State* L, Object* object) {
    VMState& vm = VMState::Of(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, vm.objectsRef);
    // The table maps an object's address to its one userdata, so pushing an object twice gives the
    // same Lua value, which also works as a table key. While that userdata lives, its reference
    // keeps the object alive and the address from being used again.
    if (lua_rawgetp(L, -1, object) != LUA_TNIL) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    const Type& type = object->GetType();
    auto* box = NewBox<ObjectBox>(L, sizeof(ObjectBox), BoxTag::Object, type);
    box->object = object;
    // The reference is taken before the tag is set, since Collect releases one for every box
    // tagged Object.
    object->Retain();
    box->tag = BoxTag::Object;
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, object);
    lua_remove(L, -2);
}

void PushStruct(lua_State* L, const Type& type, const void* data) {
    const StructOps& ops = *type.structOps();
    if (PlainStruct(L, type)) {
        // The bytes are the whole userdata. The type is found again through the user value, which
        // holds the index plus one that OpenBinding assigned.
        ops.copy(lua_newuserdata(L, ops.size), data);
        lua_pushlightuserdata(L, type.bindingData());
        lua_setuservalue(L, -2);
        PushMetatable(L, type);
        lua_setmetatable(L, -2);
        return;
    }
    // The extra align bytes leave room to move the storage up to an aligned address behind the
    // header.
    auto* box = NewBox<Box>(L, sizeof(Box) + ops.size + ops.align, BoxTag::Struct, type);
    ops.copy(StructStorage(box), data);
    // Set after the copy, so that a copy that fails does not lead Collect to destroy a struct that
    // was never made.
    box->tag = BoxTag::Struct;
}

void PushEnum(lua_State* L, const Type& type, std::int64_t value) {
    VMState& vm = VMState::Of(L);
    int& cache = vm.enumCaches.at(TypeIndex(type));
    // Each enum type gets its cache on first use. Unlike the object table it is not weak: a value
    // pushed once keeps its userdata, so equal enum values are the same Lua value.
    if (cache == LUA_NOREF) {
        lua_newtable(L);
        cache = luaL_ref(L, LUA_REGISTRYINDEX);
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, cache);
    if (lua_rawgeti(L, -1, value) != LUA_TNIL) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    auto* box = NewBox<EnumBox>(L, sizeof(EnumBox), BoxTag::Enum, type);
    box->value = value;
    box->tag = BoxTag::Enum;
    lua_pushvalue(L, -1);
    lua_rawseti(L, -3, value);
    lua_remove(L, -2);
}

void OpenBinding(lua_State* L) {
    VMState& vm = VMState::Of(L);
    const auto types = Registry::instance().types();
    for (std::size_t i = 0; i < types.size(); ++i) {
        // The index is stored plus one because 0 means "not set yet". A type keeps the number it
        // already has, so opening a second VM does not renumber it.
        if (!types[i]->bindingData()) types[i]->SetBindingData(reinterpret_cast<void*>(i + 1));
    }
    // These tables must be ready before the class tables are filled, as filling them pushes values
    // that look up metatables, enum caches and plain structs.
    vm.metatables.assign(types.size(), LUA_NOREF);
    vm.enumCaches.assign(types.size(), LUA_NOREF);
    vm.plainStructs.assign(types.size(), nullptr);
    for (const Type* type : types) {
        if (IsPlainData(*type)) vm.plainStructs[TypeIndex(*type)] = type;
    }

    lua_newtable(L);
    // Weak values let an object's userdata be collected once no script holds it; a strong table
    // would keep every object that was ever pushed.
    lua_createtable(L, 0, 1);
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    vm.objectsRef = luaL_ref(L, LUA_REGISTRYINDEX);

    for (const Type* type : types) {
        if (!PushPath(L, type->fullName())) continue;
        FillClassTable(L, *type);
        lua_pop(L, 1);
    }
    // Short names: Client.LuaManager for Client.GameFrameWork.LuaManager, where no other type of the root shares it.
    std::unordered_map<std::string, int> uses;
    // Counts first and assigns in a second pass, because whether a short name is unique is known
    // only after all types were seen. Nested types and names with fewer than two dots are left
    // out, the latter having no middle part to drop.
    for (const Type* type : types) {
        if (type->declaringType() || std::count(type->fullName().begin(), type->fullName().end(), '.') < 2) continue;
        ++uses[fmt::format("{}.{}", Root(type->fullName()), type->name())];
    }
    for (const Type* type : types) {
        if (type->declaringType() || std::count(type->fullName().begin(), type->fullName().end(), '.') < 2) continue;
        // With both Client.A.Item and Client.B.Item the count for Client.Item is 2, and neither
        // gets the short name.
        if (uses[fmt::format("{}.{}", Root(type->fullName()), type->name())] != 1) continue;
        if (!PushPath(L, Root(type->fullName()))) continue;
        // A name already in the root table, such as another type or a namespace, is not replaced.
        if (lua_getfield(L, -1, type->name().c_str()) == LUA_TNIL) {
            lua_pop(L, 1);
            // Finds the class table made above and stores that same table under the short name, so
            // keys a script adds through one name show up under the other.
            PushPath(L, type->fullName());
            lua_setfield(L, -2, type->name().c_str());
        } else {
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
}

}  // namespace Engine::Detail
