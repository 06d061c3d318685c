#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GameFrameWork {

/// A bundle line of a version list.
struct GameVersionABVO {
    std::string pathName;
    std::string fileName;
    std::string md5;
    std::int32_t size = 0;
    bool dynamic = false;
};

/// A loose-file line.
struct GameVersionNotABVO {
    std::string pathName;
    std::string md5;
    std::int32_t size = 0;
    bool dynamic = false;
};

/// A language-bundle line.
struct GameLanguageVO {
    std::string pathName;
    std::string md5;
};

/// A version list ("Version.txt"): compact JSON with the keys "abList", "notABList" and "languageList".
struct Serialization {
    std::vector<GameVersionABVO> abList;
    std::vector<GameVersionNotABVO> notABList;
    std::vector<GameLanguageVO> languageList;

    /// Parses a list. A text that is no such object, or a list holding a null or a name that could leave the
    /// version folder (empty, absolute, or with a ".." step), throws an `Error` saying which.
    static Serialization Parse(std::string_view text);
    /// The compact text, keys in the order above.
    std::string ToText() const;
};

/// The list of unpacked archive members ("PackageVersion.txt"): {"data": [bundle lines]}.
struct PackageDecompress {
    std::vector<GameVersionABVO> data;

    static PackageDecompress Parse(std::string_view text);
    std::string ToText() const;
};

/// True when `name` is safe to join below a folder: not empty, not absolute, no ".." step.
bool IsSafeVersionName(std::string_view name);

/// Writes a version file below the persistent root, with a byte-order mark, atomically (a temporary file moved into
/// place) and one save at a time, so a reader sees the old or the new text whole. Errors are logged and swallowed.
void SaveVersionFile(const std::string& relativePath, std::string_view text);

}  // namespace GameFrameWork
