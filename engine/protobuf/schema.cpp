/*
 * Builds message and enum types from serialized descriptor sets and answers lookups by name.
 * `Load` parses a set, builds each file after its imports and hands the result to `Remember`,
 * which records load order and lifts earlier forgetting. `Forget` leaves the pool as it is and
 * only notes the full name in `_forgotten`, which both lookups consult. `Clear` swaps in new
 * pools, so a holder of `KeepAlive` still has the old ones.
 */
#include "engine/protobuf/schema.h"

#include <google/protobuf/descriptor.pb.h>

#include <functional>
#include <map>

#include "engine/base/error.h"

namespace Engine::Protobuf {
namespace gp = google::protobuf;
namespace {

std::string_view WithoutDot(std::string_view name) {
    if (!name.empty() && name.front() == '.') name.remove_prefix(1);
    return name;
}

// Keeps the first error the pool reports about a file.
class FirstError final : public gp::DescriptorPool::ErrorCollector {
public:
    void AddError(const std::string& file, const std::string& element, const gp::Message*, ErrorLocation,
                  const std::string& message) override {
        // Reads "a.proto: Item.id: message", or "a.proto: message" when the error concerns no
        // element.
        if (text.empty()) text = fmt::format("{}: {}{}{}", file, element, element.empty() ? "" : ": ", message);
    }

    std::string text;
};

}  // namespace

Schema::Schema() { Clear(); }
Schema::~Schema() = default;

void Schema::Clear() {
    _forgotten.clear();
    _pools = std::make_shared<Pools>();
}

void Schema::Load(std::string_view serializedSet) {
    gp::FileDescriptorSet set;
    if (!set.ParseFromArray(serializedSet.data(), static_cast<int>(serializedSet.size()))) {
        throw Error("not a serialized descriptor set");
    }
    // The pointers refer into `set`, so they are good only during this call. If two files share a
    // name, the first one is kept.
    std::map<std::string, const gp::FileDescriptorProto*, std::less<>> byName;
    for (const gp::FileDescriptorProto& file : set.file()) byName.emplace(file.name(), &file);

    // Builds a file after the files of this set that it imports; the others must be loaded already.
    std::set<std::string, std::less<>> building;
    std::function<void(const gp::FileDescriptorProto&)> build = [&](const gp::FileDescriptorProto& proto) {
        // The name is marked before the imports are followed, so each file is built once and
        // circular imports end the recursion. If a imports b and b imports a, b is built while a
        // is still absent from the pool, and the load fails there.
        if (!building.insert(proto.name()).second) return;
        for (const std::string& dependency : proto.dependency()) {
            const auto found = byName.find(dependency);
            if (found != byName.end()) build(*found->second);
        }
        FirstError error;
        const gp::FileDescriptor* file = _pools->pool.BuildFileCollectingErrors(proto, &error);
        if (!file) throw Error("cannot load {}", error.text.empty() ? proto.name() : error.text);
        Remember(*file);
    };
    for (const gp::FileDescriptorProto& file : set.file()) build(file);
}

void Schema::Remember(const gp::FileDescriptor& file) {
    std::vector<const gp::FileDescriptor*>& files = _pools->files;
    // The pool returns the existing descriptor for a file loaded again unchanged, so without this
    // test `ForEachType` would visit its types twice.
    if (std::find(files.begin(), files.end(), &file) == files.end()) files.push_back(&file);
    // Loading a file again brings back the types that were forgotten.
    std::function<void(const gp::Descriptor&)> forgive = [&](const gp::Descriptor& type) {
        _forgotten.erase(type.full_name());
        for (int i = 0; i < type.enum_type_count(); ++i) _forgotten.erase(type.enum_type(i)->full_name());
        for (int i = 0; i < type.nested_type_count(); ++i) forgive(*type.nested_type(i));
    };
    for (int i = 0; i < file.enum_type_count(); ++i) _forgotten.erase(file.enum_type(i)->full_name());
    for (int i = 0; i < file.message_type_count(); ++i) forgive(*file.message_type(i));
}

bool Schema::Forget(std::string_view name) {
    if (!FindMessage(name) && !FindEnum(name)) return false;
    // Stored without the dot because `Hidden` compares with `full_name()`: ".game.Item" is kept as
    // "game.Item". Types nested in it have names of their own and stay known.
    _forgotten.emplace(WithoutDot(name));
    return true;
}

const gp::Descriptor* Schema::FindMessage(std::string_view name) const {
    name = WithoutDot(name);
    const gp::Descriptor* type = _pools->pool.FindMessageTypeByName(std::string(name));
    return type && !Hidden(type->full_name()) ? type : nullptr;
}

const gp::EnumDescriptor* Schema::FindEnum(std::string_view name) const {
    name = WithoutDot(name);
    const gp::EnumDescriptor* type = _pools->pool.FindEnumTypeByName(std::string(name));
    return type && !Hidden(type->full_name()) ? type : nullptr;
}

std::unique_ptr<gp::Message> Schema::NewMessage(const gp::Descriptor& type) {
    // The message does not own the factory it came from, so the pools must outlive it.
    return std::unique_ptr<gp::Message>(_pools->factory.GetPrototype(&type)->New());
}

}  // namespace Engine::Protobuf
