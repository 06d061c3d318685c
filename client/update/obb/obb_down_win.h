#pragma once

#include <cstdint>
#include <string>

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

// The toolkit's widgets live in the global namespace.
class WidgetLabel;
class WidgetProgressBar;
class WidgetSprite;

namespace GameFrameWork {

/// The expansion-file download's progress window, on "ObbContent" under "UI Root". It polls `ObbHttpManager` once a
/// frame (progress and speed every 30th frame), shows percent, speed, sizes and the time left, shows the error text on
/// failure, and restarts the process once the file is in place.
///
/// Its widgets are the children named as the fields below, found at its first update when not set.
class ObbDownWin final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<ObbDownWin>& type);

    static constexpr std::int32_t sampleFrames = 30;

    Engine::Handle<WidgetSprite> LogoSprite;  ///< Not used, and not given to templates or scripts.
    Engine::Handle<WidgetProgressBar> ProgressBar;
    Engine::Handle<WidgetLabel> DescLabel1;  ///< Percent and speed.
    Engine::Handle<WidgetLabel> DescLabel2;  ///< The error text.
    Engine::Handle<WidgetLabel> DescLabel3;  ///< Sizes and the time left.
    Engine::Handle<WidgetLabel> DescLabel4;  ///< "Downloading resources. Please wait."

    std::int32_t frames = 0;
    std::int32_t speed = 0;  ///< KB/s, as last sampled.
    float progress = 0;      ///< Whole percent, as last sampled.

    void ShowWin();
    void CloseWin();

    /// "50%(1024kb/s)".
    static std::string ProgressText(float percent, std::int32_t speed);
    /// "D" + "MB / " + "T" + "MB", and the time left while a transfer runs; "" while the size is unknown.
    static std::string SizeText(std::int64_t size, float percent, std::int32_t speed, bool stopped);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void FindWidgets();

    bool _init = false;
    bool _shown = false;
};

}  // namespace GameFrameWork
