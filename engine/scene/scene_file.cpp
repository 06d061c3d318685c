/*
 * Turns scene and template JSON into objects and back, using the reflected types to find fields.
 * Loading takes two passes: BuildRoots creates inactive objects and components and notes their
 * ids, then Fill assigns the fields, so a reference may point to something later in the file.
 * Activate switches the roots on after both passes; if either fails, Discard destroys what was
 * built. Saving mirrors this: Number gives out ids for the whole tree before Write uses them.
 * Deferred fields are pointers into the parsed JSON, so that document must stay alive until Fill
 * is done.
 */
#include "engine/scene/scene_file.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

#include "engine/base/error.h"
#include "engine/base/json_input.h"
#include "engine/reflect/dictionary.h"
#include "engine/reflect/list.h"
#include "engine/reflect/registry.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

namespace Engine {

using Json = nlohmann::ordered_json;

namespace {

constexpr std::size_t deepestHierarchy = 1000;  // Deeper files are refused rather than risk the native stack.

struct Hooks {
    SceneFile::AssetResolver resolver;
    SceneFile::AssetNamer namer;
};

// One instance for reading and writing, allocated once and not deleted, so it stays usable while
// static objects are destroyed at exit.
Hooks& hooks() {
    static Hooks& instance = *new Hooks;
    return instance;
}

// Escapes a key as JSON Pointer does, so that a slash inside a key is not taken for a separator:
// a/b~c becomes a~1b~0c. Going character by character keeps the added tildes from being escaped
// again.
std::string Escape(std::string_view key) {
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return escaped;
}

// Both overloads extend the path that error messages show: key components gives
// /objects/2/components, and index 0 then adds /0.
std::string Child(const std::string& path, std::string_view key) { return path + "/" + Escape(key); }
std::string Child(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

}  // namespace

// Reading. A friend of the scene classes, so it lives in a named class.
class SceneFileReader {
public:
    /// `checking`: reads as a load does, to find what a load would refuse, but names no asset and runs no hook.
    SceneFileReader(std::string_view file, bool checking = false) : _file(file), _checking(checking) {}

    // The message begins with the file name, and ToValue relies on that to tell a finished message
    // from one that still lacks its place.
    [[noreturn]] void Fail(const std::string& path, std::string_view message) const {
        throw Error("{}: {}: {}", _file, path.empty() ? "/" : path, message);
    }

    static Json Parse(std::string_view text, std::string_view file) {
        try {
            return JsonInput::Parse(text);
        } catch (const Json::exception& error) {
            throw Error("{}: not valid JSON: {}", file, error.what());
        } catch (const JsonInput::TooDeep& error) {
            throw Error("{}: {}", file, error.what());
        }
    }

    // The result refers into the given JSON and is valid only as long as that is.
    const Json& Member(const Json& object, std::string_view key, const std::string& path) const {
        if (!object.is_object()) Fail(path, "an object was expected");
        auto found = object.find(key);
        if (found == object.end()) Fail(path, fmt::format("{} is missing", key));
        return *found;
    }

    template <class T>
    T Read(const Json& object, std::string_view key, T fallback, const std::string& path) const {
        // A missing key gives the fallback, but a key that is present with null or another wrong
        // kind is an error.
        auto found = object.find(key);
        if (found == object.end()) return fallback;
        try {
            return found->get<T>();
        } catch (const Json::exception&) {
            Fail(Child(path, key), "a value of another kind was expected");
        }
    }

    /// First pass: the objects, their placement and their components, with no hook running.
    void Build(const Json& json, SceneObject& object, const std::string& path, std::size_t depth) {
        // Roots come in with depth 0, so a child at depth 1000 is still read and one at 1001 is
        // refused.
        if (depth > deepestHierarchy) Fail(path, "the hierarchy is too deep");
        if (!json.is_object()) Fail(path, "an object was expected");
        // An unknown key is an error, so a misspelt one such as postion is reported rather than
        // silently ignored.
        static const std::unordered_set<std::string_view> known{
            "id", "name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children"};
        for (const auto& entry : json.items()) {
            if (!known.contains(entry.key())) Fail(Child(path, entry.key()), "unknown key");
        }
        Remember(json, object, path);
        object._name = Read<std::string>(json, "name", "New Object", path);
        object._tag = Read<std::string>(json, "tag", "Untagged", path);
        // An Error from SetLayer knows nothing of the file, so the file and the place are added
        // here.
        try {
            object.SetLayer(Read<int>(json, "layer", 0, path));
        } catch (const Error& error) {
            Fail(Child(path, "layer"), error.what());
        }
        // Written straight to the field, which switches nothing on. A child may hold true here and
        // still be inactive, because its root stays off until Activate.
        object._activeSelf = Read<bool>(json, "active", true, path);
        Transform& transform = *object._transform;
        // The contains test is needed: on a const JSON object, operator[] requires the key to
        // exist.
        if (json.contains("position")) {
            transform._localPosition = Struct<Vector3>(json["position"], Child(path, "position"));
        }
        if (json.contains("rotation")) {
            // Scaled to length 1, so rounded numbers in the file still give a proper rotation: 0,
            // 0, 0, 2 becomes 0, 0, 0, 1.
            transform._localRotation = Struct<Quaternion>(json["rotation"], Child(path, "rotation")).normalized();
        }
        if (json.contains("scale")) transform._localScale = Struct<Vector3>(json["scale"], Child(path, "scale"));
        // The local values were written past the setters, so the transform is told of the change
        // here.
        transform.Changed();

        if (json.contains("components")) {
            const Json& components = json["components"];
            const std::string listPath = Child(path, "components");
            if (!components.is_array()) Fail(listPath, "an array was expected");
            for (std::size_t i = 0; i < components.size(); ++i) AddComponent(components[i], object, Child(listPath, i));
        }
        if (json.contains("children")) {
            const Json& children = json["children"];
            const std::string listPath = Child(path, "children");
            if (!children.is_array()) Fail(listPath, "an array was expected");
            for (std::size_t i = 0; i < children.size(); ++i) {
                Ref<SceneObject> child = MakeRef<SceneObject>();
                // Switched off before it joins the parent; Build then stores the value from the
                // file.
                child->_activeSelf = false;
                child->_transform->SetParent(object._transform, false);
                Build(children[i], *child, Child(listPath, i), depth + 1);
            }
        }
    }

    // Creates the component or finds the present transform, but leaves its fields for Fill, since
    // they may refer to ids not read yet.
    void AddComponent(const Json& json, SceneObject& object, const std::string& path) {
        const Json& typeName = Member(json, "type", path);
        if (!typeName.is_string()) Fail(Child(path, "type"), "a type name was expected");
        const std::string& name = typeName.get_ref<const std::string&>();
        const Type* type = Registry::instance().Find(name);
        if (!type) Fail(Child(path, "type"), fmt::format("unknown type {}", name));
        // Without a registered Component type no entry can pass this test, so that case is refused
        // as well.
        const Type* componentType = TypeOf<Component>();
        if (!componentType || !type->IsA(*componentType)) Fail(Child(path, "type"), name + " is not a component");
        Component* component = nullptr;
        // An entry for the transform adds nothing to the object; it gives the existing transform
        // an id and field values.
        if (type == TypeOf<Transform>()) {
            component = object._transform;  // Every object has one already.
        } else {
            if (!type->canCreate()) Fail(Child(path, "type"), name + " cannot be created");
            // The cast pointer is put in a Ref within the same statement, before the temporary
            // that CreateInstance returned is gone.
            Ref<Component> made(dynamic_cast<Component*>(type->CreateInstance().get()));
            if (!made) Fail(Child(path, "type"), name + " made no component");
            // Set before Attach, so the component carries the file's value from the moment it
            // belongs to the object.
            made->_enabled = Read<bool>(json, "enabled", true, path);
            component = object.Attach(made);
        }
        Remember(json, *component, path);
        // Keeps the address of the fields, not a copy, so the parsed document must not move or die
        // before Fill.
        if (json.contains("fields")) _pending.push_back({component, type, &json["fields"], Child(path, "fields")});
        _loaded.emplace_back(component);
    }

    /// The fields of one record outside any scene: no ids are known.
    void FillRecord(Object& record, const Json& json, const std::string& path) {
        if (!json.is_object()) Fail(path, "an object of fields was expected");
        // Members come from the record's actual type, and FindMember is used as for nested
        // records, while Fill looks up components with FindField.
        const Type& type = record.GetType();
        for (const auto& entry : json.items()) {
            const std::string fieldPath = Child(path, entry.key());
            const Field* field = type.FindMember(entry.key());
            if (!field || field->isStatic()) {
                Fail(fieldPath, fmt::format("unknown field {} of {}", entry.key(), type.fullName()));
            }
            Assign(*field, &record, entry.value(), fieldPath);
        }
    }

    /// Second pass: fields, once every id of the file is known.
    void Fill() {
        // Runs after the whole tree is built, so _ids is complete and two components can refer to
        // each other in either order.
        for (const Pending& pending : _pending) {
            if (!pending.json->is_object()) Fail(pending.path, "an object of fields was expected");
            Object* self = pending.component;
            for (const auto& entry : pending.json->items()) {
                const std::string path = Child(pending.path, entry.key());
                const Field* field = pending.type->FindField(entry.key());
                if (!field || field->isStatic()) {
                    Fail(path, fmt::format("unknown field {} of {}", entry.key(), pending.type->fullName()));
                }
                Assign(*field, self, entry.value(), path);
            }
        }
        // A check stops here, with the fields assigned but no OnAfterLoad called.
        if (_checking) return;
        // Starts after the last field of the last component is set, so a hook can follow
        // references to other loaded objects. Guarded keeps a hook that throws from ending the
        // load.
        for (Ref<Component>& component : _loaded) {
            Guarded([&] { component->OnAfterLoad(); });
        }
    }

    void Assign(const Field& field, void* self, const Json& json, const std::string& path) {
        // The present value is the base for the new one: a struct keeps the members the file
        // leaves out, and a list supplies its element type.
        const Value current = field.Get(self);
        // Outside the try, since errors from ToValue already carry their place; only those of the
        // assignment need it added.
        const Value value = ToValue(json, field.type(), current, path);
        try {
            field.Assign(self, value);
        } catch (const Error& error) {
            Fail(path, error.what());
        }
    }

    Value ToValue(const Json& json, const Type& type, const Value& current, const std::string& path) {
        switch (type.kind()) {
            case TypeKind::Primitive:
                return Primitive(json, type, path);
            case TypeKind::Enum: {
                // A number is taken even when no item has it, because the writer stores an unnamed
                // value that way.
                if (json.is_number_integer()) return Value::Enum(type, json.get<std::int64_t>());
                if (!json.is_string()) Fail(path, "an item name was expected");
                const EnumItem* item = type.FindEnumItem(json.get_ref<const std::string&>());
                if (!item) Fail(path, fmt::format("{} has no item {}", type.fullName(), json.get<std::string>()));
                return Value::Enum(type, item->value);
            }
            case TypeKind::Struct: {
                if (!json.is_object())
                    Fail(path, fmt::format("an object of the fields of {} was expected", type.fullName()));
                // Starts from the present value where there is one. A field holding x 1, y 2, z 3
                // that the file gives as y 5 alone ends as 1, 5, 3. Without a present struct the
                // base is a newly constructed one.
                Value value = current.kind() == ValueKind::Struct ? current : type.Construct();
                for (const auto& entry : json.items()) {
                    const std::string fieldPath = Child(path, entry.key());
                    const Field* field = type.FindField(entry.key());
                    if (!field) Fail(fieldPath, fmt::format("unknown field {} of {}", entry.key(), type.fullName()));
                    try {
                        type.Set(value, entry.key(),
                                 ToValue(entry.value(), field->type(), type.Get(value, entry.key()), fieldPath));
                    } catch (const Error& error) {
                        // An error from a deeper level already begins with the file name and goes
                        // on unchanged; adding this level's path would name the place twice.
                        if (std::string_view(error.what()).starts_with(_file)) throw;
                        Fail(fieldPath, error.what());
                    }
                }
                return value;
            }
            default:
                return Reference(json, type, current, path);
        }
    }

    Value Primitive(const Json& json, const Type& type, const std::string& path) const {
        try {
            // Types are compared by address with the registered ones; a type that matches none of
            // them falls through to the last Fail.
            if (&type == TypeOf<bool>()) return Value(json.get<bool>());
            if (&type == TypeOf<std::int32_t>()) return Value(Whole<std::int32_t>(json, type, path));
            if (&type == TypeOf<std::int64_t>()) {
                // Text is accepted too, because tools that hold numbers as doubles cannot keep
                // whole values such as 9007199254740993, which lies beyond 2 to the power 53.
                if (json.is_string()) return Value(static_cast<std::int64_t>(std::stoll(json.get<std::string>())));
                return Value(Whole<std::int64_t>(json, type, path));
            }
            if (&type == TypeOf<float>()) return Value(Finite<float>(json, type, path));
            if (&type == TypeOf<double>()) return Value(Finite<double>(json, type, path));
            if (&type == TypeOf<std::string>()) return Value(json.get<std::string>());
            if (&type == TypeOf<Value>()) return Loose(json, path);
        } catch (const Error&) {
            throw;  // Already names the file and the place.
        } catch (const std::exception&) {
            // Reached by the JSON library's own type errors, and by stoll for text that is no
            // number or is out of range.
            Fail(path, fmt::format("a value of type {} was expected", type.fullName()));
        }
        Fail(path, fmt::format("values of type {} cannot be read from a file", type.fullName()));
    }

    /// A JSON number as an integer of type T; a fraction or a number beyond T's range is refused, not narrowed.
    template <class T>
    T Whole(const Json& json, const Type& type, const std::string& path) const {
        // The callback adds the file and the place to the reason that JsonInput gives; it throws
        // and does not return.
        return JsonInput::Whole<T>(json, type.fullName(), [&](const std::string& why) { Fail(path, why); });
    }

    /// A JSON number as a float or double; one that overflows the type to an infinity is refused.
    template <class T>
    T Finite(const Json& json, const Type& type, const std::string& path) const {
        return JsonInput::Finite<T>(json, type.fullName(), [&](const std::string& why) { Fail(path, why); });
    }

    /// A field that takes any value: scalars and text as they are.
    Value Loose(const Json& json, const std::string& path) const {
        if (json.is_null()) return {};
        if (json.is_boolean()) return Value(json.get<bool>());
        // Tested before is_number, which is true for integers as well.
        if (json.is_number_integer()) {
            const std::int64_t number = json.get<std::int64_t>();
            // Picks the narrower type where it fits: 5 becomes an Int32 value, 3000000000 an Int64
            // one.
            if (number >= INT32_MIN && number <= INT32_MAX) return Value(static_cast<std::int32_t>(number));
            return Value(number);
        }
        if (json.is_number()) return Value(json.get<double>());
        if (json.is_string()) return Value(json.get<std::string>());
        Fail(path, "only a scalar or a text can fill a field of any type");
    }

    // The shape of the JSON chooses the meaning: null clears the field, an array fills a list, an
    // object with ref or asset names something that exists elsewhere, and another object holds the
    // members of a record.
    Value Reference(const Json& json, const Type& type, const Value& current, const std::string& path) {
        if (json.is_null()) return {};
        Object* existing = current.kind() == ValueKind::Object ? current.AsObject() : nullptr;
        if (json.is_array()) {
            // The field must already hold a list, because the element type is taken from it.
            auto* list = dynamic_cast<IList*>(existing);
            if (!list) Fail(path, fmt::format("the field of type {} holds no list to fill", type.fullName()));
            // The elements go into a new list, so the file replaces the content rather than adding
            // to it: a list of 1, 2, 3 read from [4] holds 4 alone. The old list stays as it was
            // if an element is refused.
            Ref<IList> filled = list->MakeEmpty();
            const Type& element = list->elementType();
            for (std::size_t i = 0; i < json.size(); ++i) {
                const std::string elementPath = Child(path, i);
                Value value = ToValue(json[i], element, {}, elementPath);
                try {
                    filled->Add(value);
                } catch (const Error& error) {
                    Fail(elementPath, error.what());
                }
            }
            return Value(filled);
        }
        if (!json.is_object()) Fail(path, fmt::format("a reference to a {} was expected", type.fullName()));
        if (json.contains("ref")) {
            const Json& id = json["ref"];
            if (!id.is_number_integer()) Fail(Child(path, "ref"), "an id was expected");
            // When ReadFields is the caller, _ids is empty, so a reference by id ends in the error
            // below.
            auto found = _ids.find(id.get<std::int64_t>());
            if (found == _ids.end()) Fail(Child(path, "ref"), fmt::format("no object has the id {}", id.dump()));
            return Value(found->second);
        }
        if (json.contains("asset")) {
            const Json& name = json["asset"];
            if (!name.is_string()) Fail(Child(path, "asset"), "an asset name was expected");
            // A check verifies that the name is text but does not look it up, so it works without
            // a resolver.
            if (_checking) return Value();
            if (!hooks().resolver) Fail(Child(path, "asset"), "no asset resolver is installed");
            // The resolver is given the field's type along with the name.
            Ref<Object> asset = hooks().resolver(name.get_ref<const std::string&>(), type);
            if (!asset) Fail(Child(path, "asset"), fmt::format("no asset is named {}", name.get<std::string>()));
            return Value(asset);
        }
        // A nested record held by reference: filled in place, or made new.
        Ref<Object> record(existing);
        // A scene object or component in the field is something it points to, not a record of its
        // own, so it is not edited in place; a new instance is made if the type allows it. A plain
        // record is reused, and members the file omits keep their values.
        if (!record || dynamic_cast<SceneObject*>(existing) || dynamic_cast<Component*>(existing)) {
            if (!type.canCreate()) Fail(path, fmt::format("{} cannot be created", type.fullName()));
            record = type.CreateInstance();
        }
        // The record may be of a type derived from the field's, and then the members of that type
        // can be set too.
        const Type& actual = record->GetType();
        for (const auto& entry : json.items()) {
            const std::string fieldPath = Child(path, entry.key());
            const Field* field = actual.FindMember(entry.key());  // Records such as curves keep keys in properties.
            if (!field || field->isStatic()) {
                Fail(fieldPath, fmt::format("unknown field {} of {}", entry.key(), actual.fullName()));
            }
            Assign(*field, record.get(), entry.value(), fieldPath);
        }
        return Value(record);
    }

    // Reads a maths value with no present value as its base, so members missing from the file come
    // from the type's Construct and not from the transform.
    template <class T>
    T Struct(const Json& json, const std::string& path) {
        const Type* type = TypeOf<T>();
        if (!type) Fail(path, "the maths types are not registered");
        return ToValue(json, *type, {}, path).template AsStruct<T>();
    }

    // Objects and components share one set of ids: an object with id 7 and a component with id 7
    // in the same file are refused. Things without an id are left out and cannot be referred to.
    void Remember(const Json& json, Object& object, const std::string& path) {
        if (!json.contains("id")) return;
        const Json& id = json["id"];
        if (!id.is_number_integer()) Fail(Child(path, "id"), "an id was expected");
        // emplace leaves an existing entry alone and reports false, which reveals the duplicate.
        if (!_ids.emplace(id.get<std::int64_t>(), &object).second) {
            Fail(Child(path, "id"), fmt::format("the id {} is used twice", id.dump()));
        }
    }

    std::vector<Ref<SceneObject>> BuildRoots(const Json& roots, const std::string& path, Scene* scene) {
        std::vector<Ref<SceneObject>> built;
        if (!roots.is_array()) Fail(path, "an array of objects was expected");
        for (std::size_t i = 0; i < roots.size(); ++i) {
            // Without a scene the roots are made as templates.
            Ref<SceneObject> root = scene ? SceneObject::Create("New Object", scene) : SceneObject::CreateTemplate("");
            // Off before anything is attached, so nothing below this root counts as active during
            // the two passes.
            root->_activeSelf = false;
            root->_activeInHierarchy = false;
            built.push_back(root);
            // Listed before Build runs, so that Discard also finds a root whose building failed
            // halfway.
            _roots.emplace_back(root, true);
            Build(roots[i], *root, Child(path, i), 0);
            // Build has stored the file's active value in the root; it is set aside here for
            // Activate, and the root is switched off again.
            _roots.back().second = root->_activeSelf;
            root->_activeSelf = false;
        }
        return built;
    }

    /// After a failure: nothing half-built stays.
    void Discard() {
        for (auto& [root, active] : _roots) Lifecycle::DestroyObject(*root);
    }

    // Must follow Fill, so that what activation starts finds its fields in place. Roots are
    // switched on one after another in file order, each with the value the file gave it.
    void Activate() {
        for (auto& [root, active] : _roots) {
            root->_activeSelf = active;
            Lifecycle::RefreshActive(*root);
        }
    }

private:
    // A component whose fields wait for Fill. The component is kept alive by the Ref in _loaded,
    // and the JSON by the caller that parsed it.
    struct Pending {
        Component* component;
        const Type* type;
        const Json* json;
        std::string path;
    };

    std::string _file;
    bool _checking;
    // Plain pointers, used while the file is being read and owned elsewhere.
    std::unordered_map<std::int64_t, Object*> _ids;
    std::vector<Pending> _pending;
    std::vector<Ref<Component>> _loaded;
    // The roots, each with the active value it gets in Activate.
    std::vector<std::pair<Ref<SceneObject>, bool>> _roots;
};

// Needed as soon as a file names an asset: without a resolver such a load fails.
void SceneFile::SetAssetResolver(AssetResolver resolver) { hooks().resolver = std::move(resolver); }

const SceneFile::AssetResolver& SceneFile::assetResolver() { return hooks().resolver; }
// Optional: without a namer, or when it returns an empty name, FromObject goes on to write the
// object's content or refuses it.
void SceneFile::SetAssetNamer(AssetNamer namer) { hooks().namer = std::move(namer); }

void SceneFile::LoadScene(std::string_view text, std::string_view file, Scene& scene) {
    // Declared before the reader and kept to the end of the call, since the reader points into it.
    const Json json = SceneFileReader::Parse(text, file);
    SceneFileReader reader(file);
    try {
        reader.BuildRoots(reader.Member(json, "objects", ""), "/objects", &scene);
        reader.Fill();
    } catch (...) {
        reader.Discard();
        throw;
    }
    reader.Activate();
}

// Sets members of an existing record without building a scene. The place is the start of the path
// in messages: with /fields and a bad key speed, the error names /fields/speed.
void SceneFile::ReadFields(Object& record, std::string_view fields, std::string_view file, std::string_view place) {
    const Json json = SceneFileReader::Parse(fields, file);
    SceneFileReader(file).FillRecord(record, json, std::string(place));
}

namespace {

/// Reads a template file's root; `reader` keeps what it built.
Ref<SceneObject> ReadTemplate(SceneFileReader& reader, std::string_view text, std::string_view file) {
    const Json json = SceneFileReader::Parse(text, file);
    try {
        // Wraps the single root in an array so that BuildRoots can read it. The array is a copy
        // that the pending fields point into, which is why Fill is called before this function
        // returns.
        const Json roots = Json::array({reader.Member(json, "object", "")});
        Ref<SceneObject> root = reader.BuildRoots(roots, "/object", nullptr).front();
        reader.Fill();
        return root;
    } catch (const Error& error) {
        reader.Discard();
        // The reader names the root /object/0; a template file has it at /object.
        std::string message = error.what();
        const std::string wrong = "/object/0";
        if (auto at = message.find(wrong); at != std::string::npos) message.replace(at, wrong.size(), "/object");
        // The text is passed as an argument, so braces inside it are not read as format fields.
        throw Error("{}", message);
    }
}

}  // namespace

Ref<SceneObject> SceneFile::LoadTemplate(std::string_view text, std::string_view file) {
    // Created here rather than in ReadTemplate, because Activate needs the roots it has recorded.
    SceneFileReader reader(file);
    Ref<SceneObject> root = ReadTemplate(reader, text, file);
    reader.Activate();
    return root;
}

void SceneFile::CheckTemplate(std::string_view text, std::string_view file) {
    SceneFileReader reader(file, true);
    ReadTemplate(reader, text, file);
    // The template was built for real and is destroyed again; after a failure ReadTemplate has
    // already done so.
    reader.Discard();
}

// Writing.
class SceneFileWriter {
public:
    // Numbers an object, then its components, then its children in turn: an object with two
    // components takes 1, 2 and 3, and its first child 4. It must have covered everything to be
    // saved before Write starts, or a reference to a later object would not be recognised.
    void Number(const SceneObject& object) {
        _ids[&object] = ++_last;
        for (std::size_t i = 0; i < object.componentCount(); ++i) _ids[&object.componentAt(i)] = ++_last;
        for (Transform* child : object._transform->_children.Snapshot()) Number(*child->object());
    }

    Json Write(const SceneObject& object) {
        Json json;
        // at throws for an object that Number has not visited.
        json["id"] = _ids.at(&object);
        json["name"] = object._name;
        json["active"] = object._activeSelf;
        json["tag"] = object._tag;
        json["layer"] = object._layer;
        const Transform& transform = *object._transform;
        json["position"] = FromValue(ToValue(transform._localPosition));
        json["rotation"] = FromValue(ToValue(transform._localRotation));
        json["scale"] = FromValue(ToValue(transform._localScale));
        Json components = Json::array();
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& component = object.componentAt(i);
            if (component.destroyed()) continue;
            // Called before the fields are read, so the component can bring them up to date. If it
            // throws, the component is still written with the values it has.
            Guarded([&] { component.OnBeforeSave(); });
            const Type& type = component.GetType();
            Json entry;
            entry["id"] = _ids.at(&component);
            entry["type"] = type.fullName();
            // The reader takes a missing enabled as true, so other components can do without it.
            if (dynamic_cast<Behaviour*>(&component)) entry["enabled"] = component._enabled;
            Json fields = Json::object();
            for (const Field* field : type.fields()) {
                // Static fields and those without a setter are left out, since a load could not
                // assign them.
                if (field->isStatic() || !field->hasSetter()) continue;
                fields[field->name()] = FromValue(field->Get(static_cast<const Object*>(&component)));
            }
            // An empty set is omitted; the reader then has nothing to fill.
            if (!fields.empty()) entry["fields"] = std::move(fields);
            components.push_back(std::move(entry));
        }
        json["components"] = std::move(components);
        Json children = Json::array();
        // Walks a snapshot, because the recursion calls OnBeforeSave, which may change the live
        // list of children.
        for (Transform* child : object._transform->_children.Snapshot()) children.push_back(Write(*child->object()));
        if (!children.empty()) json["children"] = std::move(children);
        return json;
    }

    // The counterpart of ToValue in the reader; what is written here must have a form that is
    // accepted there.
    Json FromValue(const Value& value) {
        switch (value.kind()) {
            case ValueKind::None:
                return nullptr;
            case ValueKind::Bool:
                return value.AsBool();
            case ValueKind::Int32:
                return value.AsInt32();
            case ValueKind::Int64:
                return value.AsInt64();
            case ValueKind::Float:
                return value.AsFloat();
            case ValueKind::Double:
                return value.AsDouble();
            case ValueKind::Text:
                return value.AsText();
            case ValueKind::Enum: {
                // The name is preferred, so a file still loads correctly after items are
                // renumbered; a value without a name is stored as its number.
                const EnumItem* item = value.type()->FindEnumItem(value.AsEnum());
                if (item) return item->name;
                return value.AsEnum();
            }
            case ValueKind::Struct: {
                Json json = Json::object();
                const Type& type = *value.type();
                for (const Field* field : type.fields()) {
                    if (!field->isStatic()) json[field->name()] = FromValue(type.Get(value, field->name()));
                }
                return json;
            }
            case ValueKind::Object:
                return FromObject(*value.AsObject());
            default:
                throw Error("a value of kind {} cannot be saved", Value::KindName(value.kind()));
        }
    }

    // The order of the tests decides the form: something in the saved tree becomes a ref,
    // something the namer knows an asset, and only then is content written out. A record held by
    // two fields is written in both, so they no longer share one after loading.
    Json FromObject(const Object& object) {
        if (auto found = _ids.find(&object); found != _ids.end()) return {{"ref", found->second}};
        if (hooks().namer) {
            std::string name = hooks().namer(object);
            if (!name.empty()) return {{"asset", std::move(name)}};
        }
        if (auto* list = dynamic_cast<const IList*>(&object)) {
            Json array = Json::array();
            for (std::int32_t i = 0; i < list->Count(); ++i) array.push_back(FromValue(list->Get(i)));
            return array;
        }
        // Reached when the object has neither an id here nor an asset name. Writing its content
        // instead would make a separate copy of it on loading.
        if (dynamic_cast<const SceneObject*>(&object) || dynamic_cast<const Component*>(&object)) {
            throw Error("a field refers to an object outside what is being saved");
        }
        if (dynamic_cast<const IDictionary*>(&object)) throw Error("maps cannot be saved in scene files");
        Json json = Json::object();
        const Type& type = object.GetType();
        // Properties are included, matching the reader, which looks up a nested record's members
        // with FindMember.
        for (auto members : {type.fields(), type.properties()}) {
            for (const Field* field : members) {
                if (!field->isStatic() && field->hasSetter()) json[field->name()] = FromValue(field->Get(&object));
            }
        }
        return json;
    }

private:
    // Keyed by address, so it is valid only while the saved objects live; a writer serves a single
    // save.
    std::unordered_map<const Object*, std::int64_t> _ids;
    std::int64_t _last = 0;
};

std::string SceneFile::SaveScene(const Scene& scene) {
    SceneFileWriter writer;
    const std::vector<SceneObject*> roots = scene.GetRootObjects();
    // Numbers the whole scene in a loop of its own, so a field in the first root can refer to an
    // object under the last.
    for (SceneObject* root : roots) writer.Number(*root);
    Json objects = Json::array();
    for (SceneObject* root : roots) objects.push_back(writer.Write(*root));
    return Json{{"objects", std::move(objects)}}.dump(2);
}

// Ids start at 1 for the root. A field that refers to an object outside this tree makes the save
// throw, unless the namer has a name for it.
std::string SceneFile::SaveTemplate(const SceneObject& root) {
    SceneFileWriter writer;
    writer.Number(root);
    return Json{{"object", writer.Write(root)}}.dump(2);
}

void SceneManager::RegisterSceneText(std::string name, std::string json) {
    // Built before name is moved away below. It serves in error messages: a scene Level1 is
    // reported as Level1.scene.
    std::string file = name + ".scene";
    // The callback owns the text and parses it when it is called, so mistakes in the JSON show up
    // at the load and not at registration.
    RegisterScene(std::move(name), [json = std::move(json), file = std::move(file)](Scene& scene) {
        SceneFile::LoadScene(json, file, scene);
    });
}

}  // namespace Engine
