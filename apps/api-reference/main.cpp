// Writes the scripts' API reference: every registered type of the engine and the client, as the registry knows it
// once the client has registered, in Markdown pages, one page per namespace.
//
//     api-reference --out docs/api [--sources .]
//
// The registry gives names, kinds, bases, members and signatures. Descriptions come from the registry where a type
// or enum item has one, and otherwise from the documentation comment over the C++ declaration in the sources;
// parameter names from the sources of the bindings and the declarations they name.

#include <cxxabi.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/api-reference/parameter_names.h"
#include "apps/api-reference/source_comments.h"
#include "client/core/app/app_types.h"
#include "engine/app/game_app.h"
#include "engine/base/files.h"
#include "engine/reflect/registry.h"

namespace {

using Engine::Field;
using Engine::Method;
using Engine::MethodGroup;
using Engine::Type;
using Engine::TypeKind;

std::string Demangle(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

/// The last component of a C++ name, without template arguments.
std::string SimpleName(const std::string& cppName) {
    const std::string name = cppName.substr(0, cppName.find('<'));
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string_view KindName(TypeKind kind) {
    switch (kind) {
        case TypeKind::Primitive:
            return "primitive";
        case TypeKind::Enum:
            return "enum";
        case TypeKind::Struct:
            return "struct";
        case TypeKind::Class:
            return "class";
        case TypeKind::Static:
            return "static class";
    }
    return "?";
}

/// Text that can stand in a Markdown table cell.
std::string Cell(std::string_view text) {
    std::string cell;
    for (char c : text) {
        if (c == '|')
            cell += "\\|";
        else if (c == '\n')
            cell += ' ';
        else
            cell += c;
    }
    return cell;
}

/// The page a type is on: "Engine" for engine types, "Client.GameFrameWork" for the client's, and so on.
std::string PageOf(const Type& type) {
    const Type* outer = &type;
    while (outer->declaringType()) outer = outer->declaringType();
    const std::string& name = outer->fullName();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string("Global") : name.substr(0, dot);
}

/// A Markdown anchor for a full name, as GitHub makes it from a heading.
std::string Anchor(std::string_view fullName) {
    std::string anchor;
    for (char c : fullName) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            anchor += char(std::tolower(static_cast<unsigned char>(c)));
        else if (c == '-' || c == '_')
            anchor += c;
    }
    return anchor;
}

std::string Link(const Type& type, const std::string& fromPage) {
    if (type.kind() == TypeKind::Primitive) return type.name();
    const std::string page = PageOf(type);
    return fmt::format("[{}]({}#{})", type.name(), page == fromPage ? "" : page + ".md", Anchor(type.fullName()));
}

std::string DefaultText(const Engine::Parameter& parameter) {
    const Engine::Value& value = parameter.defaultValue;
    switch (value.kind()) {
        case Engine::ValueKind::None:
            return "nil";
        case Engine::ValueKind::Bool:
            return value.AsBool() ? "true" : "false";
        case Engine::ValueKind::Int32:
        case Engine::ValueKind::Int64:
            return fmt::format("{}", value.AsInt64());
        case Engine::ValueKind::Float:
            return fmt::format("{}", value.AsFloat());
        case Engine::ValueKind::Double:
            return fmt::format("{}", value.AsDouble());
        case Engine::ValueKind::Text:
            return fmt::format("\"{}\"", value.AsText());
        case Engine::ValueKind::Enum:
            if (const Engine::EnumItem* item = parameter.type->FindEnumItem(value.AsEnum())) return item->name;
            return fmt::format("{}", value.AsEnum());
        default:
            return "default";
    }
}

/// "Name(count: Int32, scale: Single = 1) → Vector3, out hit: Int32": what a script passes and gets back, with the
/// parameters' names where the sources give them.
std::string Signature(const Method& method, std::string_view name, const std::vector<std::string>& names = {}) {
    std::string text = fmt::format("{}(", name);
    std::vector<std::string> outs;
    bool first = true;
    for (std::size_t i = 0; i < method.parameters().size(); ++i) {
        const Engine::Parameter& parameter = method.parameters()[i];
        std::string typeName = parameter.type ? parameter.type->name() : "?";
        if (i < names.size() && !names[i].empty()) typeName = names[i] + ": " + typeName;
        if (parameter.out) {
            outs.push_back(typeName);
            continue;
        }
        if (!first) text += ", ";
        first = false;
        text += typeName;
        if (parameter.optional) text += '?';
        if (parameter.varargs) text += "...";
        if (parameter.hasDefault) text += " = " + DefaultText(parameter);
    }
    text += ')';
    std::vector<std::string> results;
    if (method.returnType()) results.push_back(method.returnType()->name());
    for (const std::string& out : outs) results.push_back(out);
    if (!results.empty()) text += " → " + fmt::format("{}", fmt::join(results, ", "));
    return text;
}

/// The members of one type, a row each.
struct Table {
    void Add(std::string_view kind, std::string_view member, std::string_view about) {
        rows += fmt::format("| {} | `{}` | {} |\n", kind, Cell(member), Cell(about));
    }
    std::string Text() const {
        return rows.empty() ? std::string() : "| kind | member | about |\n|---|---|---|\n" + rows + '\n';
    }
    std::string rows;
};

class Writer {
public:
    Writer(const std::filesystem::path& sources) : _comments(sources), _names(sources) {}

    void Write(const Engine::Registry& registry, const std::filesystem::path& out) {
        std::map<std::string, std::vector<const Type*>> pages;
        for (const Type* type : registry.types()) pages[PageOf(*type)].push_back(type);
        Engine::Files::MakeFolders(out);
        // Pages from an earlier run whose namespace is gone would mislead.
        for (const std::filesystem::path& file : Engine::Files::List(out))
            if (file.extension() == ".md") std::filesystem::remove(file);
        std::string index =
            "# API reference\n\n"
            "Every type that scripts, templates and scenes can name, as the running client registers it. Written by "
            "`./dev docs`; do not edit by hand.\n\n"
            "Signatures give what a script passes and, after the arrow, what it gets back: the result, then out "
            "parameters. A parameter reads `name: Type`, with the name its C++ declaration gives (a bare type where "
            "it gives none); the member's comment says what the parameters mean. `T?` also takes nil; `T...` takes any "
            "number; `= v` may be left out. Static members are "
            "called on the class (`Class.Name(...)`), the others on an object (`object:Name(...)`); fields and "
            "properties are read and written as `object.name`. Members of a base type are listed on the base only.\n\n"
            "A template's or scene's `fields` object names a component's fields: its `field` rows (but static ones) "
            "and its "
            "`template field` rows (stored names such as `mWidth`, which scripts do not see), its bases' too; "
            "properties are not read there. A nested record (a struct, a curve) also takes its properties. "
            "`pack` refuses a name the type does not have, as the client would.\n\n";
        for (const auto& [page, types] : pages) {
            index += fmt::format("## [{}]({}.md)\n\n| type | kind | base |\n|---|---|---|\n", page, page);
            for (const Type* type : types) {
                index += fmt::format("| [{}]({}.md#{}) | {} | {} |\n", type->fullName(), page, Anchor(type->fullName()),
                                     KindName(type->kind()), type->base() ? Link(*type->base(), "") : std::string());
            }
            index += '\n';
            Engine::Files::Replace(out / (page + ".md"), WritePage(page, types));
        }
        Engine::Files::Replace(out / "README.md", index);
    }

private:
    std::string WritePage(const std::string& page, const std::vector<const Type*>& types) {
        std::string text = fmt::format("# {}\n\n[All types](README.md)\n\n", page);
        for (const Type* type : types) text += WriteType(page, *type);
        return text;
    }

    std::string WriteType(const std::string& page, const Type& type) {
        const std::string cppName = Demangle(type.cppType());
        const SourceComments::Declaration* declaration = _comments.Find(cppName);
        std::string text = fmt::format("## {}\n\n*{}*", type.fullName(), KindName(type.kind()));
        if (type.base()) text += ", base " + Link(*type.base(), page);
        if (type.declaringType()) text += ", inside " + Link(*type.declaringType(), page);
        if (declaration) text += fmt::format(", declared in `{}`", declaration->file);
        text += "\n\n";
        std::string description = type.description();
        if (description.empty() && declaration) description = declaration->comment;
        if (!description.empty()) text += description + "\n\n";

        Table table;
        const std::string cppClass = SimpleName(cppName);
        if (const MethodGroup* constructors = type.constructors()) {
            for (const Method* method : constructors->overloads()) {
                const auto* found = Named(cppClass, *constructors, *method, ParameterNames::Role::Constructor, "");
                table.Add("constructor", Signature(*method, type.fullName(), found ? found->names : NoNames()), {});
            }
        }
        for (const Field* field : type.fields()) AddField(table, type, *field, declaration, "field");
        for (const Field* field : type.properties()) AddField(table, type, *field, declaration, "property");
        if (const MethodGroup* getter = type.indexGetter())
            for (const Method* method : getter->overloads())
                if (&method->declaringType() == &type) table.Add("indexer", Signature(*method, "[]"), "read");
        if (const MethodGroup* setter = type.indexSetter())
            for (const Method* method : setter->overloads())
                if (&method->declaringType() == &type) table.Add("indexer", Signature(*method, "[]"), "write");
        for (const MethodGroup* group : type.methods()) {
            for (const Method* method : group->overloads()) {
                if (&method->declaringType() != &type) continue;
                const char* kind = method->isStatic() ? "static" : method->isExtension() ? "extension" : "method";
                const auto role = method->isStatic() ? ParameterNames::Role::Static : ParameterNames::Role::Method;
                const auto* found = Named(cppClass, *group, *method, role, group->name());
                std::string about = declaration ? _comments.Member(*declaration, group->name()) : std::string();
                if (about.empty() && found) about = found->comment;
                table.Add(kind, Signature(*method, group->name(), found ? found->names : NoNames()), about);
            }
        }
        for (const MethodGroup* group : type.operators())
            for (const Method* method : group->overloads())
                if (&method->declaringType() == &type) table.Add("operator", Signature(*method, group->name()), {});
        for (const auto& [name, value] : type.constants())
            table.Add("constant", name, value.IsInteger() ? fmt::format("{}", value.AsInt64()) : std::string());
        for (const Engine::EnumItem& item : type.enumItems())
            table.Add(
                "item", fmt::format("{} = {}", item.name, item.value),
                item.description.empty() && declaration ? _comments.Member(*declaration, item.name) : item.description);
        return text + table.Text();
    }

    void AddField(Table& table, const Type& type, const Field& field, const SourceComments::Declaration* declaration,
                  const char* kind);

    static const std::vector<std::string>& NoNames() {
        static const std::vector<std::string> none;
        return none;
    }

    /// The names of `method`'s parameters: it is the how-manieth overload of its group, declared on the same type,
    /// with as many parameters, that the sources bind in `role`.
    const ParameterNames::Found* Named(const std::string& cppClass, const MethodGroup& group, const Method& method,
                                       ParameterNames::Role role, std::string_view luaName) const {
        int index = 0;
        for (const Method* other : group.overloads()) {
            if (other == &method) break;
            if (&other->declaringType() == &method.declaringType() && other->isStatic() == method.isStatic() &&
                other->parameters().size() == method.parameters().size())
                ++index;
        }
        return _names.Find(cppClass, role, luaName, int(method.parameters().size()), index);
    }

    SourceComments _comments;
    ParameterNames _names;
};

void Writer::AddField(Table& table, const Type& type, const Field& field,
                      const SourceComments::Declaration* declaration, const char* kind) {
    if (&field.declaringType() != &type) return;
    // Hidden from scripts, but a template stores it under this name.
    if (field.isPrivate()) kind = "template field";
    std::string member = fmt::format("{}: {}", field.name(), field.type().name());
    std::string about = declaration ? _comments.Member(*declaration, field.name()) : std::string();
    std::vector<std::string> notes;
    if (field.isStatic()) notes.emplace_back("static");
    if (!field.canWrite()) notes.emplace_back("read-only");
    if (field.givesListCopy()) notes.emplace_back("a copy");
    if (!notes.empty()) about = fmt::format("({}) {}", fmt::join(notes, ", "), about);
    while (!about.empty() && about.back() == ' ') about.pop_back();
    table.Add(kind, member, about);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli("Writes the scripts' API reference from the type registry.", "api-reference");
    std::filesystem::path out;
    std::filesystem::path sources = ".";
    cli.add_option("--out", out, "the folder the Markdown pages go to")->required();
    cli.add_option("--sources", sources, "the project's root, whose headers give the descriptions")
        ->capture_default_str();
    CLI11_PARSE(cli, argc, argv);
    try {
        Engine::Registry& registry = Engine::Registry::instance();
        Engine::RegisterEngineTypes(registry);
        GameFrameWork::RegisterClientTypes(registry);
        registry.Seal();
        Writer(sources).Write(registry, out);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "api-reference: %s\n", error.what());
        return 1;
    }
}
