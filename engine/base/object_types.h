#pragma once

#include <typeinfo>

namespace Engine {

class Type;

/// How `Object::GetType` finds the type of an object that was not made by `MakeRef`. The registry installs it.
using TypeFinder = const Type* (*)(const std::type_info& cppType);
void SetTypeFinder(TypeFinder finder) noexcept;

class Object;
template <class T>
class Ref;

/// How an object made off the heap is copied onto it before a `Value` or a script holds it. The registry installs
/// it; it throws an `Error` for a class that cannot be copied.
using HeapCopier = Ref<Object> (*)(const Object& object);
void SetHeapCopier(HeapCopier copier) noexcept;

namespace Detail {
Ref<Object> CopyToHeap(const Object& object);
}

}  // namespace Engine
