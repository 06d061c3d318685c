/*
 * Turns version-list JSON into typed records and back, and writes version files. Both Parse
 * functions first run ListReader over the whole text, which gathers raw lines per list through
 * parser callbacks, and only then convert those lines to records, checking names on the way. A
 * syntax error, a wrong type or a refused name ends in an exception, so a caller gets a complete
 * result or none. ToText builds the same layout by hand, one line at a time. SaveVersionFile
 * differs in that it logs a failure instead of passing it on.
 */
#include "client/update/version/version_list.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <mutex>

#include "client/assets/storage/persistent_file_util.h"
#include "client/core/log/log_manager.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/json_input.h"

namespace GameFrameWork {
namespace {

using Json = nlohmann::ordered_json;

/// One line of a list as read: the fields the records know, unset when absent.
struct Line {
    // Unset is kept apart from a default because the two are treated differently later: a missing
    // name rejects the list, a missing digest, size or flag gets a default.
    std::optional<std::string> pathName, fileName, md5;
    std::optional<std::int32_t> size;
    std::optional<bool> dynamic;
};

/// Reads the lists of a version file straight into lines, without building a document: start-up reads lists of
/// tens of thousands of lines. Unknown keys are skipped; a list that is null or absent is empty.
class ListReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    /// Real lists hold tens of thousands of lines; a list claiming more than this is damage, not a version.
    static constexpr std::size_t maxLines = 1'000'000;

    /// With `listsWithNull`, a list that holds a null is read as empty and named there; else the null throws.
    ListReader(std::initializer_list<const char*> lists, std::vector<std::string>* listsWithNull)
        : _listsWithNull(listsWithNull) {
        // The only place that adds to _lists. Later growth could move the elements and leave _list
        // dangling.
        for (const char* name : lists) _lists.push_back({name, {}});
    }

    /// The lines of `list`, once `Read` succeeded.
    std::vector<Line>& lines(std::string_view list) {
        for (auto& [name, lines] : _lists)
            if (name == list) return lines;
        throw Engine::Error("no list {}", list);
    }

    void Read(std::string_view text) {
        // The callbacks return true or throw; only parse_error returns false, so _error is filled
        // whenever this throws.
        if (!Json::sax_parse(text, this)) throw Engine::Error("the version list is no JSON object: {}", _error);
    }

    bool null() override { return Scalar(Kind::null); }
    bool boolean(bool value) override {
        _bool = value;
        return Scalar(Kind::boolean);
    }
    bool number_integer(number_integer_t value) override {
        if (value < INT32_MIN || value > INT32_MAX) OutOfRange();
        return Number(static_cast<std::int32_t>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        if (value > static_cast<number_unsigned_t>(INT32_MAX)) OutOfRange();
        return Number(static_cast<std::int32_t>(value));
    }
    bool number_float(number_float_t value, const string_t&) override {
        // Checked before the cast, which is undefined for values that do not fit. The open bounds
        // allow for truncation toward zero: 2147483647.9 passes and becomes 2147483647. Written as
        // a negation, the test also refuses NaN.
        if (!(value > INT32_MIN - 1.0 && value < INT32_MAX + 1.0)) OutOfRange();
        return Number(static_cast<std::int32_t>(value));
    }
    bool string(string_t& value) override {
        // Points into the parser's buffer and is good only during this callback; Scalar uses it at
        // once.
        _text = &value;
        return Scalar(Kind::text);
    }
    bool binary(binary_t&) override { return Scalar(Kind::binary); }
    bool key(string_t& value) override {
        // Stays set until the next key at any depth, so inside a list it holds a line's key. That
        // is why the list's own name is saved in _listName.
        _key = value;
        return true;
    }
    bool start_object(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        _error = error.what();
        return false;
    }

private:
    // One frame per open container: the top object, a requested list, an object in such a list, or
    // anything whose content is ignored.
    enum class Frame { root, list, line, skipped };
    enum class Kind { null, boolean, number, text, binary };

    [[noreturn]] void OutOfRange() const { throw Engine::Error("the version list's \"{}\" is out of range", _key); }

    static const char* Describe(Kind kind) {
        // Indexed by Kind, so the order must match the enum.
        constexpr const char* names[] = {"null", "a boolean", "a number", "a text", "binary"};
        return names[static_cast<int>(kind)];
    }

    std::vector<Line>* KnownList() {
        for (auto& [name, lines] : _lists)
            if (name == _key) return &lines;
        return nullptr;
    }

    bool Open(bool array) {
        // Counts the containers already open, skipped ones included, so ignored data cannot grow
        // the stack without limit either.
        if (_frames.size() >= static_cast<std::size_t>(Engine::JsonInput::maxDepth))
            throw Engine::Error("the version list nests deeper than {} levels", Engine::JsonInput::maxDepth);
        if (_frames.empty()) {
            if (array) throw Engine::Error("the version list is no JSON object");
            _frames.push_back(Frame::root);
            return true;
        }
        switch (_frames.back()) {
            case Frame::root:
                if (std::vector<Line>* list = KnownList()) {
                    if (!array) throw Engine::Error("the version list's \"{}\" is no array", _key);
                    // Lines from an earlier array under the same key are dropped, and the null
                    // mark is reset below so that it does not carry over.
                    list->clear();  // A repeated key counts once, with its last value.
                    _list = list;
                    _listName = _key;
                    _listHasNull = false;
                    _frames.push_back(Frame::list);
                    return true;
                }
                break;
            case Frame::list:
                if (array) throw Engine::Error("the version list's \"{}\" holds a null", _listName);
                if (_listHasNull) break;  // The rest of a list that held a null is not read.
                // Starts from unset fields, so nothing of the previous line, which Close moved
                // from, shows through.
                _line = Line{};
                _frames.push_back(Frame::line);
                return true;
            case Frame::line:
                // An unknown key may hold any container, which is skipped; a known one must hold a
                // plain value.
                if (Known(_key)) throw Engine::Error("the version list's \"{}\" is an object or a list", _key);
                break;
            case Frame::skipped:
                break;
        }
        // Reached by each break above. Containers nested in a skipped one also land here, so their
        // keys are never taken for list or line keys.
        _frames.push_back(Frame::skipped);
        return true;
    }

    bool Close() {
        if (_frames.back() == Frame::line && !_listHasNull) {
            // Tested before the append: a list of exactly maxLines lines is accepted and the next
            // line throws.
            if (_list->size() >= maxLines)
                throw Engine::Error("the version list's \"{}\" holds more than {} lines", _listName, maxLines);
            _list->push_back(std::move(_line));
        }
        _frames.pop_back();
        return true;
    }

    static bool Known(std::string_view key) {
        return key == "pathName" || key == "fileName" || key == "md5" || key == "size" || key == "dynamic";
    }

    /// A value that is no container; a boolean is in `_bool`, a text in `_text`, a number in `_number`.
    bool Scalar(Kind kind) {
        if (_frames.empty()) throw Engine::Error("the version list is no JSON object");
        switch (_frames.back()) {
            case Frame::root:
                if (std::vector<Line>* list = KnownList()) {
                    // Null stands for an empty list and also discards lines from an earlier use of
                    // the key; other plain values are refused.
                    if (kind != Kind::null) throw Engine::Error("the version list's \"{}\" is no array", _key);
                    list->clear();
                }
                return true;
            case Frame::list:
                if (kind != Kind::null || !_listsWithNull)
                    throw Engine::Error("the version list's \"{}\" holds a null", _listName);
                // The name is reported once per array, however many nulls it holds. For [line,
                // null, line] the first line is cleared, the last is skipped, and the list ends up
                // empty.
                if (!_listHasNull) _listsWithNull->push_back(_listName);
                _listHasNull = true;
                _list->clear();
                return true;
            case Frame::line:
                break;
            case Frame::skipped:
                return true;
        }
        if (!Known(_key)) return true;
        // A boolean size is accepted and stored as 1 or 0. The reverse does not hold: a number for
        // "dynamic" is refused below.
        if (_key == "size" && (kind == Kind::number || kind == Kind::boolean)) {
            _line.size = kind == Kind::number ? _number : static_cast<std::int32_t>(_bool);
        } else if (_key == "dynamic" && kind == Kind::boolean) {
            _line.dynamic = _bool;
        } else if (_key != "size" && _key != "dynamic" && kind == Kind::text) {
            // Copied, not moved: the parser keeps its buffer for the next text.
            (_key == "pathName" ? _line.pathName : _key == "fileName" ? _line.fileName : _line.md5) = *_text;
        } else {
            // Null lands here too: "md5": null rejects the list, although leaving "md5" out is
            // allowed.
            throw Engine::Error("the version list's \"{}\" is {}", _key, Describe(kind));
        }
        return true;
    }

    bool Number(std::int32_t value) {
        _number = value;
        return Scalar(Kind::number);
    }

    std::vector<std::pair<std::string, std::vector<Line>>> _lists;
    std::vector<Frame> _frames;
    std::vector<Line>* _list = nullptr;
    std::string _listName;
    bool _listHasNull = false;
    std::vector<std::string>* _listsWithNull;
    std::string _key;
    Line _line;
    bool _bool = false;
    std::int32_t _number = 0;
    std::string* _text = nullptr;
    std::string _error;
};

// Moves the text out, so call it once per field. A missing name and a refused one raise the same
// error, the missing one shown as "".
std::string Name(std::optional<std::string>& name) {
    if (!name || !IsSafeVersionName(*name))
        throw Engine::Error("the version list names a file outside its folder: \"{}\"", name.value_or(""));
    return std::move(*name);
}

GameVersionABVO Bundle(Line& line) {
    return {.pathName = Name(line.pathName),
            .fileName = Name(line.fileName),
            .md5 = std::move(line.md5).value_or(""),
            .size = line.size.value_or(0),
            .dynamic = line.dynamic.value_or(false)};
}

// The ordered JSON type writes the keys in the order given here.
Json BundleJson(const GameVersionABVO& vo) {
    return Json{{"pathName", vo.pathName},
                {"fileName", vo.fileName},
                {"md5", vo.md5},
                {"size", vo.size},
                {"dynamic", vo.dynamic}};
}

/// Appends the compact JSON of each line, comma-separated.
template <class Record, class ToJson>
void AppendLines(std::string& text, const std::vector<Record>& lines, ToJson toJson) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += ',';
        // By default dump throws on text that is not valid UTF-8, so writing a list can fail as
        // well as reading one.
        text += toJson(lines[i]).dump();
    }
}

}  // namespace

bool IsSafeVersionName(std::string_view name) {
    if (name.empty() || name.starts_with('/') || name.starts_with('\\')) return false;
    if (name.size() > 1 && name[1] == ':') return false;  // A drive letter.
    std::size_t start = 0;
    // Looks at whole steps between either kind of slash: "a/../b" is refused, "a..b" passes. The
    // <= lets a name ending in a slash finish with one empty step.
    while (start <= name.size()) {
        const std::size_t end = name.find_first_of("/\\", start);
        const std::string_view step =
            name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (step == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::string CompactVersionText(std::string_view text) {
    // Parses without exceptions; text that is no JSON comes back unchanged. Valid text loses its
    // whitespace but keeps its key order.
    Json root = Json::parse(text, nullptr, false);
    return root.is_discarded() ? std::string(text) : root.dump();
}

Serialization Serialization::Parse(std::string_view text, std::vector<std::string>* listsWithNull) {
    ListReader reader({"abList", "notABList", "languageList"}, listsWithNull);
    reader.Read(text);
    Serialization list;
    for (Line& line : reader.lines("abList")) list.abList.push_back(Bundle(line));
    for (Line& line : reader.lines("notABList")) {
        // A loose file has no fileName in its record. One in the text is ignored, though it must
        // still be a string.
        list.notABList.push_back({.pathName = Name(line.pathName),
                                  .md5 = std::move(line.md5).value_or(""),
                                  .size = line.size.value_or(0),
                                  .dynamic = line.dynamic.value_or(false)});
    }
    for (Line& line : reader.lines("languageList"))
        list.languageList.push_back({.pathName = Name(line.pathName), .md5 = std::move(line.md5).value_or("")});
    return list;
}

// Empty lists are written as [], so all three keys are present in the text and Parse can read it
// back.
std::string Serialization::ToText() const {
    // Line by line rather than as one document: lists of tens of thousands of lines stay cheap to write.
    std::string text = "{\"abList\":[";
    AppendLines(text, abList, BundleJson);
    text += "],\"notABList\":[";
    AppendLines(text, notABList, [](const GameVersionNotABVO& vo) {
        return Json{{"pathName", vo.pathName}, {"md5", vo.md5}, {"size", vo.size}, {"dynamic", vo.dynamic}};
    });
    text += "],\"languageList\":[";
    AppendLines(text, languageList, [](const GameLanguageVO& vo) {
        return Json{{"pathName", vo.pathName}, {"md5", vo.md5}};
    });
    text += "]}";
    return text;
}

PackageDecompress PackageDecompress::Parse(std::string_view text, std::vector<std::string>* listsWithNull) {
    ListReader reader({"data"}, listsWithNull);
    reader.Read(text);
    PackageDecompress list;
    for (Line& line : reader.lines("data")) list.data.push_back(Bundle(line));
    return list;
}

std::string PackageDecompress::ToText() const {
    std::string text = "{\"data\":[";
    AppendLines(text, data, BundleJson);
    text += "]}";
    return text;
}

void SaveVersionFile(const std::string& relativePath, std::string_view text) {
    // Shared by all calls, so two threads never write version files at the same time, even under
    // different paths.
    static std::mutex saving;
    const std::lock_guard lock(saving);
    try {
        const std::filesystem::path path = PersistentFileUtil::GetPersistentFilePath(relativePath);
        // The UTF-8 byte order mark. The JSON parser skips it at the start of a text.
        std::string content = "\xEF\xBB\xBF";
        content += text;
        Engine::Files::MakeFolders(path.parent_path());
        Engine::Files::Replace(path, content);
    } catch (const std::exception& error) {
        LogManager::instance().LogWarning(
            Engine::Value("version file not saved: " + relativePath + ": " + error.what()));
    }
}

}  // namespace GameFrameWork
