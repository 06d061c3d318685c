/*
 * Builds the table of reflected types in two phases. First Begin makes a Type with its
 * TypeRegistrar and Pending, and the registrar's Add functions record members whose parameter,
 * result and field types are still just C++ type_info keys. Then Seal turns those keys into Types,
 * merges in inherited members and links nested types, after which Begin and Reopen throw. Keeping
 * the keys until Seal lets members use types that are registered later; a base is the exception
 * and must come first. Types, methods, fields and groups sit in deques, so the raw pointers
 * between them stay valid as more are added.
 */
#include "engine/reflect/registry.h"

#include <deque>
#include <typeindex>
#include <unordered_map>

#include "engine/base/error.h"
#include "engine/base/object_types.h"

namespace Engine {

/// What a type's builder has declared that can only be resolved once every type is known.
struct TypeRegistrar::Pending {
    const std::type_info* base = nullptr;
    std::vector<Field*> fields;
    std::vector<Field*> properties;
    std::vector<MethodGroup*> groups;
    std::vector<MethodGroup*> operators;
    MethodGroup* constructors = nullptr;
    MethodGroup* indexGetter = nullptr;
    MethodGroup* indexSetter = nullptr;
    // Key i belongs to the method's parameter i; AddMethod fills both in the same loop.
    std::vector<std::pair<Method*, std::vector<const std::type_info*>>> methodKeys;
    std::vector<std::pair<Method*, const std::type_info*>> resultKeys;
    std::vector<std::pair<Field*, const std::type_info*>> fieldKeys;
};

struct Registry::State {
    // The deques own the objects, and the vectors and maps below point into them.
    std::deque<Type> types;
    std::deque<TypeRegistrar::Pending> pending;
    std::deque<TypeRegistrar> registrars;
    std::vector<const Type*> order;
    std::vector<TypeRegistrar*> registrarOrder;
    std::unordered_map<std::string, Type*> byName;
    std::unordered_map<std::type_index, Type*> byCpp;
    std::unordered_map<const Type*, TypeRegistrar*> registrarOf;
    bool sealed = false;
};

// Methods, fields and groups live as long as the process, like the types that point at them.
namespace {

std::deque<Method>& methodStore() {
    static std::deque<Method> store;
    return store;
}
std::deque<Field>& fieldStore() {
    static std::deque<Field> store;
    return store;
}
std::deque<MethodGroup>& groupStore() {
    static std::deque<MethodGroup> store;
    return store;
}

const Type* FindByCpp(const std::type_info& cppType) { return Registry::instance().Find(cppType); }

/// An object that lives on the stack or inside another goes to a script or a `Value` as a heap copy of itself.
Ref<Object> CopyByType(const Object& object) {
    // For a polymorphic object typeid gives the run-time class, so a subclass seen through Object&
    // is copied as the subclass.
    const Type* type = Registry::instance().Find(typeid(object));
    if (!type || !type->canCopy()) {
        throw Error("the {} lives on the stack or inside another object and cannot be copied for a script",
                    type ? type->fullName() : std::string(typeid(object).name()));
    }
    return type->CopyInstance(object);
}

std::string LastPart(std::string_view fullName) {
    const std::size_t dot = fullName.rfind('.');
    return std::string(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
}

}  // namespace

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

Registry::Registry() : _state(new State) {
    SetTypeFinder(&FindByCpp);
    SetHeapCopier(&CopyByType);
}

// Sorts out a repeated registration: the same class under the same name gives the existing Type,
// null means both are free, and a class or name already paired otherwise throws. Begin makes no
// such test and its map inserts keep the older entry, so this has to be asked first.
const Type* Registry::Existing(std::string_view fullName, const std::type_info& cppType) const {
    const auto byCpp = _state->byCpp.find(cppType);
    const auto byName = _state->byName.find(std::string(fullName));
    if (byCpp != _state->byCpp.end()) {
        if (byCpp->second->fullName() != fullName) {
            throw Error("the class {} is registered as {}, not {}", cppType.name(), byCpp->second->fullName(),
                        fullName);
        }
        return byCpp->second;
    }
    if (byName != _state->byName.end()) throw Error("the name {} is taken by another type", fullName);
    return nullptr;
}

TypeRegistrar& Registry::Begin(std::string_view fullName, const std::type_info& cppType, TypeKind kind) {
    if (_state->sealed) throw Error("the registry is sealed: cannot add {}", fullName);
    // A dot at either end would leave an empty short name or an empty outer name.
    if (fullName.empty() || fullName.front() == '.' || fullName.back() == '.') {
        throw Error("bad type name '{}'", fullName);
    }
    Type& type = _state->types.emplace_back();
    type._fullName = std::string(fullName);
    type._name = LastPart(fullName);
    type._kind = kind;
    type._cppType = &cppType;
    type._object = MakeRef<TypeObject>(type);
    _state->byName.emplace(type._fullName, &type);
    _state->byCpp.emplace(cppType, &type);
    _state->order.push_back(&type);
    TypeRegistrar::Pending& pending = _state->pending.emplace_back();
    TypeRegistrar& registrar = _state->registrars.emplace_back(type, pending);
    _state->registrarOrder.push_back(&registrar);
    _state->registrarOf.emplace(&type, &registrar);
    return registrar;
}

TypeRegistrar& Registry::Reopen(const Type& type) {
    if (_state->sealed) throw Error("the registry is sealed: cannot change {}", type.fullName());
    // A Type that did not come from Begin makes `at` throw.
    return *_state->registrarOf.at(&type);
}

// Nothing is resolved here: the type can already be found, but its member types and inherited
// members are filled in by Seal.
const Type& Registry::Finish(TypeRegistrar& registrar) { return registrar.type(); }

const Type* Registry::Find(std::string_view fullName) const {
    const auto found = _state->byName.find(std::string(fullName));
    return found == _state->byName.end() ? nullptr : found->second;
}

const Type* Registry::Find(const std::type_info& cppType) const {
    const auto found = _state->byCpp.find(cppType);
    return found == _state->byCpp.end() ? nullptr : found->second;
}

std::span<const Type* const> Registry::types() const { return _state->order; }

void Registry::Seal() {
    // A repeated merge would append inherited overloads twice, so later calls return. The flag is
    // set last: an unregistered type throws before any merging, and Seal can be called again once
    // that type is added.
    if (_state->sealed) return;
    TypeRegistrar::Seal(_state->registrarOrder);
    _state->sealed = true;
}

bool Registry::sealed() const { return _state->sealed; }

namespace Detail {
const Type* FindRegistered(const std::type_info& cppType) { return Registry::instance().Find(cppType); }
}  // namespace Detail

// ---- TypeRegistrar

void TypeRegistrar::SetBase(const std::type_info& base) {
    // Finding the base now, while the subclass is being declared, is what puts it earlier in
    // registration order.
    const Type* found = Registry::instance().Find(base);
    if (!found) throw Error("the base of {} must be registered first: {}", _type.fullName(), base.name());
    _type._base = found;
    _pending.base = &base;
}

void TypeRegistrar::SetDescription(std::string_view text) { _type._description = std::string(text); }

MethodGroup& TypeRegistrar::Group(std::vector<MethodGroup*>& groups, std::string_view name) {
    // Overloads of one name share a group; the first use of a name makes it.
    for (MethodGroup* group : groups) {
        if (group->_name == name) return *group;
    }
    MethodGroup& group = groupStore().emplace_back();
    group._name = std::string(name);
    groups.push_back(&group);
    return group;
}

void TypeRegistrar::TakeDestroyedSelf() {
    // It works on the method added last through this registrar, so it must come right after that
    // method.
    if (!_lastMethod || !_lastMethod->_isExtension) throw Error("only an extension can take a destroyed self");
    _lastMethod->_takesDestroyedSelf = true;
}

void TypeRegistrar::AddMethod(const MethodDraft& draft) {
    Method& method = methodStore().emplace_back();
    _lastMethod = &method;
    method._name = std::string(draft.name);
    method._declaringType = &_type;
    method._invoker = draft.invoker;
    method._directInvoker = draft.directInvoker;
    method._numberSignature = draft.numberSignature;
    // The callable is copied as raw bytes into the method, so the draft's copy need not outlive
    // the call, and the callable must be one that survives a plain byte copy.
    if (draft.targetSize > sizeof method._target) throw Error("the callable of {} is too large", draft.name);
    if (draft.target) std::memcpy(method._target, draft.target, draft.targetSize);
    method._isStatic = draft.isStatic || draft.role == MethodRole::Static || draft.role == MethodRole::Constructor;
    method._isExtension = draft.isExtension;
    method._resultCount = draft.resultCount;

    std::vector<const std::type_info*> keys;
    // Counts what a caller passes: out parameters and varargs are left out.
    int arguments = 0;
    bool varargs = false;
    for (const ParameterDraft& parameter : draft.parameters) {
        Parameter& added = method._parameters.emplace_back();
        added.out = parameter.out;
        added.varargs = parameter.varargs;
        added.optional = parameter.optional;
        keys.push_back(parameter.key);
        if (parameter.varargs) {
            varargs = true;
        } else if (!parameter.out) {
            ++arguments;
        }
    }
    if (varargs && !draft.parameters.back().varargs) throw Error("varargs must come last in {}", draft.name);

    // Defaults fill the last plain parameters, from the end.
    int defaulted = 0;
    if (draft.defaults && !draft.defaults->values.empty()) {
        const auto& values = draft.defaults->values;
        std::size_t next = values.size();
        // For parameters (a, b, out r) with the one default 5, r is skipped, b gets 5 and the loop
        // ends with `next` at 0. Anything left in `next` means more defaults than plain
        // parameters.
        for (std::size_t i = method._parameters.size(); i-- > 0 && next > 0;) {
            Parameter& parameter = method._parameters[i];
            if (parameter.out || parameter.varargs) continue;
            parameter.hasDefault = true;
            parameter.defaultValue = values[--next];
            ++defaulted;
        }
        if (next > 0) throw Error("{} has more defaults than parameters", draft.name);
    }
    // In that example there are 2 arguments and 1 default, so a call takes 1 to 2 arguments; -1
    // stands for no upper limit.
    method._minArguments = arguments - defaulted;
    method._maxArguments = varargs ? -1 : arguments;

    _pending.methodKeys.emplace_back(&method, std::move(keys));
    if (draft.result) _pending.resultKeys.emplace_back(&method, draft.result);

    MethodGroup* group = nullptr;
    switch (draft.role) {
        case MethodRole::Method:
        case MethodRole::Static:
            group = &Group(_pending.groups, draft.name);
            break;
        case MethodRole::Operator:
            group = &Group(_pending.operators, draft.name);
            break;
        case MethodRole::Constructor:
            // A type's constructors share one group, under its short name.
            if (!_pending.constructors) {
                _pending.constructors = &groupStore().emplace_back();
                _pending.constructors->_name = _type._name;
            }
            group = _pending.constructors;
            break;
        case MethodRole::IndexGet:
        case MethodRole::IndexSet: {
            // A reference to the pointer, so that a new group is stored in Pending and later index
            // overloads join it.
            MethodGroup*& slot = draft.role == MethodRole::IndexGet ? _pending.indexGetter : _pending.indexSetter;
            if (!slot) {
                slot = &groupStore().emplace_back();
                slot->_name = std::string(draft.name);
            }
            group = slot;
            break;
        }
    }
    group->_overloads.push_back(&method);
}

void TypeRegistrar::AddField(const FieldDraft& draft) {
    Field& field = fieldStore().emplace_back();
    field._name = std::string(draft.name);
    field._declaringType = &_type;
    field._getter = draft.getter;
    field._setter = draft.setter;
    // Getter and setter share one buffer, the setter's callable starting at setterOffset; a longer
    // getter would be overwritten by it.
    if (draft.targetSize > Field::setterOffset || draft.setterTargetSize > Field::setterOffset) {
        throw Error("the accessor of {} is too large", draft.name);
    }
    std::memcpy(field._target, draft.target, draft.targetSize);
    if (draft.setterTarget)
        std::memcpy(field._target + Field::setterOffset, draft.setterTarget, draft.setterTargetSize);
    field._isStatic = draft.isStatic;
    field._isProperty = draft.isProperty;
    field._isPrivate = draft.isPrivate;
    field._readOnly = draft.readOnly;
    field._givesListCopy = draft.givesListCopy;
    (draft.isProperty ? _pending.properties : _pending.fields).push_back(&field);
    _pending.fieldKeys.emplace_back(&field, draft.key);
}

void TypeRegistrar::AddConstant(std::string_view name, Value value) {
    _type._constants.emplace_back(std::string(name), std::move(value));
}

void TypeRegistrar::AddEnumItem(std::string_view name, std::int64_t value, std::string_view description) {
    // Names must differ, but two names may have the same value.
    if (_type.FindEnumItem(name)) throw Error("{} has two items named {}", _type.fullName(), name);
    _type._enumItems.push_back(EnumItem{std::string(name), value, std::string(description)});
}

namespace {

const Type& Resolve(const std::type_info* key, const Type& owner, std::string_view member) {
    // Looks up the exact C++ type; the owner and member only serve the error message.
    const Type* found = Registry::instance().Find(*key);
    if (!found) throw Error("{}.{} uses the unregistered type {}", owner.fullName(), member, key->name());
    return *found;
}

}  // namespace

void TypeRegistrar::Seal(std::span<TypeRegistrar* const> registrars) {
    // Types first: parameters and results of every member.
    for (TypeRegistrar* registrar : registrars) {
        // This pass covers every type before any merging, so a failure leaves groups and inherited
        // lists untouched.
        Pending& pending = registrar->_pending;
        for (auto& [method, keys] : pending.methodKeys) {
            for (std::size_t i = 0; i < keys.size(); ++i) {
                method->_parameters[i].type = &Resolve(keys[i], registrar->_type, method->_name);
            }
        }
        for (auto& [method, key] : pending.resultKeys)
            method->_returnType = &Resolve(key, registrar->_type, method->_name);
        for (auto& [field, key] : pending.fieldKeys) field->_type = &Resolve(key, registrar->_type, field->_name);
    }
    // Then inheritance, in registration order: a base is always complete before its subclasses.
    for (TypeRegistrar* registrar : registrars) {
        Type& type = registrar->_type;
        Pending& pending = registrar->_pending;
        const Type* base = type._base;
        // Own members go first, so a search from the front meets the subclass's before a base's of
        // the same name. The base's list already holds those of its own bases, so one level is
        // enough.
        type._allFields.assign(pending.fields.begin(), pending.fields.end());
        type._allProperties.assign(pending.properties.begin(), pending.properties.end());
        if (base) {
            type._allFields.insert(type._allFields.end(), base->_allFields.begin(), base->_allFields.end());
            type._allProperties.insert(type._allProperties.end(), base->_allProperties.begin(),
                                       base->_allProperties.end());
        }
        // Say the type has Add(x) and its base has Add(y) and Clear: the type's Add group ends
        // with x then y, and Clear stays the base's own group, shared by pointer. Only groups of
        // the type itself are changed, so the base and its other subclasses see no difference.
        auto merge = [](std::vector<MethodGroup*>& own, std::span<const MethodGroup* const> inherited,
                        std::vector<const MethodGroup*>& all) {
            all.assign(own.begin(), own.end());
            for (const MethodGroup* baseGroup : inherited) {
                MethodGroup* mine = nullptr;
                for (MethodGroup* group : own) {
                    if (group->_name == baseGroup->_name) mine = group;
                }
                if (mine) {
                    mine->_overloads.insert(mine->_overloads.end(), baseGroup->_overloads.begin(),
                                            baseGroup->_overloads.end());
                } else {
                    all.push_back(baseGroup);
                }
            }
        };
        std::span<const MethodGroup* const> noGroups;
        merge(pending.groups, base ? std::span<const MethodGroup* const>(base->_allMethods) : noGroups,
              type._allMethods);
        merge(pending.operators, base ? std::span<const MethodGroup* const>(base->_operators) : noGroups,
              type._operators);
        // Constructors are not inherited: a type that declares none gets null.
        type._constructors = pending.constructors;
        // Getter and setter are inherited separately, so a type with its own getter can still use
        // the base's setter. Its own overloads come before the base's, which are appended below.
        type._indexGetter = pending.indexGetter ? pending.indexGetter : (base ? base->_indexGetter : nullptr);
        type._indexSetter = pending.indexSetter ? pending.indexSetter : (base ? base->_indexSetter : nullptr);
        if (pending.indexGetter && base && base->_indexGetter) {
            pending.indexGetter->_overloads.insert(pending.indexGetter->_overloads.end(),
                                                   base->_indexGetter->_overloads.begin(),
                                                   base->_indexGetter->_overloads.end());
        }
        if (pending.indexSetter && base && base->_indexSetter) {
            pending.indexSetter->_overloads.insert(pending.indexSetter->_overloads.end(),
                                                   base->_indexSetter->_overloads.begin(),
                                                   base->_indexSetter->_overloads.end());
        }
        // Nesting, from the names.
        const std::size_t dot = type._fullName.rfind('.');
        // `A.B.C` is nested in `A.B` if a type of that name exists; when the prefix is only a
        // namespace, nothing is linked. The lookup is by name among all types, so the outer one
        // may be registered after the nested one.
        if (dot != std::string::npos) {
            if (const Type* outer = Registry::instance().Find(std::string_view(type._fullName).substr(0, dot))) {
                type._declaringType = outer;
                // The Type lives in the registry's own deque and is not const there, so casting is
                // allowed.
                const_cast<Type*>(outer)->_nested.push_back(&type);
            }
        }
    }
}

}  // namespace Engine
