/*
 * Answers questions about the build with constexpr functions, so C++ code can branch on them at
 * compile time, while Reflect offers the same answers to scripts.
 */
#pragma once

namespace Engine {
template <class T>
class TypeBuilder;
}

/// Which kind of build this is, as constants: an Android release.
class DefineSymbols final {
public:
    static void Reflect(Engine::TypeBuilder<DefineSymbols>& type);

    DefineSymbols() = default;

    static constexpr bool IsLargePacket() { return false; }
    static constexpr bool LogEnabled() { return false; }
    static constexpr bool SkipHotUpdate() { return false; }
    static constexpr bool IsEditor() { return false; }
    // Has to agree with the platform answers below: true here because IsAndroid is.
    static constexpr bool IsMobile() { return true; }
    static constexpr bool IsAndroid() { return true; }
    static constexpr bool IsIOS() { return false; }
    static constexpr bool IsStandalone() { return false; }
    static constexpr bool IsWebGL() { return false; }
};
