#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace Engine {

/// Keys by code. Printable keys use their lower-case ASCII code.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  ///< Also the device's back button.
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
    Menu = 319,
    Mouse0 = 323,
    Mouse1,
    Mouse2,  ///< Mirror the mouse buttons.
};

struct KeyName {
    KeyCode code;
    std::string_view member;  ///< As scripts spell the enum member: "LeftShift".
    std::string_view name;    ///< As `Input::GetKey(name)` takes it: "left shift".
};

/// Every key code with its names, in code order.
std::span<const KeyName> KeyNames();
/// The code of a key name such as "a", "space", "left shift", "f1", "mouse 0"; none if unknown.
std::optional<KeyCode> FindKey(std::string_view name);

}  // namespace Engine
