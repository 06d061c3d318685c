#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "client/lua/json/json_node.h"
#include "engine/base/error.h"
#include "engine/base/text16.h"

// The lenient reader of the scripts' JSON tree. It walks the text once with an explicit stack, so deep nesting costs
// no native stack and stops at `JSONNode::maxDepth`.
namespace GameFrameWork {
namespace {

using Engine::MakeRef;
using Engine::Ref;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDelimiter(char c) {
    return IsSpace(c) || c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',' || c == '"';
}

bool SameIgnoringCase(std::string_view token, const char* lower) {
    const std::size_t length = std::strlen(lower);
    if (token.size() != length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        char c = token[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

/// Decimal digits with an optional sign, fraction and exponent; nothing else counts as a number.
bool LooksNumeric(std::string_view token, bool& integer) {
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
    std::size_t digits = 0;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9') ++i, ++digits;
    integer = true;
    if (i < token.size() && token[i] == '.') {
        integer = false;
        ++i;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        integer = false;
        ++i;
        if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
        std::size_t exponent = 0;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9') ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == token.size();
}

/// Integers longer than a double keeps exactly become 64-bit nodes when they fit.
constexpr std::size_t exactDigits = 15;

Ref<JSONNode> Scalar(std::string_view token) {
    if (SameIgnoringCase(token, "true")) return MakeRef<JSONBool>(true);
    if (SameIgnoringCase(token, "false")) return MakeRef<JSONBool>(false);
    if (SameIgnoringCase(token, "null")) return MakeRef<JSONNull>();
    bool integer = false;
    if (!LooksNumeric(token, integer)) return MakeRef<JSONString>(std::string(token));
    std::string_view digits = token;
    if (digits.front() == '+') digits.remove_prefix(1);
    if (integer) {
        std::string_view significant = digits.front() == '-' ? digits.substr(1) : digits;
        while (significant.size() > 1 && significant.front() == '0') significant.remove_prefix(1);
        if (significant.size() > exactDigits) {
            std::int64_t value = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (error == std::errc() && end == digits.data() + digits.size()) return MakeRef<JSONLong>(value);
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Beyond the range of a double: an infinity, or zero for a tiny number.
        const bool tiny =
            digits.find_first_of("eE") != std::string_view::npos && digits[digits.find_first_of("eE") + 1] == '-';
        value = tiny ? 0.0 : (digits.front() == '-' ? -HUGE_VAL : HUGE_VAL);
    }
    return MakeRef<JSONNumber>(value);
}

class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    Ref<JSONNode> Run() {
        Ref<JSONNode> root;
        while (true) {
            SkipSpace();
            if (_at >= _text.size()) break;
            const char c = _text[_at];
            if (_stack.empty() && root) Fail("text after the end of the JSON");
            switch (c) {
                case '{':
                case '[': {
                    Ref<JSONNode> container;
                    if (c == '{')
                        container = MakeRef<JSONObject>();
                    else
                        container = MakeRef<JSONArray>();
                    if (_stack.empty()) {
                        if (_pending) Fail("a value before the first bracket");
                        root = container;
                    } else {
                        Attach(container, true);
                    }
                    if (_stack.size() >= static_cast<std::size_t>(JSONNode::maxDepth))
                        Fail("the JSON is nested more than {} levels deep", JSONNode::maxDepth);
                    _stack.push_back(Frame{container.get()});
                    ++_at;
                    break;
                }
                case '}':
                case ']': {
                    if (_stack.empty()) Fail("'{}' closes nothing", c);
                    Frame& top = _stack.back();
                    if ((c == '}') != top.node->IsObject()) Fail("'{}' closes the wrong bracket", c);
                    EndElement(true);
                    _stack.pop_back();
                    ++_at;
                    break;
                }
                case ':': {
                    if (_stack.empty() || !_stack.back().node->IsObject()) Fail("':' outside an object");
                    Frame& top = _stack.back();
                    if (!_pending || top.hasName) Fail("':' without a member name before it");
                    top.name = std::move(_token);
                    top.hasName = true;
                    _pending = false;
                    ++_at;
                    break;
                }
                case ',':
                    if (_stack.empty()) Fail("',' outside an object or array");
                    EndElement(false);
                    ++_at;
                    break;
                case '"':
                    BeginScalar();
                    ReadQuoted();
                    _quoted = true;
                    break;
                default: {
                    BeginScalar();
                    const std::size_t start = _at;
                    while (_at < _text.size() && !IsDelimiter(_text[_at])) ++_at;
                    _token.assign(_text.data() + start, _at - start);
                    _quoted = false;
                }
            }
        }
        if (!_stack.empty()) Fail("the JSON ends inside an {}", _stack.back().node->IsObject() ? "object" : "array");
        if (root) return root;
        if (!_pending) Fail("the JSON text is empty");
        return TakeScalar();
    }

private:
    struct Frame {
        JSONNode* node;
        std::string name;
        bool hasName = false;
        bool haveValue = false;  // Since the last separator.
    };

    template <class... Args>
    [[noreturn]] void Fail(Engine::LocatedFormat<std::type_identity_t<Args>...> format, Args&&... args) const {
        throw Engine::Error("bad JSON at offset {}: {}", _at,
                            fmt::vformat(format.text, fmt::make_format_args(args...)));
    }

    void SkipSpace() {
        while (_at < _text.size() && IsSpace(_text[_at])) ++_at;
    }

    void BeginScalar() {
        if (_pending) Fail("two values without a ',' between them");
        if (!_stack.empty() && _stack.back().haveValue) Fail("two values without a ',' between them");
        if (_stack.empty() && _at != FirstNonSpace()) Fail("text after the end of the JSON");
        _pending = true;
    }

    std::size_t FirstNonSpace() const {
        std::size_t i = 0;
        while (i < _text.size() && IsSpace(_text[i])) ++i;
        return i;
    }

    Ref<JSONNode> TakeScalar() {
        _pending = false;
        if (_quoted) return MakeRef<JSONString>(std::move(_token));
        return Scalar(_token);
    }

    /// Puts a value into the innermost container.
    void Attach(const Ref<JSONNode>& value, bool container) {
        Frame& top = _stack.back();
        if (top.haveValue || (container && _pending)) Fail("two values without a ',' between them");
        if (top.node->IsObject()) {
            if (!top.hasName) Fail("an object member without a name");
            static_cast<JSONObject*>(top.node)->Set(top.name, value);
        } else {
            static_cast<JSONArray*>(top.node)->Add(value);
        }
        top.haveValue = true;
    }

    /// A ',' or the closing bracket: the element before it is complete.
    void EndElement(bool closing) {
        Frame& top = _stack.back();
        if (_pending) {
            if (top.node->IsObject() && !top.hasName) Fail("an object member without a name");
            Attach(TakeScalar(), false);
        }
        if (top.node->IsObject() && top.hasName && !top.haveValue) Fail("an object member without a value");
        if (!closing && !top.haveValue) Fail("an empty element before ','");
        top.hasName = false;
        top.haveValue = false;
    }

    std::uint32_t Hex4() {
        if (_text.size() - _at < 4) Fail("a cut-short \\u escape");
        std::uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = _text[_at++];
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                Fail("a bad \\u escape");
        }
        return code;
    }

    void ReadQuoted() {
        const std::size_t open = _at++;
        _token.clear();
        while (true) {
            const std::size_t start = _at;
            while (_at < _text.size() && _text[_at] != '"' && _text[_at] != '\\') ++_at;
            _token.append(_text.data() + start, _at - start);
            if (_at >= _text.size()) {
                _at = open;
                Fail("a string that does not end");
            }
            if (_text[_at] == '"') {
                ++_at;
                return;
            }
            ++_at;  // The backslash.
            if (_at >= _text.size()) {
                _at = open;
                Fail("a string that does not end");
            }
            const char escaped = _text[_at++];
            switch (escaped) {
                case 'n':
                    _token += '\n';
                    break;
                case 'r':
                    _token += '\r';
                    break;
                case 't':
                    _token += '\t';
                    break;
                case 'b':
                    _token += '\b';
                    break;
                case 'f':
                    _token += '\f';
                    break;
                case 'u': {
                    std::uint32_t code = Hex4();
                    if (code >= 0xD800 && code <= 0xDBFF && _text.size() - _at >= 6 && _text[_at] == '\\' &&
                        _text[_at + 1] == 'u') {
                        const std::size_t back = _at;
                        _at += 2;
                        const std::uint32_t low = Hex4();
                        if (low >= 0xDC00 && low <= 0xDFFF)
                            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                        else
                            _at = back;
                    }
                    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;  // A lone half of a pair.
                    Engine::Text16::AppendUtf8(_token, code);
                    break;
                }
                default:
                    _token += escaped;  // \" \\ \/ and, leniently, any other character.
            }
        }
    }

    std::string_view _text;
    std::size_t _at = 0;
    std::vector<Frame> _stack;
    std::string _token;
    bool _pending = false;
    bool _quoted = false;
};

}  // namespace

Ref<JSONNode> JSONNode::Parse(std::string_view text) { return Reader(text).Run(); }

}  // namespace GameFrameWork
