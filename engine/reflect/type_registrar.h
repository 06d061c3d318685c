#pragma once

// The untyped half of the type builders: the templates reduce every member to one of these records, so that the
// registry itself is compiled once.

#include <span>
#include <string_view>
#include <typeinfo>

#include "engine/reflect/type.h"

namespace Engine {

struct Defaults;

struct ParameterDraft {
    const std::type_info* key;  ///< Resolved to a registered type when the registry is sealed.
    bool out = false;
    bool varargs = false;
    bool optional = false;
};

enum class MethodRole : std::uint8_t { Method, Static, Constructor, IndexGet, IndexSet, Operator };

struct MethodDraft {
    std::string_view name;
    MethodRole role = MethodRole::Method;
    Invoker invoker = nullptr;
    DirectInvoker directInvoker = nullptr;
    NumberSignature numberSignature;
    const void* target = nullptr;
    std::size_t targetSize = 0;
    std::span<const ParameterDraft> parameters;
    const std::type_info* result = nullptr;  ///< Null for void.
    int resultCount = 0;
    bool isExtension = false;
    bool isStatic = false;
    const Defaults* defaults = nullptr;
};

struct FieldDraft {
    std::string_view name;
    const std::type_info* key = nullptr;
    Field::Getter getter = nullptr;
    Field::Setter setter = nullptr;
    const void* target = nullptr;
    std::size_t targetSize = 0;
    const void* setterTarget = nullptr;  ///< Stored at `Field::setterOffset`.
    std::size_t setterTargetSize = 0;
    bool isStatic = false;
    bool isProperty = false;
    bool isPrivate = false;
    bool readOnly = false;
    bool givesListCopy = false;
};

/// Fills in one `Type` while its builder runs.
class TypeRegistrar {
public:
    struct Pending;
    TypeRegistrar(Type& type, Pending& pending) : _type(type), _pending(pending) {}

    Type& type() { return _type; }
    void SetBase(const std::type_info& base);
    void SetDescription(std::string_view text);
    void AddMethod(const MethodDraft& draft);
    /// The method added last also runs on a destroyed self.
    void TakeDestroyedSelf();
    void AddField(const FieldDraft& draft);
    void AddConstant(std::string_view name, Value value);
    void AddEnumItem(std::string_view name, std::int64_t value, std::string_view description);
    void SetCreate(Ref<Object> (*create)()) { _type._create = create; }
    void SetCopy(Ref<Object> (*copy)(const Object&)) { _type._copy = copy; }
    void SetCreateList(Ref<Object> (*createList)()) { _type._createList = createList; }
    void SetStructOps(const StructOps* ops) { _type._structOps = ops; }
    void SetPrimitive(PrimitiveTag tag) { _type._primitive = tag; }

    /// Resolves the member types of every type, inheritance and nesting; see `Registry::Seal`.
    static void Seal(std::span<TypeRegistrar* const> registrars);

private:
    MethodGroup& Group(std::vector<MethodGroup*>& groups, std::string_view name);

    Type& _type;
    Pending& _pending;
    Method* _lastMethod = nullptr;
};

}  // namespace Engine
