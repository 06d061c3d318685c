#pragma once

#include "engine/reflect/type.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// A type as a value: `Engine.Type`, what a class table's `UnderlyingSystemType` holds. One per type.
class TypeObject final : public Object {
public:
    static void Reflect(TypeBuilder<TypeObject>& type);

    explicit TypeObject(const Type& type) : _type(type) {}
    const Type& type() const { return _type; }
    const std::string& Name() const { return _type.name(); }
    const std::string& FullName() const { return _type.fullName(); }

private:
    const Type& _type;
};

}  // namespace Engine
