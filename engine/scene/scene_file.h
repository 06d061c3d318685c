#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/object.h"

namespace Engine {

class Scene;
class SceneObject;
class Type;

/// Scene and template files: JSON, read and written through the registry.
///
///     {"objects": [{"id": 1, "name": "Door", "active": true, "tag": "Untagged", "layer": 0,
///                   "position": {"x": 0, "y": 1, "z": 0}, "rotation": {...}, "scale": {...},
///                   "components": [{"id": 2, "type": "Client.Door", "enabled": true,
///                                   "fields": {"speed": 2, "hinge": {"ref": 3}, "sound": {"asset": "door.wav"}}}],
///                   "children": [...]}]}
///
/// A template file has one root under "object" instead of "objects". Transforms are local. Fields are every field
/// of the component's registered type, private ones too: scalars, enums by item name, structs and nested records as
/// objects of their fields, lists as arrays, references to objects and components of the same file as
/// `{"ref": id}`, and assets as `{"asset": name}`. Reading builds every object and every field before any hook runs;
/// then `OnAfterLoad` runs on each component, then the enable hooks. An unknown type or field, or a value that does
/// not fit, is an Error naming the file and the place (a JSON pointer).
class SceneFile {
public:
    /// Finds the asset a file names; the content layer installs it. Returns null for an unknown name.
    using AssetResolver = std::function<Ref<Object>(std::string_view name, const Type& expected)>;
    /// The name to save for an asset; empty for an object that is no asset.
    using AssetNamer = std::function<std::string(const Object& object)>;
    static void SetAssetResolver(AssetResolver resolver);
    /// The installed resolver, for a module that adds kinds of names in front of it.
    static const AssetResolver& assetResolver();
    static void SetAssetNamer(AssetNamer namer);

    /// Builds the objects of the scene file `text` as roots of `scene`. `file` names it in errors.
    static void LoadScene(std::string_view text, std::string_view file, Scene& scene);
    /// The root of the template file `text`, made a template (`SceneObject::CreateTemplate`).
    static Ref<SceneObject> LoadTemplate(std::string_view text, std::string_view file);
    /// Reads the template file `text` as `LoadTemplate` does and throws the Error that it would throw for a
    /// structure, type, field or value that does not fit; keeps nothing, runs no hook and leaves asset names to
    /// whoever packs the assets. For the packer, which must refuse what the client would.
    static void CheckTemplate(std::string_view text, std::string_view file);

    /// Fills the fields of `record` (an object of a registered type) from the JSON object `fields`, as a component's
    /// fields are read; assets resolve by name, references by id are refused. `file` and `place` name it in errors.
    static void ReadFields(Object& record, std::string_view fields, std::string_view file, std::string_view place);

    static std::string SaveScene(const Scene& scene);
    static std::string SaveTemplate(const SceneObject& root);
};

}  // namespace Engine
