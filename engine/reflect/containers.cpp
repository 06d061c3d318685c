/*
 * Implements the lists and maps that hold boxed values, and a locked table that finds the list
 * view of a storage address. The untyped containers store values as given, while the typed ones
 * pass them through `CoerceTo` first, so lookups there convert the key or probe the same way.
 * Shared operations such as cloning and filling from a script table are written against `Count`,
 * `Get`, `Add`, `EntryAt` and `Set`, and so follow the rules of the concrete container.
 */
#include <mutex>
#include <unordered_map>

#include "engine/base/error.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"
#include "engine/reflect/type.h"

namespace Engine {

namespace Detail {
Value CloneContainers(const Value& value);

namespace {
// Finds a view by the address of its storage. The table holds plain pointers and keeps no view
// alive, so an entry has to be removed before its view or storage goes away. The lock guards the
// table only, not the use of a view after it is returned.
struct ListViews {
    std::mutex lock;
    std::unordered_map<const void*, IList*> byStorage;
};
ListViews& Views() {
    static auto* views = new ListViews();  // Views may outlive static destruction.
    return *views;
}
}  // namespace

IList* FindListView(const void* storage) {
    ListViews& views = Views();
    const std::lock_guard hold(views.lock);
    const auto found = views.byStorage.find(storage);
    return found == views.byStorage.end() ? nullptr : found->second;
}
void AddListView(const void* storage, IList* view) {
    ListViews& views = Views();
    const std::lock_guard hold(views.lock);
    // Replaces an earlier entry for the same address.
    views.byStorage[storage] = view;
}
void RemoveListView(const void* storage) {
    ListViews& views = Views();
    const std::lock_guard hold(views.lock);
    views.byStorage.erase(storage);
}
}  // namespace Detail

// ---- IList

void IList::CheckIndex(std::int32_t index, bool end) const {
    const std::int32_t count = Count();
    // With `end`, the position just past the last element passes too, as insertion needs. In a
    // list of 3, `Get` takes 0 to 2 and `Insert` takes 0 to 3.
    if (index < 0 || index > count || (index == count && !end)) {
        throw Error("index {} is out of range for a list of {}", index, count);
    }
}

std::int32_t IList::IndexOf(const Value& value) const {
    Value probe;
    try {
        // The probe is converted to the element type so that it compares in the form the elements
        // have: in a list of Int64, the text "42" is looked up as the number 42. A value that does
        // not convert counts as not found instead of raising an error.
        probe = CoerceTo(elementType(), value);
    } catch (const Error&) {
        return -1;
    }
    for (std::int32_t i = 0, count = Count(); i < count; ++i) {
        if (Get(i) == probe) return i;
    }
    return -1;
}

bool IList::Remove(const Value& value) {
    const std::int32_t index = IndexOf(value);
    if (index < 0) return false;
    // Only the first equal element goes; later duplicates stay.
    RemoveAt(index);
    return true;
}

Ref<IList> IList::CloneDeep() const {
    // `MakeEmpty` gives a list of the same kind, so the copy of a typed list keeps its element
    // type.
    Ref<IList> copy = MakeEmpty();
    for (std::int32_t i = 0, count = Count(); i < count; ++i) copy->Add(Detail::CloneContainers(Get(i)));
    return copy;
}

Ref<Object> IList::FromScript(const Value& table) { return ArrayList::FromScript(table); }

void FillFromScript(IList& list, const Value& table) {
    const ScriptReference* script = table.AsScript();
    if (!script) return;
    const std::int64_t length = script->Length();
    // Script arrays count from 1, so with an empty list, entry 1 lands at index 0. Elements are
    // appended to what the list already holds, and if `Add` throws, those added before remain.
    for (std::int64_t i = 1; i <= length; ++i) list.Add(script->Get(Value(i)));
}

// ---- ArrayList

Value ArrayList::Get(std::int32_t index) const {
    CheckIndex(index);
    return items[static_cast<std::size_t>(index)];
}

void ArrayList::Set(std::int32_t index, const Value& value) {
    CheckIndex(index);
    items[static_cast<std::size_t>(index)] = value;
}

void ArrayList::Insert(std::int32_t index, const Value& value) {
    CheckIndex(index, true);
    // An index equal to the size appends.
    items.insert(items.begin() + index, value);
}

void ArrayList::RemoveAt(std::int32_t index) {
    CheckIndex(index);
    items.erase(items.begin() + index);
}

// Compares without converting, since an element here may be of any type.
std::int32_t ArrayList::IndexOf(const Value& value) const {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == value) return static_cast<std::int32_t>(i);
    }
    return -1;
}

const Type& ArrayList::elementType() const { return Detail::RegisteredType(TypeOf<Value>(), typeid(Value)); }

Ref<IList> ArrayList::MakeEmpty() const { return MakeRef<ArrayList>(); }

Ref<Object> ArrayList::FromScript(const Value& table) {
    Ref<ArrayList> made = MakeRef<ArrayList>();
    FillFromScript(*made, table);
    return made;
}

// ---- TypedList

TypedList::TypedList(const Type& element) : _element(element) { Detail::SetCreatedType(*this, TypeOf<IList>()); }

Value TypedList::Get(std::int32_t index) const {
    CheckIndex(index);
    return items[static_cast<std::size_t>(index)];
}

void TypedList::Set(std::int32_t index, const Value& value) {
    CheckIndex(index);
    // The conversion runs before the assignment, so a value that does not fit leaves the old
    // element in place.
    items[static_cast<std::size_t>(index)] = CoerceTo(_element, value);
}

void TypedList::Add(const Value& value) { items.push_back(CoerceTo(_element, value)); }

void TypedList::Insert(std::int32_t index, const Value& value) {
    CheckIndex(index, true);
    items.insert(items.begin() + index, CoerceTo(_element, value));
}

void TypedList::RemoveAt(std::int32_t index) {
    CheckIndex(index);
    items.erase(items.begin() + index);
}

Ref<IList> TypedList::MakeEmpty() const { return MakeRef<TypedList>(_element); }

namespace Detail {

// Null both for a null object and for one that is not a list.
IList* AsList(Object* object) { return dynamic_cast<IList*>(object); }

void CopyList(const IList& from, IList& to) {
    // Appends without clearing `to` first. Each value goes through the target's own `Add`, so a
    // typed target converts it or throws.
    for (std::int32_t i = 0, count = from.Count(); i < count; ++i) to.Add(from.Get(i));
}

}  // namespace Detail

// ---- IDictionary

void IDictionary::Add(const Value& key, const Value& value) {
    // Unlike `Set`, refuses a key that is already present.
    if (ContainsKey(key)) throw Error("the key is already in the map");
    Set(key, value);
}

Ref<ArrayList> IDictionary::Keys() const {
    Ref<ArrayList> keys = MakeRef<ArrayList>();
    // A snapshot in `EntryAt` order. `Values` walks the same order, so the two lists match index
    // by index as long as the map does not change between the calls.
    for (std::int32_t i = 0, count = Count(); i < count; ++i) keys->items.push_back(EntryAt(i).first);
    return keys;
}

Ref<ArrayList> IDictionary::Values() const {
    Ref<ArrayList> values = MakeRef<ArrayList>();
    for (std::int32_t i = 0, count = Count(); i < count; ++i) values->items.push_back(EntryAt(i).second);
    return values;
}

Ref<IDictionary> IDictionary::CloneDeep() const {
    Ref<IDictionary> copy = MakeEmpty();
    for (std::int32_t i = 0, count = Count(); i < count; ++i) {
        auto [key, value] = EntryAt(i);
        // Only the value goes through the deep copy; the key is passed on as it is.
        copy->Set(key, Detail::CloneContainers(value));
    }
    return copy;
}

Ref<Object> IDictionary::FromScript(const Value& table) { return Hashtable::FromScript(table); }

void FillFromScript(IDictionary& map, const Value& table) {
    const ScriptReference* script = table.AsScript();
    if (!script) return;
    // Entries go through `Set`, so a typed map converts both key and value. An error part way
    // leaves the entries set so far.
    script->ForEach([&](const Value& key, const Value& value) { map.Set(key, value); });
}

// ---- Hashtable

Value Hashtable::Get(const Value& key) const {
    const Value* found = _map.Find(key);
    // A missing key reads as none, just like a key whose value is none; `TryGetValue` tells them
    // apart.
    return found ? *found : Value();
}

void Hashtable::Set(const Value& key, const Value& value) {
    if (key.IsNone()) throw Error("a Hashtable key cannot be none");
    _map.Set(key, value);
}

bool Hashtable::TryGetValue(const Value& key, Value& value) const {
    const Value* found = _map.Find(key);
    // On a miss, the caller's `value` is left untouched.
    if (found) value = *found;
    return found != nullptr;
}

std::pair<Value, Value> Hashtable::EntryAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _map.size()) {
        throw Error("index {} is out of range for a map of {}", index, _map.size());
    }
    return _map.at(static_cast<std::size_t>(index));
}

const Type& Hashtable::keyType() const { return Detail::RegisteredType(TypeOf<Value>(), typeid(Value)); }
const Type& Hashtable::valueType() const { return keyType(); }
Ref<IDictionary> Hashtable::MakeEmpty() const { return MakeRef<Hashtable>(); }

Ref<Object> Hashtable::FromScript(const Value& table) {
    Ref<Hashtable> made = MakeRef<Hashtable>();
    FillFromScript(*made, table);
    return made;
}

// ---- TypedDictionary

TypedDictionary::TypedDictionary(const Type& keyType, const Type& valueType)
    : _keyType(keyType), _valueType(valueType) {
    // The object carries the registered `IDictionary` type whatever its key and value types are;
    // those are known only through `_keyType` and `_valueType`.
    Detail::SetCreatedType(*this, TypeOf<IDictionary>());
}

Value TypedDictionary::Get(const Value& key) const {
    Value found;
    // A missing key is an error here, whereas `Hashtable::Get` returns none.
    if (!TryGetValue(key, found)) throw Error("the key is not in the dictionary");
    return found;
}

void TypedDictionary::Set(const Value& key, const Value& value) {
    Value typedKey = CoerceTo(_keyType, key);
    // Tested after the conversion because some types, text among them, let none through. The value
    // is converted before the map is touched, so a bad value changes nothing.
    if (typedKey.IsNone()) throw Error("a dictionary key cannot be none");
    _map.Set(typedKey, CoerceTo(_valueType, value));
}

bool TypedDictionary::TryGetValue(const Value& key, Value& value) const {
    Value typedKey;
    try {
        // Keys are stored converted, so the lookup must convert too: with Int64 keys, the text "
        // 42" finds the entry for 42. A key that cannot convert cannot be in the map, hence false
        // and no error.
        typedKey = CoerceTo(_keyType, key);
    } catch (const Error&) {
        return false;
    }
    const Value* found = _map.Find(typedKey);
    if (found) value = *found;
    return found != nullptr;
}

bool TypedDictionary::Remove(const Value& key) {
    try {
        return _map.Remove(CoerceTo(_keyType, key));
    } catch (const Error&) {
        // A key that does not convert was never stored, so there is nothing to remove.
        return false;
    }
}

std::pair<Value, Value> TypedDictionary::EntryAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _map.size()) {
        throw Error("index {} is out of range for a map of {}", index, _map.size());
    }
    return _map.at(static_cast<std::size_t>(index));
}

Ref<IDictionary> TypedDictionary::MakeEmpty() const { return MakeRef<TypedDictionary>(_keyType, _valueType); }

}  // namespace Engine
