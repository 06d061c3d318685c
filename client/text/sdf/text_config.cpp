/*
 * Registers the text-style classes' fields under fixed names, with no other behaviour.
 */
#include "client/text/sdf/text_config.h"

#include "engine/reflect/registry.h"

namespace GameFrameWork {

// The colours are registered as strings, just as they are stored; nothing here parses them.
void TextConfig::Reflect(Engine::TypeBuilder<TextConfig>& type) {
    type.Constructor<>()
        .Field("idKey", &TextConfig::idKey)
        .Field("textType", &TextConfig::textType)
        .Field("textColor", &TextConfig::textColor)
        .Field("outLinePix", &TextConfig::outLinePix)
        .Field("outLineColor", &TextConfig::outLineColor)
        .Field("underlayPix", &TextConfig::underlayPix)
        .Field("underlayColor", &TextConfig::underlayColor);
}

// The list exists from construction on, so a new container has an empty list and not a null one.
void TextConfigContainer::Reflect(Engine::TypeBuilder<TextConfigContainer>& type) {
    type.Constructor<>().Field("textConfigList", &TextConfigContainer::textConfigList);
}

void SdfTextController::Reflect(Engine::TypeBuilder<SdfTextController>& type) {
    using C = SdfTextController;
    // A controller made by the default constructor starts with customTextType 2, while TextConfig
    // starts with textType 0.
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("textKey", &C::textKey)
        .Field("isCustom", &C::isCustom)
        .Field("customTextType", &C::customTextType)
        .Field("customTextColor", &C::customTextColor)
        .Field("customOutLinePix", &C::customOutLinePix)
        .Field("customOutLineColor", &C::customOutLineColor)
        .Field("customUnderLayPix", &C::customUnderLayPix)
        .Field("customUnderLayColor", &C::customUnderLayColor);
}

}  // namespace GameFrameWork
