/*
 * Keeps script values across runs in two ways. `LocalData` turns a value into text and puts it in
 * the engine's player settings, saving after each change; `LocalFile` encodes a value as tagged
 * bytes and writes one file per key. In the file form `Put` and `Reader` mirror each other: a tag
 * byte, then the payload, with tables and lists recursing, so a change to one needs the same
 * change in the other. Failed saves and file writes are logged rather than thrown, and a file that
 * cannot be decoded is deleted and reads as none.
 */
#include "client/assets/storage/local_data.h"

#include <filesystem>
#include <system_error>

#include "client/assets/storage/persistent_file_util.h"
#include "client/core/log/log_manager.h"
#include "client/lua/convert/lua_same_property_object_util.h"
#include "client/lua/convert/value_text.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/number_text.h"
#include "engine/base/text16.h"
#include "engine/device/player_settings.h"
#include "engine/device/settings.h"
#include "engine/reflect/dictionary.h"

namespace fs = std::filesystem;

namespace GameFrameWork {
namespace {

void SaveSettings() {
    // Callers are not told of a failed save; the error ends here as a log entry. The trace is
    // joined to the message, so `IsDiskFull` searches both.
    try {
        Engine::PlayerSettings::Save();
    } catch (const std::exception& error) {
        const std::string reason = std::string(error.what()) + "," + Engine::TraceOf(error);
        if (PersistentFileUtil::IsDiskFull(reason))
            GameFrameWork::LogManager::instance().LogError(PersistentFileUtil::diskFullMessage);
        else
            GameFrameWork::LogManager::instance().LogError("LocalData save error: " + reason);
    }
}

}  // namespace

LocalData& LocalData::instance() {
    // Never freed: scripts and other statics may still reach it while the process ends.
    static LocalData* const data = Engine::MakeRef<LocalData>().Detach();
    return *data;
}

std::string LocalData::TextOf(const Engine::Value& value) {
    if (value.IsNone()) throw Engine::Error("a stored value cannot be none");
    return Client::Detail::TextOf(value);
}

void LocalData::SetData(std::string_view key, const Engine::Value& value) {
    // `TextOf` runs before the settings are touched, so a none value throws and leaves the key as
    // it was. The kind is not stored: the number 5 reads back from `GetData` as the text "5".
    Engine::PlayerSettings::SetString(key, TextOf(value));
    SaveSettings();
}

Engine::Value LocalData::GetData(std::string_view key) const {
    // The key test separates an absent key, which gives none, from a stored empty text.
    if (!Engine::PlayerSettings::HasKey(key)) return {};
    return Engine::Value(Engine::PlayerSettings::GetString(key));
}

bool LocalData::Judge(std::string_view key) const { return Engine::PlayerSettings::HasKey(key); }

void LocalData::RemoveKey(std::string_view key) {
    // An absent key costs no save.
    if (!Engine::PlayerSettings::HasKey(key)) return;
    Engine::PlayerSettings::DeleteKey(key);
    SaveSettings();
}

void LocalData::ClearAll() {
    Engine::PlayerSettings::DeleteAll();
    SaveSettings();
}

Engine::Value LocalData::GetDataLua(const Engine::Value& value) const {
    return LuaSamePropertyObjectUtil::CopyObjToLuaTable(value);
}

// A small tagged form of the values a script can keep: scalars, text, bytes, Hashtables and ArrayLists.
namespace {

// These numbers are the first byte of each stored value, from None = 0 to List = 9, so they are
// part of the file format. New tags belong at the end: moving one would make existing files decode
// as another kind.
enum Tag : std::uint8_t { None, Bool, Int32, Int64, Float, Double, Text, BytesTag, Table, List };

// Copies bytes as they lie in memory, so numbers are stored in the machine's own byte order and
// `Reader::Take` must use types of the same size.
void PutRaw(Engine::Bytes& out, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// Appends one value, calling itself for the entries of tables and lists. On a little-endian
// machine the text "hi" becomes 06 02 00 00 00 68 69: the tag, a 32-bit length and the two bytes.
void Put(Engine::Bytes& out, const Engine::Value& value, int depth) {
    using Engine::ValueKind;
    // A table that contains itself would recurse without end. `Read` accepts the same depths, 0 to
    // 200, so nesting that could be written can also be read.
    if (depth > 200) throw Engine::Error("the value is nested too deeply, or holds itself");
    const auto putLength = [&](std::size_t n) {
        const auto length = static_cast<std::uint32_t>(n);
        PutRaw(out, &length, sizeof length);
    };
    switch (value.kind()) {
        case ValueKind::None:
            out.push_back(None);
            return;
        case ValueKind::Bool:
            out.push_back(Bool), out.push_back(value.AsBool() ? 1 : 0);
            return;
        case ValueKind::Int32: {
            const std::int32_t v = value.AsInt32();
            out.push_back(Int32), PutRaw(out, &v, sizeof v);
            return;
        }
        case ValueKind::Int64: {
            const std::int64_t v = value.AsInt64();
            out.push_back(Int64), PutRaw(out, &v, sizeof v);
            return;
        }
        case ValueKind::Float: {
            const float v = value.AsFloat();
            out.push_back(Float), PutRaw(out, &v, sizeof v);
            return;
        }
        case ValueKind::Double: {
            const double v = value.AsDouble();
            out.push_back(Double), PutRaw(out, &v, sizeof v);
            return;
        }
        case ValueKind::Text:
            out.push_back(Text), putLength(value.AsText().size()),
                PutRaw(out, value.AsText().data(), value.AsText().size());
            return;
        case ValueKind::Bytes:
            out.push_back(BytesTag), putLength(value.AsBytes().size());
            PutRaw(out, value.AsBytes().data(), value.AsBytes().size());
            return;
        case ValueKind::Object:
            if (auto* table = dynamic_cast<Engine::Hashtable*>(value.AsObject())) {
                out.push_back(Table), putLength(static_cast<std::size_t>(table->Count()));
                // Each key is directly followed by its item, the order `Read` expects. The count
                // written before counts pairs, not values.
                for (const auto& [key, item] : *table) Put(out, key, depth + 1), Put(out, item, depth + 1);
                return;
            }
            if (auto* list = dynamic_cast<Engine::ArrayList*>(value.AsObject())) {
                out.push_back(List), putLength(list->items.size());
                for (const Engine::Value& item : list->items) Put(out, item, depth + 1);
                return;
            }
            // An object that is neither a table nor a list is refused like an unknown kind, and
            // the whole value around it fails with it.
            [[fallthrough]];
        default:
            throw Engine::Error("a {} cannot be stored in a file", Engine::Value::KindName(value.kind()));
    }
}

struct Reader {
    Engine::ByteView data;
    std::size_t at = 0;

    void Take(void* into, std::size_t size) {
        // `at` never passes the end, so the subtraction cannot wrap. With 3 bytes left, a request
        // for 4 throws and leaves `at` where it was.
        if (data.size() - at < size) throw Engine::Error("the stored value is cut short");
        std::memcpy(into, data.data() + at, size);
        at += size;
    }
    template <class T>
    T Take() {
        T value;
        Take(&value, sizeof value);
        return value;
    }
    Engine::Value Read(int depth) {
        if (depth > 200) throw Engine::Error("the stored value is nested too deeply");
        switch (Take<std::uint8_t>()) {
            case None:
                return {};
            case Bool:
                return Engine::Value(Take<std::uint8_t>() != 0);
            case Int32:
                return Engine::Value(Take<std::int32_t>());
            case Int64:
                return Engine::Value(Take<std::int64_t>());
            case Float:
                return Engine::Value(Take<float>());
            case Double:
                return Engine::Value(Take<double>());
            case Text: {
                std::string text(Take<std::uint32_t>(), '\0');
                Take(text.data(), text.size());
                return Engine::Value(std::move(text));
            }
            case BytesTag: {
                Engine::Bytes bytes(Take<std::uint32_t>());
                Take(bytes.data(), bytes.size());
                return Engine::Value(std::move(bytes));
            }
            case Table: {
                auto table = Engine::MakeRef<Engine::Hashtable>();
                // The count is taken once, before the first entry; zero gives an empty table.
                for (std::uint32_t n = Take<std::uint32_t>(); n > 0; --n) {
                    // Read in its own statement: as two arguments of one call, key and item could
                    // be read in either order.
                    Engine::Value key = Read(depth + 1);
                    table->Set(key, Read(depth + 1));
                }
                return Engine::Value(table);
            }
            case List: {
                auto list = Engine::MakeRef<Engine::ArrayList>();
                for (std::uint32_t n = Take<std::uint32_t>(); n > 0; --n) list->items.push_back(Read(depth + 1));
                return Engine::Value(list);
            }
            default:
                throw Engine::Error("the stored value has an unknown kind");
        }
    }
};

}  // namespace

// The folder is fixed here: replacing the persistent root later does not move an existing
// `LocalFile`.
LocalFile::LocalFile()
    : _localBasePath(PersistentFileUtil::GetPersistentFilePath("/local")),
      _secretKey(Engine::Settings::current().GetString(secretKeySetting, "")) {}

void LocalFile::SetData(const std::string& key, const Engine::Value& value) {
    // Set by the first write that fails on a full disk. Nothing in this class clears it, so this
    // object then ignores later values.
    if (_isDiskFull) {
        Engine::Console::Log("_isDiskFull == true, 无法再存储任何资源");
        return;
    }
    // None is ignored only at the top level; inside a table or list it is stored with its own tag.
    if (key.empty() || value.IsNone()) return;
    try {
        Engine::Files::MakeFolders(_localBasePath);
        Engine::Bytes bytes;
        // The value is encoded whole in memory first, so only a complete encoding replaces the
        // file.
        Put(bytes, value, 0);
        Engine::Files::Replace(FileOf(key), bytes);
    } catch (const std::exception& error) {
        const std::string reason = std::string(error.what()) + Engine::TraceOf(error);
        if (PersistentFileUtil::IsDiskFull(reason)) _isDiskFull = true;
        Engine::Console::Log("key=" + key + " 本地持久化数据写入异常：" + reason);
        std::error_code ignored;
        // The previous file goes too: after a failed write the key reads as absent, not as an
        // older value.
        fs::remove(FileOf(key), ignored);
    }
}

Engine::Value LocalFile::GetData(const std::string& key) {
    std::error_code ignored;
    if (!fs::is_regular_file(FileOf(key), ignored)) return {};
    try {
        const Engine::Bytes bytes = Engine::Files::ReadBytes(FileOf(key));
        Reader reader{bytes};
        Engine::Value value = reader.Read(0);
        // A well-formed file is used up exactly. For example 01 01 00 gives true after two bytes
        // and is rejected for the third.
        if (reader.at != bytes.size()) throw Engine::Error("the stored value has bytes after its end");
        return value;
    } catch (const std::exception& error) {
        Engine::Console::Log("key=" + key + " 本地持久化数据读取异常：" + error.what() + Engine::TraceOf(error));
        // With the bad file gone, later reads return none at once instead of failing again.
        fs::remove(FileOf(key), ignored);
        return {};
    }
}

bool LocalFile::ContainsKey(const std::string& key) const {
    // Tests only that the file exists; `GetData` can still return none when the content does not
    // decode.
    std::error_code ignored;
    return fs::is_regular_file(FileOf(key), ignored);
}

void LocalFile::RemoveKey(const std::string& key) {
    std::error_code ignored;
    fs::remove(FileOf(key), ignored);
}

void LocalFile::ClearAll() {
    std::error_code ignored;
    // The folder itself goes as well; `SetData` makes it again before it writes.
    fs::remove_all(_localBasePath, ignored);
}

std::string LocalFile::TextEncrypt(std::string_view content, std::string_view secretKey) {
    const std::u16string text = Engine::Text16::ToUtf16(content);
    const std::u16string key = Engine::Text16::ToUtf16(secretKey);
    // An empty key would make the modulo below divide by zero.
    if (key.empty()) throw Engine::Error("the text key is empty");
    std::u16string out(text.size(), u'\0');
    // The key repeats along the text: "abc" with the key "12" pairs a with 1, b with 2 and c with
    // 1 again, giving "PPR".
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char16_t>(text[i] ^ key[i % key.size()]);
    return Engine::Text16::ToUtf8(out);
}

std::string LocalFile::TextDecrypt(std::string_view data, std::string_view secretKey) {
    // XOR with the same unit twice gives the first unit back, so one routine serves both
    // directions.
    return TextEncrypt(data, secretKey);
}

}  // namespace GameFrameWork
