#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The documentation comments (`///` above a declaration, `///<` after it) of the classes, structs and enums in the
/// headers below `engine/` and `client/`, found by their C++ names. A reader of text, not of C++: it finds what is
/// written in the project's own style and gives an empty text for the rest.
class SourceComments {
public:
    /// Reads every header below `root`'s `engine/` and `client/` folders.
    explicit SourceComments(const std::filesystem::path& root);

    struct Declaration {
        std::string file;               ///< Relative to the root, with forward slashes.
        std::string nameSpace;          ///< The first namespace opened above it in its file; empty for none.
        std::string comment;            ///< Markdown: paragraphs, with indented examples as code blocks.
        std::vector<std::string> body;  ///< The lines between its braces.
    };

    /// The declaration of a demangled C++ name ("GameFrameWork::EventManager::EventHandler", "Engine::List<int>"),
    /// or null.
    const Declaration* Find(std::string_view cppName) const;
    /// The comment on the member `name` declared in `declaration`'s body, on one line; empty when there is none.
    std::string Member(const Declaration& declaration, std::string_view name) const;

private:
    void Read(const std::filesystem::path& root, const std::filesystem::path& file);

    std::unordered_map<std::string, std::vector<Declaration>> _byName;
};
