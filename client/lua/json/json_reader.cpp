#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <deque>
#include <iterator>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

#include "client/lua/json/json_node.h"
#include "engine/base/error.h"
#include "engine/base/object_memory.h"
#include "engine/base/text16.h"

// The lenient reader of the scripts' JSON tree. It walks the text once with an explicit stack, so deep nesting costs
// no native stack and stops at `JSONNode::maxDepth`.
namespace GameFrameWork {
namespace {

using Engine::MakeRef;
using Engine::Ref;

/// What each byte is to the reader: white space, and what ends unquoted text (white space among it).
enum : std::uint8_t { space = 1, delimiter = 2 };
constexpr auto characterKinds = [] {
    std::array<std::uint8_t, 256> kinds{};
    for (const char c : std::string_view(" \t\n\r\f\v")) kinds[static_cast<unsigned char>(c)] = space | delimiter;
    for (const char c : std::string_view("{}[]:,\"")) kinds[static_cast<unsigned char>(c)] = delimiter;
    return kinds;
}();

/// Bits set at the bytes of `word` that equal `c`: exact at the lowest such byte, which is all that is asked of it.
constexpr std::uint64_t MatchingBytes(std::uint64_t word, unsigned char c) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    const std::uint64_t x = word ^ (ones * c);
    return (x - ones) & ~x & (ones << 7);
}

/// Where in [p, end) the first quotation mark or backslash is, or `end`; eight bytes at a time while they last.
[[gnu::always_inline]] inline const char* PlainTextEnd(const char* p, const char* const end) {
    for (; end - p >= 8; p += 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (const std::uint64_t found = MatchingBytes(word, '"') | MatchingBytes(word, '\\'))
            return p + std::countr_zero(found) / 8;  // The machine is little-endian: the lowest bits come first.
    }
    while (p != end && *p != '"' && *p != '\\') ++p;
    return p;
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

/// Integers longer than a double keeps exactly become 64-bit nodes when they fit.
constexpr std::size_t exactDigits = 15;

bool MayBeLiteral(char first) {
    switch (first) {
        case 't':
        case 'T':
        case 'f':
        case 'F':
        case 'n':
        case 'N':
            return true;
        default:
            return false;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The number at the start of unquoted text: decimal digits with an optional sign, fraction and exponent.
struct NumberToken {
    const char* stop;      // Where the number ends, or where it was found to be none.
    bool numeric = false;  // Whether the text before `stop` is a number.
    bool integer = true;   // No fraction and no exponent.
    bool negative = false;
    std::uint64_t mantissa = 0;      // Its digits without the point; only whole while `significant` is at most 19.
    std::ptrdiff_t significant = 0;  // Digits from the first that is not zero.
    std::int64_t exponent = 0;       // Of ten: the number is the mantissa times ten to this.
};

constexpr std::int64_t exponentLimit = 100000;  // Far beyond any double; larger ones are read as this.

/// Reads a number from `p` on, digit by digit, up to the first byte that does not go on with it.
NumberToken ReadNumber(const char* p, const char* const end) {
    NumberToken number{p};
    if (p != end && (*p == '-' || *p == '+')) number.negative = *p++ == '-';
    std::uint64_t mantissa = 0;
    const auto digits = [&] {
        const char* const from = p;
        for (; p != end && IsDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        return p - from;
    };
    const auto zeros = [&] {
        const char* const from = p;
        while (p != end && *p == '0') ++p;
        return p - from;
    };
    std::ptrdiff_t count = zeros();
    number.significant = digits();
    count += number.significant;
    if (p != end && *p == '.') {
        number.integer = false;
        ++p;
        const std::ptrdiff_t leading = number.significant == 0 ? zeros() : 0;
        const std::ptrdiff_t rest = digits();
        number.significant += rest;
        number.exponent = -(leading + rest);
        count += leading + rest;
    }
    number.stop = p;
    if (count == 0) return number;
    if (p != end && (*p == 'e' || *p == 'E')) {
        number.integer = false;
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '-' || *p == '+')) negativeExponent = *p++ == '-';
        number.stop = p;
        if (p == end || !IsDigit(*p)) return number;
        std::int64_t exponent = 0;
        for (; p != end && IsDigit(*p); ++p)
            if (exponent < exponentLimit) exponent = exponent * 10 + (*p - '0');
        number.exponent += negativeExponent ? -exponent : exponent;
    }
    number.mantissa = mantissa;
    number.stop = p;
    number.numeric = true;
    return number;
}

/// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> exactPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

/// The node of unquoted text, and what `ReadNumber` found at its start.
Ref<JSONNode> Scalar(std::string_view token, const NumberToken& number) {
    if (MayBeLiteral(token.front())) {
        if (SameIgnoringCase(token, "true")) return MakeRef<JSONBool>(true);
        if (SameIgnoringCase(token, "false")) return MakeRef<JSONBool>(false);
        if (SameIgnoringCase(token, "null")) return MakeRef<JSONNull>();
        return MakeRef<JSONString>(std::string(token));
    }
    if (!number.numeric || number.stop != token.data() + token.size()) return MakeRef<JSONString>(std::string(token));
    const auto magnitude = static_cast<double>(number.mantissa);
    if (number.integer && number.significant <= static_cast<std::ptrdiff_t>(exactDigits)) {
        // At most 15 digits: the value and its double are exact, and summing the digits gives that double.
        return MakeRef<JSONNumber>(number.negative ? -magnitude : magnitude);
    }
    std::string_view digits = token;
    if (digits.front() == '+') digits.remove_prefix(1);
    if (number.integer) {
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error == std::errc() && end == digits.data() + digits.size()) return MakeRef<JSONLong>(value);
    } else if (number.significant <= static_cast<std::ptrdiff_t>(exactDigits) && std::abs(number.exponent) <= 22) {
        // Both the digits and the power of ten are exact doubles, so one rounded product or quotient of them is the
        // nearest double to the text, as a full conversion would find.
        const double power = exactPowers[static_cast<std::size_t>(std::abs(number.exponent))];
        const double value = number.exponent < 0 ? magnitude / power : magnitude * power;
        return MakeRef<JSONNumber>(number.negative ? -value : value);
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

/// What every kind of node needs its memory aligned to.
constexpr std::size_t nodeAlignment = 8;
static_assert(alignof(JSONObject) <= nodeAlignment && alignof(JSONArray) <= nodeAlignment &&
              alignof(JSONString) <= nodeAlignment && alignof(JSONNumber) <= nodeAlignment &&
              alignof(JSONLong) <= nodeAlignment && alignof(JSONBool) <= nodeAlignment &&
              alignof(JSONNull) <= nodeAlignment);

/// The memory of one tree being read: nodes are placed one after another in blocks that grow as the text does, and
/// the blocks go with the last node. Counted atomically: a subtree taken out of its tree may be let go on another
/// thread than the rest.
class NodeBlocks {
public:
    NodeBlocks() = default;
    NodeBlocks(const NodeBlocks&) = delete;
    NodeBlocks& operator=(const NodeBlocks&) = delete;

    void* Allocate(std::size_t size) {
        size = (size + nodeAlignment - 1) & ~(nodeAlignment - 1);
        if (static_cast<std::size_t>(_end - _at) < size) Grow(size);
        void* memory = _at;
        _at += size;
        ++_placed;
        return memory;
    }
    /// A node placed here is gone; the blocks go with the last one, once the reader has let go too.
    void Drop() noexcept {
        if (_nodes.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    /// The reader lets go, once no more nodes are placed: its hold becomes the nodes it placed, less those gone.
    void Finish() noexcept {
        _nodes.fetch_add(_placed - readerHold, std::memory_order_relaxed);  // Modulo the size's range.
        Drop();
    }

private:
    struct Block {
        Block* previous;
    };
    // Blocks stay well below the size whose release makes the C library gather its free memory and hand the top of
    // it back to the system: a client that reads texts again and again then reuses warm pages rather than faulting
    // in fresh ones for every tree.
    static constexpr std::size_t firstBlock = 4096, largestBlock = 32 * 1024;

    ~NodeBlocks() {
        while (_last) ::operator delete(std::exchange(_last, _last->previous));
    }

    void Grow(std::size_t size) {
        const std::size_t header = (sizeof(Block) + nodeAlignment - 1) & ~(nodeAlignment - 1);
        const std::size_t bytes = std::max(_next, size + header);
        auto* block = static_cast<Block*>(::operator new(bytes));
        block->previous = _last;
        _last = block;
        _at = reinterpret_cast<char*>(block) + header;
        _end = reinterpret_cast<char*>(block) + bytes;
        _next = std::min(2 * _next, largestBlock);
    }

    Block* _last = nullptr;
    char* _at = nullptr;
    char* _end = nullptr;
    std::size_t _next = firstBlock;
    // The nodes are counted while being read by the reader alone, which holds the blocks by a count that nodes
    // going meanwhile cannot wear down; it becomes the real one when the reader finishes.
    static constexpr std::size_t readerHold = std::size_t(1) << 62;
    std::size_t _placed = 0;
    std::atomic<std::size_t> _nodes = readerHold + 1;  // One for the reader's own hold among them.
};

/// The blocks that the nodes made on this thread go into, while a text is being read.
thread_local NodeBlocks* readingInto = nullptr;

/// Places the nodes made during its life in fresh blocks.
class ReadingScope {
public:
    ReadingScope() : _blocks(new NodeBlocks), _outer(std::exchange(readingInto, _blocks)) {}
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;
    ~ReadingScope() {
        readingInto = _outer;
        _blocks->Finish();
    }

private:
    NodeBlocks* _blocks;
    NodeBlocks* _outer;
};

/// Each node's memory starts with the blocks it lies in, or null for a node on its own.
constexpr std::size_t nodeHeader = nodeAlignment;
static_assert(sizeof(NodeBlocks*) <= nodeHeader);

/// A node placed in this thread's blocks whose constructor has not run yet. It is told it was made by `new` without
/// the bookkeeping of counted objects that a node on its own goes through.
struct Placed {
    const void* node = nullptr;
    std::size_t size = 0;
};
constinit thread_local Placed placed;

}  // namespace

void* JSONNode::operator new(std::size_t size) {
    NodeBlocks* const blocks = readingInto;
    void* const memory = blocks ? blocks->Allocate(nodeHeader + size) : ::operator new(nodeHeader + size);
    *static_cast<NodeBlocks**>(memory) = blocks;
    void* const node = static_cast<char*>(memory) + nodeHeader;
    if (!blocks) {
        Engine::Detail::NoteHeapAllocation(node, size);
    } else {
        // Another node placed whose constructor is still to come (it was made while the arguments of that one were
        // being worked out) is noted the usual way.
        if (placed.node) [[unlikely]]
            Engine::Detail::NoteHeapAllocation(placed.node, placed.size);
        placed = {node, size};
    }
    return node;
}

bool JSONNode::MadeHere(const JSONNode* node) noexcept {
    if (placed.node == node) {
        placed.node = nullptr;
        return true;
    }
    return Engine::Detail::ClaimHeapAllocation(node);
}

void JSONNode::operator delete(void* node) noexcept {
    if (!node) return;
    // Only when a constructor threw before its node could claim the memory.
    if (placed.node == node) placed.node = nullptr;
    Engine::Detail::ForgetHeapAllocation(node);
    void* const memory = static_cast<char*>(node) - nodeHeader;
    if (NodeBlocks* const blocks = *static_cast<NodeBlocks**>(memory))
        blocks->Drop();
    else
        ::operator delete(memory);
}

class JSONReader {
public:
    explicit JSONReader(std::string_view text) : _text(text) {}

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
                    JSONNode* const node = container.get();
                    if (_stack.empty()) {
                        if (_pending) Fail("a value before the first bracket");
                        root = std::move(container);
                    } else {
                        Attach(std::move(container), true);
                    }
                    if (_stack.size() >= static_cast<std::size_t>(JSONNode::maxDepth))
                        Fail("the JSON is nested more than {} levels deep", JSONNode::maxDepth);
                    _stack.push_back(Frame{node, c == '{', _values.size(), _names.size()});
                    ++_at;
                    break;
                }
                case '}':
                case ']': {
                    if (_stack.empty()) Fail("'{}' closes nothing", c);
                    Frame& top = _stack.back();
                    if ((c == '}') != top.object) Fail("'{}' closes the wrong bracket", c);
                    EndElement(true);
                    Fill(top);
                    _stack.pop_back();
                    ++_at;
                    break;
                }
                case ':': {
                    if (_stack.empty() || !_stack.back().object) Fail("':' outside an object");
                    Frame& top = _stack.back();
                    if (!_pending || top.hasName) Fail("':' without a member name before it");
                    _names.push_back(_token.data() == _unescaped.data() ? _escapedNames.emplace_back(_token) : _token);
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
                    // A number is read on the way to the end of the text; anything else is only passed over.
                    _number = ReadNumber(_text.data() + start, _text.data() + _text.size());
                    _at = Scan(static_cast<std::size_t>(_number.stop - _text.data()), delimiter, false);
                    _token = _text.substr(start, _at - start);
                    _quoted = false;
                }
            }
        }
        if (!_stack.empty()) Fail("the JSON ends inside an {}", _stack.back().object ? "object" : "array");
        if (root) return root;
        if (!_pending) Fail("the JSON text is empty");
        return TakeScalar();
    }

private:
    /// An open container. Its values, and an object's names, wait on the reader's own stacks until it closes, so
    /// that it takes them in one go.
    struct Frame {
        JSONNode* node;
        bool object;
        std::size_t firstValue;
        std::size_t firstName;
        bool hasName = false;
        bool haveValue = false;  // Since the last separator.
    };

    /// Up to this many members a name is checked against those before it one by one, beyond it by the index.
    static constexpr std::size_t searchedMembers = 32;

    template <class... Args>
    [[noreturn]] void Fail(Engine::LocatedFormat<std::type_identity_t<Args>...> format, Args&&... args) const {
        throw Engine::Error("bad JSON at offset {}: {}", _at,
                            fmt::vformat(format.text, fmt::make_format_args(args...)));
    }

    void SkipSpace() { _at = Scan(_at, space, true); }

    /// The place of the first byte from `from` on that is not (`over` true) or is (false) of one of `kinds`, or the
    /// end of the text. Read through a local pointer, so that the loop keeps it in a register.
    std::size_t Scan(std::size_t from, std::uint8_t kinds, bool over) const {
        const char* p = _text.data() + from;
        const char* const end = _text.data() + _text.size();
        while (p != end && ((characterKinds[static_cast<unsigned char>(*p)] & kinds) != 0) == over) ++p;
        return static_cast<std::size_t>(p - _text.data());
    }

    /// The place of the first quotation mark or backslash from `from` on, or the end of the text.
    std::size_t PlainEnd(std::size_t from) const {
        return static_cast<std::size_t>(PlainTextEnd(_text.data() + from, _text.data() + _text.size()) - _text.data());
    }

    void BeginScalar() {
        if (_pending) Fail("two values without a ',' between them");
        if (!_stack.empty() && _stack.back().haveValue) Fail("two values without a ',' between them");
        if (_stack.empty() && _at != FirstNonSpace()) Fail("text after the end of the JSON");
        _pending = true;
    }

    std::size_t FirstNonSpace() const { return Scan(0, space, true); }

    Ref<JSONNode> TakeScalar() {
        _pending = false;
        if (!_quoted) return Scalar(_token, _number);
        auto text = MakeRef<JSONString>();
        text->SetValue(_token);  // Straight into the node, with no text in between.
        return text;
    }

    /// Puts a value into the innermost container.
    [[gnu::always_inline]] void Attach(Ref<JSONNode> value, bool container) {
        Frame& top = _stack.back();
        if (top.haveValue || (container && _pending)) Fail("two values without a ',' between them");
        if (top.object && !top.hasName) Fail("an object member without a name");
        _values.push_back(std::move(value));
        top.haveValue = true;
    }

    /// A ',' or the closing bracket: the element before it is complete.
    [[gnu::always_inline]] void EndElement(bool closing) {
        Frame& top = _stack.back();
        if (_pending) {
            if (top.object && !top.hasName) Fail("an object member without a name");
            Attach(TakeScalar(), false);
        }
        if (top.object && top.hasName && !top.haveValue) Fail("an object member without a value");
        if (!closing && !top.haveValue) Fail("an empty element before ','");
        top.hasName = false;
        top.haveValue = false;
    }

    /// Hands a closing container the values read for it. A name given twice keeps its first place and takes the
    /// last value.
    void Fill(const Frame& frame) {
        const auto values = _values.begin() + static_cast<std::ptrdiff_t>(frame.firstValue);
        const std::size_t count = _values.size() - frame.firstValue;
        if (!frame.object) {
            auto& elements = static_cast<JSONArray*>(frame.node)->_elements;
            elements.assign(std::make_move_iterator(values), std::make_move_iterator(_values.end()));
        } else {
            auto* const object = static_cast<JSONObject*>(frame.node);
            auto& members = object->_members;
            members.reserve(count);
            // A bit for the length and first letter of each name taken so far: a name whose bit is clear is new.
            std::uint64_t seen = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const std::string_view name = _names[frame.firstName + i];
                Ref<JSONNode>& value = values[static_cast<std::ptrdiff_t>(i)];
                std::size_t place = JSONObject::absent;
                if (count > searchedMembers) {
                    place = object->Find(name);
                } else {
                    const std::uint64_t bit = NameBit(name);
                    if (seen & bit) place = Search(members, name);
                    seen |= bit;
                }
                if (place != JSONObject::absent)
                    members[place].second = std::move(value);
                else if (count <= searchedMembers)
                    members.emplace_back(std::piecewise_construct, std::forward_as_tuple(name),
                                         std::forward_as_tuple(std::move(value)));
                else
                    object->Append(std::string(name), std::move(value));
            }
            _names.resize(frame.firstName);
        }
        _values.resize(frame.firstValue);
    }

    static std::uint64_t NameBit(std::string_view name) {
        const std::uint32_t key =
            (name.empty() ? 0u : static_cast<unsigned char>(name[0])) ^ (static_cast<std::uint32_t>(name.size()) << 8);
        return std::uint64_t(1) << ((key * 0x9E3779B1u) >> 26);
    }

    static std::size_t Search(const std::vector<JSONObject::Member>& members, std::string_view name) {
        for (std::size_t i = 0; i < members.size(); ++i) {
            const std::string& other = members[i].first;
            // Most names differ in length or in their first letter; only the rest goes to a full comparison.
            if (other.size() == name.size() && (name.empty() || (other[0] == name[0] && other == name))) return i;
        }
        return JSONObject::absent;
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

    /// Reads a quoted text into `_token`: a view of the text itself when it holds no escape.
    [[gnu::always_inline]] void ReadQuoted() {
        const std::size_t open = _at++;
        const std::size_t start = _at;
        _at = PlainEnd(_at);
        if (_at < _text.size() && _text[_at] == '"') {
            _token = _text.substr(start, _at - start);
            ++_at;
            return;
        }
        ReadEscaped(open, start);
    }

    /// The rest of a quoted text from the first escape or its end on, its plain start at `start`, into `_unescaped`.
    [[gnu::noinline]] void ReadEscaped(const std::size_t open, std::size_t start) {
        _unescaped.clear();
        while (true) {
            _unescaped.append(_text.data() + start, _at - start);
            if (_at >= _text.size()) {
                _at = open;
                Fail("a string that does not end");
            }
            if (_text[_at] == '"') {
                ++_at;
                _token = _unescaped;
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
                    _unescaped += '\n';
                    break;
                case 'r':
                    _unescaped += '\r';
                    break;
                case 't':
                    _unescaped += '\t';
                    break;
                case 'b':
                    _unescaped += '\b';
                    break;
                case 'f':
                    _unescaped += '\f';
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
                    Engine::Text16::AppendUtf8(_unescaped, code);
                    break;
                }
                default:
                    _unescaped += escaped;  // \" \\ \/ and, leniently, any other character.
            }
            start = _at;
            _at = PlainEnd(_at);
        }
    }

    std::string_view _text;
    std::size_t _at = 0;
    std::vector<Frame> _stack;
    std::vector<Ref<JSONNode>> _values;     // Of the open containers, innermost last.
    std::vector<std::string_view> _names;   // Of the open objects' members, innermost last.
    std::deque<std::string> _escapedNames;  // Names unlike their text, where the views above can rely on them.
    std::string_view _token;                // The last name or value read, in the text or in `_unescaped`.
    NumberToken _number{};                  // What `_token` starts with, when it is unquoted.
    std::string _unescaped;
    bool _pending = false;
    bool _quoted = false;
};

Ref<JSONNode> JSONNode::Parse(std::string_view text) {
    const ReadingScope scope;
    return JSONReader(text).Run();
}

}  // namespace GameFrameWork
