#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/error.h"
#include "engine/math/vector3.h"
#include "engine/reflect/list.h"

namespace GameFrameWork {

/// What a text is parsed as: a registered type (text, boolean, number, `Vector3`, enum or class), or arrays and lists
/// of one, nested: `int[][]` is `Int32` inside two arrays.
class ParseTarget {
public:
    enum class Shape : std::uint8_t {
        Array,  ///< A null array (none) for a null text.
        List,   ///< Always a new list.
    };

    /// `shapes` are the containers around `element`, outermost first.
    explicit ParseTarget(const Engine::Type& element, std::vector<Shape> shapes = {})
        : _element(&element), _shapes(std::move(shapes)) {}

    /// The target of a C++ type: `std::vector<T>` is an array of T, `Ref<List<T>>` a list of T.
    template <class T>
    static ParseTarget Of();

    const Engine::Type& element() const { return *_element; }
    std::span<const Shape> shapes() const { return _shapes; }

private:
    const Engine::Type* _element;
    std::vector<Shape> _shapes;
};

/// Values read from texts whose parts are separated by one character per nesting level: "," at level 0, "|" at 1,
/// ":" at 2, ";" at 3 and "^" at 4. "1|2,3|4" read as `int[][]` gives {{1, 2}, {3, 4}}.
///
/// - Text is taken as it is; a boolean is "1" or "0" only; numbers are read as `Engine::NumberText` reads them.
/// - A `Vector3` is three parts at the level's separator, each a number or "name=number"; an empty text gives zero.
///   Failures are logged as errors ("ParseVector error :", "error2" for a part without "=", "error3" for a part whose
///   number is not one). Parts after the third are ignored.
/// - An enum is its number or its item name; an unknown name throws an `Engine::Error`.
/// - An array or list splits at the level's separator, keeping empty parts, and reads each part one level deeper;
///   one failure fails the whole.
/// - A class is made by its constructor that takes one text, else by a new instance's `Init` taking a list of texts,
///   the parts at the level's separator.
/// Failures give false; nesting deeper than the separators reach is an `Engine::Error`.
class TypedParse {
public:
    static constexpr std::string_view s_indentSplit = ",|:;^";

    /// `val` as `target` at nesting level `indent` into `outVal`. A null text (nullopt) gives a null array, none for
    /// text, the zero vector, and fails otherwise.
    static bool TryParse(int indent, std::optional<std::string_view> val, const ParseTarget& target,
                         Engine::Value& outVal);

    /// The same with a C++ result: `TypedParse::TryParse(0, "1|2,3", values)` with `std::vector<std::vector<int>>`.
    template <class T>
    static bool TryParse(int indent, std::string_view val, T& outVal);

    /// "1" is true, "0" false; anything else fails and gives false.
    static bool TryParse(std::string_view s, bool& v);
    /// A vector whose parts are separated by `split`.
    static bool TryParse(std::string_view s, Engine::Vector3& v, char split);
    /// Clears `list` and adds the strings read as 32-bit integers, stopping at the first that is not one (false).
    static bool TryParse(std::span<const std::string> a, std::vector<std::int32_t>& list);

    /// The separator of nesting level `indent`.
    static char Separator(int indent);
};

namespace Detail {
template <class T>
struct ParseShapeOf {
    using Element = T;
    static void Add(std::vector<ParseTarget::Shape>&) {}
};
template <class T>
struct ParseShapeOf<std::vector<T>> {
    using Element = typename ParseShapeOf<T>::Element;
    static void Add(std::vector<ParseTarget::Shape>& shapes) {
        shapes.push_back(ParseTarget::Shape::Array);
        ParseShapeOf<T>::Add(shapes);
    }
};
template <class T>
struct ParseShapeOf<Engine::Ref<T>> {
    using Element = T;
    static void Add(std::vector<ParseTarget::Shape>&) {}
};
template <class T>
struct ParseShapeOf<Engine::Ref<Engine::List<T>>> {
    using Element = typename ParseShapeOf<T>::Element;
    static void Add(std::vector<ParseTarget::Shape>& shapes) {
        shapes.push_back(ParseTarget::Shape::List);
        ParseShapeOf<T>::Add(shapes);
    }
};
}  // namespace Detail

template <class T>
ParseTarget ParseTarget::Of() {
    using Element = typename Detail::ParseShapeOf<T>::Element;
    const Engine::Type* element = Engine::TypeOf<Element>();
    if (!element) throw Engine::Error("cannot parse texts as {}: the type is not registered", typeid(Element).name());
    std::vector<Shape> shapes;
    Detail::ParseShapeOf<T>::Add(shapes);
    return ParseTarget(*element, std::move(shapes));
}

template <class T>
bool TypedParse::TryParse(int indent, std::string_view val, T& outVal) {
    Engine::Value parsed;
    if (!TryParse(indent, std::optional<std::string_view>(val), ParseTarget::Of<T>(), parsed)) return false;
    outVal = Engine::FromValue<T>(parsed);
    return true;
}

}  // namespace GameFrameWork
