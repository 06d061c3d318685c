#pragma once

#include <typeinfo>

namespace Engine {

class Type;

/// How `Object::GetType` finds the type of an object that was not made by `MakeRef`. The registry installs it.
using TypeFinder = const Type* (*)(const std::type_info& cppType);
void SetTypeFinder(TypeFinder finder) noexcept;

}  // namespace Engine
