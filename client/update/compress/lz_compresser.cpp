/*
 * Packs whole buffers as bare LZ4 blocks and, separately, turns value trees into CBOR bytes and
 * back. The file methods narrow down to GetCompressData and DecompressForByte, and call Replace
 * only with a finished result. The value half goes through a tagged JSON tree that Encode builds
 * and Decode reads, so a new tag needs a branch in both.
 */
#include "client/update/compress/lz_compresser.h"

#include <lz4.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/base/compress.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/reflect/dictionary.h"

namespace GameFrameWork {

namespace {

// LZ4 expands at most 255 times, so that bounds the output search.
constexpr std::size_t kMaxRatio = 255;

using Json = nlohmann::json;

// Each value is [kind, payload], so that int32 and int64, float and double, text and bytes come back apart.
Json Encode(const Engine::Value& value) {
    using K = Engine::ValueKind;
    switch (value.kind()) {
        case K::None:
            return Json::array({"n"});
        case K::Bool:
            return Json::array({"b", value.AsBool()});
        case K::Int32:
            return Json::array({"i", value.AsInt32()});
        case K::Int64:
            return Json::array({"l", value.AsInt64()});
        case K::Float:
            // Widening a float to double loses nothing, and Decode narrows it again, so 0.1f comes
            // back as the same float.
            return Json::array({"f", value.AsDouble()});
        case K::Double:
            return Json::array({"d", value.AsDouble()});
        case K::Text:
            return Json::array({"s", value.AsText()});
        case K::Bytes:
            return Json::array({"y", Json::binary(value.AsBytes())});
        case K::Object: {
            if (auto* map = dynamic_cast<const Engine::IDictionary*>(value.AsObject())) {
                Json pairs = Json::array();
                for (std::int32_t i = 0; i < map->Count(); ++i) {
                    const auto [key, item] = map->EntryAt(i);
                    // Json::array is spelled out because a plain braced list of two-element arrays
                    // that start with a string would become a JSON object. A map holding "hp" =
                    // int32 5 ends up as ["m", [[["s","hp"],["i",5]]]].
                    pairs.push_back(Json::array({Encode(key), Encode(item)}));
                }
                return Json::array({"m", pairs});
            }
            if (auto* list = dynamic_cast<const Engine::IList*>(value.AsObject())) {
                Json items = Json::array();
                for (std::int32_t i = 0; i < list->Count(); ++i) items.push_back(Encode(list->Get(i)));
                return Json::array({"a", items});
            }
            // An object that is neither a map nor a list falls through to the throw below.
            break;
        }
        default:
            break;
    }
    throw Engine::Error("ObjectToBytes cannot store a value of this kind");
}

Engine::Value Decode(const Json& node) {
    if (!node.is_array() || node.empty() || !node[0].is_string()) throw Engine::Error("BytesToObject: damaged data");
    const std::string kind = node[0];
    // This test precedes the size check because "n" is the one tag written without a payload.
    if (kind == "n") return {};
    if (node.size() != 2) throw Engine::Error("BytesToObject: damaged data");
    const Json& payload = node[1];
    if (kind == "b") return Engine::Value(payload.get<bool>());
    if (kind == "i") return Engine::Value(payload.get<std::int32_t>());
    if (kind == "l") return Engine::Value(payload.get<std::int64_t>());
    if (kind == "f") return Engine::Value(payload.get<float>());
    if (kind == "d") return Engine::Value(payload.get<double>());
    if (kind == "s") return Engine::Value(payload.get<std::string>());
    if (kind == "y") return Engine::Value(Engine::Bytes(payload.get_binary()));
    if (kind == "m") {
        // The original container class is not stored: a map comes back as a Hashtable and a list
        // as an ArrayList, whatever implemented the interface before. An object reached twice in
        // the tree comes back as two objects.
        auto map = Engine::MakeRef<Engine::Hashtable>();
        for (const Json& pair : payload) map->Set(Decode(pair.at(0)), Decode(pair.at(1)));
        return Engine::Value(map);
    }
    if (kind == "a") {
        auto list = Engine::MakeRef<Engine::ArrayList>();
        for (const Json& item : payload) list->items.push_back(Decode(item));
        return Engine::Value(list);
    }
    throw Engine::Error("BytesToObject: damaged data");
}

}  // namespace

void LZCompresser::CompressFile(const std::string& inFile, const std::string& outFile) {
    Engine::Files::Replace(outFile, GetCompressData(inFile));
}

Engine::Bytes LZCompresser::GetCompressData(const std::string& inFile) {
    return Engine::Compress::Lz4Compress(Engine::Files::ReadBytes(inFile));
}

void LZCompresser::DecompressFile(const Engine::Bytes& model, const std::string& outFile) {
    Engine::Files::Replace(outFile, DecompressForByte(model));
}

void LZCompresser::DecompressFilePath(const std::string& inFile, const std::string& outFile) {
    DecompressFile(Engine::Files::ReadBytes(inFile), outFile);
}

Engine::Bytes LZCompresser::DecompressForByte(const Engine::Bytes& model) {
    // Keeps the largest capacity within the int that LZ4 takes: the limit is 2147483647 / 255 =
    // 8421504 input bytes.
    if (model.size() > INT_MAX / kMaxRatio) throw Engine::Error("an LZ4 block of {} bytes is too large", model.size());
    // The floor of 16 matters only for empty input, where the product is 0 and the buffer would
    // have no room.
    const std::size_t most = std::max<std::size_t>(model.size() * kMaxRatio, 16);
    // Starts at four times the input and doubles up to the bound. A 100-byte block tries 400, 800,
    // 1600, 3200, 6400, 12800 and then 25500, since min cuts 25600 down to the bound.
    for (std::size_t capacity = std::min<std::size_t>(std::max<std::size_t>(model.size() * 4, 64), most);;
         capacity = std::min(capacity * 2, most)) {
        Engine::Bytes out(capacity);
        const int written =
            LZ4_decompress_safe(reinterpret_cast<const char*>(model.data()), reinterpret_cast<char*>(out.data()),
                                static_cast<int>(model.size()), static_cast<int>(capacity));
        if (written >= 0) {
            out.resize(static_cast<std::size_t>(written));
            return out;
        }
        // LZ4 gives a negative result both for a short buffer and for bad data, so only a failure
        // at the full bound proves damage. The equality is reached because min lands exactly on
        // it.
        if (capacity == most) throw Engine::Error("damaged LZ4 block of {} bytes", model.size());
    }
}

Engine::Bytes LZCompresser::ObjectToBytes(const Engine::Value& obj) { return Json::to_cbor(Encode(obj)); }

Engine::Value LZCompresser::BytesToObject(const Engine::Bytes& Bytes) {
    // The flags demand that the input is used up to its last byte, and ask for a discarded value
    // instead of a parse exception, which the next line turns into an Engine::Error.
    const Json root = Json::from_cbor(Bytes, true, false);
    if (root.is_discarded()) throw Engine::Error("BytesToObject: damaged data");
    return Decode(root);
}

}  // namespace GameFrameWork
