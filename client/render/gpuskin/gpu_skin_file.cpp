/*
 * Converts between the JSON text of a GPU-skin asset and a GpuSkinAnimation. Read parses the text
 * and takes the general values, the lod meshes, the bones and then the clips; bones precede clips
 * because each frame is checked against their number. Reader does the typed access and reports a
 * mismatch as an Engine::Error that names the file and the place in the JSON. Write emits the keys
 * that Read looks for, so the two must change together. RegisterImporter ties Read to the file
 * extension.
 */
#include "client/render/gpuskin/gpu_skin_file.h"

#include <nlohmann/json.hpp>

#include "engine/base/error.h"
#include "engine/content/asset_resolver.h"
#include "engine/content/content_importers.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace GameFrameWork {
namespace {

using Json = nlohmann::ordered_json;

// Callers pass the JSON path along, such as /clips/0/fps, so that an error tells where it lies.
// The class holds no JSON: the references it returns point into the document passed in or to a
// static empty array.
class Reader {
public:
    explicit Reader(std::string_view file) : _file(file) {}

    // Never returns, so callers need no code for what follows a failure. An empty path means the
    // whole document and prints as a single slash.
    [[noreturn]] void Fail(const std::string& path, std::string_view what) const {
        throw Engine::Error("{}: {}: {}", _file, path.empty() ? "/" : path, what);
    }

    // For a key that has no default, as bindpose. A value that is not an object fails in the same
    // way as a missing key.
    const Json& Member(const Json& json, const char* key, const std::string& path) const {
        if (!json.is_object() || !json.contains(key)) Fail(path + "/" + key, "missing");
        return json[key];
    }
    template <class T>
    T Get(const Json& json, const char* key, const std::string& path, T fallback) const {
        // contains is also false for a value that is not an object, so that gives the fallback
        // too. A key present with null is not missing: its conversion throws and the file is
        // refused.
        if (!json.contains(key)) return fallback;
        try {
            return json[key].get<T>();
        } catch (const std::exception&) {
            Fail(path + "/" + key, "a value of another kind was expected");
        }
    }
    // The count has to match exactly: surplus numbers are refused as well as missing ones.
    std::vector<float> Numbers(const Json& json, std::size_t count, const std::string& path) const {
        if (!json.is_array() || json.size() != count) Fail(path, fmt::format("{} numbers were expected", count));
        std::vector<float> numbers;
        for (const Json& item : json) {
            if (!item.is_number()) Fail(path, "a number was expected");
            numbers.push_back(item.get<float>());
        }
        return numbers;
    }
    // Three rows of four, row by row: counted from 0, number 7 is row 1, column 3, the y
    // translation. The fourth row is not in the file and stays that of the identity.
    Engine::Matrix4x4 Matrix(const Json& json, const std::string& path) const {
        const std::vector<float> n = Numbers(json, 12, path);
        Engine::Matrix4x4 m = Engine::Matrix4x4::identity;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column) m(row, column) = n[std::size_t(row * 4 + column)];
        return m;
    }
    // The order is x, y, z, w, as RotationJson writes it. A missing key means no rotation, while a
    // present one needs exactly four numbers.
    Engine::Quaternion Rotation(const Json& json, const char* key, const std::string& path) const {
        if (!json.contains(key)) return Engine::Quaternion::identity;
        const std::vector<float> n = Numbers(json[key], 4, path + "/" + key);
        return {n[0], n[1], n[2], n[3]};
    }
    // A missing key gives the default vector; a present one needs exactly three numbers.
    Engine::Vector3 Vector(const Json& json, const char* key, const std::string& path) const {
        if (!json.contains(key)) return {};
        const std::vector<float> n = Numbers(json[key], 3, path + "/" + key);
        return {n[0], n[1], n[2]};
    }
    const Json& Array(const Json& json, const char* key, const std::string& path) const {
        // Static because the function returns a reference, which has to outlive the call.
        static const Json empty = Json::array();
        if (!json.contains(key)) return empty;
        if (!json[key].is_array()) Fail(path + "/" + key, "an array was expected");
        return json[key];
    }

private:
    std::string _file;
};

// Tries the name as a mesh first, then as a model. Null means that neither gave one; the caller
// turns it into an error with the JSON path.
Engine::Ref<Engine::Mesh> ResolveMesh(const std::string& name) {
    if (Engine::Ref<Engine::Mesh> mesh = Engine::AssetResolver::Resolve<Engine::Mesh>(name)) return mesh;
    // A model named where a mesh is expected gives its first mesh.
    Engine::Ref<Engine::SceneObject> model = Engine::AssetResolver::Resolve<Engine::SceneObject>(name);
    auto* filter = model ? model->GetComponentInChildren<Engine::MeshFilter>(true) : nullptr;
    // The mesh is put into a Ref of its own before the local reference to the model is dropped.
    return filter ? Engine::Ref<Engine::Mesh>(filter->sharedMesh()) : nullptr;
}

// The counterpart of Reader::Matrix: twelve numbers in the same row order. The fourth row is not
// written, so only affine matrices survive a round trip.
Json MatrixJson(const Engine::Matrix4x4& m) {
    Json numbers = Json::array();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) numbers.push_back(m(row, column));
    return numbers;
}

Json RotationJson(const Engine::Quaternion& q) { return Json::array({q.x, q.y, q.z, q.w}); }
Json VectorJson(const Engine::Vector3& v) { return Json::array({v.x, v.y, v.z}); }

}  // namespace

// Fills a new object and returns it only when the whole text has passed. A failure throws, and the
// partly filled object is released with its reference.
Engine::Ref<GpuSkinAnimation> GpuSkinFile::Read(std::string_view text, std::string_view file) {
    Reader reader(file);
    Json json;
    try {
        json = Json::parse(text);
    } catch (const std::exception& error) {
        // Replaces the parser's exception, so callers get an Engine::Error with the file name here
        // as for other faults in the text.
        reader.Fail("", fmt::format("not JSON: {}", error.what()));
    }
    // Valid JSON may still be an array or a bare number. Its keys would all count as missing, and
    // the result would be an asset made of defaults.
    if (!json.is_object()) reader.Fail("", "an object was expected");
    auto anim = Engine::MakeRef<GpuSkinAnimation>();
    anim->guid = reader.Get<std::string>(json, "guid", "", "");
    anim->name = reader.Get<std::string>(json, "name", "", "");
    anim->rootBoneIndex = reader.Get<std::int32_t>(json, "rootBoneIndex", "", 0);
    anim->textureWidth = reader.Get<std::int32_t>(json, "textureWidth", "", 0);
    anim->textureHeight = reader.Get<std::int32_t>(json, "textureHeight", "", 0);
    anim->sphereRadius = reader.Get<float>(json, "sphereRadius", "", 1.0f);
    // Without this key the bounds keep their defaults; with it, a missing center or extents still
    // gives a default vector.
    if (json.contains("bounds")) {
        anim->bounds.center = reader.Vector(json["bounds"], "center", "/bounds");
        anim->bounds.extents = reader.Vector(json["bounds"], "extents", "/bounds");
    }
    for (const Json& distance : reader.Array(json, "lodDistances", "")) {
        if (!distance.is_number()) reader.Fail("/lodDistances", "a number was expected");
        anim->lodDistances->items.push_back(distance.get<float>());
    }
    const Json& lodMeshes = reader.Array(json, "lodMeshes", "");
    // Meshes are resolved while the file is read, so the assets named here must be available by
    // then. One unknown name fails the whole file.
    for (std::size_t i = 0; i < lodMeshes.size(); ++i) {
        const std::string path = fmt::format("/lodMeshes/{}", i);
        if (!lodMeshes[i].is_string()) reader.Fail(path, "an asset name was expected");
        Engine::Ref<Engine::Mesh> mesh = ResolveMesh(lodMeshes[i].get<std::string>());
        if (!mesh) reader.Fail(path, fmt::format("no mesh is named {}", lodMeshes[i].get<std::string>()));
        anim->lodMeshes->items.push_back(mesh);
    }

    const Json& bones = reader.Array(json, "bones", "");
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const std::string path = fmt::format("/bones/{}", i);
        const Json& entry = bones[i];
        auto bone = Engine::MakeRef<GpuSkinBone>();
        bone->name = reader.Get<std::string>(entry, "name", path, "");
        bone->guid = reader.Get<std::string>(entry, "guid", path, "");
        bone->parentBoneIndex = reader.Get<std::int32_t>(entry, "parentBoneIndex", path, -1);
        bone->isExposed = reader.Get<bool>(entry, "isExposed", path, false);
        bone->bindpose = reader.Matrix(reader.Member(entry, "bindpose", path), path + "/bindpose");
        for (const Json& child : reader.Array(entry, "childrenBonesIndices", path)) {
            // Compared with the full bone array, not with the bones read so far, so a bone may
            // list children that come later. With 3 bones the indices 0 to 2 pass. The kind is
            // tested first, since 1.5 would otherwise be cut to 1.
            if (!child.is_number_integer() || child.get<std::int64_t>() < 0 ||
                child.get<std::int64_t>() >= std::int64_t(bones.size()))
                reader.Fail(path + "/childrenBonesIndices", "a bone index was expected");
            bone->childrenBonesIndices->items.push_back(child.get<std::int32_t>());
        }
        anim->bones->items.push_back(bone);
    }
    // Each frame below must have this many matrices.
    const std::size_t boneCount = bones.size();

    const Json& clips = reader.Array(json, "clips", "");
    for (std::size_t c = 0; c < clips.size(); ++c) {
        const std::string path = fmt::format("/clips/{}", c);
        const Json& entry = clips[c];
        auto clip = Engine::MakeRef<GpuSkinClip>();
        clip->name = reader.Get<std::string>(entry, "name", path, "");
        clip->length = reader.Get<float>(entry, "length", path, 0.0f);
        clip->fps = reader.Get<std::int32_t>(entry, "fps", path, 0);
        // A missing mode means Once; a word other than the two, in exactly this spelling, is
        // refused.
        const std::string wrap = reader.Get<std::string>(entry, "wrapMode", path, "Once");
        if (wrap == "Loop")
            clip->wrapMode = GpuSkinWrapMode::Loop;
        else if (wrap == "Once")
            clip->wrapMode = GpuSkinWrapMode::Once;
        else
            reader.Fail(path + "/wrapMode", "Once or Loop was expected");
        clip->pixelSegmentation = reader.Get<std::int32_t>(entry, "pixelSegmentation", path, 0);
        clip->rootMotionEnabled = reader.Get<bool>(entry, "rootMotionEnabled", path, false);
        clip->individualDifferenceEnabled = reader.Get<bool>(entry, "individualDifferenceEnabled", path, false);
        const Json& events = reader.Array(entry, "events", path);
        for (std::size_t e = 0; e < events.size(); ++e) {
            const std::string eventPath = fmt::format("{}/events/{}", path, e);
            auto event = Engine::MakeRef<GpuSkinAnimEvent>();
            event->frameIndex = reader.Get<std::int32_t>(events[e], "frameIndex", eventPath, 0);
            event->eventId = reader.Get<std::int32_t>(events[e], "eventId", eventPath, 0);
            clip->events->items.push_back(event);
        }
        const Json& frames = reader.Array(entry, "frames", path);
        for (std::size_t f = 0; f < frames.size(); ++f) {
            const std::string framePath = fmt::format("{}/frames/{}", path, f);
            const Json& frameJson = frames[f];
            auto frame = Engine::MakeRef<GpuSkinFrame>();
            const Json& matrices = reader.Array(frameJson, "matrices", framePath);
            // A missing matrices key reads as an empty array, so it passes only in a file without
            // bones.
            if (matrices.size() != boneCount)
                reader.Fail(framePath + "/matrices", fmt::format("one matrix per bone ({}) was expected", boneCount));
            for (std::size_t b = 0; b < matrices.size(); ++b)
                frame->matrices->items.push_back(
                    reader.Matrix(matrices[b], fmt::format("{}/matrices/{}", framePath, b)));
            // Root motion is optional: a frame without these keys gets identity rotations and 0.
            frame->rootMotionDeltaPositionQ = reader.Rotation(frameJson, "rootMotionDeltaPositionQ", framePath);
            frame->rootMotionDeltaPositionL = reader.Get<float>(frameJson, "rootMotionDeltaPositionL", framePath, 0.0f);
            frame->rootMotionDeltaRotation = reader.Rotation(frameJson, "rootMotionDeltaRotation", framePath);
            clip->frames->items.push_back(frame);
        }
        // FrameCount uses the length and fps read above: 1 s at 30 fps needs 30 frames. Surplus
        // frames are accepted and kept. A clip that counts 0 frames may have none, and
        // GpuSkinClip::Frame then returns null.
        if (std::int32_t(clip->frames->items.size()) < clip->FrameCount())
            reader.Fail(path + "/frames", fmt::format("{} frames were expected", clip->FrameCount()));
        anim->clips->items.push_back(clip);
    }
    // An asset without bones has no valid index, so the test is skipped there; even the default of
    // 0 would fail it.
    if (boneCount > 0 && (anim->rootBoneIndex < 0 || anim->rootBoneIndex >= std::int32_t(boneCount)))
        reader.Fail("/rootBoneIndex", "a bone index was expected");
    return anim;
}

// The caller supplies the mesh names, because anim.lodMeshes holds the meshes and not the names
// they are resolved by. ordered_json keeps keys in the order of these statements, so equal input
// gives equal text.
std::string GpuSkinFile::Write(const GpuSkinAnimation& anim, const std::vector<std::string>& lodMeshNames) {
    Json json;
    json["guid"] = anim.guid;
    json["name"] = anim.name;
    json["rootBoneIndex"] = anim.rootBoneIndex;
    json["bounds"] = {{"center", VectorJson(anim.bounds.center)}, {"extents", VectorJson(anim.bounds.extents)}};
    json["textureWidth"] = anim.textureWidth;
    json["textureHeight"] = anim.textureHeight;
    json["sphereRadius"] = anim.sphereRadius;
    json["lodDistances"] = anim.lodDistances->items;
    json["lodMeshes"] = lodMeshNames;
    Json bones = Json::array();
    // A bone's transform, animationMatrix and cached inverse are not written; BindposeInv computes
    // the inverse again on first use after reading.
    for (const auto& bone : anim.bones->items) {
        bones.push_back({{"name", bone->name},
                         {"guid", bone->guid},
                         {"parentBoneIndex", bone->parentBoneIndex},
                         {"childrenBonesIndices", bone->childrenBonesIndices->items},
                         {"isExposed", bone->isExposed},
                         {"bindpose", MatrixJson(bone->bindpose)}});
    }
    json["bones"] = std::move(bones);
    Json clips = Json::array();
    for (const auto& clip : anim.clips->items) {
        Json events = Json::array();
        for (const auto& event : clip->events->items)
            events.push_back({{"frameIndex", event->frameIndex}, {"eventId", event->eventId}});
        // Built first and then moved into the clip entry, as the matrix arrays hold twelve numbers
        // per bone and frame. A frame's cached root inverse is not written either.
        Json frames = Json::array();
        for (const auto& frame : clip->frames->items) {
            Json matrices = Json::array();
            for (const Engine::Matrix4x4& m : frame->matrices->items) matrices.push_back(MatrixJson(m));
            frames.push_back({{"matrices", std::move(matrices)},
                              {"rootMotionDeltaPositionQ", RotationJson(frame->rootMotionDeltaPositionQ)},
                              {"rootMotionDeltaPositionL", frame->rootMotionDeltaPositionL},
                              {"rootMotionDeltaRotation", RotationJson(frame->rootMotionDeltaRotation)}});
        }
        // A mode other than Loop is written as Once, so Read meets only words it accepts.
        clips.push_back({{"name", clip->name},
                         {"length", clip->length},
                         {"fps", clip->fps},
                         {"wrapMode", clip->wrapMode == GpuSkinWrapMode::Loop ? "Loop" : "Once"},
                         {"pixelSegmentation", clip->pixelSegmentation},
                         {"rootMotionEnabled", clip->rootMotionEnabled},
                         {"individualDifferenceEnabled", clip->individualDifferenceEnabled},
                         {"events", std::move(events)},
                         {"frames", std::move(frames)}});
    }
    json["clips"] = std::move(clips);
    // One compact line with a newline. Floats widen to double without loss and read back as the
    // same value; a NaN or an infinity is dumped as null, which Read refuses.
    return json.dump() + "\n";
}

void GpuSkinFile::RegisterImporter() {
    // An error thrown by Read is not caught here and passes on to whoever runs the importer.
    Engine::ContentImporters::RegisterOnMainThread(".gpuskin", [](const Engine::AssetSource& source) {
        Engine::Ref<GpuSkinAnimation> anim = Read(Engine::AsText(source.bytes), source.path);
        // The path stands in for an empty name on import only; a direct call of Read leaves the
        // name empty.
        if (anim->name.empty()) anim->name = std::string(source.path);
        return Engine::Ref<Engine::Object>(anim.get());
    });
}

}  // namespace GameFrameWork
