#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/list.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// One named text style as the editing tools keep it: a kind, a colour, an outline and an underlay, with colours
/// as hexadecimal text. The client itself reads none of it; templates and tools carry it.
class TextConfig final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<TextConfig>& type);

    std::string idKey;
    std::int32_t textType = 0;
    std::string textColor;
    std::int32_t outLinePix = 0;  ///< Outline width in pixels.
    std::string outLineColor;
    std::int32_t underlayPix = 0;  ///< Underlay offset in pixels.
    std::string underlayColor;
};

/// The tools' list of text styles.
class TextConfigContainer final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<TextConfigContainer>& type);

    Engine::Ref<Engine::List<Engine::Ref<TextConfig>>> textConfigList =
        Engine::MakeRef<Engine::List<Engine::Ref<TextConfig>>>();
};

/// Names the style of the text on its object for the editing tools, or overrides it with a custom one.
class SdfTextController final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SdfTextController>& type);

    std::string textKey;
    bool isCustom = false;
    std::int32_t customTextType = 2;
    std::string customTextColor;
    std::int32_t customOutLinePix = 0;
    std::string customOutLineColor;
    std::int32_t customUnderLayPix = 0;
    std::string customUnderLayColor;
};

}  // namespace GameFrameWork
