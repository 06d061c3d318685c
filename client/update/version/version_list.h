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

    const std::vector<GameVersionABVO>& ToABList() const { return abList; }
    const std::vector<GameVersionNotABVO>& ToNotABList() const { return notABList; }
    const std::vector<GameLanguageVO>& ToLanguageList() const { return languageList; }

    /// Parses a list. A text that is no such object, or a list holding a null or a name that could leave the
    /// version folder (empty, absolute, or with a ".." step), throws an `Error` saying which. Given
    /// `listsWithNull`, a list that holds a null is read as empty instead and its name ("abList", ...) is added there.
    static Serialization Parse(std::string_view text, std::vector<std::string>* listsWithNull = nullptr);
    /// The compact text, keys in the order above.
    std::string ToText() const;
};

/// The list of unpacked archive members ("PackageVersion.txt"): {"data": [bundle lines]}.
struct PackageDecompress {
    std::vector<GameVersionABVO> data;

    /// As `Serialization::Parse`; the one list is "data".
    static PackageDecompress Parse(std::string_view text, std::vector<std::string>* listsWithNull = nullptr);
    std::string ToText() const;
};

/// True when `name` is safe to join below a folder: not empty, not absolute, no ".." step.
bool IsSafeVersionName(std::string_view name);

/// A version text written again compactly, as the logs quote a list they could not take whole; a text that is no
/// JSON comes back as it is.
std::string CompactVersionText(std::string_view text);

/// Writes a version file below the persistent root, with a byte-order mark, atomically (a temporary file moved into
/// place) and one save at a time, so a reader sees the old or the new text whole. Errors are logged and swallowed.
void SaveVersionFile(const std::string& relativePath, std::string_view text);

}  // namespace GameFrameWork
