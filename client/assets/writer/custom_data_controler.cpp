#include "client/assets/writer/custom_data_controler.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "client/assets/storage/persistent_file_util.h"
#include "client/core/log/log_manager.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/text16.h"
#include "engine/content/resources.h"
#include "engine/content/text_asset.h"
#include "engine/device/application.h"

using namespace GameFrameWork;

namespace {

bool IsUnpadded(const std::string& fileName) { return fileName == "Init.bnk" || fileName == "Init_2023.bnk"; }

}  // namespace

CustomDataControler& CustomDataControler::instance() {
    static const Engine::Ref<CustomDataControler> controler = Engine::MakeRef<CustomDataControler>();
    return *controler;
}

void CustomDataControler::StartCustomDataCheck(const Engine::Delegate<void()>& completeBack,
                                               const Engine::Delegate<void(Engine::Ref<AsynProgressVO>)>& processBack) {
    _completeBack = completeBack;
    _processBack = processBack;
    _initList.clear();
    _initDict.clear();
    for (const ResVORef& record : VersionLookup::current().GetResNotABVOList()) {
        if (!PersistentFileUtil::IsExistFile(record->name) && StreamingFileUtil::IsExistFile(record->name)) {
            _initList.push_back(record);
            _initDict[record->name] = false;
        }
    }
    _completeNum = 0;
    _initNum = static_cast<std::int32_t>(_initList.size());
    StartInit();
}

void CustomDataControler::ForgetCallbacks() {
    _completeBack = nullptr;
    _processBack = nullptr;
}

void CustomDataControler::StartInit() {
    if (_initList.empty()) {
        if (_completeBack) _completeBack();
        return;
    }
    const std::size_t starts = std::min<std::size_t>(_initList.size(), MAX_PARALLEL_COPIES);
    for (std::size_t i = 0; i < starts && !_initList.empty(); ++i) {
        const ResVORef record = _initList.front();
        _initList.erase(_initList.begin());
        DecompressionAndWriteFileUtil::instance()->AddCustomWWWDecompressFile(
            record, false, FileCompleteBack([this](std::string name, ResVORef vo) { FileEnd(name, vo); }),
            FileErrorBack([this](std::string name, Engine::Ref<FileHandleVO> vo) { FileError(name, vo); }), true);
    }
}

void CustomDataControler::HandlerNext() {
    if (_initList.empty()) return;
    const ResVORef record = _initList.front();
    _initList.erase(_initList.begin());
    DecompressionAndWriteFileUtil::instance()->AddCustomWWWDecompressFile(
        record, false, FileCompleteBack([this](std::string name, ResVORef vo) { FileEnd(name, vo); }),
        FileErrorBack([this](std::string name, Engine::Ref<FileHandleVO> vo) { FileError(name, vo); }), false);
}

void CustomDataControler::FileEnd(const std::string& name, const ResVORef& vo) {
    const std::string key = vo ? vo->name : name;
    if (const auto found = _initDict.find(key); found != _initDict.end() && !found->second) {
        ++_completeNum;
        found->second = true;
    }
    auto progress = Engine::MakeRef<AsynProgressVO>();
    progress->allAsynNum = _initNum;
    progress->curCompleteAsynNum = _completeNum;
    if (_processBack) _processBack(progress);
    const bool pending =
        std::any_of(_initDict.begin(), _initDict.end(), [](const auto& entry) { return !entry.second; });
    if (pending) {
        HandlerNext();
    } else if (_completeBack) {
        _completeBack();
    }
}

void CustomDataControler::FileError(const std::string& name, const Engine::Ref<FileHandleVO>& vo) {
    const ResVORef record = vo ? vo->resVO : nullptr;
    LogManager::instance().LogError("CustomData 拷贝 出现异常 请检查:" + name +
                                    ",path:" + (record ? record->name : ""));
    FileEnd(name, record);
}

std::int32_t CustomDataControler::GetAliasLen() {
    if (_aliasLen >= 0) return _aliasLen;
    const Engine::Ref<Engine::TextAsset> text = Engine::Resources::Load<Engine::TextAsset>("AliasNameExt");
    const std::string value = text ? std::string(text->text()) : std::string();
    if (value.empty()) {
        _aliasLen = 0;
    } else {
        _aliasLen = -1;
        for (const char16_t unit : Engine::Text16::ToUtf16(value)) _aliasLen += static_cast<std::int32_t>(unit);
    }
    return _aliasLen;
}

Engine::Bytes CustomDataControler::AudioFileUnConfusion(const Engine::Bytes& fileDatas, const std::string& fileName) {
    if (IsUnpadded(fileName)) return fileDatas;
    const std::string stem = std::filesystem::path(fileName).stem().string();
    const std::size_t dash = stem.rfind('-');
    const std::string count = dash == std::string::npos ? stem : stem.substr(dash + 1);
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), n);
    if (error != std::errc() || end != count.data() + count.size() || count.empty()) {
        Engine::Console::Log("AudioFileUnConfusion input string was not in a correct format: " + count);
        return fileDatas;
    }
    if (n == 0) return fileDatas;
    if (n < 0 || static_cast<std::uint64_t>(n) > fileDatas.size()) {
        throw Engine::Error("{} carries {} padding bytes but has {}", fileName, n, fileDatas.size());
    }
    return Engine::Bytes(fileDatas.begin(), fileDatas.end() - n);
}

bool CustomDataControler::IsPaddedSoundBank(const std::string& fileName) {
    const std::string extension = std::filesystem::path(fileName).extension().string();
    return (extension == ".wem" || extension == ".bnk") && !IsUnpadded(fileName);
}

void CustomDataControler::AudioFileConfusion() {
    _aliasLen = -1;
    const std::int32_t n = GetAliasLen();
    const std::filesystem::path folder = Engine::Application::streamingAssetsPath() / "CustomDatas" / "Audio";
    std::error_code missing;
    if (std::filesystem::is_directory(folder, missing)) {
        for (const std::filesystem::path& file : Engine::Files::List(folder, true)) {
            const std::string extension = file.extension().string();
            if ((extension != ".wem" && extension != ".bnk") || IsUnpadded(file.filename().string())) continue;
            Engine::Bytes bytes = Engine::Files::ReadBytes(file);
            bytes.resize(bytes.size() + static_cast<std::size_t>(n), 0);
            const std::filesystem::path renamed =
                file.parent_path() / (file.stem().string() + GetAliasNameExt() + extension);
            // The padded file is written before the old one goes, so a failure never loses the sound.
            Engine::Files::Replace(renamed, bytes);
            if (renamed != file) std::filesystem::remove(file);
        }
    }
    Engine::Console::Log("音频文件混淆成功");
}
