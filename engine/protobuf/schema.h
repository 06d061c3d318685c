#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Engine::Protobuf {

/// The message and enum types a VM has loaded, and the factory of their messages.
class Schema {
public:
    Schema();
    ~Schema();

    /// Adds the files of a serialized descriptor set, in any order. A file that is already loaded with the same
    /// content is taken as it is, and its forgotten types come back. Throws an `Error` saying what is wrong; the
    /// files built before the fault stay loaded.
    void Load(std::string_view serializedSet);

    /// Forgets the type `name`: it is then unknown until its file is loaded again. False if it was unknown.
    bool Forget(std::string_view name);
    /// Forgets every file. What was loaded before lives on while a `KeepAlive` of it does.
    void Clear();

    /// Keeps the loaded descriptors and the messages made from them alive, even across `Clear`. A call that may run
    /// Lua code (a metamethod, a finalizer) holds one while it uses them, since that code may clear the schema.
    std::shared_ptr<const void> KeepAlive() const { return _pools; }

    // Lookups by full name, with or without the leading "."; null if unknown or forgotten.
    const google::protobuf::Descriptor* FindMessage(std::string_view name) const;
    const google::protobuf::EnumDescriptor* FindEnum(std::string_view name) const;

    /// A new empty message of `type`, which comes from this schema.
    std::unique_ptr<google::protobuf::Message> NewMessage(const google::protobuf::Descriptor& type);

    /// Every known message and enum type, file by file in load order, outer types before nested ones.
    template <class Visit>
    void ForEachType(Visit&& visit) const;

private:
    template <class Visit>
    void VisitMessage(const google::protobuf::Descriptor& type, Visit& visit) const;
    bool Hidden(const std::string& fullName) const { return _forgotten.count(fullName) != 0; }
    void Remember(const google::protobuf::FileDescriptor& file);

    struct Pools {
        google::protobuf::DescriptorPool pool;
        google::protobuf::DynamicMessageFactory factory{&pool};      // Destroyed first: its prototypes use the pool.
        std::vector<const google::protobuf::FileDescriptor*> files;  // In load order.
    };

    std::shared_ptr<Pools> _pools;
    std::set<std::string, std::less<>> _forgotten;  // Full names without the leading ".".
};

template <class Visit>
void Schema::ForEachType(Visit&& visit) const {
    // A copy, since a visitor may load more files.
    const std::vector<const google::protobuf::FileDescriptor*> files = _pools->files;
    for (const google::protobuf::FileDescriptor* file : files) {
        for (int i = 0; i < file->enum_type_count(); ++i) {
            if (!Hidden(file->enum_type(i)->full_name())) visit(file->enum_type(i), nullptr);
        }
        for (int i = 0; i < file->message_type_count(); ++i) VisitMessage(*file->message_type(i), visit);
    }
}

template <class Visit>
void Schema::VisitMessage(const google::protobuf::Descriptor& type, Visit& visit) const {
    if (!Hidden(type.full_name())) visit(nullptr, &type);
    for (int i = 0; i < type.enum_type_count(); ++i) {
        if (!Hidden(type.enum_type(i)->full_name())) visit(type.enum_type(i), nullptr);
    }
    for (int i = 0; i < type.nested_type_count(); ++i) VisitMessage(*type.nested_type(i), visit);
}

}  // namespace Engine::Protobuf
