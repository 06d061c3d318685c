#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/assets/loading/version_seam.h"
#include "client/assets/writer/decompression_and_write_file_util.h"
#include "engine/base/bytes.h"
#include "engine/reflect/delegate.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

/// Progress of a batch: files in it and files finished.
class AsynProgressVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<AsynProgressVO>& type);
    std::int32_t allAsynNum = 0;
    std::int32_t curCompleteAsynNum = 0;
};

/// Copies the package's loose files that persistent storage lacks, six at a time, and owns the scheme of padded
/// sound-bank files: ".wem" and ".bnk" files under "CustomDatas/Audio" carry n appended zero bytes and "-n" before
/// their extension, n being derived from the built-in text "AliasNameExt".
class CustomDataControler final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<CustomDataControler>& type);

    static constexpr std::int32_t MAX_PARALLEL_COPIES = 6;

    static CustomDataControler& instance();

    void StartCustomDataCheck(const Engine::Delegate<void()>& completeBack,
                              const Engine::Delegate<void(Engine::Ref<AsynProgressVO>)>& processBack);
    void StartInit();
    void HandlerNext();
    void FileEnd(const std::string& name, const GameFrameWork::ResVORef& vo);
    void FileError(const std::string& name, const Engine::Ref<GameFrameWork::FileHandleVO>& vo);
    /// Forgets the callbacks of the check: they belong to one run of the scripts.
    void ForgetCallbacks();

    /// n: the sum of the UTF-16 code units of "AliasNameExt" minus 1, 0 for an empty text; computed once.
    static std::int32_t GetAliasLen();
    static std::string GetAliasNameExt() { return "-" + std::to_string(GetAliasLen()); }
    /// The bytes without the count of zero bytes the name carries; throws an `Engine::Error` when it exceeds them.
    static Engine::Bytes AudioFileUnConfusion(const Engine::Bytes& fileDatas, const std::string& fileName);
    /// Whether a file of "CustomDatas/Audio" is stored padded: a ".wem" or ".bnk" file other than the start-up banks.
    static bool IsPaddedSoundBank(const std::string& fileName);
    /// The build step: pads every sound-bank file of the install folder and renames it.
    static void AudioFileConfusion();
    /// Forgets n (for tests).
    static void ResetAliasLen() { _aliasLen = -1; }

private:
    Engine::Delegate<void()> _completeBack;
    Engine::Delegate<void(Engine::Ref<AsynProgressVO>)> _processBack;
    std::vector<GameFrameWork::ResVORef> _initList;
    std::map<std::string, bool> _initDict;
    std::int32_t _initNum = 0;
    std::int32_t _completeNum = 0;

    static inline std::int32_t _aliasLen = -1;
};
