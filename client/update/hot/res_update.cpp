#include "client/update/hot/res_update.h"

#include "client/assets/storage/persistent_file_util.h"
#include "client/assets/writer/decompression_and_write_file_util.h"
#include "client/update/version/game_version.h"

namespace GameFrameWork {

namespace {

constexpr std::string_view kLanguagePacks[] = {"GameData/basedb_F/", "GameData/language_F/"};

std::string VersionListPath() { return "ABAsset/" + std::string(GameVersion::VERSION_NAME); }

}  // namespace

ResUpdate& ResUpdate::instance() {
    static Engine::Ref<ResUpdate> shared = Engine::MakeRef<ResUpdate>();
    return *shared;
}

void ResUpdate::Init() {
    const std::lock_guard lock(_textLock);
    _resText = std::make_shared<ResText>();
}

std::shared_ptr<ResText> ResUpdate::resText() const {
    const std::lock_guard lock(_textLock);
    return _resText;
}

void ResUpdate::InitPersistentVersionData(const std::string& versionStr) { resText()->SetData(versionStr); }

void ResUpdate::AddResVO(const ResVO& resVO) { resText()->AddResVO(resVO); }

void ResUpdate::AddNotABResVO(const ResVO& resVO) { resText()->AddNotABResVO(resVO); }

// TODO(LocalizationResManager): CheckLanguageRes decides; this is its rule.
bool ResUpdate::IsLanguageRes(const ResVO& resVO) {
    for (std::string_view pack : kLanguagePacks) {
        if (resVO.name.find(pack) != std::string::npos) return true;
    }
    return false;
}

void ResUpdate::AddLanguageVO(const ResVO& resVO) {
    if (IsLanguageRes(resVO)) resText()->AddLanguageResVO(resVO);
}

void ResUpdate::SaveVersionFile(bool isRightNow) {
    const std::shared_ptr<ResText> model = resText();
    if (!model) return;
    std::string text = model->text();
    if (text.empty()) return;
    if (isRightNow) {
        PersistentFileUtil::WriteFile(VersionListPath(), text);
    } else {
        DecompressionAndWriteFileUtil::instance()->AddVersionSave(std::move(text));
    }
}

void ResUpdate::UpdateCurVersioConfig() { GameVersion::instance().UpdateCurVersionVO(resText()->text()); }

}  // namespace GameFrameWork
