#pragma once

#include <span>
#include <string_view>
#include <unordered_set>

namespace Engine {
class Type;
}

namespace GameFrameWork {

/// The types that scripts reach through the registry's reflection rather than through members written for them:
/// components and value objects that Lua touches only now and then, enumerations of the toolkit and the engine, and
/// classes of the packages the client builds on. Nothing refuses a type off the list; the check only answers.
class OqamReflectionUseConfig {
public:
    /// The registry names of the listed types, in their fixed order. A few appear twice, as they always have.
    static std::span<const std::string_view> reflectionUseClass();

    /// The listed types, built from `reflectionUseClass` on the first call (duplicates collapse) and the same set for
    /// the rest of the process. Throws when a listed name is not registered. Main thread only.
    static const std::unordered_set<const Engine::Type*>& GetReflectionUseHashSet();

private:
    static inline std::unordered_set<const Engine::Type*>* m_reflectionUseHashSet = nullptr;
};

/// Whether `type` itself is on the list: a derived type does not count.
bool IsReflectionUseAttribute(const Engine::Type& type);

}  // namespace GameFrameWork
