/*
 * Keeps shader values in small per-kind lists keyed by numbers, with one program-wide table that
 * turns names into those numbers. Setters go through `Put`, which renews the sheet's version and
 * then overwrites or appends; readers go through `Find`, a linear search that gives a pointer into
 * the list. Such a pointer holds until the list gains an entry, is cleared or is assigned.
 * Versions come from one counter shared by all sheets, so comparing a version is enough to notice
 * a change.
 */
#include "engine/graphics/property_sheet.h"

#include "engine/graphics/texture.h"

#include <string>
#include <unordered_map>

namespace Engine {
namespace {

// Looks names up by view, so that finding a known name allocates nothing.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

struct Names {
    // Both the transparent hash and `std::equal_to<>` are needed for `find` to accept a
    // `string_view`; with either missing, a lookup would have to build a `std::string`.
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    std::vector<std::string> names;
};

Names& names() {
    // Built on first use, so names can be looked up while other files' statics are still being
    // initialised.
    static Names table;
    return table;
}

}  // namespace

int PropertyToID(std::string_view name) {
    Names& table = names();
    if (auto found = table.ids.find(name); found != table.ids.end()) return found->second;
    // The id is the name's index in `names`: with three names known, a new one gets 3. Entries are
    // never removed, so an id stays valid for the whole run, but it depends on the order of first
    // use and must not be saved.
    const int id = int(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

std::string_view PropertyName(int id) {
    const Names& table = names();
    return id >= 0 && id < int(table.names.size()) ? std::string_view(table.names[id]) : std::string_view();
}

uint32_t PropertySheet::NextVersion() {
    // The first version handed out is 1, which leaves 0 for "no sheet", as `Renderer::LitValues`
    // uses it.
    static uint32_t last = 0;
    return ++last;
}

// `_version` is left out of the list on purpose: its default initialiser then draws a fresh
// number.
PropertySheet::PropertySheet(const PropertySheet& other)
    : _floats(other._floats),
      _vectors(other._vectors),
      _matrices(other._matrices),
      _textures(other._textures),
      _floatArrays(other._floatArrays),
      _vectorArrays(other._vectorArrays) {}

PropertySheet& PropertySheet::operator=(const PropertySheet& other) {
    if (this != &other) {
        _floats = other._floats, _vectors = other._vectors, _matrices = other._matrices;
        _textures = other._textures, _floatArrays = other._floatArrays, _vectorArrays = other._vectorArrays;
        _version = NextVersion();
    }
    return *this;
}

template <class T>
T* PropertySheet::Find(std::vector<Entry<T>>& list, int id) {
    for (Entry<T>& entry : list)
        if (entry.id == id) return &entry.value;
    return nullptr;
}

template <class T>
const T* PropertySheet::Find(const std::vector<Entry<T>>& list, int id) {
    for (const Entry<T>& entry : list)
        if (entry.id == id) return &entry.value;
    return nullptr;
}

template <class T>
void PropertySheet::Put(std::vector<Entry<T>>& list, int id, T value) {
    // Renewed even when the value equals the stored one.
    _version = NextVersion();
    if (T* slot = Find(list, id)) {
        *slot = std::move(value);
        return;
    }
    list.push_back({id, std::move(value)});
}

void PropertySheet::SetFloat(int id, float value) { Put(_floats, id, value); }
void PropertySheet::SetVector(int id, const Vector4& value) { Put(_vectors, id, value); }
void PropertySheet::SetMatrix(int id, const Matrix4x4& value) { Put(_matrices, id, value); }
// The entry's `Ref` holds the texture; a null texture still makes an entry, which `HasTexture`
// reports.
void PropertySheet::SetTexture(int id, Texture* texture) { Put(_textures, id, Ref<Texture>(texture)); }
void PropertySheet::SetFloatArray(int id, std::vector<float> values) { Put(_floatArrays, id, std::move(values)); }
void PropertySheet::SetVectorArray(int id, std::vector<Vector4> values) { Put(_vectorArrays, id, std::move(values)); }

const float* PropertySheet::FindFloat(int id) const { return Find(_floats, id); }
const Vector4* PropertySheet::FindVector(int id) const { return Find(_vectors, id); }
const Matrix4x4* PropertySheet::FindMatrix(int id) const { return Find(_matrices, id); }
Texture* PropertySheet::FindTexture(int id) const {
    const Ref<Texture>* found = Find(_textures, id);
    return found ? found->get() : nullptr;
}
bool PropertySheet::HasTexture(int id) const { return Find(_textures, id) != nullptr; }
const std::vector<float>* PropertySheet::FindFloatArray(int id) const { return Find(_floatArrays, id); }
const std::vector<Vector4>* PropertySheet::FindVectorArray(int id) const { return Find(_vectorArrays, id); }
std::vector<float>* PropertySheet::EditFloatArray(int id) { return Find(_floatArrays, id); }
std::vector<Vector4>* PropertySheet::EditVectorArray(int id) { return Find(_vectorArrays, id); }

bool PropertySheet::Has(int id) const {
    // One id may be set in several kinds at once, since each setter touches its own list only.
    return Find(_floats, id) || Find(_vectors, id) || Find(_matrices, id) || Find(_textures, id) ||
           Find(_floatArrays, id) || Find(_vectorArrays, id);
}

bool PropertySheet::empty() const {
    return _floats.empty() && _vectors.empty() && _matrices.empty() && _textures.empty() && _floatArrays.empty() &&
           _vectorArrays.empty();
}

void PropertySheet::Clear() {
    _version = NextVersion();
    _floats.clear();
    _vectors.clear();
    _matrices.clear();
    _textures.clear();
    _floatArrays.clear();
    _vectorArrays.clear();
}

}  // namespace Engine
