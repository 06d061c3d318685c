#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "client/assets/loading/version_seam.h"
#include "client/assets/writer/res_text.h"
#include "engine/reflect/delegate.h"
#include "engine/reflect/dictionary.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameFrameWork {

/// Path → entry, in the order entries were added.
using ResVOTable = Engine::Dictionary<std::string, ResVORef>;

/// Owner of the Version.txt model (`ResText`) and of the hot update's diff: it fetches the server's version time
/// and list, computes what to download and what to delete against the current configuration, and finishes an
/// update. The model's operations are safe from the file writer's thread; the rest runs on the main thread.
class ResUpdate final : public Engine::Object {
public:
    static ResUpdate& instance();

    /// Empty download and delete lists and a fresh, empty model.
    void Init();
    /// Fills the model from a version-list text; throws an `Engine::Error` when it does not parse.
    void InitPersistentVersionData(const std::string& versionStr);

    // The model; each call takes its lock.
    void AddResVO(const ResVO& resVO);
    void AddNotABResVO(const ResVO& resVO);
    /// Records the entry only when it is one of a language's packs.
    void AddLanguageVO(const ResVO& resVO);
    /// Writes the model's text to the persistent version list at once, or through the file writer's queue.
    /// Nothing happens while the text is empty.
    void SaveVersionFile(bool isRightNow);
    /// Merges the model's text into the current configuration. Main thread.
    void UpdateCurVersioConfig();

    /// The model in use; `Init` replaces it, and a holder of the old one keeps a valid object.
    std::shared_ptr<ResText> resText() const;

    /// True for the entries of a language's data and text packs.
    static bool IsLanguageRes(const ResVO& resVO);

private:
    mutable std::mutex _textLock;  // Guards the pointer only; the model guards itself.
    std::shared_ptr<ResText> _resText = std::make_shared<ResText>();
};

}  // namespace GameFrameWork
