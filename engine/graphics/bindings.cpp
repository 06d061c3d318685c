// How the graphics module's classes appear to scripts, templates and clones.
#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/command_buffer.h"
#include "engine/graphics/gizmos.h"
#include "engine/graphics/gl_immediate.h"
#include "engine/graphics/graphics_types.h"
#include "engine/graphics/light.h"
#include "engine/graphics/light_probes.h"
#include "engine/graphics/lighting_volume.h"
#include "engine/graphics/lightmap_settings.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/post_process.h"
#include "engine/graphics/reflection_probe.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/screen_capture.h"
#include "engine/graphics/sdf_text.h"
#include "engine/graphics/sorting_group.h"
#include "engine/graphics/sorting_layer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/reflect/list.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

// Copies the contents of a script list into a plain vector, the form in which the setters below
// receive it. Since the vector is a copy, later edits to the script's list do not reach the engine
// object; a script has to assign the list again to pass on a change.
template <class T>
std::vector<T> Items(const Ref<List<T>>& list) {
    // A null list reads as an empty one. Assigning null to a mesh's vertices therefore calls
    // SetVertices with zero elements instead of dereferencing a null reference, and the other
    // bindings that go through Items treat null the same way.
    return list ? list->items : std::vector<T>();
}

// The reverse of Items: wraps a vector in a newly made script list. The parameter is taken by
// value, so a getter that returns a reference is copied here and the script receives a list of its
// own. Adding or replacing elements in that list changes nothing in the engine until it is
// assigned back.
template <class T>
Ref<List<T>> ListOf(std::vector<T> items) {
    // The parameter is already a private copy, so its storage can be moved into the list without
    // copying the elements a second time.
    return MakeRef<List<T>>(std::move(items));
}

// Boxes a texture format as an enum Value, carrying the reflected type with the number, for use as
// a default argument. The result of TypeOf is dereferenced, so the type must be obtainable when a
// Reflect that calls this runs.
Value Format(TextureFormat format) { return Value::Enum(*TypeOf<TextureFormat>(), static_cast<std::int64_t>(format)); }

}  // namespace

// Holds what the texture classes share; Texture2D and RenderTexture name Texture as their base and
// add only their own members. Reflect is a member of the class it describes, which is why
// functions like it can take pointers to private members.
void Texture::Reflect(TypeBuilder<Texture>& type) {
    // A Field binds straight to the data member, while a Property goes through accessor functions.
    // Width and height are given a getter and no setter, so scripts cannot resize a texture by
    // assignment; the wrap and filter modes are changed through their setters.
    type.Base<Object>()
        .Field("name", &Texture::name)
        .Property("width", &Texture::width)
        .Property("height", &Texture::height)
        .Property("wrapMode", &Texture::wrapMode, &Texture::SetWrapMode)
        .Property("filterMode", &Texture::filterMode, &Texture::SetFilterMode);
}

// Pixel access is exposed one pixel at a time or as a whole list, and image bytes can either fill
// an existing texture through LoadImage or make a new one through FromImage.
void Texture2D::Reflect(TypeBuilder<Texture2D>& type) {
    // The two defaults stand for the last two constructor arguments, so a script that writes
    // Texture2D(64, 32) gets the same call as Texture2D(64, 32, RGBA8, false). GetPixels and
    // SetPixels pass through ListOf and Items, so a script edits its own list and then hands it
    // back.
    type.Base<Texture>()
        .Constructor<int, int, TextureFormat, bool>(Defaults(Format(TextureFormat::RGBA8), false))
        .Method("GetPixel", &Texture2D::GetPixel)
        .Method("SetPixel", &Texture2D::SetPixel)
        .Method("GetPixelBilinear", &Texture2D::GetPixelBilinear)
        .Method("GetPixels", [](Texture2D& self) { return ListOf(self.GetPixels()); })
        .Method("SetPixels", [](Texture2D& self, const Ref<List<Color>>& colors) { self.SetPixels(Items(colors)); })
        .Method("Apply", &Texture2D::Apply, Defaults(true))
        .Method("LoadImage",
                [](Texture2D& self, const Bytes& bytes) {
                    // The bytes are decoded into a separate texture first, so its size can be
                    // compared before self is touched. A load that returns false leaves the
                    // existing pixels as they were.
                    Ref<Texture2D> decoded = Texture2D::FromImage(bytes);
                    // The raw bytes are copied over as one block, so the layouts have to match: a
                    // 128 by 128 image is refused by a 64 by 64 texture, and an R8 texture is
                    // refused whatever its size. The null test must stay first because the size
                    // tests dereference the decoded texture.
                    if (!decoded || decoded->width() != self.width() || decoded->height() != self.height() ||
                        self.format() != TextureFormat::RGBA8)
                        return false;
                    // This replaces the pixel bytes without converting or rescaling them, which is
                    // what the size and format checks above make possible.
                    self.LoadRawTextureData(decoded->GetRawTextureData());
                    // Apply has to follow the copy so that it works on the new bytes. Because it
                    // is called here, a script need not call it again after LoadImage.
                    self.Apply();
                    return true;
                })
        .Static("FromImage", [](const Bytes& bytes) { return Texture2D::FromImage(bytes); })
        .Static("Builtin", &Texture2D::Builtin);
}

// Render textures can be constructed directly or borrowed with GetTemporary and handed back with
// ReleaseTemporary. A script that uses the temporary pair is responsible for the second call.
void RenderTexture::Reflect(TypeBuilder<RenderTexture>& type) {
    // The defaults differ between the two routes. RenderTexture(256, 256) is built with 24 as its
    // third argument, while GetTemporary(256, 256) passes 0 there; both fall back to RGBA8. A
    // script that relies on the third argument should pass it to GetTemporary explicitly.
    type.Base<Texture>()
        .Constructor<int, int, int, TextureFormat>(Defaults(24, Format(TextureFormat::RGBA8)))
        .Property("depth", &RenderTexture::depth)
        .Static("GetTemporary", &RenderTexture::GetTemporary, Defaults(0, Format(TextureFormat::RGBA8)))
        .Static("ReleaseTemporary", &RenderTexture::ReleaseTemporary);
}

// Exposes vertex data as list properties. The setters take a whole list at a time, so changing one
// vertex means reading the list, editing it and assigning it back.
void Mesh::Reflect(TypeBuilder<Mesh>& type) {
    // The getter lambdas have deduced return types, which drop references, so they return by value
    // even where the method returns a reference to the mesh's own storage. The two texture
    // coordinate properties share one setter: uv writes channel 0 and uv2 writes channel 1.
    type.Base<Object>()
        .Constructor<>()
        .Field("name", &Mesh::name)
        .Property("vertexCount", &Mesh::vertexCount)
        .Property("subMeshCount", &Mesh::subMeshCount, &Mesh::SetSubMeshCount)
        .Property("bounds", &Mesh::bounds, &Mesh::SetBounds)
        .Property(
            "vertices", [](const Mesh& self) { return self.vertices(); },
            [](Mesh& self, const Ref<List<Vector3>>& list) { self.SetVertices(Items(list)); })
        .Property(
            "normals", [](const Mesh& self) { return self.normals(); },
            [](Mesh& self, const Ref<List<Vector3>>& list) { self.SetNormals(Items(list)); })
        .Property(
            "tangents", [](const Mesh& self) { return self.tangents(); },
            [](Mesh& self, const Ref<List<Vector4>>& list) { self.SetTangents(Items(list)); })
        .Property(
            "uv", [](const Mesh& self) { return self.uv(); },
            [](Mesh& self, const Ref<List<Vector2>>& list) { self.SetUVs(0, Items(list)); })
        .Property(
            "uv2", [](const Mesh& self) { return self.uv2(); },
            [](Mesh& self, const Ref<List<Vector2>>& list) { self.SetUVs(1, Items(list)); })
        .Property(
            "colors", [](const Mesh& self) { return self.colors(); },
            [](Mesh& self, const Ref<List<Color>>& list) { self.SetColors(Items(list)); })
        .Property("triangles", &Mesh::triangles,
                  [](Mesh& self, const Ref<List<int32_t>>& list) {
                      // The indices are copied out of the script list before the mesh is changed,
                      // and a null list gives an empty vector here too.
                      const std::vector<int32_t> items = Items(list);
                      // Assigning triangles describes the whole mesh, so the count is reduced to
                      // one first. A mesh with three submeshes ends up with one that holds the new
                      // list; without this step the other two would stay behind with their old
                      // indices.
                      self.SetSubMeshCount(1);
                      // No submesh is named, so the method's own default applies. The count has to
                      // be set before this call, since the indices are meant for the single
                      // submesh it leaves.
                      self.SetTriangles(items);
                  })
        .Method("SetTriangles",
                [](Mesh& self, const Ref<List<int32_t>>& list, int subMesh) {
                    // Unlike the triangles property, this method does not touch the submesh count.
                    // A script filling two submeshes sets subMeshCount to 2 first and then calls
                    // SetTriangles with 0 and with 1.
                    const std::vector<int32_t> items = Items(list);
                    self.SetTriangles(items, subMesh);
                })
        .Method("GetTriangles", [](const Mesh& self, int subMesh) { return self.GetIndices(subMesh); })
        .Property(
            "bindposes", [](const Mesh& self) { return self.bindposes(); },
            [](Mesh& self, const Ref<List<Matrix4x4>>& list) { self.SetBindposes(Items(list)); })
        .Method("RecalculateBounds", &Mesh::RecalculateBounds)
        .Method("RecalculateNormals", &Mesh::RecalculateNormals)
        .Method("RecalculateTangents", &Mesh::RecalculateTangents)
        .Method("MarkDynamic", &Mesh::MarkDynamic)
        .Method("Clear", &Mesh::Clear);
}

// Sprites are described by read-only properties; apart from the name, a script cannot alter one
// through this binding and calls Create with other values instead.
void Sprite::Reflect(TypeBuilder<Sprite>& type) {
    // The defaults fill the last three arguments of Create: a pivot of (0.5, 0.5), 100 pixels per
    // unit and a zero border. With them, a rect 200 pixels wide spans 200 / 100 = 2 units. The
    // vectors are boxed with ToValue, whereas the float is passed as it is.
    type.Base<Object>()
        .Field("name", &Sprite::name)
        .Property("texture", &Sprite::texture)
        .Property("rect", &Sprite::rect)
        .Property("pivot", &Sprite::pivot)
        .Property("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Property("border", &Sprite::border)
        .Property("bounds", &Sprite::bounds)
        .Static("Create", &Sprite::Create, Defaults(ToValue(Vector2(0.5f, 0.5f)), 100.0f, ToValue(Vector4())));
}

// An atlas is looked up by script through GetSprite; its sprite count is read-only, and no method
// for adding sprites is bound.
void SpriteAtlas::Reflect(TypeBuilder<SpriteAtlas>& type) {
    type.Base<Object>()
        .Constructor<>()
        .Field("name", &SpriteAtlas::name)
        .Property("spriteCount", &SpriteAtlas::spriteCount)
        .Method("GetSprite", &SpriteAtlas::GetSprite)
        .Method("CanBindTo", &SpriteAtlas::CanBindTo);
}

// Shaders come from Find, as no constructor is bound. The remaining statics act on global values
// instead of one shader, and reading back is offered for floats and vectors, not for colors,
// matrices or textures.
void Shader::Reflect(TypeBuilder<Shader>& type) {
    type.Base<Object>()
        .Property("name", &Shader::name)
        .Property("renderQueue", &Shader::renderQueue)
        .Property("passCount", &Shader::passCount)
        .Static("Find", &Shader::Find)
        .Static("PropertyToID", &Shader::PropertyToID)
        .Static("SetGlobalFloat", &Shader::SetGlobalFloat)
        .Static("SetGlobalVector", &Shader::SetGlobalVector)
        .Static("SetGlobalColor", &Shader::SetGlobalColor)
        .Static("SetGlobalMatrix", &Shader::SetGlobalMatrix)
        .Static("SetGlobalTexture", &Shader::SetGlobalTexture)
        .Static("GetGlobalFloat", &Shader::GetGlobalFloat)
        .Static("GetGlobalVector", &Shader::GetGlobalVector);
}

// A material can be made from a shader or from another material. Properties are set by name, and
// the common ones, such as color and the main texture, also have properties of their own.
void Material::Reflect(TypeBuilder<Material>& type) {
    // Several accessors are wrapped in lambdas whose parameter types select one C++ overload by
    // argument, for instance the SetColor that takes a name or the one that takes just a color.
    // SetMatrix and others are bound by plain member pointer, which works while the name has a
    // single overload; adding a second one would call for a lambda there as well.
    type.Base<Object>()
        .Constructor<Shader*>()
        .Factory([](const Material* other) {
            // The copy below dereferences the pointer, so a null argument is turned into a script
            // error first. The result is a separate Material made by the copy constructor, and
            // other itself is not modified.
            if (!other) throw Error("a material copies another material");
            return MakeRef<Material>(*other);
        })
        .Field("name", &Material::name)
        .Property("shader", &Material::shader, &Material::SetShader)
        .Property("renderQueue", &Material::renderQueue, &Material::SetRenderQueue)
        .Property("passCount", &Material::passCount)
        .Property("color", &Material::color, [](Material& self, const Color& color) { self.SetColor(color); })
        .Property("mainTexture", &Material::mainTexture, &Material::SetMainTexture)
        .Property("mainTextureScale", &Material::mainTextureScale, &Material::SetMainTextureScale)
        .Property("mainTextureOffset", &Material::mainTextureOffset, &Material::SetMainTextureOffset)
        .Property("shaderKeywords", &Material::shaderKeywords,
                  [](Material& self, const Ref<List<std::string>>& list) { self.SetShaderKeywords(Items(list)); })
        .Method("SetFloat", [](Material& self, std::string_view name, float value) { self.SetFloat(name, value); })
        .Method("SetInt", [](Material& self, std::string_view name, int value) { self.SetInt(name, value); })
        .Method("SetVector",
                [](Material& self, std::string_view name, const Vector4& value) { self.SetVector(name, value); })
        .Method("SetColor",
                [](Material& self, std::string_view name, const Color& value) { self.SetColor(name, value); })
        .Method("SetMatrix", &Material::SetMatrix)
        .Method("SetTexture",
                [](Material& self, std::string_view name, Texture* texture) { self.SetTexture(name, texture); })
        .Method("SetFloatArray", [](Material& self, std::string_view name,
                                    const Ref<List<float>>& values) { self.SetFloatArray(name, Items(values)); })
        .Method("SetVectorArray", [](Material& self, std::string_view name,
                                     const Ref<List<Vector4>>& values) { self.SetVectorArray(name, Items(values)); })
        .Method("GetFloat", [](const Material& self, std::string_view name) { return self.GetFloat(name); })
        .Method("GetInt", [](const Material& self, std::string_view name) { return self.GetInt(name); })
        .Method("GetVector", [](const Material& self, std::string_view name) { return self.GetVector(name); })
        .Method("GetColor", [](const Material& self, std::string_view name) { return self.GetColor(name); })
        .Method("GetMatrix", &Material::GetMatrix)
        .Method("GetTexture", [](const Material& self, std::string_view name) { return self.GetTexture(name); })
        .Method("HasProperty", &Material::HasProperty)
        .Method("EnableKeyword", &Material::EnableKeyword)
        .Method("DisableKeyword", &Material::DisableKeyword)
        .Method("IsKeywordEnabled", &Material::IsKeywordEnabled)
        .Method("SetPass", &Material::SetPass)
        .Method("CopyPropertiesFromMaterial", [](Material& self, const Material* other) {
            // Null is rejected before the dereference. Here it is an error, in contrast to
            // Renderer's SetPropertyBlock, where null has a meaning.
            if (!other) throw Error("CopyPropertiesFromMaterial needs a material");
            // This fills the existing material, so objects that already refer to self keep the
            // same material object; the copying factory above makes a new one instead.
            self.CopyPropertiesFromMaterial(*other);
        });
}

// A block offers setters and getters much like those of Material, but stands apart from a shader:
// it is built empty and handed to a renderer or a draw command. Clear lets a script reuse one
// block for several renderers.
void MaterialPropertyBlock::Reflect(TypeBuilder<MaterialPropertyBlock>& type) {
    // The setters wrapped in lambdas fix the name argument as a string, while the getters are
    // bound by member pointer. Array setters go through Items, so a null list is passed on as an
    // empty array.
    type.Base<Object>()
        .Copyable()
        .Constructor<>()
        .Property("isEmpty", &MaterialPropertyBlock::isEmpty)
        .Method("SetFloat",
                [](MaterialPropertyBlock& self, std::string_view name, float value) { self.SetFloat(name, value); })
        .Method("SetInt",
                [](MaterialPropertyBlock& self, std::string_view name, int value) { self.SetInt(name, value); })
        .Method("SetVector", [](MaterialPropertyBlock& self, std::string_view name,
                                const Vector4& value) { self.SetVector(name, value); })
        .Method("SetColor", [](MaterialPropertyBlock& self, std::string_view name,
                               const Color& value) { self.SetColor(name, value); })
        .Method("SetMatrix", &MaterialPropertyBlock::SetMatrix)
        .Method("SetTexture", &MaterialPropertyBlock::SetTexture)
        .Method("SetFloatArray", [](MaterialPropertyBlock& self, std::string_view name,
                                    const Ref<List<float>>& values) { self.SetFloatArray(name, Items(values)); })
        .Method("SetVectorArray", [](MaterialPropertyBlock& self, std::string_view name,
                                     const Ref<List<Vector4>>& values) { self.SetVectorArray(name, Items(values)); })
        .Method("GetFloat", &MaterialPropertyBlock::GetFloat)
        .Method("GetInt", &MaterialPropertyBlock::GetInt)
        .Method("GetVector", &MaterialPropertyBlock::GetVector)
        .Method("GetColor", &MaterialPropertyBlock::GetColor)
        .Method("GetMatrix", &MaterialPropertyBlock::GetMatrix)
        .Method("GetTexture", &MaterialPropertyBlock::GetTexture)
        .Method("Clear", &MaterialPropertyBlock::Clear);
}

// The common base for the mesh, sprite, line and text renderers below. Material slots, sorting,
// lightmap placement and property blocks are bound once here, so a change to these entries affects
// what those derived types offer.
void Renderer::Reflect(TypeBuilder<Renderer>& type) {
    // The _materials entry binds the stored slots directly, whereas the public material properties
    // go through accessors. The lightmap indices and scale offsets are plain fields, so assigning
    // them runs no setter.
    type.Base<Behaviour>()
        .Private("_materials", &Renderer::_materials)
        .Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial)
        .Property("material", &Renderer::material, &Renderer::SetMaterial)
        .Property("sharedMaterials", &Renderer::sharedMaterials,
                  [](Renderer& self, const Ref<List<Ref<Material>>>& list) {
                      // The setter takes raw pointers, so the references are unwrapped one by one.
                      // The copied list that Items returns is gone after the loop; the script's
                      // own list, still held by the caller, keeps the materials alive until
                      // SetSharedMaterials is called.
                      std::vector<Material*> materials;
                      // A null entry becomes a null pointer in the same position and is not
                      // skipped, so the slot numbers stay aligned. For example, {a, null, b} still
                      // puts b in slot 2.
                      for (const Ref<Material>& material : Items(list)) materials.push_back(material.get());
                      // The whole set is replaced in one call. A null or empty script list arrives
                      // here as zero materials.
                      self.SetSharedMaterials(materials);
                  })
        .Property("materials", &Renderer::materials)
        .Property("sortingLayerName", &Renderer::sortingLayerName, &Renderer::SetSortingLayerName)
        .Property("sortingLayerID", &Renderer::sortingLayerID, &Renderer::SetSortingLayerID)
        .Property("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder)
        .Field("lightmapIndex", &Renderer::lightmapIndex)
        .Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset)
        .Field("realtimeLightmapIndex", &Renderer::realtimeLightmapIndex)
        .Field("realtimeLightmapScaleOffset", &Renderer::realtimeLightmapScaleOffset)
        .Property("bounds", &Renderer::bounds)
        .Property("isVisible", &Renderer::isVisible)
        .Method("SetPropertyBlock",
                [](Renderer& self, const MaterialPropertyBlock* block) {
                    // Scripts may pass null to mean no overrides. The C++ method takes a
                    // reference, so null is translated into a freshly built, empty block.
                    if (block)
                        self.SetPropertyBlock(*block);
                    else
                        self.SetPropertyBlock(MaterialPropertyBlock());
                })
        .Method("GetPropertyBlock",
                [](const Renderer& self, MaterialPropertyBlock* block) {
                    // The caller supplies the block and this method fills it, so there is nowhere
                    // to put the result when it is null. That is why null is an error here though
                    // SetPropertyBlock accepts it.
                    if (!block) throw Error("GetPropertyBlock needs a block to fill");
                    // The result is written into the script's own block, so a script can read a
                    // renderer's values, change one of them and pass the same block to
                    // SetPropertyBlock.
                    self.GetPropertyBlock(*block);
                })
        .Method("HasPropertyBlock", &Renderer::HasPropertyBlock);
}

// Binds the stored mesh directly as _mesh and also through two accessor pairs, sharedMesh and
// mesh. The pairs call different functions, so they should not be treated as two names for one
// operation.
void MeshFilter::Reflect(TypeBuilder<MeshFilter>& type) {
    type.Base<Component>()
        .Private("_mesh", &MeshFilter::_mesh)
        .Property("sharedMesh", &MeshFilter::sharedMesh, &MeshFilter::SetSharedMesh)
        .Property("mesh", &MeshFilter::mesh, &MeshFilter::SetMesh);
}

// Adds nothing of its own: what scripts see on a mesh renderer comes from Renderer, and the mesh
// itself is reached through MeshFilter.
void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) { type.Base<Renderer>(); }

// The sprite and color appear twice, as the raw members _sprite and _color and as properties with
// setters. The flips, draw mode and size are bound through their accessors alone, so a new member
// that must be reachable as stored data needs its own Private entry.
void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& type) {
    type.Base<Renderer>()
        .Private("_sprite", &SpriteRenderer::_sprite)
        .Private("_color", &SpriteRenderer::_color)
        .Property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::SetSprite)
        .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
        .Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX)
        .Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::SetFlipY)
        .Property("drawMode", &SpriteRenderer::drawMode, &SpriteRenderer::SetDrawMode)
        .Property("size", &SpriteRenderer::size, &SpriteRenderer::SetSize);
}

// Widths, colors and the two flags are plain fields; the points are reached through methods and a
// settable count.
void LineRenderer::Reflect(TypeBuilder<LineRenderer>& type) {
    // SetPositions copies the script list, so moving a point later means calling SetPosition or
    // SetPositions again. A null list is passed on as zero points.
    type.Base<Renderer>()
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("colorGradient", &LineRenderer::colorGradient)
        .Property("positionCount", &LineRenderer::positionCount, &LineRenderer::SetPositionCount)
        .Method("SetPosition", &LineRenderer::SetPosition)
        .Method("GetPosition", &LineRenderer::GetPosition)
        .Method("SetPositions",
                [](LineRenderer& self, const Ref<List<Vector3>>& list) { self.SetPositions(Items(list)); });
}

// Text and font size are assigned through setters, while character size, line spacing, anchor and
// color are written straight into the members, with no call that would tell the component of the
// change.
void TextMesh::Reflect(TypeBuilder<TextMesh>& type) {
    type.Base<Renderer>()
        .Private("_text", &TextMesh::_text)
        .Property("text", &TextMesh::text, &TextMesh::SetText)
        .Property("fontSize", &TextMesh::fontSize, &TextMesh::SetFontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("anchor", &TextMesh::anchor)
        .Field("color", &TextMesh::color);
}

// Offers the font's atlas and material for reading. A script obtains a font asset from Default or
// from a property that holds one, as no constructor is bound.
void SdfFontAsset::Reflect(TypeBuilder<SdfFontAsset>& type) {
    type.Base<Object>()
        .Field("name", &SdfFontAsset::name)
        .Property("atlasTexture", &SdfFontAsset::atlasTexture)
        .Property("material", &SdfFontAsset::material)
        .Static("Default", &SdfFontAsset::Default);
}

// Five stored members are bound directly next to the accessor properties. The direct entries
// bypass the setters, so code that changes text, size or color at run time should use the public
// names.
void SdfSceneText::Reflect(TypeBuilder<SdfSceneText>& type) {
    // Width and height can be read separately but are set together through SetSize; a script that
    // wants to change just the width passes the current height along with it. The dirty methods
    // and ForceMeshUpdate are there for scripts that need to request a rebuild themselves.
    type.Base<Renderer>()
        .Private("_text", &SdfSceneText::_text)
        .Private("_fontSize", &SdfSceneText::_fontSize)
        .Private("_color", &SdfSceneText::_color)
        .Private("_width", &SdfSceneText::_width)
        .Private("_height", &SdfSceneText::_height)
        .Property("text", &SdfSceneText::text, &SdfSceneText::SetText)
        .Property("font", &SdfSceneText::font, &SdfSceneText::SetFont)
        .Property("fontSize", &SdfSceneText::fontSize, &SdfSceneText::SetFontSize)
        .Property("color", &SdfSceneText::color, &SdfSceneText::SetColor)
        .Property("alignment", &SdfSceneText::alignment, &SdfSceneText::SetAlignment)
        .Property("width", &SdfSceneText::width)
        .Property("height", &SdfSceneText::height)
        .Method("SetSize", &SdfSceneText::SetSize)
        .Field("wordWrapping", &SdfSceneText::wordWrapping)
        .Property("maxVisibleCharacters", &SdfSceneText::maxVisibleCharacters, &SdfSceneText::SetMaxVisibleCharacters)
        .Field("orthographic", &SdfSceneText::orthographic)
        .Field("finalAlpha", &SdfSceneText::finalAlpha)
        .Property("fontSharedMaterial", &SdfSceneText::fontSharedMaterial, &SdfSceneText::SetFontSharedMaterial)
        .Property("preferredWidth", &SdfSceneText::preferredWidth)
        .Property("characterCount", &SdfSceneText::characterCount)
        .Property("havePropertiesChanged", &SdfSceneText::havePropertiesChanged)
        .Method("ForceMeshUpdate", &SdfSceneText::ForceMeshUpdate)
        .Method("SetVerticesDirty", &SdfSceneText::SetVerticesDirty)
        .Method("SetLayoutDirty", &SdfSceneText::SetLayoutDirty)
        .Method("SetAllDirty", &SdfSceneText::SetAllDirty);
}

// Lens and clearing settings are plain fields, while values expressed in pixels, the aspect and
// the view matrix are read-only results. The conversion methods go between world, viewport and
// screen points.
void Camera::Reflect(TypeBuilder<Camera>& type) {
    // Assigning projectionMatrix goes through a setter, and ResetProjectionMatrix is its
    // counterpart, so a script that installs its own matrix has a way back. The main camera and
    // the camera list belong to the class and can be read but not assigned.
    type.Base<Behaviour>()
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("rect", &Camera::rect)
        .Field("depthTextureMode", &Camera::depthTextureMode)
        .Property("targetTexture", &Camera::targetTexture, &Camera::SetTargetTexture)
        .Property("pixelRect", &Camera::pixelRect)
        .Property("pixelWidth", &Camera::pixelWidth)
        .Property("pixelHeight", &Camera::pixelHeight)
        .Property("aspect", &Camera::aspect)
        .Property("worldToCameraMatrix", &Camera::worldToCameraMatrix)
        .Property("projectionMatrix", &Camera::projectionMatrix, &Camera::SetProjectionMatrix)
        .Method("ResetProjectionMatrix", &Camera::ResetProjectionMatrix)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
        .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
        .Method("ViewportPointToRay", &Camera::ViewportPointToRay)
        .Method("AddCommandBuffer", &Camera::AddCommandBuffer)
        .Method("RemoveCommandBuffer", &Camera::RemoveCommandBuffer)
        .Method("Render", &Camera::Render)
        .StaticProperty("main", &Camera::main)
        .StaticProperty("allCameras", &Camera::allCameras);
}

// Binds the recording of draw commands. Scripts pass textures where the C++ methods take a
// RenderTargetIdentifier, so Blit and SetRenderTarget are wrapped to convert them.
void CommandBuffer::Reflect(TypeBuilder<CommandBuffer>& type) {
    // The null defaults are cast because a bare nullptr has a type of its own and would not say
    // which pointer type is meant. A call DrawMesh(mesh, matrix, material) is completed with 0, -1
    // and a null property block. For ClearRenderTarget, 1.0 fills the last argument.
    type.Base<Object>()
        .Constructor<>()
        .Field("name", &CommandBuffer::name)
        .Property("sizeInCommands", &CommandBuffer::sizeInCommands)
        .Method("Clear", &CommandBuffer::Clear)
        .Method("DrawMesh", &CommandBuffer::DrawMesh, Defaults(0, -1, static_cast<MaterialPropertyBlock*>(nullptr)))
        .Method("DrawRenderer", &CommandBuffer::DrawRenderer, Defaults(0))
        .Method(
            "Blit",
            [](CommandBuffer& self, Texture* source, Texture* destination, Material* material, int pass) {
                // A null texture selects a default-built identifier instead of an identifier
                // wrapping a null pointer, and source and destination are converted independently.
                // Blit(source, null) therefore passes the source texture, a default identifier as
                // destination, a null material and pass 0.
                self.Blit(source ? RenderTargetIdentifier(source) : RenderTargetIdentifier(),
                          destination ? RenderTargetIdentifier(destination) : RenderTargetIdentifier(), material, pass);
            },
            Defaults(static_cast<Material*>(nullptr), 0))
        .Method("SetRenderTarget",
                [](CommandBuffer& self, Texture* target) {
                    // The same rule as in Blit applies: null is the script's way to ask for the
                    // default-built identifier.
                    self.SetRenderTarget(target ? RenderTargetIdentifier(target) : RenderTargetIdentifier());
                })
        .Method("ClearRenderTarget", &CommandBuffer::ClearRenderTarget, Defaults(1.0f))
        .Method("SetGlobalFloat", &CommandBuffer::SetGlobalFloat)
        .Method("SetGlobalVector", &CommandBuffer::SetGlobalVector)
        .Method("SetGlobalColor", &CommandBuffer::SetGlobalColor)
        .Method("SetGlobalMatrix", &CommandBuffer::SetGlobalMatrix);
}

// The light's settings are plain fields, so assigning them runs no setter and performs no range
// check at this point.
void Light::Reflect(TypeBuilder<Light>& type) {
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range);
}

// Described without an Object base. The coefficients can be exchanged as one flat list of floats
// or accessed singly with Get and Set, and Evaluate works from the same stored values.
void SphericalHarmonicsL2::Reflect(TypeBuilder<SphericalHarmonicsL2>& type) {
    type.Constructor<>()
        .Property(
            "values",
            [](const SphericalHarmonicsL2& self) { return std::vector<float>(self.values.begin(), self.values.end()); },
            [](SphericalHarmonicsL2& self, const std::vector<float>& values) {
                // The destination has a fixed size and std::copy does not check it: a longer list
                // would write past its end, and a shorter one would leave a mix of new and old
                // coefficients. Three color channels with nine coefficients apiece make 27, so a
                // list of 9 throws.
                if (values.size() != self.values.size())
                    throw Error("spherical harmonics take 27 values, not {}", values.size());
                // Reached once the lengths are known to be equal, so the whole set is replaced; a
                // rejected list leaves the old values in place.
                std::copy(values.begin(), values.end(), self.values.begin());
            })
        .Method("Get", &SphericalHarmonicsL2::Get)
        .Method("Set", &SphericalHarmonicsL2::Set)
        .Method("Evaluate", &SphericalHarmonicsL2::Evaluate);
}

// Probe positions are supplied when the object is made and are read-only afterwards, while the
// baked values can be replaced later.
void LightProbes::Reflect(TypeBuilder<LightProbes>& type) {
    // The factory unpacks the list with Items, so null creates an object from zero positions. Both
    // getters return new lists; changing an entry of bakedProbes takes effect after the list is
    // assigned back to the property.
    type.Base<Object>()
        .Factory([](const Ref<List<Vector3>>& positions) { return MakeRef<LightProbes>(Items(positions)); })
        .Property("count", &LightProbes::count)
        .Property("positions", [](const LightProbes& self) { return ListOf(self.positions()); })
        .Property(
            "bakedProbes", [](const LightProbes& self) { return ListOf(self.bakedProbes()); },
            [](LightProbes& self, const Ref<List<SphericalHarmonicsL2>>& probes) {
                // The number of probes is not compared with the number of positions at this point;
                // the list is handed to SetBakedProbes as it came.
                self.SetBakedProbes(Items(probes));
            });
}

// Carries its positions in a plain field, whereas LightProbes above receives them through its
// factory.
void LightProbeGroup::Reflect(TypeBuilder<LightProbeGroup>& type) {
    type.Base<Behaviour>().Constructor<>().Field("probePositions", &LightProbeGroup::probePositions);
}

// Groups the textures that belong to one lightmap entry. A list of these objects is what
// LightmapSettings takes for its lightmaps property.
void LightmapData::Reflect(TypeBuilder<LightmapData>& type) {
    type.Base<Object>()
        .Constructor<>()
        .Field("lightmapColor", &LightmapData::lightmapColor)
        .Field("lightmapDir", &LightmapData::lightmapDir)
        .Field("shadowMask", &LightmapData::shadowMask);
}

// The mode, the baked texture and the size are stored independently as plain fields, so assigning
// one does not adjust the others.
void ReflectionProbe::Reflect(TypeBuilder<ReflectionProbe>& type) {
    type.Base<Behaviour>()
        .Constructor<>()
        .Field("mode", &ReflectionProbe::mode)
        .Field("bakedTexture", &ReflectionProbe::bakedTexture)
        .Field("size", &ReflectionProbe::size);
}

// Everything here belongs to the class, so scripts use it without an instance. Width, height and
// the full-screen state are read-only and change through SetResolution; the orientation settings
// are static fields that are written directly.
void Screen::Reflect(TypeBuilder<Screen>& type) {
    type.StaticProperty("width", &Screen::width)
        .StaticProperty("height", &Screen::height)
        .StaticProperty("fullScreen", &Screen::fullScreen)
        .Static("SetResolution", &Screen::SetResolution)
        .StaticField("orientation", &Screen::orientation)
        .StaticField("autorotateToPortrait", &Screen::autorotateToPortrait)
        .StaticField("autorotateToPortraitUpsideDown", &Screen::autorotateToPortraitUpsideDown)
        .StaticField("autorotateToLandscapeLeft", &Screen::autorotateToLandscapeLeft)
        .StaticField("autorotateToLandscapeRight", &Screen::autorotateToLandscapeRight);
}

// Exposes a single static function, so there is no object for a script to create.
void ScreenCapture::Reflect(TypeBuilder<ScreenCapture>& type) {
    type.Static("CaptureScreenshot", &ScreenCapture::CaptureScreenshot);
}

// Describes a camera setup by its targets, offsets and lens, with a priority to rank it. The
// active choice is read from VirtualCameraBrain.
void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& type) {
    // The fieldOfView property is a shortcut into the lens field, not a second value. Assigning 40
    // to it changes lens.fieldOfView to 40 and leaves the clip planes and orthographic size alone,
    // whereas assigning lens replaces the field of view as well.
    type.Base<Behaviour>()
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("worldOffset", &VirtualCamera::worldOffset)
        .Field("lens", &VirtualCamera::lens)
        .Field("impulseGain", &VirtualCamera::impulseGain)
        .Property(
            "fieldOfView", [](const VirtualCamera& self) { return self.lens.fieldOfView; },
            [](VirtualCamera& self, float value) { self.lens.fieldOfView = value; });
}

// The active camera and the blending state are results that scripts can read but not assign.
// ManualUpdate lets a script run the update itself.
void VirtualCameraBrain::Reflect(TypeBuilder<VirtualCameraBrain>& type) {
    type.Base<Behaviour>()
        .Field("defaultBlend", &VirtualCameraBrain::defaultBlend)
        .Property("activeCamera", &VirtualCameraBrain::activeCamera)
        .Property("isBlending", &VirtualCameraBrain::isBlending)
        .Method("ManualUpdate", &VirtualCameraBrain::ManualUpdate);
}

// The shape of an impulse is kept in fields, and GenerateImpulse uses the object they belong to,
// so a script sets them before the call.
void ImpulseSource::Reflect(TypeBuilder<ImpulseSource>& type) {
    // Three entries share the name GenerateImpulse and differ in their arguments: none, a force or
    // a velocity vector. With no argument the force is 1.0, so GenerateImpulse() and
    // GenerateImpulse(1.0) make the same C++ call. The lambdas are needed to tell the overloads
    // apart.
    type.Base<Behaviour>()
        .Field("defaultVelocity", &ImpulseSource::defaultVelocity)
        .Field("amplitudeGain", &ImpulseSource::amplitudeGain)
        .Field("frequency", &ImpulseSource::frequency)
        .Field("attackTime", &ImpulseSource::attackTime)
        .Field("sustainTime", &ImpulseSource::sustainTime)
        .Field("decayTime", &ImpulseSource::decayTime)
        .Method("GenerateImpulse", [](ImpulseSource& self) { self.GenerateImpulse(1.0f); })
        .Method("GenerateImpulse", [](ImpulseSource& self, float force) { self.GenerateImpulse(force); })
        .Method("GenerateImpulse",
                [](ImpulseSource& self, const Vector3& velocity) { self.GenerateImpulse(velocity); });
}

// These settings belong to the class and not to an object, so assigning one affects the single
// shared value. Each of the three goes through a getter and a setter.
void RenderSettings::Reflect(TypeBuilder<RenderSettings>& type) {
    type.StaticProperty("skybox", &RenderSettings::skybox, &RenderSettings::SetSkybox)
        .StaticProperty("ambientMode", &RenderSettings::ambientMode, &RenderSettings::SetAmbientMode)
        .StaticProperty("ambientLight", &RenderSettings::ambientLight, &RenderSettings::SetAmbientLight);
}

// Holds the effect values apart from the volume that uses them. Like MaterialPropertyBlock, it is
// marked Copyable and can be constructed empty.
void PostProcessProfile::Reflect(TypeBuilder<PostProcessProfile>& type) {
    type.Base<Object>()
        .Copyable()
        .Constructor<>()
        .Field("colorFilter", &PostProcessProfile::colorFilter)
        .Field("saturation", &PostProcessProfile::saturation);
}

// Connects a profile to a weight and a priority. The profile field refers to a separate object, so
// two volumes given the same profile both see a change made to it.
void PostProcessVolume::Reflect(TypeBuilder<PostProcessVolume>& type) {
    type.Base<Behaviour>()
        .Field("profile", &PostProcessVolume::profile)
        .Field("weight", &PostProcessVolume::weight)
        .Field("priority", &PostProcessVolume::priority);
}

// No members of its own are exposed, so scripts see what Behaviour provides.
void PostProcessLayer::Reflect(TypeBuilder<PostProcessLayer>& type) { type.Base<Behaviour>(); }

// The size, texture and strength are plain fields, and the bounds are read-only. Since assigning
// size runs no setter, RefreshBounds and PublishGlobal are offered as explicit calls for scripts.
void LightingVolume::Reflect(TypeBuilder<LightingVolume>& type) {
    type.Base<Behaviour>()
        .Field("size", &LightingVolume::size)
        .Field("texture", &LightingVolume::texture)
        .Field("strength", &LightingVolume::strength)
        .Property("bounds", &LightingVolume::bounds)
        .Method("RefreshBounds", &LightingVolume::RefreshBounds)
        .Method("PublishGlobal", &LightingVolume::PublishGlobal);
}

// Gives the module's types their public names. Types with a Reflect function are added by name
// alone, while small or static ones such as LensSettings and SortingLayer are described by a
// lambda on the spot. In the sequence below, Texture and Renderer come ahead of the types derived
// from them; keep that order when adding more.
void RegisterGraphicsTypes(Registry& registry) {
    // The names scripts use need not match the C++ enumerators. RGBA32 counts bits per pixel, four
    // channels of 8, and maps to RGBA8; RG16 is two channels of 8 and maps to RG8. The strings are
    // the public side, so renaming one breaks scripts that use it, while an enumerator can be
    // renamed here freely.
    registry.Enum<TextureFormat>("Engine.TextureFormat")
        .Item("RGBA32", TextureFormat::RGBA8)
        .Item("RG16", TextureFormat::RG8)
        .Item("R8", TextureFormat::R8)
        .Item("Alpha8", TextureFormat::Alpha8)
        .Item("RGBAHalf", TextureFormat::RGBA16F);
    // Enumerators are listed by hand, so a value added to the C++ enum stays unknown to scripts by
    // name until it gets an Item here. The same holds for the other enums in this function.
    registry.Enum<TextureWrapMode>("Engine.TextureWrapMode")
        .Item("Repeat", TextureWrapMode::Repeat)
        .Item("Clamp", TextureWrapMode::Clamp)
        .Item("Mirror", TextureWrapMode::Mirror);
    registry.Enum<FilterMode>("Engine.FilterMode")
        .Item("Point", FilterMode::Point)
        .Item("Bilinear", FilterMode::Bilinear)
        .Item("Trilinear", FilterMode::Trilinear);
    registry.Enum<SpriteDrawMode>("Engine.SpriteDrawMode")
        .Item("Simple", SpriteDrawMode::Simple)
        .Item("Sliced", SpriteDrawMode::Sliced)
        .Item("Tiled", SpriteDrawMode::Tiled);
    registry.Enum<CameraClearFlags>("Engine.CameraClearFlags")
        .Item("Skybox", CameraClearFlags::Skybox)
        .Item("SolidColor", CameraClearFlags::SolidColor)
        .Item("Depth", CameraClearFlags::Depth)
        .Item("Nothing", CameraClearFlags::Nothing);
    registry.Enum<DepthTextureMode>("Engine.DepthTextureMode")
        .Item("None", DepthTextureMode::None)
        .Item("Depth", DepthTextureMode::Depth);
    // These are the points at which a script can attach a CommandBuffer to a camera with
    // AddCommandBuffer.
    registry.Enum<CameraEvent>("Engine.CameraEvent")
        .Item("BeforeForwardOpaque", CameraEvent::BeforeForwardOpaque)
        .Item("AfterForwardOpaque", CameraEvent::AfterForwardOpaque)
        .Item("AfterForwardAlpha", CameraEvent::AfterForwardAlpha)
        .Item("BeforeImageEffects", CameraEvent::BeforeImageEffects)
        .Item("AfterEverything", CameraEvent::AfterEverything);
    registry.Enum<TextAnchor>("Engine.TextAnchor")
        .Item("UpperLeft", TextAnchor::UpperLeft)
        .Item("UpperCenter", TextAnchor::UpperCenter)
        .Item("UpperRight", TextAnchor::UpperRight)
        .Item("MiddleLeft", TextAnchor::MiddleLeft)
        .Item("MiddleCenter", TextAnchor::MiddleCenter)
        .Item("MiddleRight", TextAnchor::MiddleRight)
        .Item("LowerLeft", TextAnchor::LowerLeft)
        .Item("LowerCenter", TextAnchor::LowerCenter)
        .Item("LowerRight", TextAnchor::LowerRight);
    registry.Enum<LightType>("Engine.LightType")
        .Item("Spot", LightType::Spot)
        .Item("Directional", LightType::Directional)
        .Item("Point", LightType::Point);
    registry.Enum<LightmapsMode>("Engine.LightmapsMode")
        .Item("NonDirectional", LightmapsMode::NonDirectional)
        .Item("CombinedDirectional", LightmapsMode::CombinedDirectional);
    registry.Enum<ReflectionProbeMode>("Engine.ReflectionProbeMode")
        .Item("Baked", ReflectionProbeMode::Baked)
        .Item("Realtime", ReflectionProbeMode::Realtime)
        .Item("Custom", ReflectionProbeMode::Custom);
    registry.Add<ScreenCapture>("Engine.ScreenCapture");
    registry.Add<Screen>("Engine.Screen");
    registry.Enum<ScreenOrientation>("Engine.ScreenOrientation")
        .Item("Portrait", ScreenOrientation::Portrait)
        .Item("PortraitUpsideDown", ScreenOrientation::PortraitUpsideDown)
        .Item("LandscapeLeft", ScreenOrientation::LandscapeLeft)
        .Item("LandscapeRight", ScreenOrientation::LandscapeRight)
        .Item("AutoRotation", ScreenOrientation::AutoRotation);
    registry.Add<Texture>("Engine.Texture");
    registry.Add<Texture2D>("Engine.Texture2D");
    registry.Add<RenderTexture>("Engine.RenderTexture");
    registry.Add<Mesh>("Engine.Mesh");
    registry.Add<Sprite>("Engine.Sprite");
    registry.Add<SpriteAtlas>("Engine.SpriteAtlas");
    registry.Add<Shader>("Engine.Shader");
    registry.Add<Material>("Engine.Material");
    registry.Add<MaterialPropertyBlock>("Engine.MaterialPropertyBlock");
    registry.Add<Renderer>("Engine.Renderer");
    registry.Add<MeshFilter>("Engine.MeshFilter");
    registry.Add<MeshRenderer>("Engine.MeshRenderer");
    registry.Add<SpriteRenderer>("Engine.SpriteRenderer");
    registry.Add<LineRenderer>("Engine.LineRenderer");
    registry.Add<SortingGroup>("Engine.SortingGroup");
    registry.Add<TextMesh>("Engine.TextMesh");
    registry.Add<SdfFontAsset>("Engine.SdfFontAsset");
    registry.Add<SdfSceneText>("Engine.SdfSceneText");
    registry.Add<Camera>("Engine.Camera");
    // Has no Reflect function of its own, so its members are listed here. VirtualCamera stores one
    // of these as its lens, and the fieldOfView bound here is the same value that the camera's
    // shortcut property changes.
    registry.Add<LensSettings>("Engine.LensSettings", [](TypeBuilder<LensSettings>& type) {
        type.Constructor<>()
            .Field("fieldOfView", &LensSettings::fieldOfView)
            .Field("orthographicSize", &LensSettings::orthographicSize)
            .Field("nearClipPlane", &LensSettings::nearClipPlane)
            .Field("farClipPlane", &LensSettings::farClipPlane);
    });
    registry.Enum<CameraBlendStyle>("Engine.CameraBlendStyle")
        .Item("Cut", CameraBlendStyle::Cut)
        .Item("EaseInOut", CameraBlendStyle::EaseInOut)
        .Item("Linear", CameraBlendStyle::Linear);
    // The type behind the defaultBlend field of VirtualCameraBrain: a style from the enum just
    // above, together with a time.
    registry.Add<CameraBlendDefinition>("Engine.CameraBlendDefinition", [](TypeBuilder<CameraBlendDefinition>& type) {
        type.Constructor<>().Field("style", &CameraBlendDefinition::style).Field("time", &CameraBlendDefinition::time);
    });
    registry.Enum<AmbientMode>("Engine.AmbientMode")
        .Item("Skybox", AmbientMode::Skybox)
        .Item("Trilight", AmbientMode::Trilight)
        .Item("Flat", AmbientMode::Flat);
    registry.Add<RenderSettings>("Engine.RenderSettings");
    registry.Add<PostProcessProfile>("Engine.PostProcessProfile");
    registry.Add<PostProcessVolume>("Engine.PostProcessVolume");
    registry.Add<PostProcessLayer>("Engine.PostProcessLayer");
    registry.Add<LightingVolume>("Engine.LightingVolume");
    registry.Add<VirtualCamera>("Engine.VirtualCamera");
    registry.Add<VirtualCameraBrain>("Engine.VirtualCameraBrain");
    registry.Add<ImpulseSource>("Engine.ImpulseSource");
    registry.Add<CommandBuffer>("Engine.CommandBuffer");
    // Offers conversions between a layer's name, its ID and its value. The ID and the value come
    // from separate functions, so scripts should not use one in place of the other.
    registry.Add<SortingLayer>("Engine.SortingLayer", [](TypeBuilder<SortingLayer>& type) {
        type.Static("NameToID", &SortingLayer::NameToID)
            .Static("IDToName", &SortingLayer::IDToName)
            .Static("GetLayerValueFromID", &SortingLayer::GetLayerValueFromID)
            .Static("GetLayerValueFromName", &SortingLayer::GetLayerValueFromName);
    });
    registry.Add<Light>("Engine.Light");
    registry.Add<SphericalHarmonicsL2>("Engine.SphericalHarmonicsL2");
    registry.Add<LightProbes>("Engine.LightProbes");
    registry.Add<LightProbeGroup>("Engine.LightProbeGroup");
    registry.Add<LightmapData>("Engine.LightmapData");
    registry.Add<ReflectionProbe>("Engine.ReflectionProbe");
    // The lightmaps getter builds a new list, so replacing an entry has no effect until the list
    // is assigned again. The setter copies the references, not the LightmapData objects, so those
    // stay shared with the script. A null list is passed on as an empty set.
    registry.Add<LightmapSettings>("Engine.LightmapSettings", [](TypeBuilder<LightmapSettings>& type) {
        type.StaticProperty(
                "lightmaps", [] { return ListOf(LightmapSettings::lightmaps()); },
                [](const Ref<List<Ref<LightmapData>>>& entries) { LightmapSettings::SetLightmaps(Items(entries)); })
            .StaticProperty("lightmapsMode", &LightmapSettings::lightmapsMode, &LightmapSettings::SetLightmapsMode)
            .StaticProperty("lightProbes", &LightmapSettings::lightProbes, &LightmapSettings::SetLightProbes);
    });
    // Color and matrix are static fields, so a value assigned by one script stays until something
    // changes it; a script that needs its own should put the old one back. The two counts are
    // bound as functions, so scripts call lineCount() and do not read it like a property.
    registry.Add<Gizmos>("Engine.Gizmos", [](TypeBuilder<Gizmos>& type) {
        type.StaticField("color", &Gizmos::color)
            .StaticField("matrix", &Gizmos::matrix)
            .StaticProperty("enabled", &Gizmos::enabled, &Gizmos::SetEnabled)
            .Static("Select", &Gizmos::Select)
            .Static("Deselect", &Gizmos::Deselect)
            .Static("ClearSelection", &Gizmos::ClearSelection)
            .Static("IsSelected", &Gizmos::IsSelected)
            .Static("DrawLine", &Gizmos::DrawLine)
            .Static("DrawRay", &Gizmos::DrawRay)
            .Static("DrawWireCube", &Gizmos::DrawWireCube)
            .Static("DrawCube", &Gizmos::DrawCube)
            .Static("DrawWireSphere", &Gizmos::DrawWireSphere)
            .Static("DrawSphere", &Gizmos::DrawSphere)
            .Static("DrawFrustum", &Gizmos::DrawFrustum)
            .Static("DrawWireMesh", &Gizmos::DrawWireMesh)
            .Static("lineCount", &Gizmos::lineCount)
            .Static("triangleCount", &Gizmos::triangleCount);
    });
    // The constants are converted to int before registration, so scripts receive plain numbers.
    // Color is the one entry here whose script name differs from the C++ name: it calls SetColor.
    registry.Add<GL>("Engine.GL", [](TypeBuilder<GL>& type) {
        type.Constant("LINES", int(GL::LINES))
            .Constant("TRIANGLES", int(GL::TRIANGLES))
            .Constant("QUADS", int(GL::QUADS))
            .Static("Begin", &GL::Begin)
            .Static("End", &GL::End)
            .Static("Vertex3", &GL::Vertex3)
            .Static("Vertex", &GL::Vertex)
            .Static("Color", &GL::SetColor)
            .Static("TexCoord2", &GL::TexCoord2)
            .Static("PushMatrix", &GL::PushMatrix)
            .Static("PopMatrix", &GL::PopMatrix)
            .Static("LoadIdentity", &GL::LoadIdentity)
            .Static("LoadOrtho", &GL::LoadOrtho)
            .Static("LoadProjectionMatrix", &GL::LoadProjectionMatrix)
            .Static("MultMatrix", &GL::MultMatrix);
    });
}

}  // namespace Engine
