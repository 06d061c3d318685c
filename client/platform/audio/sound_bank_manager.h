#pragma once

#include <cstdint>
#include <string>

#include "engine/base/object.h"
#include "engine/scene/scene_object.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

/// The scripts' front to the sound banks: it loads a bank only when its file is in the resource store, posts and
/// stops events on an emitter object, and sets real-time parameters with a fixed interpolation.
///
/// Bank files lie under the emitter's `SoundBankInitializer` base path, in "/Android/" or "/iOS/", named by the bank
/// and ".bnk"; the stored file may carry the padding count in its name, which the load strips again.
class SoundBankManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SoundBankManager>& type);

    static SoundBankManager& instance();

    static constexpr int parameterInterpolationMs = 1000;

    void setSceneObject(Engine::SceneObject* obj) { _sceneObject = obj; }
    Engine::SceneObject* soundBankSceneObject() const { return _sceneObject.get(); }

    void LoadBank(const std::string& name);
    void loadBankAsync(const std::string& name);
    /// Logs the result's name.
    static void LoadBankCallBack(std::uint32_t bankId, std::int64_t inMemoryBankPtr, std::int32_t loadResult,
                                 const Engine::Value& cookie);
    /// The playing id; 0 for a null or empty event name or an unknown event.
    std::uint32_t playVoice(const std::string& voiceEvent);
    std::uint32_t playVoiceOnTarget(const std::string& voiceEvent, Engine::SceneObject* target);
    void stopVoice(std::uint32_t playingID);
    void SetRTPCValue(const std::string& voiceEvent, float value);
    std::string GetSoundBankLastVersion() const { return _lastSoundBankVersion; }

    /// The store path that `LoadBank` tests for `name`; empty when the emitter has no initializer.
    std::string BankPath(const std::string& name) const;

private:
    /// The bank's bytes without their padding, or none when the file is not in the store.
    std::optional<Engine::Bytes> ReadBank(const std::string& name) const;

    Engine::Handle<Engine::SceneObject> _sceneObject;
    std::string _lastSoundBankVersion = "2023.1.11";
};
