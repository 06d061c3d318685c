#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "client/util/diagnostics/overlay_text_style.h"
#include "engine/scene/component.h"

/// Shows the frame rate in the top right corner: the frames counted in each interval divided by the nominal
/// interval, so the first frame already shows 1 ÷ `UpdateInterval`.
class FpsView final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<FpsView>& type);

    float UpdateInterval = 0.5f;  ///< Seconds of unscaled time.

    float fps() const { return _fps; }
    /// What the label reads.
    std::string text() const;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;

private:
    OverlayTextStyle guiStyleHeader;
    std::int32_t frames = 0;
    float timeleft = 0;
    float _fps = 0;
};

/// Writes the graphics capabilities of the device to the engine log when it starts.
class CommandBufferCompatibilityChecker final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<CommandBufferCompatibilityChecker>& type);

    /// The log's note on how far a graphics API supports command buffers, by the API's name as the log's first
    /// line gives it ("OpenGLES2", "OpenGLES3", "Metal", "Vulkan"; any other is named in the note).
    static std::string CommandBufferNote(std::string_view api);

protected:
    void OnStart() override;
};

/// Sample markers for the scripts. No profiler is attached in this build: they only count the nesting.
class ClientProfiler {
public:
    static void Reflect(Engine::TypeBuilder<ClientProfiler>& type);

    static void BeginSample(std::int32_t id) { (void)id, ++_sampleDepth; }
    /// Keeps `name` (null as "") under `id`, replacing an earlier name.
    static void BeginSample(std::int32_t id, const std::string& name);
    static void BeginSample(const std::string& name) { (void)name, ++_sampleDepth; }
    /// Not below 0.
    static void EndSample() {
        if (_sampleDepth > 0) --_sampleDepth;
    }

    static std::int32_t sampleDepth() { return _sampleDepth; }
    static std::string ShowName(std::int32_t id);

private:
    static inline std::int32_t _sampleDepth = 0;
};
