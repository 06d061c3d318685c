// The host's script API for JSON, byte lists and 64-bit numbers.
#include <lua.hpp>

#include <cmath>
#include <limits>

#include "client/core/log/log_manager.h"
#include "client/lua/convert/same_property_object_util.h"
#include "client/lua/host/lua_lookup.h"
#include "client/lua/host/lua_manager.h"
#include "engine/base/console.h"
#include "engine/base/error.h"
#include "engine/base/number_text.h"

namespace GameFrameWork {
namespace {

using Engine::Error;
using Engine::Value;
using Engine::ValueKind;

/// The two warnings of a swallowed error: its message (with `suffix`), then its trace.
void WarnTwice(const std::exception& error, const std::string& suffix = {}) {
    // Logs exactly two warnings per error. A plain std::exception carries no trace, so its second
    // warning goes out with no text.
    LogManager::instance().LogWarning(Value(std::string(error.what()) + suffix));
    const auto* engineError = dynamic_cast<const Engine::Error*>(&error);
    LogManager::instance().LogWarning(Value(engineError ? engineError->trace() : std::string()));
}

/// A list element as a whole number: numbers rounded half to even, texts parsed.
std::int64_t WholeNumberOf(const Value& element) {
    // The switch goes by the value's kind, so the callers can accept mixed lists: 65, 65.0, a text
    // holding 65 and true (as 1) all pass. Kinds without a case of their own end in the default
    // and throw.
    switch (element.kind()) {
        case ValueKind::Int32:
        case ValueKind::Int64:
            return element.AsInt64();
        case ValueKind::Float:
        case ValueKind::Double: {
            // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
            const double rounded = std::nearbyint(element.AsDouble());
            // The test is written as a negated range so that NaN, for which both comparisons are
            // false, also throws. The bounds lie slightly inside the 64-bit range, which keeps the
            // cast below well defined.
            if (!(rounded >= -9.2e18 && rounded <= 9.2e18)) throw Error("the value {} is too large", rounded);
            return static_cast<std::int64_t>(rounded);
        }
        case ValueKind::Text:
            return Engine::NumberText::ToInt64(element.AsText());
        case ValueKind::Bool:
            return element.AsBool() ? 1 : 0;
        default:
            throw Error("a byte list holds a value that is no number");
    }
}

/// The list's values as bytes read back as UTF-8 text; each must lie in [low, high].
std::string TextOfByteList(const Engine::Ref<Engine::ArrayList>& list, std::int64_t low, std::int64_t high) {
    // A null list gives the same empty text as a list without elements. Both JSON readers that
    // take a byte list return an empty Value for such text.
    std::string text;
    if (!list) return text;
    text.reserve(list->items.size());
    for (const Value& element : list->items) {
        const std::int64_t number = WholeNumberOf(element);
        // The range is tested on the full 64-bit number, before the mask below cuts it to eight
        // bits; otherwise 321 would silently pass as 65.
        if (number < low || number > high) {
            throw Error("the value {} is out of range for a byte from {} to {}", number, low, high);
        }
        // Masking maps signed and unsigned notations to the same byte. The signed pair -61, -87
        // becomes 0xC3, 0xA9, the UTF-8 form of é, just as 195, 169 does where the range admits
        // them.
        text.push_back(static_cast<char>(static_cast<std::uint8_t>(number & 0xFF)));
    }
    return text;
}

}  // namespace

// Parses the text natively and picks the result by the root node's kind: objects become a
// Hashtable, arrays an ArrayList, scalars a plain Value. Errors inside the try are logged and not
// passed on.
Value LuaManager::GetJsonData(const std::string& srcString) {
    if (srcString.empty()) return {};
    Value result;
    try {
        const Engine::Ref<JSONNode> node = JSONNode::Parse(srcString);
        if (node->IsObject()) {
            auto table = Engine::MakeRef<Engine::Hashtable>();
            // The result refers to the container before the copy fills it. If the copy throws, the
            // handler below logs the error and the caller still receives the container with
            // whatever was filled in by then.
            result = Value(table);
            SamePropertyObjectUtil::CopyJsonToHashtable(node.get(), table.get(), false);
        } else if (node->IsArray()) {
            auto list = Engine::MakeRef<Engine::ArrayList>();
            result = Value(list);
            SamePropertyObjectUtil::CopyJsonValue(node.get(), result, false);
        } else if (node->IsBoolean()) {
            result = Value(node->AsBool());
        } else if (node->IsNumber()) {
            // A 32-bit integer, a whole 64-bit number, or the number itself with its fraction.
            result = SamePropertyObjectUtil::ScalarOf(*node, false);
        } else {
            // A root that matches none of the kinds above, such as a JSON string, comes back as
            // the node's text.
            result = Value(node->Value());
        }
    } catch (const std::exception& error) {
        // The whole source text is added to the message, so the log shows which input failed.
        WarnTwice(error, ",json:" + srcString);
    }
    return result;
}

// The range is that of a signed byte, so 195 has to arrive as -61. The text is built before
// GetJsonData enters its try block; an element out of range therefore throws to the caller, while
// malformed JSON is only logged.
Value LuaManager::GetJsonDataByLuaByteAry(const Engine::Ref<Engine::ArrayList>& srcByteAry) {
    return GetJsonData(TextOfByteList(srcByteAry, -128, 127));
}

// Leaves the parsing to a function of the script's main table, unlike GetJsonData, which builds
// host containers. Empty text, a function that cannot be found, a call without results and a
// logged error all yield an empty Value.
Value LuaManager::GetLuaJsonData(const std::string& srcString) {
    if (srcString.empty()) return {};
    try {
        const FunctionRef parse = GetParseJsonByCJson();
        if (!parse) return {};
        const Value args[] = {Value(srcString)};
        std::vector<Value> results = parse->Call(args);
        // A Lua function can return several values; the first one counts here and the rest are
        // dropped.
        return results.empty() ? Value() : results.front();
    } catch (const std::exception& error) {
        WarnTwice(error);
        return {};
    }
}

Value LuaManager::GetLuaJsonDataByLuaByteAry(const Engine::Ref<Engine::ArrayList>& srcByteAry) {
    return GetLuaJsonData(TextOfByteList(srcByteAry, -128, 127));
}

// Takes unsigned bytes and returns the text without parsing it. Here 195 is accepted and -61
// throws, the reverse of the two JSON readers.
std::string LuaManager::GetSinplePropertyByLuaByteAry(const Engine::Ref<Engine::ArrayList>& srcByteAry) {
    return TextOfByteList(srcByteAry, 0, 255);
}

// Looks the function up on demand and stores it only when it is found. A call made before the main
// table offers it returns null and leaves the next call free to search again.
LuaManager::FunctionRef LuaManager::GetParseJsonByCJson() {
    if (!cjsonFun && mainTable) {
        const Value parse = Detail::LookUp(*mainTable, "ParseJsonByCJson");
        // The kind test is what makes the static_cast below valid.
        if (parse.kind() == ValueKind::LuaFunction) {
            cjsonFun = FunctionRef(static_cast<Engine::LuaFunction*>(parse.AsScript()));
        }
    }
    return cjsonFun;
}

// The reverse of GetJsonData. An empty string is returned both when the conversion yields no node
// and when it throws; the latter also leaves two warnings in the log.
std::string LuaManager::ObjectToJsonString(const Value& obj) {
    try {
        const Engine::Ref<JSONNode> node = SamePropertyObjectUtil::CopyObjToJson(obj);
        return node ? node->ToString() : std::string();
    } catch (const std::exception& error) {
        WarnTwice(error);
        return {};
    }
}

// Decodes the first `len` bytes through the raw Lua API. The result is null when there is no Lua
// state, the decoder is not found, decoding fails or the decoded value is no table. Only a bad
// length throws.
LuaManager::TableRef LuaManager::ByteToCJson(const Engine::Bytes& valueByte, std::int32_t len) {
    if (len < 0 || static_cast<std::size_t>(len) > valueByte.size()) {
        throw Error("ByteToCJson: length {} is outside the {} bytes given", len, valueByte.size());
    }
    if (!luaSvr || !luaSvr->state()) return nullptr;
    lua_State* L = luaSvr->state();
    // The chain below can stop after one, two or three pushes, so the stack height is recorded
    // here and restored at the end whatever path was taken.
    const int top = lua_gettop(L);
    TableRef result;
    // Each call pushes a value and returns its type. The && stops at the first wrong type, so no
    // field is looked up in something that is not a table.
    if (lua_getglobal(L, "GameLuaMain") == LUA_TTABLE && lua_getfield(L, -1, "cjson") == LUA_TTABLE &&
        lua_getfield(L, -1, "decode") == LUA_TFUNCTION) {
        // Passing the length explicitly keeps zero bytes inside the data and needs no terminator
        // behind it.
        lua_pushlstring(L, reinterpret_cast<const char*>(valueByte.data()), static_cast<std::size_t>(len));
        // The protected call leaves either one result or one error value on top of the stack, and
        // keeps a decoding error from unwinding through this function.
        if (lua_pcall(L, 1, 1, 0) != LUA_OK) {
            // lua_tostring gives null for an error value that is neither string nor number, which
            // the "?" below covers.
            const char* text = lua_tostring(L, -1);
            Engine::Console::Log(std::string("ByteToCJson 转换错误：") + (text ? text : "?"));
        } else if (lua_type(L, -1) == LUA_TTABLE) {
            // The reference has to be taken while the table is still on the stack, that is, before
            // lua_settop drops it.
            result = TableRef(static_cast<Engine::LuaTable*>(Engine::LuaReference::Make(L, -1).get()));
        }
    }
    lua_settop(L, top);
    return result;
}

// Trims blanks at both ends of the whole text, not around each part: " a, b,,c " split at ","
// gives "a", " b", "" and "c". Empty input gives no parts, whereas input of blanks alone gives one
// empty part.
Engine::Ref<Engine::ArrayList> LuaManager::StringSplit(const std::string& srcString, std::string_view separator) {
    auto parts = Engine::MakeRef<Engine::ArrayList>();
    if (srcString.empty()) return parts;
    constexpr std::string_view blank = " \t\r\n\v\f";
    std::string_view text = srcString;
    const std::size_t first = text.find_first_not_of(blank);
    if (first == std::string_view::npos) {
        parts->items.emplace_back(std::string());
        return parts;
    }
    text = text.substr(first, text.find_last_not_of(blank) - first + 1);
    // An empty separator would match at `start` without ever moving it, so the loop below would
    // not end.
    if (separator.empty()) {
        parts->items.emplace_back(text);
        return parts;
    }
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        // For the last part the count is npos, meaning the rest of the text. With "a," the second
        // round starts at 2, the end of the text, and adds an empty part.
        parts->items.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + separator.size();
    }
    return parts;
}

// Stores a whole number as a 64-bit integer and any other as a double: 3.0 is added as 3, while
// 2.5 rounds to 2, differs from it and stays 2.5. Fractions must pass the range test as well.
void LuaManager::AddNumParmToAry(Engine::ArrayList& ary, double num) {
    const double rounded = std::nearbyint(num);      // Half to even in the default rounding mode.
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // The upper bound is exclusive because 2^63 is exact as a double but one above the largest
    // 64-bit integer, while -2^63 still fits. NaN fails the negated test and throws too.
    if (!(rounded >= -limit && rounded < limit)) throw Error("the number {} overflows a 64-bit integer", num);
    const auto whole = static_cast<std::int64_t>(rounded);
    if (static_cast<double>(whole) == num) {
        ary.items.emplace_back(whole);
    } else {
        ary.items.emplace_back(num);
    }
}

// The number arrives as text, so digits beyond 2^53 that a double would lose are kept.
void LuaManager::AddLongToArrayList(std::string_view longStrValue, Engine::ArrayList& ary) {
    ary.items.emplace_back(Engine::NumberText::ToInt64(longStrValue));
}

// Compares by value and not by text, so "10" ranks above "9". Comparing instead of subtracting
// avoids overflow for operands far apart.
std::int32_t LuaManager::CompareLong(std::string_view longValue1, std::string_view longValue2) {
    const std::int64_t a = Engine::NumberText::ToInt64(longValue1);
    const std::int64_t b = Engine::NumberText::ToInt64(longValue2);
    return a > b ? 1 : a < b ? -1 : 0;
}

std::string LuaManager::LongOperation(std::string_view longValue1, std::string_view longValue2,
                                      std::string_view operation) {
    // The arithmetic runs on unsigned values, where overflow is defined to wrap:
    // "9223372036854775807" + "1" gives "-9223372036854775808".
    const auto a = static_cast<std::uint64_t>(Engine::NumberText::ToInt64(longValue1));
    const auto b = static_cast<std::uint64_t>(Engine::NumberText::ToInt64(longValue2));
    std::int64_t result = 0;
    if (operation == "+") {
        result = static_cast<std::int64_t>(a + b);
    } else if (operation == "-") {
        result = static_cast<std::int64_t>(a - b);
    } else if (operation == "*") {
        result = static_cast<std::int64_t>(a * b);
    } else if (operation == "/") {
        // Division goes back to signed values, since a negative operand would otherwise count as a
        // huge one. It truncates toward zero: -7 / 2 is -3.
        const auto dividend = static_cast<std::int64_t>(a);
        const auto divisor = static_cast<std::int64_t>(b);
        if (divisor == 0) throw Error("LongOperation: division of {} by zero", dividend);
        // The one quotient that does not fit wraps, as the other operations do.
        result = divisor == -1 ? static_cast<std::int64_t>(0 - a) : dividend / divisor;
    } else {
        // An unknown operation yields "0" and no error, though both operands have been parsed by
        // then.
        return "0";
    }
    return Engine::NumberText::Integer(result);
}

std::string LuaManager::LongOperation2(std::string_view longSrcValue, double doubleValue, std::string_view operation) {
    // The calculation is done in double, so an operand beyond 2^53 is first rounded to the nearest
    // double.
    const auto value = static_cast<double>(Engine::NumberText::ToInt64(longSrcValue));
    double result = 0;
    if (operation == "+") {
        result = value + doubleValue;
    } else if (operation == "-") {
        result = value - doubleValue;
    } else if (operation == "*") {
        result = value * doubleValue;
    } else if (operation == "/") {
        // Floating-point division by zero would give infinity or NaN; testing first allows a
        // clearer message. Negative zero also compares equal to 0.
        if (doubleValue == 0) throw Error("LongOperation2: division of {} by zero", longSrcValue);
        result = value / doubleValue;
    } else {
        return "0";
    }
    // The fraction is dropped toward zero: "7" * 0.5 is 3.5 and returns "3", "-7" * 0.5 returns
    // "-3".
    const double truncated = std::trunc(result);
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // This must precede the cast, which is undefined for a double outside the 64-bit range.
    // Infinity and NaN are caught as well.
    if (!(truncated >= -limit && truncated < limit)) {
        throw Error("LongOperation2: {} {} {} is no 64-bit integer", longSrcValue, operation, doubleValue);
    }
    return Engine::NumberText::Integer(static_cast<std::int64_t>(truncated));
}

}  // namespace GameFrameWork
