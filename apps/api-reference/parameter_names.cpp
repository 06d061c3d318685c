/*
 * Recovers the names and comments of C++ parameters by scanning source text as plain characters
 * and regular expressions, without a real parse. Construction makes two passes over the texts:
 * ReadBindings collects what each class binds, then ReadFunctions collects the declarations of the
 * names those bindings mention, so the first pass must be complete before the second starts. Find
 * later picks a binding by class, role, script name, parameter count and position, and Resolve
 * matches its target to a lambda's own list or a collected declaration. Text that fits no known
 * pattern is passed over, and the caller then gets no names.
 */
#include "apps/api-reference/parameter_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>
#include <set>

#include <fmt/format.h>

#include "engine/base/files.h"

namespace {

// The cast matters: isalnum is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Trim(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\n");
    // Blank text has to leave here, because substr with npos as its start would throw.
    if (start == std::string_view::npos) return {};
    const std::size_t end = text.find_last_not_of(" \t\n");
    return std::string(text.substr(start, end - start + 1));
}

/// The last component of a C++ name, without template arguments: "List" for "Engine::List<int>".
std::string SimpleName(std::string_view name) {
    // The template arguments go first, so that a "::" inside them is not taken for the qualifier:
    // "List<Engine::Value>" gives "List", not "Value>".
    name = name.substr(0, name.find('<'));
    const std::size_t colons = name.rfind("::");
    return Trim(colons == std::string_view::npos ? name : name.substr(colons + 2));
}

/// When a comment, a text or a character literal starts at `i`, where it ends (its last character); else `i`.
/// Brackets inside them do not count.
std::size_t SkipQuoted(std::string_view text, std::size_t i) {
    // Needs i to be inside the text. Callers compare the result with i to learn whether anything
    // was skipped.
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    // A comment on a last line without a newline makes find return npos; the minimum turns that
    // into the last character.
    if (c == '/' && next == '/') return std::min(text.find('\n', i), text.size() - 1);
    if (c == '/' && next == '*') return std::min(text.find("*/", i + 2) + 1, text.size() - 1);
    // Without this test the quote in 1'000 would open a character literal and hide everything up
    // to the next quote, brackets included.
    const bool separator = c == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1]));  // 1'000
    if ((c != '"' && c != '\'') || separator) return i;
    // A backslash also steps over the character after it, so an escaped quote does not end the
    // text. An unclosed literal runs to the end, where the minimum below brings i back inside.
    for (++i; i < text.size() && text[i] != c; ++i)
        if (text[i] == '\\') ++i;
    return std::min(i, text.size() - 1);
}

/// Where the bracket opened at `open` closes, counting (), [] and {}; npos when it does not.
std::size_t Closing(std::string_view text, std::size_t open) {
    // One depth serves all three bracket kinds, so it relies on the text being well nested. With
    // open at 0, "(a, {1})" goes to depth 2 at the brace, back to 1, and returns 7.
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (const std::size_t skipped = SkipQuoted(text, i); skipped != i) {
            // This is the last character of the skipped piece; the loop's own increment then moves
            // past it.
            i = skipped;
            continue;
        }
        const char c = text[i];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) return i;
        }
    }
    return std::string_view::npos;
}

/// `text` split at the commas outside brackets and template arguments.
std::vector<std::string> SplitTopLevel(std::string_view text) {
    std::vector<std::string> parts;
    // Angle brackets are counted apart, since "<" can also be a comparison. They count at bracket
    // depth 0, so comparisons inside a lambda's body have no effect.
    int depth = 0, angles = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const std::size_t skipped = SkipQuoted(text, i); skipped != i) {
            i = skipped;
            continue;
        }
        const char c = text[i];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if (depth == 0 && c == '<') ++angles;
        // The ">" of an arrow "->" closes nothing, and a stray ">" must not take the count below
        // zero. "std::map<int, Value> m, int n" thus splits into "std::map<int, Value> m" and "int
        // n".
        if (depth == 0 && c == '>' && angles > 0 && (i == 0 || text[i - 1] != '-')) --angles;
        if (c == ',' && depth == 0 && angles == 0) {
            parts.push_back(Trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    // Empty text gives no parts at all, but an empty piece after a comma is kept: "a," gives "a"
    // and an empty part.
    if (const std::string last = Trim(text.substr(start)); !last.empty() || !parts.empty()) parts.push_back(last);
    return parts;
}

/// Words that end a parameter's type rather than name it.
const std::set<std::string, std::less<>> typeWords = {"int",   "char",   "short", "long",     "unsigned", "signed",
                                                      "float", "double", "bool",  "void",     "const",    "auto",
                                                      "T",     "Args",   "Sig",   "volatile", "size_t"};

/// The name of one C++ parameter ("std::int32_t pathIndex = 0" gives "pathIndex"); empty when it has none.
std::string ParameterName(std::string parameter) {
    // A commented-out name, `const Value& /*data*/`, still says what the parameter is.
    static const std::regex commented(R"(/\*\s*(\w+)\s*\*/)"), lineComment(R"(//[^\n]*)");
    parameter = std::regex_replace(std::regex_replace(parameter, lineComment, ""), commented, " $1");
    // The default value and the array bounds are cut off so that the name becomes the last word:
    // "float v[3] = {}" becomes "float v".
    if (const std::size_t equals = parameter.find('='); equals != std::string::npos) parameter.resize(equals);
    if (const std::size_t array = parameter.find('['); array != std::string::npos) parameter.resize(array);
    parameter = Trim(parameter);
    std::size_t end = parameter.size();
    // Walks back from the end over the last word, which is the name if the parameter has one.
    std::size_t start = end;
    while (start > 0 && IsWordChar(parameter[start - 1])) --start;
    if (start == end || start == 0) return {};  // No word, or the word is the whole type ("int").
    const char before = parameter[start - 1];
    // A name follows a space, a tab, "*" or "&". In "std::string" the last word follows a colon,
    // so it is part of the type and the parameter has no name.
    if (before != ' ' && before != '*' && before != '&' && before != '\t') return {};
    std::string name = parameter.substr(start);
    // Catches types of several words: "unsigned int" ends in a word with a space before it, yet
    // names nothing.
    if (typeWords.contains(name) || std::isdigit(static_cast<unsigned char>(name.front()))) return {};
    return name;
}

// A parameter without a name keeps its place as an empty string, so the size of the result is the
// parameter count that Resolve compares. "int, float scale" gives an empty name and "scale".
std::vector<std::string> ParameterNamesOf(std::string_view list) {
    std::vector<std::string> names;
    const std::string trimmed = Trim(list);
    if (trimmed.empty() || trimmed == "void") return names;
    for (const std::string& parameter : SplitTopLevel(trimmed)) names.push_back(ParameterName(parameter));
    return names;
}

/// The `///` lines right above the line that starts at `lineStart`, skipping template heads, on one line.
std::string CommentAbove(std::string_view text, std::size_t lineStart) {
    std::vector<std::string> lines;
    // Goes upwards line by line. lineStart must be 0 or the position just after a newline, as the
    // step back by one relies on it.
    for (std::size_t end = lineStart; end > 0;) {
        const std::size_t lineEnd = end - 1;  // The newline that ends the line above.
        // The search starts before the newline at lineEnd, or it would find that one again. At
        // lineEnd 0 the subtraction would wrap round and search the whole text, hence the separate
        // case.
        const std::size_t newline = lineEnd == 0 ? std::string_view::npos : text.rfind('\n', lineEnd - 1);
        const std::size_t from = newline == std::string_view::npos ? 0 : newline + 1;
        const std::string line = Trim(text.substr(from, lineEnd - from));
        end = from;
        if (line.starts_with("template") || line.starts_with("[[")) continue;
        // The first other line, a blank one included, ends the comment. A "///<" line describes
        // what stands on its own line, not the declaration below.
        if (!line.starts_with("///") || line.starts_with("///<")) break;
        // Lines are met from the bottom up, so each goes to the front to restore the reading
        // order.
        lines.insert(lines.begin(), Trim(std::string_view(line).substr(3)));
    }
    std::string comment;
    for (const std::string& line : lines) comment += (comment.empty() ? "" : " ") + line;
    return comment;
}

/// The function a binding names at the end of its target: `&Class::Name`, `static_cast<...>(&Class::Name)`, `Name`.
const std::regex functionReference(R"((?:(\w+)::)?(\w+)\s*\)?\s*$)");

/// The binding calls of a `TypeBuilder` and what each one binds as.
struct Call {
    // Ends with the opening bracket, which ReadBindings relies on to find the arguments. The
    // bracket also keeps ".Extension(" from matching ".ExtensionTakingDestroyed(".
    std::string_view text;
    ParameterNames::Role role;
    bool named;  ///< Its first argument is the member's name.
};
constexpr std::array calls = {
    Call{".Method(", ParameterNames::Role::Method, true},
    Call{".Extension(", ParameterNames::Role::Method, true},
    Call{".ExtensionTakingDestroyed(", ParameterNames::Role::Method, true},
    Call{".Static(", ParameterNames::Role::Static, true},
    Call{".Factory(", ParameterNames::Role::Constructor, false},
    Call{".Constructor<", ParameterNames::Role::Constructor, false},
};

}  // namespace

ParameterNames::ParameterNames(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (std::string_view top : {"engine", "client"})
        for (const std::filesystem::path& file : Engine::Files::List(root / top, true))
            if (file.extension() == ".h" || file.extension() == ".cpp") files.push_back(file);
    // Sorting makes the result independent of the order in which the folders are listed; the
    // stable partition below keeps that order within headers and within the other files.
    std::sort(files.begin(), files.end());
    // Headers first, so that a declaration with its comment comes before the definition.
    std::stable_partition(files.begin(), files.end(), [](const auto& file) { return file.extension() == ".h"; });
    // The texts are kept in memory because both passes read them, and the second needs the
    // bindings of all files.
    std::vector<std::string> texts;
    for (const std::filesystem::path& file : files) texts.push_back(Engine::Files::ReadText(file));
    for (const std::string& text : texts) ReadBindings(text);
    // The names that some binding refers to, and the classes whose constructors some binding takes.
    std::set<std::string, std::less<>> wanted;
    for (const auto& [owner, bindings] : _bindings) {
        // A constructor is declared under its class's name, so the class itself has to be among
        // the wanted names.
        wanted.insert(owner);
        for (const Binding& binding : bindings) {
            std::smatch match;
            // The bare function name goes in without its class, because ReadFunctions looks at one
            // word at a time.
            if (std::regex_search(binding.target, match, functionReference)) wanted.insert(match[2]);
        }
    }
    for (const std::string& text : texts) ReadFunctions(text, wanted);
}

void ParameterNames::ReadBindings(std::string_view text) {
    // Short names that bindings give their classes, `using H = BattleMoveHelper;`, each from where it is written on.
    static const std::regex aliasLine(R"(using\s+(\w+)\s*=\s*([\w:]+)\s*;)");
    std::multimap<std::string, std::pair<std::size_t, std::string>> aliases;
    for (std::cregex_iterator at(text.data(), text.data() + text.size(), aliasLine), end; at != end; ++at)
        aliases.emplace((*at)[1], std::pair(std::size_t(at->position(0)), SimpleName((*at)[2].str())));
    // Replaces each qualifier that is an alias by the class it stands for. After "using H =
    // BattleMoveHelper;" the target "&H::Run" becomes "&BattleMoveHelper::Run". When an alias is
    // declared several times, the last one before the position wins.
    const auto resolve = [&aliases](std::string target, std::size_t position) {
        static const std::regex qualified(R"((\w+)::(\w+))");
        std::string out;
        std::smatch match;
        while (std::regex_search(target, match, qualified)) {
            std::string owner = match[1];
            const auto [first, last] = aliases.equal_range(owner);
            for (auto alias = first; alias != last; ++alias)
                if (alias->second.first < position) owner = alias->second.second;
            // The qualifier moves to the finished part and the name after it stays in the target,
            // so the next round can treat that name as a qualifier too, as in "A::B::C". Each
            // round shortens the target, which ends the loop.
            out += match.prefix().str() + owner + "::";
            target = match[2].str() + match.suffix().str();
        }
        return out + target;
    };
    // Helpers written for several classes, `template <class V> void Overloads(TypeBuilder<V>& type)`, bind for
    // whichever class calls them: their bindings are kept apart as generic ones.
    static const std::regex templateHead(R"(template\s*<\s*(?:class|typename)\s+(\w+))");
    std::set<std::string> parameters;
    for (std::cregex_iterator at(text.data(), text.data() + text.size(), templateHead), end; at != end; ++at)
        parameters.insert((*at)[1]);

    constexpr std::string_view builder = "TypeBuilder<";
    // Carries over from one round to the next: a binding call belongs to the class of the last
    // "TypeBuilder<" before it.
    std::string owner;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = text.find(builder, at);
        const Call* call = nullptr;
        std::size_t callAt = std::string_view::npos;
        for (const Call& candidate : calls) {
            const std::size_t found = text.find(candidate.text, at);
            // A call that is not found gives npos, which is not less than anything, so callAt ends
            // as the nearest call or stays npos.
            if (found < callAt) callAt = found, call = &candidate;
        }
        if (next == std::string_view::npos && callAt == std::string_view::npos) break;
        // Whichever comes first in the text is handled first; otherwise a call could be credited
        // to the wrong class.
        if (next < callAt) {
            const std::size_t start = next + builder.size();
            const std::size_t close = text.find('>', start);
            // Stopping at the first ">" is enough for nested arguments: "TypeBuilder<List<int>>"
            // yields "List<int", which SimpleName cuts to "List".
            owner = SimpleName(text.substr(start, close - start));
            at = start;
            continue;
        }
        // Goes on just behind the opening bracket, not behind the whole call, so a skipped call
        // costs nothing else and calls nested in its arguments are still found.
        at = callAt + call->text.size();
        Binding binding{.role = call->role, .luaName = {}, .target = {}};
        if (call->text.ends_with('<')) {  // Constructor<Args...>: the types are the arguments.
            std::size_t depth = 1, i = at;
            // Stops one past the matching ">", hence the i - 1 below. ".Constructor<int,
            // List<int>>(" is stored as "Constructor(int, List<int>)", a form that Resolve
            // recognises by its beginning.
            for (; i < text.size() && depth > 0; ++i) depth += text[i] == '<' ? 1 : text[i] == '>' ? -1 : 0;
            binding.target = fmt::format("Constructor({})", text.substr(at, i - 1 - at));
        } else {
            const std::size_t close = Closing(text, at - 1);
            if (close == std::string_view::npos) continue;
            std::vector<std::string> arguments = SplitTopLevel(text.substr(at, close - at));
            if (call->named) {
                // The member's name has to be a literal and a target has to follow it; other calls
                // are left out.
                if (arguments.size() < 2 || !arguments[0].starts_with('"')) continue;
                binding.luaName = arguments[0].substr(1, arguments[0].size() - 2);
                // With the name gone, the target is the first argument for named and unnamed calls
                // alike.
                arguments.erase(arguments.begin());
            }
            if (arguments.empty()) continue;
            binding.target = resolve(arguments[0], callAt);
        }
        // A call before the first builder has no class and is dropped. If the owner is a template
        // parameter, as V in "TypeBuilder<V>", the binding goes under the empty name, which Find
        // tries after the class's own.
        if (!owner.empty()) _bindings[parameters.contains(owner) ? std::string() : owner].push_back(std::move(binding));
    }
}

void ParameterNames::ReadFunctions(std::string_view text, const std::set<std::string, std::less<>>& wanted) {
    // The class bodies this text opens, to know whose member a declaration is.
    static const std::regex classHead(R"((?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::[^;{]*)?\{)");
    // The two lists run in parallel: bodyNames[i] is the class whose braces are at bodies[i].
    std::vector<std::pair<std::size_t, std::size_t>> bodies;
    std::vector<std::string> bodyNames;
    for (std::cregex_iterator at(text.data(), text.data() + text.size(), classHead), end; at != end; ++at) {
        // The pattern ends with the opening brace, so the last matched character is where the body
        // opens.
        const std::size_t open = std::size_t(at->position(0) + at->length(0) - 1);
        const std::size_t close = Closing(text, open);
        if (close == std::string_view::npos) continue;
        bodies.emplace_back(open, close);
        bodyNames.push_back((*at)[1]);
    }
    // Of the bodies around a position, the one that opens last is the innermost. Outside all of
    // them the result is empty, which Resolve reads as a free function.
    const auto ownerAt = [&](std::size_t position) {
        std::string inner;
        std::size_t innermost = 0;
        for (std::size_t i = 0; i < bodies.size(); ++i)
            if (bodies[i].first < position && position < bodies[i].second && bodies[i].first >= innermost)
                innermost = bodies[i].first, inner = bodyNames[i];
        return inner;
    };

    // Words that can stand before a call but are no return type: without them "return Run(x);"
    // would pass for a declaration of Run.
    static const std::set<std::string, std::less<>> notTypes = {
        "return", "new",    "throw",  "else",   "case",      "if",       "while",
        "for",    "switch", "sizeof", "delete", "co_return", "decltype", "static_assert"};
    for (std::size_t i = 0; i < text.size();) {
        // Looks at whole words only, so that a wanted "Run" is not found inside "MyRun".
        if (!IsWordChar(text[i]) || (i > 0 && IsWordChar(text[i - 1]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsWordChar(text[end])) ++end;
        const std::string_view name = text.substr(i, end - i);
        const std::size_t start = i;
        // Moves on before the tests below, so that each "continue" goes to the next word instead
        // of repeating this one.
        i = end;
        if (!wanted.contains(name)) continue;
        std::size_t open = end;
        while (open < text.size() && (text[open] == ' ' || text[open] == '\n')) ++open;
        if (open >= text.size() || text[open] != '(') continue;
        const std::size_t close = Closing(text, open);
        if (close == std::string_view::npos) continue;
        // What comes after the list shows a declaration or a definition, not a call.
        std::size_t after = close + 1;
        while (after < text.size() && (text[after] == ' ' || text[after] == '\n')) ++after;
        // Ten characters are enough for the longest beginning tested here, "= default" with nine.
        const std::string_view rest = text.substr(after, 10);
        const bool declares = rest.starts_with(';') || rest.starts_with('{') || rest.starts_with("const") ||
                              rest.starts_with("override") || rest.starts_with("noexcept") || rest.starts_with("->") ||
                              rest.starts_with(": ") || rest.starts_with("= 0") || rest.starts_with("= default") ||
                              rest.starts_with("= delete") || rest.starts_with("final");
        if (!declares) continue;
        // What comes before the name: a qualifier, then a type (or nothing, for a constructor).
        std::size_t before = start;
        std::string qualifier;
        // For "void Hero::Run(" this takes "Hero" as the owner and moves back before it, so that
        // the head is just "void".
        if (before >= 2 && text.substr(before - 2, 2) == "::") {
            std::size_t q = before - 2;
            while (q > 0 && IsWordChar(text[q - 1])) --q;
            qualifier = std::string(text.substr(q, before - 2 - q));
            before = q;
        }
        // Starting at before - 1 also finds a newline directly in front of the name; the head is
        // then empty.
        const std::size_t lineStart = text.rfind('\n', before == 0 ? 0 : before - 1);
        const std::size_t from = lineStart == std::string_view::npos ? 0 : lineStart + 1;
        const std::string head = Trim(text.substr(from, before - from));
        const std::string owner = qualifier.empty() ? ownerAt(start) : qualifier;
        const bool constructor = name == owner;
        // With nothing before it on its line, "Run(x);" is a call. A constructor is the one
        // declaration accepted in that shape.
        if (head.empty() && !constructor) continue;
        if (!head.empty()) {
            const char last = head.back();
            // A return type ends in a word, "*", "&" or ">". This turns away calls inside
            // expressions, after "(" or "," for instance, and destructors, whose head ends in "~".
            if (!IsWordChar(last) && last != '*' && last != '&' && last != '>') continue;
            std::size_t word = head.size();
            while (word > 0 && IsWordChar(head[word - 1])) --word;
            if (notTypes.contains(std::string_view(head).substr(word))) continue;
            // Catches expressions that end like a type: the head of "int n = a * Run(x);" ends in
            // "*" but holds an "=".
            if (head.find('=') != std::string::npos || head.find('.') != std::string::npos) continue;
        }
        Function function{
            .owner = owner, .names = ParameterNamesOf(text.substr(open + 1, close - open - 1)), .comment = {}};
        const std::size_t closeLine = text.find('\n', close);
        const std::string_view lastLine = text.substr(close, closeLine - close);
        // A comment behind the declaration, on the line where its list closes, takes precedence
        // over the lines above it.
        if (const std::size_t trailing = lastLine.find("///<"); trailing != std::string_view::npos)
            function.comment = Trim(lastLine.substr(trailing + 4));
        else
            function.comment = CommentAbove(text, from);
        // Overloads, definitions and functions of the same name in other classes share one key;
        // Resolve tells them apart by owner and parameter count.
        _functions.emplace(std::string(name), std::move(function));
    }
}

std::vector<ParameterNames::Found> ParameterNames::Resolve(const std::string& cppClass, const Binding& binding,
                                                           int count) const {
    const std::string& target = binding.target;
    // With self, the C++ function has one parameter more than the script passes, for the object.
    // For a count of 2, "Move(Hero& hero, int x, int y)" fits with self and not without.
    const auto fits = [count](const std::vector<std::string>& names, bool self) {
        return int(names.size()) == count + (self ? 1 : 0);
    };
    // Takes the last count names, which drops the object: "hero, x, y" with a count of 2 gives "x,
    // y". The function must have passed fits, or the range would start before the first name.
    const auto tail = [count](const Function& function) {
        Found found{.names = {}, .comment = function.comment};
        found.names.assign(function.names.end() - count, function.names.end());
        return found;
    };
    std::vector<Found> found;
    // A lambda carries its parameter list in the target itself, so no declaration is looked up and
    // there is no comment to give.
    if (target.starts_with('[') || target.starts_with("+[")) {
        const std::size_t capture = target.find('[');
        const std::size_t open = Closing(target, capture) + 1;
        std::vector<std::string> names;
        // The list may be absent, as in "[] { ... }"; the names then stay empty, as for a lambda
        // without parameters.
        if (open < target.size() && target.find_first_not_of(' ', open) != std::string::npos &&
            target[target.find_first_not_of(' ', open)] == '(') {
            const std::size_t list = target.find_first_not_of(' ', open);
            names = ParameterNamesOf(std::string_view(target).substr(list + 1, Closing(target, list) - list - 1));
        }
        const bool self = binding.role == Role::Method;
        // A lambda with another number of parameters gives an empty result, which lets Find go on
        // to the next overload of the same name.
        if (fits(names, self)) found.push_back(Found{.names = {names.end() - count, names.end()}, .comment = {}});
        return found;
    }
    if (target.starts_with("Constructor(")) {
        // The constructor taking as many, or else the shortest one taking more, whose last ones have defaults.
        const Function* best = nullptr;
        const auto [first, last] = _functions.equal_range(cppClass);
        for (auto at = first; at != last; ++at) {
            const Function& function = at->second;
            if (function.owner != cppClass || int(function.names.size()) < count) continue;
            // Among constructors of equal length the first one collected stays. The types in the
            // target are not compared.
            if (!best || function.names.size() < best->names.size()) best = &function;
        }
        // Takes the first names, unlike tail: there is no object in front, and the surplus
        // parameters are at the end.
        if (best) found.push_back(Found{.names = {best->names.begin(), best->names.begin() + count}, .comment = {}});
        return found;
    }
    std::smatch match;
    if (!std::regex_search(target, match, functionReference)) return found;
    const std::string owner = match[1].matched ? match[1].str() : std::string();
    const auto [first, last] = _functions.equal_range(match[2].str());
    // Members of the named class first, then free functions taking the object first, then whatever fits.
    for (const bool exactOwner : {true, false}) {
        for (auto at = first; at != last; ++at) {
            const Function& function = at->second;
            // In the first pass the owner is the class the target names, which may be a helper
            // other than the bound class; a target without a class is looked for in the bound
            // class.
            if (exactOwner && function.owner != (owner.empty() ? cppClass : owner)) continue;
            const bool free = function.owner.empty();
            // A free function bound as a method has to take the object as its first parameter, so
            // an equal count is no fit for it and it is left to the next test.
            if (fits(function.names, false) && !(free && binding.role == Role::Method))
                found.push_back(tail(function));
            else if (fits(function.names, true) && binding.role == Role::Method)
                found.push_back(tail(function));
        }
        // A declaration that has a comment says more than its definition.
        const auto commented =
            std::find_if(found.begin(), found.end(), [](const Found& f) { return !f.comment.empty(); });
        // Returns within the loop, so the pass over other owners runs only when the exact owner
        // gave nothing.
        if (!found.empty()) return {commented == found.end() ? found.front() : *commented};
    }
    return found;
}

const ParameterNames::Found* ParameterNames::Find(std::string_view cppClass, Role role, std::string_view luaName,
                                                  int count, int index) const {
    // The class's own bindings, then the generic ones.
    for (const std::string_view owner : {cppClass, std::string_view()}) {
        const auto bindings = _bindings.find(owner);
        if (bindings == _bindings.end()) continue;
        // Counts the bindings that resolve with this parameter count, starting anew for the
        // generic ones. The caller's index must count overloads the same way, in binding order.
        int seen = 0;
        for (const Binding& binding : bindings->second) {
            if (binding.role != role || binding.luaName != luaName) continue;
            // Generic bindings also get the class that was asked for, so a target without a class
            // is looked for among that class's members first.
            const std::vector<Found> found = Resolve(std::string(cppClass), binding, count);
            if (found.empty()) continue;
            // With index 1 the first match is skipped, as 0 differs from 1, and the second is
            // taken.
            if (seen++ != index) continue;
            // The key holds everything the result depends on, so a repeated request writes the
            // same names to the same entry.
            const std::string key = fmt::format("{}.{}.{}.{}.{}", cppClass, int(role), luaName, count, index);
            // The pointer refers to the entry kept in _found, since the local vector is gone after
            // the return.
            return &(_found[key] = found.front());
        }
    }
    // Null means that no names were found; the reference then shows bare types.
    return nullptr;
}
