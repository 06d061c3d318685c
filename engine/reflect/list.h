#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/reflect/convert.h"

namespace Engine {

template <class T>
class TypeBuilder;
class IList;

namespace Detail {
/// The registered type of a C++ type, or null.
const Type* FindRegistered(const std::type_info& cppType);
}  // namespace Detail

/// Adds the elements of a Lua sequence (index 1 up) to `list`.
void FillFromScript(IList& list, const Value& table);

/// A list that C++ and scripts share live: `Engine.List(Engine.Vector3)` in Lua, `List<Vector3>` in C++.
/// Scripts index it from 0 and see `#`, `Count` and `pairs`. Indices out of range throw.
class IList : public Object {
public:
    static void Reflect(TypeBuilder<IList>& type);

    virtual std::int32_t Count() const = 0;
    virtual Value Get(std::int32_t index) const = 0;
    virtual void Set(std::int32_t index, const Value& value) = 0;
    virtual void Add(const Value& value) = 0;
    virtual void Insert(std::int32_t index, const Value& value) = 0;
    virtual void RemoveAt(std::int32_t index) = 0;
    virtual void Clear() = 0;
    /// The first index whose element equals `value` once converted to the element type, or -1.
    virtual std::int32_t IndexOf(const Value& value) const;
    bool Contains(const Value& value) const { return IndexOf(value) >= 0; }
    /// Removes the first equal element; false when there was none.
    bool Remove(const Value& value);
    /// The element type; the `Value` type for an untyped list.
    virtual const Type& elementType() const = 0;
    /// A new empty list of the same kind.
    virtual Ref<IList> MakeEmpty() const = 0;
    /// A copy whose container elements are copied too.
    Ref<IList> CloneDeep() const;

    /// A new list of `listType` filled from a Lua sequence (index 1 up), for a list parameter given a table.
    static Ref<Object> FromScript(const Value& table);

protected:
    /// Throws unless 0 <= index < Count (or <= Count when `end` is allowed).
    void CheckIndex(std::int32_t index, bool end = false) const;
};

/// An untyped list of values: `Engine.ArrayList`.
class ArrayList final : public IList {
public:
    static void Reflect(TypeBuilder<ArrayList>& type);

    ArrayList() = default;
    ArrayList(std::initializer_list<Value> values) : items(values) {}
    explicit ArrayList(std::vector<Value> values) : items(std::move(values)) {}

    std::int32_t Count() const override { return static_cast<std::int32_t>(items.size()); }
    Value Get(std::int32_t index) const override;
    void Set(std::int32_t index, const Value& value) override;
    void Add(const Value& value) override { items.push_back(value); }
    void Insert(std::int32_t index, const Value& value) override;
    void RemoveAt(std::int32_t index) override;
    void Clear() override { items.clear(); }
    std::int32_t IndexOf(const Value& value) const override;
    const Type& elementType() const override;
    Ref<IList> MakeEmpty() const override;

    static Ref<Object> FromScript(const Value& table);

    std::vector<Value> items;
};

/// A list whose element type is chosen at run time: what `Engine.List(Client.Button)` makes for a class or an enum.
/// What it stores is converted to the element type. A C++ parameter `Ref<List<Ref<Button>>>` given one receives a
/// copy.
class TypedList final : public IList {
public:
    explicit TypedList(const Type& element);

    std::int32_t Count() const override { return static_cast<std::int32_t>(items.size()); }
    Value Get(std::int32_t index) const override;
    void Set(std::int32_t index, const Value& value) override;
    void Add(const Value& value) override;
    void Insert(std::int32_t index, const Value& value) override;
    void RemoveAt(std::int32_t index) override;
    void Clear() override { items.clear(); }
    const Type& elementType() const override { return _element; }
    Ref<IList> MakeEmpty() const override;

    std::vector<Value> items;

private:
    const Type& _element;
};

namespace Detail {

/// The operations of a typed list over a `std::vector<T>` that it owns or views.
template <class T>
class VectorList : public IList {
public:
    std::int32_t Count() const override { return static_cast<std::int32_t>(_vector->size()); }
    Value Get(std::int32_t index) const override {
        CheckIndex(index);
        return ToValue(std::as_const(*_vector)[static_cast<std::size_t>(index)]);
    }
    void Set(std::int32_t index, const Value& value) override {
        CheckIndex(index);
        (*_vector)[static_cast<std::size_t>(index)] = FromValue<T>(value);
    }
    void Add(const Value& value) override { _vector->push_back(FromValue<T>(value)); }
    void Insert(std::int32_t index, const Value& value) override {
        CheckIndex(index, true);
        _vector->insert(_vector->begin() + index, FromValue<T>(value));
    }
    void RemoveAt(std::int32_t index) override {
        CheckIndex(index);
        _vector->erase(_vector->begin() + index);
    }
    void Clear() override { _vector->clear(); }
    const Type& elementType() const override {
        return RegisteredType(FindRegistered(ConvertOf<T>::Key()), ConvertOf<T>::Key());
    }
    Ref<IList> MakeEmpty() const override;

    /// The elements, for C++.
    std::vector<T>& vector() const { return *_vector; }

protected:
    explicit VectorList(std::vector<T>* vector) : _vector(vector) { SetCreatedType(*this, TypeOf<IList>()); }

private:
    std::vector<T>* _vector;
};

/// The live view of a list member, if one is alive; views register themselves by the address of what they show.
IList* FindListView(const void* storage);
void AddListView(const void* storage, IList* view);
void RemoveListView(const void* storage);

}  // namespace Detail

/// A typed list; C++ uses `items` directly. Lua converts what it stores to `T`.
template <class T>
class List final : public Detail::VectorList<T> {
public:
    List() : Detail::VectorList<T>(&items) {}
    List(std::initializer_list<T> values) : List() { items = values; }
    explicit List(std::vector<T> values) : List() { items = std::move(values); }
    List(const List& other) : Detail::VectorList<T>(&items), items(other.items) {}
    List& operator=(const List& other) {
        items = other.items;
        return *this;
    }

    static Ref<Object> FromScript(const Value& table) {
        Ref<List<T>> made = MakeRef<List<T>>();
        FillFromScript(*made, table);
        return made;
    }

    std::size_t size() const { return items.size(); }
    T& operator[](std::size_t index) { return items[index]; }
    const T& operator[](std::size_t index) const { return items[index]; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    std::vector<T> items;
};

/// What scripts see of a `std::vector<T>` member of an object: the member itself, live. It keeps the owner alive,
/// and while it lives every read of the member gives this same view.
template <class T>
class ListView final : public Detail::VectorList<T> {
public:
    /// The view of `member` (which `owner` holds; null for a static), made when there is none.
    static Ref<IList> Of(Ref<Object> owner, std::vector<T>& member) {
        if (IList* found = Detail::FindListView(&member)) return Ref<IList>(found);
        Ref<ListView> made = MakeRef<ListView>(std::move(owner), member);
        Detail::AddListView(&member, made.get());
        return made;
    }

    ListView(Ref<Object> owner, std::vector<T>& member) : Detail::VectorList<T>(&member), _owner(std::move(owner)) {}
    ~ListView() override { Detail::RemoveListView(&this->vector()); }

private:
    Ref<Object> _owner;
};

template <class T>
Ref<IList> Detail::VectorList<T>::MakeEmpty() const {
    return MakeRef<List<T>>();
}

/// A `std::vector<T>` result becomes a new list; a list or Lua sequence argument becomes a vector (a copy).
template <class T>
struct Convert<std::vector<T>> {
    static const std::type_info& Key() { return typeid(IList); }
    static std::vector<T> From(const Value& value) {
        if (value.kind() == ValueKind::LuaTable) {
            List<T> list;
            FillFromScript(list, value);
            return std::move(list.items);
        }
        IList* list = Convert<IList*>::From(value);
        if (!list) return {};
        if (auto* typed = dynamic_cast<Detail::VectorList<T>*>(list)) return typed->vector();
        std::vector<T> copy;
        for (std::int32_t i = 0; i < list->Count(); ++i) copy.push_back(FromValue<T>(list->Get(i)));
        return copy;
    }
    static Value To(const std::vector<T>& value) { return Value(MakeRef<List<T>>(value)); }
};

}  // namespace Engine
