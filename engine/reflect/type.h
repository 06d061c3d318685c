#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/base/value.h"
#include "engine/reflect/script_stack.h"

namespace Engine {

class Type;
class Method;
class ScriptStack;

enum class TypeKind : std::uint8_t {
    Primitive,  ///< Boolean, Int32, Int64, Single, Double, String, Bytes and the catch-all Value.
    Enum,
    Struct,  ///< Copied by value: vectors, colours, rects.
    Class,   ///< An `Object` held by reference.
    Static,  ///< Only static members: a facade.
};

/// A bound C++ callable. `args` holds one value per parameter, defaults filled in (an out parameter's slot is unused);
/// with varargs, every value from the last parameter's position on belongs to it. The callable writes its result (if
/// any) and then its out parameters into `results`, which has room for `Method::resultCount()`, and returns how many
/// it wrote. `self` is the `Object*` of a class member, the struct's storage for a struct member, null for a static.
using Invoker = int (*)(const Method& method, void* self, std::span<Value> args, std::span<Value> results);

/// The same callable called straight from a script's stack: reads one argument per parameter that takes one, calls,
/// and pushes the result and then out parameters. Gives how many it pushed, or `notDirect` when an argument is not
/// an exact fit, before anything was called. Only signatures of plain kinds have one (see `ScriptStack`).
using DirectInvoker = int (*)(const Method& method, void* self, ScriptStack& stack);
inline constexpr int notDirect = -1;

/// One parameter of a method, as overload resolution sees it.
struct Parameter {
    const Type* type;  ///< The `Value` type for a parameter that takes anything.
    bool out = false;  ///< Takes no argument; its value follows the result.
    bool varargs = false;
    bool hasDefault = false;
    Value defaultValue;
    bool optional = false;  ///< A `std::optional`: nil (none) fits as well.
};

/// One callable overload: a member or extension method, a static, a constructor or an indexer accessor.
class Method {
public:
    const std::string& name() const { return _name; }
    const Type& declaringType() const { return *_declaringType; }
    std::span<const Parameter> parameters() const { return _parameters; }
    const Type* returnType() const { return _returnType; }  ///< Null for void.
    bool isStatic() const { return _isStatic; }
    bool isExtension() const { return _isExtension; }
    /// An extension that also runs on a destroyed object (see `TypeBuilder::ExtensionTakingDestroyed`).
    bool takesDestroyedSelf() const { return _takesDestroyedSelf; }
    /// How many Lua or Value arguments it takes at least and at most (at most is -1 with varargs).
    int minArguments() const { return _minArguments; }
    int maxArguments() const { return _maxArguments; }
    /// The most values the callable writes into `results`: its result, then its out parameters.
    int resultCount() const { return _resultCount; }

    /// Calls with exactly one value per parameter (see `Invoker`). Throws what the callable throws.
    int Invoke(void* self, std::span<Value> args, std::span<Value> results) const {
        return _invoker(*this, self, args, results);
    }

    /// Null when the signature has kinds that only the general path converts.
    DirectInvoker directInvoker() const { return _directInvoker; }
    /// The number-only call of a static of plain numbers; its `invoke` is null for any other method.
    const NumberSignature& numberSignature() const { return _numberSignature; }

    /// The stored C++ callable, for the invoker that knows its signature.
    template <class F>
    const F& target() const {
        return *reinterpret_cast<const F*>(_target);
    }

    /// "Name(Int32, Single)": for error messages that list candidates.
    std::string Signature() const;

private:
    friend class TypeRegistrar;

    std::string _name;
    const Type* _declaringType = nullptr;
    std::vector<Parameter> _parameters;
    const Type* _returnType = nullptr;
    Invoker _invoker = nullptr;
    DirectInvoker _directInvoker = nullptr;
    NumberSignature _numberSignature;
    alignas(16) unsigned char _target[16] = {};  // A member or function pointer.
    int _minArguments = 0;
    int _maxArguments = 0;
    int _resultCount = 0;
    bool _isStatic = false;
    bool _isExtension = false;
    bool _takesDestroyedSelf = false;
};

/// Every overload of one name, in the order they were declared; extensions join the type's own.
class MethodGroup {
public:
    const std::string& name() const { return _name; }
    std::span<const Method* const> overloads() const { return _overloads; }

    /// Picks the overload for these arguments: by count, then by kind (exact kinds first, then conversions such as
    /// integer to enum or Lua sequence to list). Throws an `Error` listing the candidates when none fits, or when two
    /// fit equally well.
    const Method& Resolve(std::span<const Value> args) const;

    /// The overload for these arguments, or null with `why` telling what did not fit (for the caller's message).
    const Method* TryResolve(std::span<const Value> args, std::string* why = nullptr) const;

    /// Resolves, fills defaults, gathers varargs, converts arguments to the parameter types and calls.
    /// The result comes first, then out parameters.
    std::vector<Value> Call(void* self, std::span<const Value> args) const;

    /// "Set(Single, Single, Single), Set(Vector3)": the candidates, for error messages.
    std::string Candidates() const;

private:
    friend class TypeRegistrar;

    std::string _name;
    std::vector<const Method*> _overloads;
};

/// How well `value` fits `parameter`: 0 not at all, 1 none for a text (the empty text), 2 by conversion (integer to
/// enum, text to 64-bit integer, Lua sequence to list, none to an object, a function or an optional), 4 by widening
/// (integer to float), 6 exactly. An overload's score is the sum over its arguments.
int MatchScore(const Parameter& parameter, const Value& value);

/// Copies `values` into `out` with one slot per parameter of `method`: defaults filled in, varargs left in place.
/// Out parameters get an empty slot. Throws when there are too few or too many.
void ArrangeArguments(const Method& method, std::span<const Value> values, std::vector<Value>& out);

/// A field or a property: something with a value that can be read and perhaps written.
class Field {
public:
    using Getter = Value (*)(const Field& field, const void* self);
    using Setter = void (*)(const Field& field, void* self, const Value& value);

    const std::string& name() const { return _name; }
    const Type& type() const { return *_type; }
    bool isStatic() const { return _isStatic; }
    bool isProperty() const { return _isProperty; }
    /// Not visible to scripts, but loaded and saved by templates and copied by clone.
    bool isPrivate() const { return _isPrivate; }
    /// Scripts may write it (templates and clone may write a read-only field too, see `Assign`).
    bool canWrite() const { return _setter != nullptr && !_readOnly; }
    /// Templates and clone can write it (`Assign`).
    bool hasSetter() const { return _setter != nullptr; }
    /// A list whose every read is a new copy (a property that computes it): changing what a read gave changes
    /// nothing. List fields are live views instead.
    bool givesListCopy() const { return _givesListCopy; }
    const Type& declaringType() const { return *_declaringType; }

    /// `self` as for `Invoker`. Reading a class-typed member gives the object (or none); a struct gives a copy.
    Value Get(const void* self) const { return _getter(*this, self); }
    /// Converts `value` to the member's type first; throws an `Error` naming the member when it cannot, or when the
    /// member cannot be written.
    void Set(void* self, const Value& value) const;
    /// As `Set`, but also writes read-only fields: for templates and clone. Throws for a property with no setter.
    void Assign(void* self, const Value& value) const;

    template <class F>
    const F& target(std::size_t offset = 0) const {
        return *reinterpret_cast<const F*>(_target + offset);
    }
    static constexpr std::size_t setterOffset = 16;  ///< Where a property's setter sits in the target bytes.

private:
    friend class TypeRegistrar;

    std::string _name;
    const Type* _type = nullptr;
    const Type* _declaringType = nullptr;
    Getter _getter = nullptr;
    Setter _setter = nullptr;
    alignas(16) unsigned char _target[32] = {};  // A member pointer, or a getter and setter pair.
    bool _isStatic = false;
    bool _isProperty = false;
    bool _isPrivate = false;
    bool _readOnly = false;
    bool _givesListCopy = false;
};

/// How the registry copies and boxes a struct without knowing its C++ class.
struct StructOps {
    std::size_t size;
    std::size_t align;
    void (*copy)(void* target, const void* source);  ///< Copy-constructs into raw storage.
    void (*destroy)(void* storage);                  ///< Null when trivially destructible.
    Value (*box)(const Type& type, const void* storage);
    void (*makeDefault)(void* target);  ///< Value-initialises into raw storage.
};

/// The primitive types that the binding and overload resolution treat by kind rather than by class.
enum class PrimitiveTag : std::uint8_t {
    None,
    Boolean,
    Int32,
    Int64,
    Single,
    Double,
    String,
    Bytes,
    Value,   ///< Anything.
    Script,  ///< A Lua table or function.
    LuaTable,
    LuaFunction,
    Delegate,  ///< A Lua function or none.
    TypeRef,   ///< A type, or a class table standing for one.
};

/// One named value of an enum.
struct EnumItem {
    std::string name;
    std::int64_t value;
    std::string description;
};

/// What the registry knows of one C++ type. Types are made by `Registry` and never change once it is sealed.
class Type {
public:
    /// "Vector3" and "Engine.Vector3"; "EventHandler" and "Client.GameFrameWork.EventManager.EventHandler".
    const std::string& name() const { return _name; }
    const std::string& fullName() const { return _fullName; }
    TypeKind kind() const { return _kind; }
    const std::type_info& cppType() const { return *_cppType; }
    const Type* base() const { return _base; }
    /// The type this one is declared inside, found from the names: "Client.GameFrameWork.EventManager" for
    /// "Client.GameFrameWork.EventManager.EventHandler".
    const Type* declaringType() const { return _declaringType; }
    std::span<const Type* const> nestedTypes() const { return _nested; }
    const std::string& description() const { return _description; }

    /// This type or one of its bases.
    bool IsA(const Type& other) const;

    // Members. Lists hold this type's own members in declaration order, then its bases' (nearest base first).
    std::span<const Field* const> fields() const { return _allFields; }
    std::span<const Field* const> properties() const { return _allProperties; }
    std::span<const MethodGroup* const> methods() const { return _allMethods; }
    const Field* FindField(std::string_view name) const;
    const Field* FindProperty(std::string_view name) const;
    /// A field or else a property.
    const Field* FindMember(std::string_view name) const;
    /// Instance and static methods alike, with the base types' overloads after this type's own.
    const MethodGroup* FindMethod(std::string_view name) const;
    const MethodGroup* constructors() const { return _constructors; }
    /// `object[key]` for reading and writing; null when the type has none.
    const MethodGroup* indexGetter() const { return _indexGetter; }
    const MethodGroup* indexSetter() const { return _indexSetter; }
    std::span<const std::pair<std::string, Value>> constants() const { return _constants; }
    const Value* FindConstant(std::string_view name) const;

    // Enums.
    std::span<const EnumItem> enumItems() const { return _enumItems; }
    const EnumItem* FindEnumItem(std::string_view name) const;
    const EnumItem* FindEnumItem(std::int64_t value) const;

    // By name, for templates, JSON, scripts and tools. Each throws an `Error` naming the type and the member.
    Value Get(const Value& self, std::string_view member) const;
    /// A struct `self` is replaced by its changed copy.
    void Set(Value& self, std::string_view member, const Value& value) const;
    std::vector<Value> Call(const Value& self, std::string_view method, std::span<const Value> args) const;
    /// Calls the constructor overload that fits; a struct with no arguments is zeroed.
    Value Construct(std::span<const Value> args = {}) const;
    /// A copy that shares nothing changeable with `original`: fields (private ones too) are copied; containers
    /// (Hashtable, lists, maps) are cloned deeply; references to other objects are kept as they are.
    Value Clone(const Value& original) const;

    /// For types whose C++ class has a parameterless constructor: a new instance with no other side effect.
    bool canCreate() const { return _create != nullptr; }
    Ref<Object> CreateInstance() const;

    /// For object types whose C++ class can be copied: a copy of `original` (of this exact type) on the heap.
    bool canCopy() const { return _copy != nullptr; }
    Ref<Object> CopyInstance(const Object& original) const { return _copy(original); }

    /// `Engine.List(thisType)`: a new empty list whose elements are of this type.
    Ref<Object> CreateList() const;

    /// Copies and boxing for a struct; null for the other kinds.
    const StructOps* structOps() const { return _structOps; }
    PrimitiveTag primitive() const { return _primitive; }
    /// A Lua metamethod ("__add", "__eq" ...) declared with `TypeBuilder::Operator`, here or on a base.
    const MethodGroup* FindOperator(std::string_view metamethod) const;
    std::span<const MethodGroup* const> operators() const { return _operators; }
    /// The object that stands for this type in a `Value` (`Engine.Type`); what `UnderlyingSystemType` gives.
    Object& object() const { return *_object; }
    /// This type as a `Value`.
    Value AsValue() const;

private:
    friend class TypeRegistrar;
    friend class Registry;

    std::string _name;
    std::string _fullName;
    std::string _description;
    TypeKind _kind = TypeKind::Class;
    const std::type_info* _cppType = nullptr;
    const Type* _base = nullptr;
    const Type* _declaringType = nullptr;
    std::vector<const Type*> _nested;

    std::vector<const Field*> _allFields;
    std::vector<const Field*> _allProperties;
    std::vector<const MethodGroup*> _allMethods;
    const MethodGroup* _constructors = nullptr;
    const MethodGroup* _indexGetter = nullptr;
    const MethodGroup* _indexSetter = nullptr;
    std::vector<std::pair<std::string, Value>> _constants;
    std::vector<EnumItem> _enumItems;

    Ref<Object> (*_create)() = nullptr;
    Ref<Object> (*_copy)(const Object&) = nullptr;
    Ref<Object> (*_createList)() = nullptr;
    const StructOps* _structOps = nullptr;
    PrimitiveTag _primitive = PrimitiveTag::None;
    std::vector<const MethodGroup*> _operators;
    Ref<Object> _object;
    void* _bindingData = nullptr;  // Kept for the script binding's per-type caches.

public:
    /// For the script binding only: a slot it may fill once per type (e.g. its member lookup table).
    void* bindingData() const { return _bindingData; }
    void SetBindingData(void* data) const { const_cast<Type*>(this)->_bindingData = data; }
};

}  // namespace Engine
