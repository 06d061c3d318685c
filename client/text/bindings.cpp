#include <fmt/format.h>

#include "client/text/rtl/rtl_tokens.h"
#include "client/text/rtl/string_util.h"
#include "client/text/text_types.h"
#include "engine/base/text16.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {
namespace {

// A type for the typed parsing: a class table, or a one-element table around one for an array of it ({Engine.Int32}
// reads "1,2" as an array of integers).
ParseTarget TargetFromScript(const Engine::Value& type) {
    std::vector<ParseTarget::Shape> shapes;
    Engine::Value current = type;
    while (current.kind() == Engine::ValueKind::LuaTable &&
           current.AsScript()->Get(Engine::Value("UnderlyingSystemType")).IsNone()) {
        shapes.push_back(ParseTarget::Shape::Array);
        current = current.AsScript()->Get(Engine::Value(1));
    }
    const Engine::Type* element = Engine::FromValue<const Engine::Type*>(current);
    if (!element) throw Engine::Error("TryParse needs a type, or a table holding one for an array");
    return ParseTarget(*element, std::move(shapes));
}

std::optional<std::string_view> TextOrNull(const Engine::Value& value) {
    if (value.IsNone()) return std::nullopt;
    return value.AsText();
}

bool ParseTyped(int indent, const Engine::Value& val, const Engine::Value& type, Engine::Value& outVal) {
    return TypedParse::TryParse(indent, TextOrNull(val), TargetFromScript(type), outVal);
}

// A literal token as the regular expression scripts see.
std::string AsPattern(std::u16string_view literal) {
    std::string pattern;
    for (char16_t unit : literal) {
        if (std::u16string_view(u"\\[](){}.*+?^$|/").find(unit) != std::u16string_view::npos) pattern += '\\';
        pattern += Engine::Text16::ToUtf8(std::u16string_view(&unit, 1));
    }
    return pattern;
}

}  // namespace

void StringUtil::Reflect(Engine::TypeBuilder<StringUtil>& type) {
    type.Constant("IsArab", std::string(IsArab))
        .Constant("IsBrackets", std::string(IsBrackets))
        .Constant("IsColorValue", std::string(IsColorValue))
        .Constant("s_indentSplit", std::string(s_indentSplit))
        .StaticProperty(
            "overSymbolList",
            +[] { return std::vector<std::string>(std::begin(overSymbolList), std::end(overSymbolList)); })
        .StaticProperty(
            "stringParam", +[] { return std::vector<const Engine::Type*>{Engine::TypeOf<std::string>()}; })
        .StaticProperty(
            "stringArrParam", +[] { return std::vector<const Engine::Type*>{Engine::TypeOf<Engine::IList>()}; })
        .Static("albTrans", &StringUtil::albTrans)
        .Static("IsArabStr", &StringUtil::IsArabStr)
        .Static("TransArabStr", &StringUtil::TransArabStr)
        .Static("IsBracketsAndArab", &StringUtil::IsBracketsAndArab)
        .Static("ExcuteExportAlbFile", &StringUtil::ExcuteExportAlbFile)
        .Static("GetStringForBytes", &StringUtil::GetStringForBytes)
        .Static(
            "TryParse", +[](const std::string& s, bool& v) { return StringUtil::TryParse(s, v); })
        .Static(
            "TryParse",
            +[](const std::vector<std::string>& a, Engine::Ref<Engine::List<std::int32_t>> list) {
                if (!list) throw Engine::Error("TryParse needs a list to fill");
                return StringUtil::TryParse(a, list->items);
            })
        .Static(
            "TryParse",
            +[](const std::string& s, Engine::Vector3& v, const std::string& split) {
                if (split.size() != 1) throw Engine::Error("the separator must be one character, not \"{}\"", split);
                return StringUtil::TryParse(s, v, split.front());
            })
        .Static(
            "TryParse", +[](const Engine::Value& val, const Engine::Value& type,
                            Engine::Value& outVal) { return ParseTyped(0, val, type, outVal); })
        .Static("TryParse", &ParseTyped);
    for (const RtlTokens::Row& row : RtlTokens::rows()) {
        type.Constant(std::string(row.field), row.regex ? Engine::Text16::ToUtf8(row.pattern) : AsPattern(row.pattern))
            .Constant(std::string(row.placeholderField), AsPattern(row.found));
    }
}

}  // namespace GameFrameWork

void RegisterTextTypes(Engine::Registry& registry) {
    registry.Add<GameFrameWork::StringUtil>("Client.GameFrameWork.StringUtil");
}
