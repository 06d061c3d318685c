#include "client/update/hot/res_update.h"

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <future>
#include <nlohmann/json.hpp>
#include <optional>

#include "client/assets/storage/persistent_file_util.h"
#include "client/assets/writer/decompression_and_write_file_util.h"
#include "client/core/events/event_manager.h"
#include "client/core/log/log_manager.h"
#include "client/platform/telemetry/log_upload_manager.h"
#include "client/text/localization/localization_res_manager.h"
#include "client/update/http/engine_web_request_manager.h"
#include "client/update/version/game_version.h"
#include "client/update/version/version_list.h"
#include "engine/base/console.h"
#include "engine/base/date_time.h"
#include "engine/base/error.h"
#include "engine/device/application.h"

namespace GameFrameWork {

namespace {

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

bool ResUpdate::IsLanguageRes(const ResVO& resVO) { return LocalizationResManager::CheckLanguageRes(resVO); }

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

void ResUpdate::ForgetCallbacks() {
    _completeServerVersion = nullptr;
    _serverVersionPathBack = nullptr;
}

void ResUpdate::UpdateCurVersioConfig() { GameVersion::instance().UpdateCurVersionVO(resText()->text()); }

}  // namespace GameFrameWork

// ---- The hot update

namespace GameFrameWork {

namespace {

constexpr std::string_view kUpdateError = "GAME_UPDATE_ERROR";
constexpr std::string_view kParserError = "parser version_zip.txt error:";

/// "?version=" and the local time in ticks since year 1, so that no cache answers with an old version time.
std::string CacheBusting() { return "?version=" + std::to_string(Engine::DateTime::Now().ticks()); }

/// A path that stays below the folder it is joined to.
bool Contained(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.starts_with('/')) return false;
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

/// Why a parsed server list may not be used; empty when it may.
std::string Unusable(const Serialization& list) {
    for (const GameVersionABVO& vo : list.abList) {
        if (vo.pathName.empty() || vo.fileName.empty()) return "an entry of abList has no pathName or fileName";
        if (!Contained(vo.pathName) || !Contained(vo.fileName)) return "abList names a path outside: " + vo.pathName;
    }
    for (const GameVersionNotABVO& vo : list.notABList) {
        if (vo.pathName.empty()) return "an entry of notABList has no pathName";
        if (!Contained(vo.pathName)) return "notABList names a path outside: " + vo.pathName;
    }
    return {};
}

/// A server list must hold its lists and no null entry: read leniently, a missing bundle list would delete every
/// bundle of the device.
std::string MissingLists(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) return "the version list is no JSON object";
    for (const char* name : {"abList", "notABList"}) {
        const auto list = root.find(name);
        if (list == root.end() || !list->is_array()) return std::string("the version list has no ") + name;
    }
    for (const char* name : {"abList", "notABList", "languageList"}) {
        const auto list = root.find(name);
        if (list == root.end()) continue;
        if (!list->is_array()) return std::string("the version list's ") + name + " is no list";
        for (const auto& entry : *list) {
            if (!entry.is_object())
                return std::string("the version list's ") + name + " holds an entry that is no object";
        }
    }
    return {};
}

}  // namespace

void ResUpdate::ReportError(const std::string& log, const std::string& text) {
    Engine::Console::Log(log + text);
    EventManager::instance().SendEvent(kUpdateError, {}, {Engine::Value(text)});
}

void ResUpdate::GetServerVersionTime(const std::string& url, VersionTimeBack completeFunc) {
    _completeServerVersion = std::move(completeFunc);
    _serverVersionTimeUrl = url;
    if (url.empty()) {
        if (_completeServerVersion) _completeServerVersion(std::nullopt);
        return;
    }
    EngineWebRequestManager::instance().GetWithNormal(
        url + CacheBusting(), RequestSuccessBack([this](Engine::Bytes body, RequestParam*) {
            std::optional<std::string> text;
            if (!body.empty()) text = std::string(Engine::AsText(PersistentFileUtil::CleanUTF8Bom(body)));
            if (_completeServerVersion) _completeServerVersion(text);
        }),
        RequestErrorBack([](RequestErorr* error, RequestParam*) {
            ReportError("VersionTime获取异常 error : ", "versionTime:" + error->error() + ",url:" + error->fullUrl);
        }),
        nullptr);
}

void ResUpdate::GetServerVersion(const std::string& serverVersionPath, VersionListBack serverVersionPathBack) {
    const std::string number = std::to_string(GameVersion::vesionForNum(GameVersion::instance().serverVersionTime));
    _serverVersionPath = serverVersionPath;
    if (const auto at = _serverVersionPath.find(".txt"); at != std::string::npos)
        _serverVersionPath.replace(at, 4, "_" + number + "_zip.txt");
    _serverVersionPathBack = std::move(serverVersionPathBack);
    if (_serverVersionTimeUrl.empty()) {
        if (_serverVersionPathBack) _serverVersionPathBack(nullptr);
        return;
    }
    EngineWebRequestManager::instance().GetWithNormal(
        _serverVersionPath, RequestSuccessBack([this](Engine::Bytes body, RequestParam*) { OnServerVersion(body); }),
        RequestErrorBack([this](RequestErorr* error, RequestParam*) {
            const std::string text =
                error->error().empty() ? "" : _serverVersionPath + ":" + error->error() + ",url:" + error->fullUrl;
            ReportError("Version获取异常 error : ", text);
        }),
        nullptr);
}

void ResUpdate::OnServerVersion(const Engine::Bytes& body) {
    std::string text;
    try {
        text = std::string(Engine::AsText(PersistentFileUtil::CleanUTF8Bom(LogUpLoadManager::zipDecompress(body))));
    } catch (const std::exception& error) {
        const std::string message = std::string(kParserError) + error.what() + "." + Engine::TraceOf(error);
        LogManager::instance().LogError(Engine::Value(message));
        EventManager::instance().SendEvent(kUpdateError, {}, {Engine::Value(message)});
        return;
    }
    std::string problem = MissingLists(text);
    if (problem.empty()) {
        try {
            problem = Unusable(Serialization::Parse(text));
        } catch (const std::exception& error) {
            problem = error.what();
        }
    }
    if (!problem.empty()) {
        // Nothing is changed: neither the server configuration nor the model.
        const std::string message = std::string(kParserError) + problem;
        LogManager::instance().LogError(Engine::Value(message));
        EventManager::instance().SendEvent(kUpdateError, {}, {Engine::Value(message)});
        return;
    }
    GameVersion::instance().InitServerVersionVO(text);
    CheckHotUpdateRes();
    // Other languages' packs stay out of the update; their server entries go into the model instead.
    LocalizationResManager::instance().FilterLanguageRes(_resList, *resText());
    if (_serverVersionPathBack) _serverVersionPathBack(&_resList);
}

namespace {

/// The files below the persistent and install folders, listed once per diff: thousands of entries are checked,
/// and one listing costs far less than a look-up of each. Paths are kept relative to their root, and the listing
/// reads directories directly: building a path object per file costs more than the rest of the diff. Reading the
/// folders is most of a diff's time, so each tree is listed on a thread of its own while the diff compares digests;
/// meanwhile the diff also works out where each entry's file will be looked up (`ProbeOf`), so that what is left
/// once the listing is done is little more than the look-ups themselves.
class FileIndex {
    /// A relative path with its hash worked out ahead.
    struct Key {
        std::string_view relative;
        std::size_t hash;
    };

public:
    static constexpr std::size_t kExpectedFiles = 32768;

    /// Where an entry's file is looked up in the persistent trees, found before they are listed. It refers to the
    /// entry's persistent path, which the entry keeps.
    struct Probe {
        std::optional<Key> persistent, bundles;
    };

    /// Starts listing; the roots are read here, on the caller's thread.
    FileIndex() {
        _persistent.root = Root(PersistentFileUtil::PERSISTENT_ASSETS_PATH());
        const std::string bundles = Root(PersistentFileUtil::UN_COMPRESS_PATH());
        if (!bundles.starts_with(_persistent.root + "/")) _bundles.root = bundles;  // Else listed with the above.
        _streaming.root = Engine::Application::streamingAssetsPath().string();
        _listing.push_back(std::async(std::launch::async, [this] {
            _persistent.files.Reserve(kExpectedFiles);
            _persistent.List();
        }));
        if (!_bundles.root.empty()) _listing.push_back(std::async(std::launch::async, [this] { _bundles.List(); }));
        _listing.push_back(std::async(std::launch::async, [this] { _streaming.List(); }));
    }
    ~FileIndex() { Wait(); }
    FileIndex(const FileIndex&) = delete;
    FileIndex& operator=(const FileIndex&) = delete;

    /// Blocks until every tree is listed; the look-ups below need it first.
    void Wait() {
        for (std::future<void>& listing : _listing) listing.get();
        _listing.clear();
    }
    /// May be called before the listing is done.
    Probe ProbeOf(ResVO& resVO) const {
        const std::string& path = resVO.GetPersistentPath()->path;
        return {_persistent.KeyOf(path), _bundles.KeyOf(path)};
    }
    /// `isStreamingFile() || isPersistentFile()` of the entry, whose probe is given.
    bool OnDevice(ResVO& resVO, const Probe& probe) const {
        // Persistent first: after the first run most files are there.
        if (_persistent.Has(probe.persistent) || _bundles.Has(probe.bundles)) return true;
        if (resVO.isCustomAsset) return _streaming.Has(resVO.fileName);
        thread_local std::string installed;
        installed.assign("ABAsset/").append(resVO.fileName);
        return _streaming.Has(installed);
    }
    bool InPersistent(ResVO& resVO) const {
        const std::string& path = resVO.GetPersistentPath()->path;
        return _persistent.HasFull(path) || _bundles.HasFull(path);
    }
    /// Whether `DeleteCurrentFile` would find something to delete: a loose file goes by its name, which may name a
    /// folder.
    bool Deletable(ResVO& resVO) const {
        if (!resVO.isCustomAsset) return InPersistent(resVO);
        if (resVO.name.empty()) return false;
        if (resVO.name.find(_persistent.root) != std::string::npos) return true;  // A full path: the delete decides.
        return _persistent.Has(resVO.name) || _persistent.HasFolder(resVO.name);
    }

private:
    static std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

    /// A set of paths kept end to end in one buffer, found through an open-addressed table of their places: a
    /// listing adds tens of thousands of paths, and one buffer and one table cost far less to fill, search and free
    /// than a node and a string of its own per path.
    class PathSet {
    public:
        void Reserve(std::size_t count) {
            _text.reserve(count * 32);
            Grow(count * 2);
        }
        void Insert(std::string_view path) {
            const std::size_t hash = HashOf(path);
            if ((_count + 1) * 2 > _slots.size()) Grow(_slots.size() * 2);
            std::size_t at = hash & (_slots.size() - 1);
            for (; _slots[at].size != 0; at = (at + 1) & (_slots.size() - 1)) {
                if (Matches(_slots[at], path, hash)) return;
            }
            _slots[at] = {hash, static_cast<std::uint32_t>(_text.size()), static_cast<std::uint32_t>(path.size())};
            _text.append(path);
            ++_count;
        }
        bool Contains(std::string_view path, std::size_t hash) const {
            if (_count == 0) return false;
            for (std::size_t at = hash & (_slots.size() - 1); _slots[at].size != 0;
                 at = (at + 1) & (_slots.size() - 1)) {
                if (Matches(_slots[at], path, hash)) return true;
            }
            return false;
        }
        bool Contains(std::string_view path) const { return _count != 0 && Contains(path, HashOf(path)); }

    private:
        /// A path's hash and place in the buffer; no path is empty, so a slot without size is free.
        struct Slot {
            std::size_t hash = 0;
            std::uint32_t at = 0, size = 0;
        };
        bool Matches(const Slot& slot, std::string_view path, std::size_t hash) const {
            return slot.hash == hash && std::string_view(_text).substr(slot.at, slot.size) == path;
        }
        /// To at least `count` slots, a power of two; the paths keep their places in the buffer.
        void Grow(std::size_t count) {
            std::size_t size = 16;
            while (size < count) size *= 2;
            if (size <= _slots.size()) return;
            std::vector<Slot> old(size);
            old.swap(_slots);
            for (const Slot& slot : old) {
                if (slot.size == 0) continue;
                std::size_t at = slot.hash & (size - 1);
                while (_slots[at].size != 0) at = (at + 1) & (size - 1);
                _slots[at] = slot;
            }
        }

        std::string _text;
        std::vector<Slot> _slots = std::vector<Slot>(16);
        std::size_t _count = 0;
    };

    /// The regular files and the folders below one folder, by their path relative to it. No root: nothing listed.
    struct Tree {
        std::string root;
        PathSet files, folders;

        void List() {
            if (root.empty()) return;
            std::string relative;
            Walk(root, relative);
        }
        bool Has(std::string_view relative) const { return !root.empty() && files.Contains(relative); }
        bool Has(const std::optional<Key>& key) const { return key && files.Contains(key->relative, key->hash); }
        /// The key of a full path below the root, or none.
        std::optional<Key> KeyOf(std::string_view path) const {
            if (root.empty() || path.size() <= root.size() + 1 || !path.starts_with(root) || path[root.size()] != '/')
                return std::nullopt;
            const std::string_view relative = path.substr(root.size() + 1);
            return Key{relative, HashOf(relative)};
        }
        bool HasFolder(std::string_view relative) const {
            while (relative.ends_with('/')) relative.remove_suffix(1);
            return !root.empty() && folders.Contains(relative);
        }
        bool HasFull(std::string_view path) const { return Has(KeyOf(path)); }
        void Walk(const std::string& folder, std::string& relative) {
            DIR* dir = opendir(folder.c_str());
            if (!dir) return;
            const std::size_t mark = relative.size();
            while (const dirent* entry = readdir(dir)) {
                const std::string_view name = entry->d_name;
                if (name == "." || name == "..") continue;
                unsigned char type = entry->d_type;
                if (type == DT_UNKNOWN || type == DT_LNK) {
                    // Links count as what they point at; linked folders are not entered.
                    struct stat info {};
                    if (fstatat(dirfd(dir), entry->d_name, &info, 0) != 0) continue;
                    type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) && type != DT_LNK ? DT_DIR : 0;
                }
                relative.append(name);
                if (type == DT_REG) {
                    files.Insert(relative);
                } else if (type == DT_DIR) {
                    folders.Insert(relative);
                    relative.push_back('/');
                    Walk(folder + "/" + std::string(name), relative);
                }
                relative.resize(mark);
            }
            closedir(dir);
        }
    };
    static std::string Root(std::string root) {
        while (root.size() > 1 && root.back() == '/') root.pop_back();
        return root;
    }

    Tree _persistent, _bundles, _streaming;
    std::vector<std::future<void>> _listing;
};

}  // namespace

void ResUpdate::CheckHotUpdateRes() {
    _resList.map.Clear();
    _delList.map.Clear();
    const GameVersion& versions = GameVersion::instance();
    const std::shared_ptr<ResText> model = resText();
    FileIndex files;
    const std::uint32_t mark = ++_diffMark;
    // What the digests decide is done at once; entries that depend on the files on the device wait in the order of
    // the server's list, which the download list keeps, until the listing is done.
    enum class Step : std::uint8_t { Download, RemoveIfPresent, DownloadIfAbsent };
    struct Waiting {
        Step step;
        const std::string* key;  // In the version tables, which only this thread changes.
        ResVORef server, current;
        FileIndex::Probe probe;  // For `DownloadIfAbsent`.
    };
    std::vector<Waiting> waiting;
    waiting.reserve(versions.GetServerEntryCount());
    for (const bool loose : {false, true}) {
        const auto record = [&](const ResVO& vo) { loose ? model->AddNotABResVO(vo) : model->AddResVO(vo); };
        versions.ForEachServerEntry(loose, [&](const std::string& key, const ResVORef& s, const ResVORef& c) {
            if (c) c->diffMark = mark;
            if (!s) return;
            if (!c) {
                if (s->dynamic) {
                    _delList.map.Set(key, nullptr);
                    record(*s);
                } else {
                    waiting.push_back({Step::Download, &key, s, nullptr});
                }
            } else if (s->md5 != c->md5) {
                if (s->dynamic) {
                    _delList.map.Set(key, c);
                    record(*s);
                    waiting.push_back({Step::RemoveIfPresent, &key, nullptr, c});
                } else {
                    waiting.push_back({Step::Download, &key, s, nullptr});
                }
            } else if (!s->dynamic) {
                waiting.push_back({Step::DownloadIfAbsent, &key, s, c, files.ProbeOf(*c)});
            }
        });
    }
    files.Wait();
    for (const Waiting& entry : waiting) {
        switch (entry.step) {
            case Step::Download:
                _resList.map.Set(*entry.key, entry.server);
                break;
            case Step::RemoveIfPresent:
                // A file the listing did not find needs no deletion.
                if (files.Deletable(*entry.current)) DeleteCurrentFile(*entry.current);
                break;
            case Step::DownloadIfAbsent:
                if (!files.OnDevice(*entry.current, entry.probe)) _resList.map.Set(*entry.key, entry.server);
                break;
        }
    }
    RemoveUnmarked(mark);  // As `ResetDeleteFile`, knowing from the marks what the server lists.
}

void ResUpdate::ResetDeleteFile() {
    const std::shared_ptr<ResText> model = resText();
    for (const bool loose : {false, true}) {
        GameVersion::instance().ForEachCurrentEntryWithServer(
            loose, [&](const std::string& key, const ResVORef& c, bool onServer) {
                if (onServer || !c) return;
                _delList.map.Set(key, c);
                loose ? model->RemoveNotABResVO(*c) : model->RemoveResVO(*c);
            });
    }
}

void ResUpdate::RemoveUnmarked(std::uint32_t mark) {
    const std::shared_ptr<ResText> model = resText();
    for (const bool loose : {false, true}) {
        GameVersion::instance().ForEachCurrentEntry(loose, [&](const std::string& key, const ResVORef& c) {
            if (!c || c->diffMark == mark) return;
            _delList.map.Set(key, c);
            loose ? model->RemoveNotABResVO(*c) : model->RemoveResVO(*c);
        });
    }
}

void ResUpdate::DeleteCurrentFile(ResVO& resVO) {
    if (resVO.isCustomAsset) {
        if (!resVO.name.empty()) PersistentFileUtil::DeleteFile(resVO.name);
    } else if (!resVO.fileName.empty()) {
        PersistentFileUtil::DeleteFile(resVO.GetPersistentPath()->path);
    }
}

void ResUpdate::HotUpdateEnd() {
    for (const auto& [key, resVO] : _delList.map) {
        if (resVO) DeleteCurrentFile(*resVO);
    }
    SaveVersionFile(true);
    UpdateCurVersioConfig();
    const std::string& serverTime = GameVersion::instance().serverVersionTime;
    if (!serverTime.empty()) PersistentFileUtil::WriteFile("ABAsset/" + GameVersion::VERSION_TIME_NAME, serverTime);
    Engine::Console::Log("热更新完毕");
}

}  // namespace GameFrameWork
