#pragma once

#include <map>
#include <string>

#include "client/update/version/res_vo.h"
#include "engine/reflect/dictionary.h"

namespace GameFrameWork {

class ResText;

/// Whether a language's two packs (data and texts) are on the device and current, which to download, and which to
/// keep out of the start-up update so that a player fetches only the language in use. Main thread only.
class LocalizationResManager final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<LocalizationResManager>& type);
    static LocalizationResManager& instance();

    static inline std::string BASEDATA_RES = "GameData/basedb_F/";
    static inline std::string LANGUAGE_RES = "GameData/language_F/";
    static inline std::string BAEDATA_RES_DATA = "GameData/basedb_F/basedata_jit";
    static inline std::string BAEDATA_RES_EN = "GameData/basedb_F/en";
    static inline std::string LANGUAGE_RES_EN = "GameData/language_F/en";

    bool needUpdate = false;
    std::map<std::string, int> _checkCache;  ///< Languages found complete (0).

    void Init() { needUpdate = false, _checkCache.clear(); }
    /// 0 when both packs are present and current, -1 without the data pack, -2 without the text pack.
    int GetLanguageRes(const std::string& language);
    /// Version entries by asset path, in the table type the download queue takes.
    using ResTable = Engine::Dictionary<std::string, Engine::Ref<ResVO>>;

    /// The current version entries of the language's two packs, each when listed.
    ResTable GetLanguageResLoad(const std::string& language);
    static bool CheckLanguageRes(const ResVO& resVO);
    /// Moves the packs of languages other than the current one and English out of `list` into `resList`.
    void FilterLanguageRes(ResTable& list, ResText& resList);

    /// Whether one pack is current and on the device; swapped by tests.
    static inline std::function<bool(const std::string& path)> packPresent;

private:
    static bool PackPresent(const std::string& path);
};

}  // namespace GameFrameWork
