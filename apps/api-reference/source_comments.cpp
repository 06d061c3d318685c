/*
 * Indexes the types declared in the project's headers by simple name and answers for their
 * documentation comments. Construction does all the reading: `Read` goes through a header line by
 * line and stores, for a declaration, its comment as Markdown and the raw lines of its body.
 * `Find` then picks a declaration by simple name and first namespace, and `Member` searches that
 * declaration's body lines afresh at every call. Matching works on single lines, so a type's head
 * has to stand on one line to be found.
 */
#include "apps/api-reference/source_comments.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <sstream>

#include <fmt/format.h>

#include "engine/base/files.h"

namespace {

// Group 1 is the indentation, by which `Read` finds the closing line, and group 2 the name. The
// line must end after the head or its `{`, so `class Foo;` and a one-line `enum class Role { A, B
// };` are passed over.
const std::regex declarationLine(
    R"(^(\s*)(?:class|struct|enum class|enum struct|enum)\s+(?:alignas\([^)]*\)\s+)?(\w+)(?:\s+final)?\s*(?::[^;]*)?\{?\s*$)");
const std::regex namespaceLine(R"(^namespace\s+(\w+))");
constexpr std::string_view docPrefix = "///";
constexpr std::string_view trailingDoc = "///<";

std::string Trim(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    // A blank text must leave here: `substr` throws when its start is `npos`.
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(start, end - start + 1));
}

/// The text of a `///` line without its marker, or none when the line is no documentation comment.
std::optional<std::string> DocText(std::string_view line) {
    std::string trimmed = Trim(line);
    if (!trimmed.starts_with(docPrefix) || trimmed.starts_with(trailingDoc)) return std::nullopt;
    std::string text = trimmed.substr(docPrefix.size());
    // One space goes and no more, because `AsMarkdown` tells code by the four spaces that remain.
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

/// The `///` lines right above `line` (skipping template heads and attributes), oldest first.
std::vector<std::string> CommentAbove(const std::vector<std::string>& lines, std::size_t line) {
    std::vector<std::string> comment;
    std::size_t at = line;
    while (at > 0 && (Trim(lines[at - 1]).starts_with("template") || Trim(lines[at - 1]).starts_with("[["))) --at;
    while (at > 0) {
        std::optional<std::string> text = DocText(lines[at - 1]);
        if (!text) break;
        comment.insert(comment.begin(), *text);
        --at;
    }
    return comment;
}

/// Paragraphs joined into lines; lines indented by four spaces become code blocks.
std::string AsMarkdown(const std::vector<std::string>& comment) {
    std::string text;
    bool inCode = false;
    // Set while a paragraph can still take another line; a second empty line in a row therefore
    // adds no gap.
    bool lineOpen = false;
    for (const std::string& line : comment) {
        const bool code = line.starts_with("    ");
        if (code != inCode) {
            if (code) {
                while (!text.empty() && text.back() == '\n') text.pop_back();
                text += text.empty() ? "```\n" : "\n\n```\n";
            } else {
                text += "```\n\n";
            }
            inCode = code;
            lineOpen = false;
        }
        if (code) {
            text += line.substr(4) + '\n';
        } else if (line.empty()) {
            if (lineOpen) text += "\n\n";
            lineOpen = false;
        } else {
            if (lineOpen) text += ' ';
            text += line;
            lineOpen = true;
        }
    }
    if (inCode) text += "```";
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

/// The last component of a C++ name, without template arguments: "List" for "Engine::List<int>".
std::string SimpleName(std::string_view cppName, std::string* firstNamespace) {
    // Cut at `<` before looking for `::`, or `Engine::List<Engine::Vector3>` would give
    // `Vector3>`.
    const std::string name(cppName.substr(0, cppName.find('<')));
    const std::size_t colons = name.rfind("::");
    if (firstNamespace) *firstNamespace = name.substr(0, name.find("::"));
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

/// Matches a line that declares `name`: a function, a variable or an enumerator of that name.
std::regex DeclarationOf(std::string_view name) {
    // No word character, dot or `>` may come before the name, which rules out `list.Add(` and
    // `list->Add(`. The end of the line may follow it, for a last enumerator without a comma. The
    // name goes in unescaped, so it has to be a plain identifier.
    return std::regex(fmt::format(R"((^|[^\w.>]){}\s*([(;={{,\[]|$))", name));
}

/// Whether `line` declares what `declaration` matches. Parameter lists are emptied first, so that a parameter of
/// the same name does not count.
bool Declares(const std::string& line, const std::regex& declaration) {
    if (Trim(line).starts_with("//")) return false;
    std::string outer;
    int depth = 0;
    // `)` lowers the depth before the test and `(` raises it after, so the brackets themselves
    // stay: `void Set(int size);` becomes `void Set();`, in which `size` no longer matches.
    for (char c : line.substr(0, line.find("//"))) {
        if (c == ')') --depth;
        if (depth == 0) outer += c;
        if (c == '(') ++depth;
    }
    return std::regex_search(outer, declaration);
}

}  // namespace

SourceComments::SourceComments(const std::filesystem::path& root) {
    for (std::string_view top : {"engine", "client"}) {
        std::vector<std::filesystem::path> files = Engine::Files::List(root / top, true);
        // Sorted because `Find` returns the first of several declarations that share name and
        // namespace, whatever order the listing gives.
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files)
            if (file.extension() == ".h") Read(root, file);
    }
}

void SourceComments::Read(const std::filesystem::path& root, const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::istringstream text(Engine::Files::ReadText(file));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    std::string nameSpace;
    std::smatch match;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Set once per file: types under a later namespace also get the first one.
        if (nameSpace.empty() && std::regex_search(lines[i], match, namespaceLine)) nameSpace = match[1];
        if (!std::regex_match(lines[i], match, declarationLine)) continue;
        Declaration declaration;
        declaration.file = std::filesystem::relative(file, root).generic_string();
        declaration.nameSpace = nameSpace;
        declaration.comment = AsMarkdown(CommentAbove(lines, i));
        const std::string closing = match[1].str() + "};";
        // The body ends at the first line that is exactly the head's indentation and `};`, so the
        // deeper `};` of a nested type does not end it. `i` stays at the head, and nested types
        // get entries of their own in the following rounds.
        for (std::size_t j = i + 1; j < lines.size() && lines[j] != closing; ++j) declaration.body.push_back(lines[j]);
        _byName[match[2]].push_back(std::move(declaration));
    }
}

const SourceComments::Declaration* SourceComments::Find(std::string_view cppName) const {
    std::string firstNamespace;
    const auto found = _byName.find(SimpleName(cppName, &firstNamespace));
    if (found == _byName.end()) return nullptr;
    for (const Declaration& declaration : found->second)
        if (declaration.nameSpace == firstNamespace) return &declaration;
    // Without a namespace match a sole candidate is taken; among several the answer is null rather
    // than a guess.
    return found->second.size() == 1 ? &found->second.front() : nullptr;
}

std::string SourceComments::Member(const Declaration& declaration, std::string_view name) const {
    const std::vector<std::string>& body = declaration.body;
    const std::regex declares = DeclarationOf(name);
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (!Declares(body[i], declares)) continue;
        if (const std::size_t trailing = body[i].find(trailingDoc); trailing != std::string::npos)
            return Trim(std::string_view(body[i]).substr(trailing + trailingDoc.size()));
        std::vector<std::string> comment = CommentAbove(body, i);
        // A declaration without a comment does not end the search, so an undocumented overload can
        // take the text of a later documented one.
        if (comment.empty()) continue;
        std::string text;
        for (const std::string& line : comment) text += (text.empty() ? "" : " ") + Trim(line);
        return text;
    }
    return {};
}
