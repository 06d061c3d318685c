/*
 * Loads sound bank files and forwards play, stop and parameter calls to the sound engine. A load
 * runs from BankPath, which builds the file's path from the emitter's initializer, through
 * ReadBank, which finds the file and strips its padding, to the engine's load call. The emitter
 * given to setSceneObject is shared state: the paths depend on it, and it is the default source
 * for voices and parameters. It must be set before a load, since without it BankPath is empty and
 * the load ends silently.
 */
#include "client/platform/audio/sound_bank_manager.h"

#include <algorithm>
#include <filesystem>

#include "client/assets/loading/asset_manager.h"
#include "client/assets/storage/persistent_file_util.h"
#include "client/assets/writer/custom_data_controler.h"
#include "client/core/log/log_manager.h"
#include "client/platform/facade/platform_manager.h"
#include "engine/audio/sound_bank.h"

using GameFrameWork::LogManager;

namespace {

constexpr std::int32_t iosLogin = 1;
constexpr std::int32_t desktopLogin = 2;

std::string Slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

// The static reference keeps the object alive, so references that the bindings take from its
// address and later drop do not end it.
SoundBankManager& SoundBankManager::instance() {
    static Engine::Ref<SoundBankManager> made = Engine::MakeRef<SoundBankManager>();
    return *made;
}

std::string SoundBankManager::BankPath(const std::string& name) const {
    Engine::SceneObject* emitter = _sceneObject.get();
    auto* initializer = emitter ? emitter->GetComponent<Engine::SoundBankInitializer>() : nullptr;
    if (!initializer) return {};
    const std::int32_t login = GameFrameWork::PlatformManager::instance().loginType();
    // Only login type 1 reads the iOS folder. The desktop shares the Android banks: base path
    // "a\b" and bank "ui" give "a/b/Android/ui.bnk" there.
    const std::string folder = login == iosLogin ? "/iOS/" : "/Android/";
    return Slashed(initializer->basePath + folder + name + ".bnk");
}

std::optional<Engine::Bytes> SoundBankManager::ReadBank(const std::string& name) const {
    const std::string path = BankPath(name);
    if (path.empty()) return std::nullopt;
    // The packer pads bank files and writes the count into their names; look for both spellings.
    const std::filesystem::path plain(path);
    const std::string padded =
        (plain.parent_path() / (plain.stem().string() + CustomDataControler::GetAliasNameExt() + ".bnk"))
            .generic_string();
    const bool desktop = GameFrameWork::PlatformManager::instance().loginType() == desktopLogin;
    for (const std::string& candidate : {path, padded}) {
        const bool present = GameFrameWork::AssetManager::HasAssetsInNotAB(candidate);
        // A file outside the resource store counts only on the desktop; elsewhere the candidate is
        // skipped even if it exists on disk.
        if (!present && !(desktop && GameFrameWork::PersistentFileUtil::IsExistFile(candidate))) continue;
        const Engine::Bytes stored = GameFrameWork::PersistentFileUtil::ReadFileByte(candidate);
        // The name of the candidate that was found goes along with the bytes, because the padding
        // count may stand in it.
        return CustomDataControler::AudioFileUnConfusion(stored, std::filesystem::path(candidate).filename().string());
    }
    return std::nullopt;
}

void SoundBankManager::LoadBank(const std::string& name) {
    const std::optional<Engine::Bytes> bank = ReadBank(name);
    if (bank) Engine::SoundBanks::LoadBank(name, *bank);
}

void SoundBankManager::loadBankAsync(const std::string& name) {
    std::optional<Engine::Bytes> bank = ReadBank(name);
    // A missing bank ends here without a callback, so nothing is logged for it.
    if (!bank) return;
    Engine::SoundBanks::LoadBankAsync(name, std::move(*bank), [](std::uint32_t bankId, Engine::BankResult result) {
        LoadBankCallBack(bankId, 0, static_cast<std::int32_t>(result), Engine::Value());
    });
}

void SoundBankManager::LoadBankCallBack(std::uint32_t, std::int64_t, std::int32_t loadResult, const Engine::Value&) {
    LogManager::instance().LogNormal(std::string("加载Bank回调：") +
                                     Engine::SoundBanks::ResultName(static_cast<Engine::BankResult>(loadResult)));
}

std::uint32_t SoundBankManager::playVoice(const std::string& voiceEvent) {
    return playVoiceOnTarget(voiceEvent, _sceneObject.get());
}

std::uint32_t SoundBankManager::playVoiceOnTarget(const std::string& voiceEvent, Engine::SceneObject* target) {
    if (voiceEvent.empty()) return 0;
    return Engine::SoundBanks::PostEvent(voiceEvent, target);
}

void SoundBankManager::stopVoice(std::uint32_t playingID) {
    if (playingID != 0) Engine::SoundBanks::StopPlayingID(playingID);
}

void SoundBankManager::SetRTPCValue(const std::string& voiceEvent, float value) {
    if (voiceEvent.empty()) return;
    Engine::SoundBanks::SetRTPCValue(voiceEvent, value, _sceneObject.get(), parameterInterpolationMs);
}
