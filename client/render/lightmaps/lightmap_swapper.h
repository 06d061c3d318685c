#pragma once

#include <vector>

#include "engine/graphics/light_probes.h"
#include "engine/graphics/lightmap_settings.h"
#include "engine/graphics/reflection_probe.h"
#include "engine/graphics/renderer.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

class SS_LightProbeStorage;

/// Swaps the colour texture of the scene lightmap entry that its renderer uses, and can put the old one back.
class SS_LightmapSwapper final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SS_LightmapSwapper>& type);

    bool applyNewLightmapOnEnable = true;
    int lightmapIndex = 0;
    Engine::Ref<Engine::Texture> newLightmap;
    Engine::Ref<Engine::Texture> savedLightmap;
    Engine::Handle<SS_LightProbeStorage> lpStorage;

    /// Finds the renderer on first use (the first active one on its object or below with an index of 0 or more);
    /// once it has one, `lightmapIndex` follows its index.
    void GetLightmapIndex();
    /// Keeps the colour texture of entry `lightmapIndex`.
    void SaveLightmap();
    /// Saves, then makes `texture` the colour of entry `index`. An index outside the array does nothing.
    void SwapLightmap(Engine::Texture* texture, int index);
    /// As `SwapLightmap` without saving.
    void RestoreLightmap(Engine::Texture* texture, int index);
    /// Swaps in `newLightmap` and applies `lpStorage`'s probe coefficients.
    void SwapLightmap();
    /// Puts the saved texture back.
    void RestoreLightmap();

    Engine::Renderer* ren() const { return _ren.get(); }
    /// The array it wrote last.
    const std::vector<Engine::Ref<Engine::LightmapData>>& lightmaps() const { return _lightmaps; }

private:
    void OnEnable() override;
    void Write(Engine::Texture* texture, int index);

    Engine::Handle<Engine::Renderer> _ren;
    std::vector<Engine::Ref<Engine::LightmapData>> _lightmaps;
};

/// One probe's cached coefficients: red, green and blue, 9 each.
struct TCachedHarmonics {
    static void Reflect(Engine::TypeBuilder<TCachedHarmonics>& type);

    std::vector<float> c1, c2, c3;
};

/// Probe coefficients cached for the probes of its light-probe group, written back into the scene's probes at the
/// same positions (for a lighting variant of a scene).
class SS_LightProbeStorage final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<SS_LightProbeStorage>& type);

    bool applyHarmonicsOnEnable = true;
    bool applyHarmonicsOnStart = true;
    float harmonicsMul = 1;
    Engine::Handle<Engine::LightProbeGroup> lightProbeComponent;
    std::vector<Engine::Vector3> positions;  ///< World positions, floored to 0.01.
    std::vector<TCachedHarmonics> harmonics;
    int harmonicsCount = 0;
    /// 0: positions match within 1e-5; above: within this on every axis.
    float precision = 0;

    /// Copies the coefficients of the scene probes at its group's positions (a tool operation).
    void GrabHarmonics();
    /// Writes its coefficients, times `harmonicsMul`, into the scene probes at its positions.
    void ApplyHarmonics();
    /// The index of the first of `positions` matching `pos`, or -1.
    static int GetHarmonicsIdByPosition(const std::vector<Engine::Vector3>& positions, const Engine::Vector3& pos,
                                        float precision);

private:
    void OnEnable() override;
    void OnStart() override;
};

}  // namespace GameFrameWork

namespace Core::Utils::Lightmap {

/// Binds a stored cube texture to the baked reflection probe on its object each time it is enabled.
class BakeReflectionProbe final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<BakeReflectionProbe>& type);

    Engine::Ref<Engine::Texture> bakeTex;

    void LoadBakeTex();
    /// Keeps the probe's baked texture (a tool operation).
    void BindingBakeTex();

    Engine::ReflectionProbe* probe() const { return _probe.get(); }

private:
    void OnEnable() override;

    Engine::Handle<Engine::ReflectionProbe> _probe;
};

}  // namespace Core::Utils::Lightmap
