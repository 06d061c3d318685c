/*
 * Holds the scene-side state of a probe placement tool: volumes, their bounds, probe settings and
 * clean-up. The volumes are set from outside or by populateGUI_LoadDebugVolumes, and the two
 * Update methods then turn them into bounds through one shared routine. Without a volume, the
 * bounds cover the scene's renderers except those CheckRenderer rules out. Messages go through
 * OrvelLogger, whose three methods share one lock.
 */
#include "client/render/devtools/orvel_probes_script.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/base/console.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {
namespace {

// Matched from the start of the name, with case: "Evaluation Point 3" is left out, but "Evaluation
// Points" is not, because the first prefix ends in a space.
constexpr std::string_view excludedPrefixes[] = {"Evaluation Point ", "Light Probe", "TestVolumeLP", "TestVolumeEP",
                                                 "WaterPlane"};

// Accepts null, so callers can pass the result of a failed search straight in.
void DestroyNow(Engine::Object* target) {
    if (target) Engine::SceneObject::DestroyImmediate(target);
}

}  // namespace

std::mutex& OrvelLogger::mut() {
    static std::mutex lock;
    return lock;
}

OrvelLogger* OrvelLogger::Logger() {
    // A function-local static is built once even when several threads call first, and the
    // reference keeps the logger alive.
    static const Engine::Ref<OrvelLogger> logger = Engine::MakeRef<OrvelLogger>();
    return logger.get();
}

void OrvelLogger::Log(std::string_view msg) {
    // The mutex is not recursive, so these methods must not call one another while holding it.
    std::lock_guard guard(mut());
    Engine::Console::Log(msg);
}

void OrvelLogger::LogWarning(std::string_view msg) {
    std::lock_guard guard(mut());
    Engine::Console::LogWarning(msg);
}

void OrvelLogger::LogError(std::string_view msg) {
    std::lock_guard guard(mut());
    Engine::Console::LogError(msg);
}

Engine::LightProbeGroup* OrvelProbesScript::LightProbeGroup() {
    // An empty result is not remembered as final: the search repeats on each call until a group is
    // found.
    if (!_lightProbeGroup) _lightProbeGroup = object()->GetComponent<Engine::LightProbeGroup>();
    return _lightProbeGroup.get();
}

void OrvelProbesScript::AutoSetProbesDims() {
    const Engine::SceneObject* volume = sceneVolumeLP.get();
    if (!volume) return;
    const Engine::Vector3 s = volume->transform().localScale();
    // Rounds up to one probe per 3 units of scale: a scale of 10 by 6 in x and z gives (4, 2, 2).
    // Without a volume, neither this nor the Poisson count changes.
    LPInfo.ProbesDims = Engine::Vector3Int(int(std::ceil(s.x / 3)), 2, int(std::ceil(s.z / 3)));
    EPInfo.PoissonProbeCount = 128;
}

void OrvelProbesScript::populateGUI_LoadDebugVolumes() {
    Engine::Transform& own = *transform();
    if (Engine::Transform* child = own.Find("TestVolumeLP")) sceneVolumeLP = child->object();
    if (Engine::Transform* child = own.Find("TestVolumeEP")) sceneVolumeEP = child->object();
    // Comes after the lookups so that the dimensions follow the newly found volume. A missing
    // child leaves the earlier volume in place.
    AutoSetProbesDims();
}

bool OrvelProbesScript::UpdateLPSceneVolume() {
    return UpdateSceneVolume(sceneVolumeLP, _sceneVolumeLPprev, _sceneVolumeLPBounds);
}

bool OrvelProbesScript::UpdateEPSceneVolume() {
    return UpdateSceneVolume(sceneVolumeEP, _sceneVolumeEPprev, _sceneVolumeEPBounds);
}

bool OrvelProbesScript::UpdateSceneVolume(Engine::Handle<Engine::SceneObject>& volume,
                                          Engine::Handle<Engine::SceneObject>& previous, Engine::Bounds& bounds) {
    const bool computed = ComputeSceneVolume(volume.get(), bounds);
    previous = volume;
    return computed;
}

bool OrvelProbesScript::ComputeSceneVolume(Engine::SceneObject* volume, Engine::Bounds& bounds) {
    if (volume) {
        const auto* renderer = volume->GetComponent<Engine::Renderer>();
        // A volume is measured by its renderer; without one the old bounds stay and the caller
        // gets false.
        if (!renderer) {
            OrvelLogger::Logger()->LogError(fmt::format("The volume \"{}\" has no renderer", volume->name()));
            return false;
        }
        bounds = renderer->bounds();
        return true;
    }
    bool first = true;
    for (const Engine::Renderer* renderer : Engine::Renderer::all()) {
        if (CheckRenderer(renderer)) continue;
        // The first renderer replaces the old bounds instead of growing them, or a stale box would
        // stay in the result. Renderers over x 0 to 2 and 5 to 6 give 0 to 6.
        if (first)
            bounds = renderer->bounds();
        else
            bounds.Encapsulate(renderer->bounds());
        first = false;
    }
    // False when no renderer counted, in which case the bounds were not touched.
    return !first;
}

bool OrvelProbesScript::CheckRenderer(const Engine::Renderer* renderer) {
    // Null counts as left out, so ComputeSceneVolume can use what passes without a check of its
    // own.
    if (!renderer || !renderer->enabled()) return true;
    const std::string& name = renderer->name();
    for (std::string_view prefix : excludedPrefixes)
        if (std::string_view(name).starts_with(prefix)) return true;
    return false;
}

void OrvelProbesScript::DestroyEvaluationPoints(const std::string& generatorName) {
    // The generator name is part of the object's name: "Grid" looks for "EvaluationGroup_Grid".
    DestroyNow(Engine::SceneObject::Find("EvaluationGroup_" + generatorName));
}

void OrvelProbesScript::RemoveOldLightProbes() {
    DestroyNow(Engine::SceneObject::Find("RemovedLightProbes"));
    removedLPListPositions.clear();
    removedLPListSH.clear();
    decimatedLPListPositions.clear();
}

void OrvelProbesScript::Reset() {
    OrvelLogger::Logger()->Log("OrvelProbes Reset");
    isShowLPsEnabled = true;
    sceneVolumeLP = nullptr;
    sceneVolumeEP = nullptr;
    _sceneVolumeLPprev = nullptr;
    _sceneVolumeEPprev = nullptr;
    _sceneVolumeLPBounds = Engine::Bounds();
    _sceneVolumeEPBounds = Engine::Bounds();
    // Runs once the volumes and bounds are cleared but before the probe lists and materials go, so
    // the callback can still read those. LPInfo, EPInfo and the two place type indices are not
    // reset here.
    if (editorResetCallBack) editorResetCallBack();
    RemoveOldLightProbes();
    DestroyNow(EPMaterial.get());
    DestroyNow(LPMaterial.get());
    DestroyNow(_LPWhiteMaterial.get());
}

}  // namespace GameFrameWork
