#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/graphics/light_probes.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/math/bounds.h"
#include "engine/math/vector_int.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

namespace GameFrameWork {

/// The log of the probe placement tool: each line goes to the engine's log whole, under one process-wide lock, so
/// lines from several threads never interleave.
class OrvelLogger final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<OrvelLogger>& type);

    /// The one logger.
    static OrvelLogger* Logger();

    void Log(std::string_view msg);
    void LogWarning(std::string_view msg);
    void LogError(std::string_view msg);

private:
    static std::mutex& mut();
};

/// Settings of one kind of placement (light probes or evaluation points).
struct PlaceInfo {
    static void Reflect(Engine::TypeBuilder<PlaceInfo>& type);

    Engine::Vector3Int ProbesDims{4, 4, 4};
    int ProbeCount = 128;
    Engine::Vector3Int StratifiedProbesDims{4, 4, 4};
    int PoissonProbeCount = 128;
    float horizontalSpacing = 2;
    float verticalSpacing = 2;
    float offsetFromFloor = 0.1f;
    int numberOfLayers = 2;
    bool fillVolume = false;
    bool followFloor = true;
    bool discardInsideGeometry = true;
    bool drawDebug = false;
};

/// The in-scene part of the light-probe and evaluation-point placement tool: its settings, the volumes it places
/// in, and the clean-up of what it made. The placement methods themselves belong to the tool's editor window.
class OrvelProbesScript final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<OrvelProbesScript>& type);

    Engine::Handle<Engine::SceneObject> sceneVolumeLP;
    Engine::Handle<Engine::SceneObject> sceneVolumeEP;
    int LightProbesPlaceTypeIndex = 4;
    int EvaluationPositionsPlaceTypeIndex = 3;
    PlaceInfo LPInfo;
    PlaceInfo EPInfo;
    std::vector<Engine::Vector3> removedLPListPositions;
    std::vector<Engine::Vector3> decimatedLPListPositions;
    std::vector<Engine::SphericalHarmonicsL2> removedLPListSH;
    bool isShowLPsEnabled = true;
    Engine::Delegate<void()> editorResetCallBack;
    Engine::Ref<Engine::Material> EPMaterial;
    Engine::Ref<Engine::Material> LPMaterial;

    const Engine::Bounds& SceneVolumeLPBounds() const { return _sceneVolumeLPBounds; }
    const Engine::Bounds& SceneVolumeEPBounds() const { return _sceneVolumeEPBounds; }
    /// The light-probe group on its object, found on first read.
    Engine::LightProbeGroup* LightProbeGroup();

    /// Light-probe dimensions from the light-probe volume's scale: (ceil(x / 3), 2, ceil(z / 3)).
    void AutoSetProbesDims();
    /// Takes the children "TestVolumeLP" and "TestVolumeEP" as the volumes.
    void populateGUI_LoadDebugVolumes();
    /// Computes the bounds of the light-probe (evaluation-point) volume; false when there is nothing to bound.
    bool UpdateLPSceneVolume();
    bool UpdateEPSceneVolume();
    /// True for a renderer the volumes leave out: disabled, or one of the tool's own objects by name.
    static bool CheckRenderer(const Engine::Renderer* renderer);
    void DestroyEvaluationPoints(const std::string& generatorName);
    void RemoveOldLightProbes();
    /// What the editor's reset does.
    void Reset();

private:
    bool UpdateSceneVolume(Engine::Handle<Engine::SceneObject>& volume, Engine::Handle<Engine::SceneObject>& previous,
                           Engine::Bounds& bounds);
    bool ComputeSceneVolume(Engine::SceneObject* volume, Engine::Bounds& bounds);

    Engine::Handle<Engine::SceneObject> _sceneVolumeLPprev;
    Engine::Handle<Engine::SceneObject> _sceneVolumeEPprev;
    Engine::Bounds _sceneVolumeLPBounds;
    Engine::Bounds _sceneVolumeEPBounds;
    Engine::Handle<Engine::LightProbeGroup> _lightProbeGroup;
    Engine::Ref<Engine::Material> _LPWhiteMaterial;
};

}  // namespace GameFrameWork
