#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/assets/loading/version_seam.h"

namespace GameFrameWork {

/// The in-memory model of the persistent "Version.txt": bundles, loose files and language entries by path, in the
/// order they were first entered. The hot update, the first-run unpacker and the file writer's thread change it, so
/// every operation takes the model's one lock.
class ResText {
public:
    /// Replaces the tables by those of a version-list text ("" gives empty tables); throws an `Engine::Error` for a
    /// text that does not parse or lacks one of the three lists.
    void SetData(const std::string& data);

    void AddResVO(const ResVO& resVO) {
        AddResName(resVO.name, resVO.fileName, static_cast<float>(resVO.size), resVO.md5, resVO.dynamic);
    }
    void RemoveResVO(const ResVO& resVO) { Remove(_abDic, resVO.name); }
    void AddNotABResVO(const ResVO& resVO) { AddNotABResName(resVO.name, resVO.md5, resVO.size, resVO.dynamic); }
    void RemoveNotABResVO(const ResVO& resVO) { Remove(_notABDic, resVO.name); }
    void AddLanguageResVO(const ResVO& resVO) { AddLanguageResName(resVO.name, resVO.md5); }
    void RemoveLanguageResVO(const ResVO& resVO) { Remove(_languageDic, resVO.name); }

    /// A float size is truncated.
    void AddResName(const std::string& name, const std::string& fileName, float size, const std::string& md5,
                    bool dynamic);
    void AddNotABResName(const std::string& name, const std::string& md5, std::int32_t size, bool dynamic);
    void AddLanguageResName(const std::string& name, const std::string& md5);

    /// The model as compact "Version.txt" JSON, rebuilt only after a change.
    std::string text();

private:
    struct Entry {
        std::string pathName, fileName, md5;
        std::int32_t size = 0;
        bool dynamic = false;
        bool removed = false;  // A hole left by a removal, skipped and compacted later.
    };
    struct Table {
        std::vector<Entry> entries;
        std::unordered_map<std::string, std::size_t> index;
        std::size_t holes = 0;
    };
    void Put(Table& table, Entry entry);
    void Remove(Table& table, const std::string& pathName);

    std::mutex _lock;
    Table _abDic, _notABDic, _languageDic;
    bool _isValidate = false;
    std::string _jsonString;
};

}  // namespace GameFrameWork
