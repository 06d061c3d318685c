#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace GameTools::Utils {

/// A process-wide table from 64-bit ids to texts that the scripts fill and read.
class StringQuery {
public:
    static void Reflect(Engine::TypeBuilder<StringQuery>& type);

    /// Stores `s` under `id`, replacing an earlier text.
    static void Register(std::int64_t id, std::string s) { id2Str()[id] = std::move(s); }
    /// The text under `id`, or the empty text.
    static std::string Get(std::int64_t id) {
        const auto found = id2Str().find(id);
        return found == id2Str().end() ? std::string() : found->second;
    }

private:
    static std::unordered_map<std::int64_t, std::string>& id2Str() {
        static std::unordered_map<std::int64_t, std::string> table;
        return table;
    }
};

}  // namespace GameTools::Utils
