/*
 * Reads texts as typed values by recursion over the target's containers: Parse splits a text at
 * its level's separator and reads each part one level deeper, until ParseSingle reads the element
 * by its type. Vectors, enums and classes have readers of their own, and the vector reader also
 * serves the public overload that is given a separator. A failure travels up as false and ends the
 * whole read, while an unknown enum name or a separator level out of range throws. Nothing is kept
 * between calls.
 */
#include "client/text/parse/typed_parse.h"

#include "client/core/log/log_manager.h"
#include "engine/base/number_text.h"
#include "engine/reflect/registry.h"

namespace GameFrameWork {
namespace {

// An empty text gives one empty part and "1||2" gives "1", "" and "2", so there is always at least
// one. The parts are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void LogError(std::string text) { LogManager::instance().LogError(Engine::Value(std::move(text))); }

bool ParseVector(std::optional<std::string_view> val, char separator, Engine::Vector3& out) {
    // The result is zero from the start and the axes are gathered apart, so a failure at the
    // second or third part leaves the zero vector, not half of a new one.
    out = Engine::Vector3();
    if (!val || val->empty()) return true;
    const std::vector<std::string_view> parts = Split(*val, separator);
    if (parts.size() < 3) {
        LogError("ParseVector error :" + std::string(*val));
        return false;
    }
    float axes[3];
    for (std::size_t i = 0; i < 3; ++i) {
        // What does not read as a number must be a "name=number" part. With "," as separator,
        // "x=1, y=2, z=3" gives (1, 2, 3); the names are not compared, only the order counts.
        if (const std::optional<float> number = Engine::NumberText::ParseFloat(Trim(parts[i]))) {
            axes[i] = *number;
            continue;
        }
        const std::vector<std::string_view> named = Split(parts[i], '=');
        if (named.size() < 2) {
            LogError("ParseVector error2 :" + std::string(*val));
            return false;
        }
        const std::optional<float> number = Engine::NumberText::ParseFloat(Trim(named[1]));
        if (!number) {
            LogError("ParseVector error3 :" + std::string(*val));
            return false;
        }
        axes[i] = *number;
    }
    out = Engine::Vector3(axes[0], axes[1], axes[2]);
    return true;
}

bool ParseEnum(const Engine::Type& type, std::string_view text, Engine::Value& out) {
    // A number is not checked against the items, so a value that has no item passes.
    if (const std::optional<std::int64_t> number = Engine::NumberText::ParseInt64(text)) {
        out = Engine::Value::Enum(type, *number);
        return true;
    }
    const Engine::EnumItem* item = type.FindEnumItem(Trim(text));
    if (!item) throw Engine::Error("{} has no item named \"{}\"", type.fullName(), text);
    out = Engine::Value::Enum(type, item->value);
    return true;
}

// A class made from the text by its one-text constructor, or by `Init` with the parts.
bool ParseObject(const Engine::Type& type, std::string_view text, char separator, Engine::Value& out) {
    // The first overload with a single text parameter wins and gets the whole text unsplit; `Init`
    // is tried only when there is none.
    if (const Engine::MethodGroup* constructors = type.constructors()) {
        for (const Engine::Method* constructor : constructors->overloads()) {
            const auto parameters = constructor->parameters();
            if (parameters.size() == 1 && parameters[0].type->primitive() == Engine::PrimitiveTag::String) {
                const Engine::Value argument(text);
                out = type.Construct(std::span(&argument, 1));
                return true;
            }
        }
    }
    const Engine::MethodGroup* init = type.FindMethod("Init");
    if (!init || !type.canCreate()) return false;
    std::vector<std::string> parts;
    for (std::string_view part : Split(text, separator)) parts.emplace_back(part);
    const Engine::Value argument(Engine::MakeRef<Engine::List<std::string>>(std::move(parts)));
    // The argument is matched before the instance is made, so a class with an unfitting `Init`
    // fails without having been created.
    if (!init->TryResolve(std::span(&argument, 1))) return false;
    Engine::Value instance(type.CreateInstance());
    type.Call(instance, "Init", std::span(&argument, 1));
    out = std::move(instance);
    return true;
}

bool ParseSingle(int indent, std::optional<std::string_view> val, const Engine::Type& type, Engine::Value& out) {
    // Vectors and texts come before the null check below because they are the single types that
    // accept a null text.
    if (&type == Engine::TypeOf<Engine::Vector3>()) {
        Engine::Vector3 vector;
        if (!ParseVector(val, TypedParse::Separator(indent), vector)) return false;
        out = Engine::ToValue(vector);
        return true;
    }
    if (type.primitive() == Engine::PrimitiveTag::String) {
        out = val ? Engine::Value(*val) : Engine::Value();
        return true;
    }
    if (!val) return false;
    switch (type.primitive()) {
        case Engine::PrimitiveTag::Boolean: {
            bool flag = false;
            if (!TypedParse::TryParse(*val, flag)) return false;
            out = flag;
            return true;
        }
        case Engine::PrimitiveTag::Int32:
            if (const auto number = Engine::NumberText::ParseInt32(*val)) return out = *number, true;
            return false;
        case Engine::PrimitiveTag::Int64:
            if (const auto number = Engine::NumberText::ParseInt64(*val)) return out = *number, true;
            return false;
        case Engine::PrimitiveTag::Single:
            if (const auto number = Engine::NumberText::ParseFloat(*val)) return out = *number, true;
            return false;
        case Engine::PrimitiveTag::Double:
            if (const auto number = Engine::NumberText::ParseDouble(*val)) return out = *number, true;
            return false;
        default:
            break;
    }
    if (type.kind() == Engine::TypeKind::Enum) return ParseEnum(type, *val, out);
    return ParseObject(type, *val, TypedParse::Separator(indent), out);
}

bool Parse(int indent, std::optional<std::string_view> val, const Engine::Type& element,
           std::span<const ParseTarget::Shape> shapes, Engine::Value& out) {
    // The indent has grown by one for each container around the element, so the vectors of a list
    // at level 0 are split at "|": "1|2|3,4|5|6" holds two.
    if (shapes.empty()) return ParseSingle(indent, val, element, out);
    if (!val) {
        if (shapes.front() == ParseTarget::Shape::Array) {
            out = Engine::Value();
            return true;
        }
        // A list has no null form: the text counts as empty, which Split turns into one empty
        // part, so a list of texts then holds one empty text.
        val = std::string_view();
    }
    const char separator = TypedParse::Separator(indent);
    const std::span<const ParseTarget::Shape> inner = shapes.subspan(1);
    // Only the innermost container is made by the element's type; an outer one holds containers
    // and is an ArrayList. "1|2,3|4" with two shapes gives an ArrayList of two such lists.
    Engine::Ref<Engine::Object> made = inner.empty() ? element.CreateList() : Engine::MakeRef<Engine::ArrayList>();
    auto* list = dynamic_cast<Engine::IList*>(made.get());
    if (!list) throw Engine::Error("cannot make a list of {}", element.fullName());
    for (std::string_view part : Split(*val, separator)) {
        Engine::Value value;
        if (!Parse(indent + 1, part, element, inner, value)) return false;
        list->Add(value);
    }
    out = Engine::Value(std::move(made));
    return true;
}

}  // namespace

char TypedParse::Separator(int indent) {
    // An element that needs no separator may lie one level past the last: from level 0, an integer
    // inside five containers is read, while a vector there asks for level 5 and throws.
    if (indent < 0 || indent >= static_cast<int>(s_indentSplit.size()))
        throw Engine::Error("texts nest {} separators deep at most, not {}", s_indentSplit.size(), indent + 1);
    return s_indentSplit[static_cast<std::size_t>(indent)];
}

bool TypedParse::TryParse(int indent, std::optional<std::string_view> val, const ParseTarget& target,
                          Engine::Value& outVal) {
    outVal = Engine::Value();
    return Parse(indent, val, target.element(), target.shapes(), outVal);
}

bool TypedParse::TryParse(std::string_view s, bool& v) {
    // The flag is false after a failure too, so only the returned value tells "0" from a bad text.
    v = s == "1";
    return v || s == "0";
}

bool TypedParse::TryParse(std::string_view s, Engine::Vector3& v, char split) { return ParseVector(s, split, v); }

bool TypedParse::TryParse(std::span<const std::string> a, std::vector<std::int32_t>& list) {
    list.clear();
    for (const std::string& text : a) {
        const std::optional<std::int32_t> number = Engine::NumberText::ParseInt32(text);
        // Numbers before the bad text stay in the list: "3", "x", "5" leaves 3 alone in it.
        if (!number) return false;
        list.push_back(*number);
    }
    return true;
}

}  // namespace GameFrameWork
