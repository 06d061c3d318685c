#pragma once

#include <cstdint>
#include <string>

#include "engine/base/object.h"
#include "engine/base/value.h"
#include "engine/math/color.h"
#include "engine/reflect/list.h"
#include "engine/reflect/type_builder.h"

namespace GameFrameWork {

/// A part of a rich text in one colour.
class RichColorTextVO : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<RichColorTextVO>& type);

    bool isNewLine = false;  ///< The part starts a new line.
    std::string content;
    std::string color;  ///< The colour tag, such as "[#C12]"; empty for the label's own colour.
};

/// A clickable part: its text and the payload handed to the link handler.
class RichLinkTextVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<RichLinkTextVO>& type);

    bool isNewLine = false;
    std::string linkId;  ///< The JSON payload together with the ")" that closes it.
    std::string content;
    std::string color;
    std::string source;  ///< The whole link markup it was read from.
};

/// One emoji of a part, and where it sits on its line. Sizes in pixels.
class RichEDataVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<RichEDataVO>& type);

    static constexpr int naturalSize = 58;

    /// Fills the defaults: natural size, no base key, the tag's digits as sprite name.
    void Init(std::string spriteName);

    std::int32_t index = 0;  ///< Position of the tag in its part, in 16-bit units.
    std::string name;        ///< The tag as written.
    std::int32_t width = 0, height = 0;
    std::int32_t startX = 0, startY = 0;
    std::string baseKey;
    std::string spriteName;
    std::int32_t resWidth = naturalSize, resHeight = naturalSize;
};

/// One laid-out text piece: a run of one part that fits its line. Sizes in pixels.
class RichStringVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<RichStringVO>& type);

    /// The toolkit text that draws the piece: coloured by its part's colour (or `defaultColor`); a link is wrapped in
    /// its url code, and also underlined when `addInfo` is given.
    std::string GetStringInfo(const Engine::Color& defaultColor, const Engine::Value& addInfo) const;

    std::string str;
    std::int32_t startIndex = 0, endIndex = 0;  ///< First and last unit of the piece in its part.
    Engine::Value otherInfo;                    ///< The `RichColorTextVO` or `RichLinkTextVO` it came from.
    std::int32_t startX = 0, startY = 0;
    std::int32_t width = 0, height = 0;
};

/// One laid-out line: its pieces (`RichStringVO` and `RichEDataVO`) from left to right.
class RichLineVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<RichLineVO>& type);

    RichLineVO() : list(Engine::MakeRef<Engine::ArrayList>()) {}

    std::int32_t width = 0, height = 0, index = 0;
    Engine::Ref<Engine::ArrayList> list;
};

/// Orders boxed 32-bit integers; never answers 0. Anything but a boxed integer is an error.
class CommomCompare final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<CommomCompare>& type);
    /// 1 when `x` is greater, else -1: ascending.
    std::int32_t Compare(const Engine::Value& x, const Engine::Value& y) const;
};

class DescentCompare final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<DescentCompare>& type);
    /// -1 when `x` is greater, else 1: descending.
    std::int32_t Compare(const Engine::Value& x, const Engine::Value& y) const;
};

class RichKeyCompare final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<RichKeyCompare>& type);
    /// 1 when `x` is greater, else -1: ascending.
    std::int32_t Compare(const Engine::Value& x, const Engine::Value& y) const;
};

}  // namespace GameFrameWork
