/*
 * Turns the JSON text of a material into a `Material`, giving up at the first thing that does not
 * fit. `Read` parses the text and checks its top-level keys, finds the shader the material is
 * built on, and then applies render queue, keywords, properties and textures in that order. The
 * material is held by a local `Ref` until the end, so an error part-way hands the caller nothing
 * half filled. Checks made after parsing report through `Fail`, which puts the file and the place
 * in the JSON into the message.
 */
#include "engine/graphics/import/material_file.h"

#include <nlohmann/json.hpp>

#include "engine/base/error.h"
#include "engine/base/json_input.h"
#include "engine/content/asset_resolver.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(std::string_view file, std::string_view place, std::string_view why) {
    throw Error("{}: {}: {}", file, place, why);
}

Shader& FindShader(const Json& json, std::string_view file) {
    // `json` is const here, and `operator[]` on a const object must not be given a missing key, so
    // `contains` has to be tested first.
    if (!json.contains("shader") || !json["shader"].is_string()) Fail(file, "/shader", "a shader name was expected");
    const std::string& name = json["shader"].get_ref<const std::string&>();
    if (Shader* shader = Shader::Find(name)) return *shader;
    Ref<Shader> asset = AssetResolver::Resolve<Shader>(name);
    if (!asset) Fail(file, "/shader", fmt::format("no shader is named {}", name));
    return *asset;  // The resolver's bundle keeps it.
}

// A number of a property as the float that keeps it; one beyond the float's range is refused.
float PropertyNumber(const Json& value, std::string_view file, const std::string& place) {
    return JsonInput::Finite<float>(value, "float", [&](const std::string& why) { Fail(file, place, why); });
}

void SetProperty(Material& material, const std::string& name, const Json& value, std::string_view file) {
    const std::string place = "/properties/" + name;
    if (value.is_number()) {
        material.SetFloat(name, PropertyNumber(value, file, place));
        return;
    }
    // The length must be exactly four: [1, 0.5, 0.5] is refused, not padded. Booleans do not count
    // as numbers, so they end in the `Fail` below too.
    if (value.is_array() && value.size() == 4 &&
        std::all_of(value.begin(), value.end(), [](const Json& item) { return item.is_number(); })) {
        float components[4];
        // The index joins the place, so a bad third component of `_Color` is reported at
        // /properties/_Color/2.
        for (int c = 0; c < 4; ++c) components[c] = PropertyNumber(value[c], file, fmt::format("{}/{}", place, c));
        material.SetVector(name, Vector4(components[0], components[1], components[2], components[3]));
        return;
    }
    Fail(file, place, "a number or an array of four numbers was expected");
}

}  // namespace

Ref<Material> MaterialFile::Read(std::string_view text, std::string_view file) {
    Json json;
    // Only the parsing is inside the `try`; errors thrown further down already name the file and
    // pass through unchanged.
    try {
        json = JsonInput::Parse(text);
    } catch (const Json::exception& error) {
        throw Error("{}: not a JSON material: {}", file, error.what());
    } catch (const JsonInput::TooDeep& error) {
        throw Error("{}: {}", file, error.what());
    }
    if (!json.is_object()) Fail(file, "", "a JSON object was expected");
    static const std::set<std::string, std::less<>> known{"shader", "renderQueue", "keywords", "properties",
                                                          "textures"};
    // Runs before the shader is looked up, so a misspelt key is reported even when the shader is
    // missing as well.
    for (const auto& entry : json.items()) {
        if (!known.contains(entry.key())) Fail(file, "/" + entry.key(), "unknown key");
    }

    auto material = MakeRef<Material>(&FindShader(json, file));
    std::string name(file);
    // The folder goes first, so that a dot in a folder name cannot cut the name short. Only the
    // last extension is dropped: "art/crate.v2.mat" gives "crate.v2".
    if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (const size_t dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
    material->name = name;

    if (json.contains("renderQueue")) {
        const Json& queue = json["renderQueue"];
        // A number written with a fraction, such as 2000.0, parses as floating point and is
        // refused here; `Whole` then deals with integers that do not suit an int.
        if (!queue.is_number_integer()) Fail(file, "/renderQueue", "an integer was expected");
        material->SetRenderQueue(
            JsonInput::Whole<int>(queue, "int", [&](const std::string& why) { Fail(file, "/renderQueue", why); }));
    }
    if (json.contains("keywords")) {
        const Json& keywords = json["keywords"];
        std::vector<std::string> list;
        if (!keywords.is_array()) Fail(file, "/keywords", "an array of names was expected");
        for (const Json& keyword : keywords) {
            if (!keyword.is_string()) Fail(file, "/keywords", "an array of names was expected");
            list.push_back(keyword.get<std::string>());
        }
        material->SetShaderKeywords(std::move(list));
    }
    if (json.contains("properties")) {
        if (!json["properties"].is_object()) Fail(file, "/properties", "an object was expected");
        for (const auto& entry : json["properties"].items()) SetProperty(*material, entry.key(), entry.value(), file);
    }
    if (json.contains("textures")) {
        if (!json["textures"].is_object()) Fail(file, "/textures", "an object was expected");
        for (const auto& entry : json["textures"].items()) {
            if (!entry.value().is_string()) Fail(file, "/textures/" + entry.key(), "an asset path was expected");
            Ref<Object> texture =
                AssetResolver::Require(entry.value().get<std::string>(), file, AssetFilter::Of<Texture>());
            material->SetTexture(entry.key(), static_cast<Texture*>(texture.get()));
        }
    }
    return material;
}

}  // namespace Engine
