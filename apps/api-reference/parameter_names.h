#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

/// The names of bound members' parameters, as the sources give them: the registry knows each parameter's type only.
/// Every `Reflect` function and `registry.Extend` lambda below `engine/` and `client/` is read for the members it
/// binds; a member bound to a lambda takes the lambda's names, one bound to a function (`&Class::Function`, a
/// `static_cast` of one, a free function) the names of that function's declaration, and a `Constructor<...>` those of
/// the class's constructor taking as many arguments. A reader of text, not of C++: what it cannot match has no names.
class ParameterNames {
public:
    explicit ParameterNames(const std::filesystem::path& root);

    enum class Role { Method, Static, Constructor };

    struct Found {
        std::vector<std::string> names;  ///< One for each of the overload's parameters; empty where unnamed.
        std::string comment;             ///< The declaration's documentation comment, on one line.
    };

    /// The `index`-th overload of `luaName` with `count` parameters that `cppClass` (a simple C++ name) binds in
    /// `role`, or none.
    const Found* Find(std::string_view cppClass, Role role, std::string_view luaName, int count, int index) const;

private:
    /// One member that a binding function names, in the order of binding.
    struct Binding {
        Role role;
        std::string luaName;
        std::string target;  ///< The source text of what it is bound to.
    };
    /// A function declared or defined somewhere.
    struct Function {
        std::string owner;  ///< The simple name of its class; empty for a free function.
        std::vector<std::string> names;
        std::string comment;
    };

    void ReadBindings(std::string_view text);
    void ReadFunctions(std::string_view text, const std::set<std::string, std::less<>>& wanted);
    /// The names that `binding`'s target gives, for an overload of `count` parameters, or none.
    std::vector<Found> Resolve(const std::string& cppClass, const Binding& binding, int count) const;

    std::map<std::string, std::vector<Binding>, std::less<>> _bindings;  // By the simple name of the bound class.
    std::multimap<std::string, Function, std::less<>> _functions;        // By function name.
    mutable std::map<std::string, Found, std::less<>> _found;            // What `Find` answered, to keep it alive.
};
