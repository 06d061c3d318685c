#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/object.h"
#include "engine/reflect/delegate.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// Where a file of the install folder lies inside the app store's asset pack.
class AssetPackPathVO final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<AssetPackPathVO>& type);

    std::string path;         ///< The file that holds the asset; empty when the pack has none.
    std::int64_t offset = 0;  ///< Bytes into `path`.
    std::string assetName;    ///< The name looked up, kept only when nothing was found.

    bool assetPackRes() const { return !path.empty(); }
};

/// The app store's delivery of install-time asset packs, a platform facility.
class AssetPackLibrary {
public:
    struct Location {
        std::string path;
        std::int64_t offset = 0;
    };
    /// A pack retrieved in the background.
    class Request {
    public:
        virtual ~Request() = default;
        virtual bool isDone() const = 0;
        virtual std::optional<Location> GetAssetLocation(const std::string& assetName) const = 0;
    };
    virtual ~AssetPackLibrary() = default;
    virtual std::unique_ptr<Request> RetrieveAssetPack(const std::string& packName) = 0;
};

/// Maps files of the install folder to their place in the install-time asset pack "abPack1". The mode is on for
/// every edition but the maker's own. Main thread only.
class AssetPackManager final {
public:
    static void Reflect(Engine::TypeBuilder<AssetPackManager>& type);

    static constexpr std::string_view ASSET_PACK = "abPack1";

    static bool openState() { return _openState; }
    /// Switches the mode on (off on the maker's edition), requests the pack once, then calls `callBack` at once.
    static void Init(const Engine::Delegate<void()>& callBack);
    static void LoadAssetPackCoroutine();
    static void LoadAssetPackCallBack();
    static Engine::Ref<AssetPackPathVO> GetAssetPath(const std::string& assetName);

    /// The platform's pack delivery; none on machines without one.
    static void SetLibrary(std::shared_ptr<AssetPackLibrary> library);
    /// Mode off and no request (for tests).
    static void Reset();
    /// Forgets the start-up's callback; the pack and its mode stay for the process.
    static void ForgetInitAction() { _initAction = nullptr; }

private:
    static inline bool _openState = false;
    static inline std::unique_ptr<AssetPackLibrary::Request> request;
    static inline Engine::Delegate<void()> _initAction;
};

}  // namespace GameFrameWork
