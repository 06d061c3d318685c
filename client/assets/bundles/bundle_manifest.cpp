/*
 * Reads a JSON bundle manifest into a table of dependency lists and answers lookups from that
 * table. The SAX reader follows container depth and the current top-level key, writes straight
 * into the manifest's own table, and throws an `Engine::Error` as soon as the shape is wrong.
 * Parse then checks that "bundles" was seen before it hands the manifest out. After that the table
 * is only read, and callers get copies.
 */
#include "client/assets/bundles/bundle_manifest.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/error.h"
#include "engine/content/content_importers.h"

namespace GameFrameWork {

namespace {

/// Reads `{"bundles": {name: [dependency, ...]}}` straight into the table, without a document: the manifest of a
/// large game lists tens of thousands of bundles. Other keys are skipped.
class ManifestReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    using Table = std::unordered_map<std::string, std::vector<std::string>>;
    // Keeps a reference, so the table must outlive the reader; Parse makes the manifest first and
    // drops it if the reader throws.
    explicit ManifestReader(Table& table) : _table(table) {}

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    // Depth 3 is the inside of one dependency list: in `{"bundles": {"a": ["b"]}}` the root is 1,
    // the "bundles" object 2 and the list 3 when "b" arrives.
    bool string(string_t& value) override {
        if (_depth == 3 && _inBundles) {
            _list->push_back(value);  // Copied: the parser keeps its buffer for the next text.
            return true;
        }
        return Scalar();
    }
    // The flag changes only at depth 1, so a key "bundles" nested in some other value is not taken
    // for the real one.
    bool key(string_t& value) override {
        if (_depth == 1) _inBundles = value == "bundles";
        if (_depth == 2 && _inBundles) _name = value;
        return true;
    }
    // `{}` parses without error but never sets the flag, which is how Parse notices it.
    bool start_object(std::size_t) override {
        if (_depth == 1 && _inBundles) _sawBundles = true;
        return Open(false);
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        if (_depth == 0 || (_depth == 1 && _inBundles)) throw Engine::Error("{}", needsBundles);
        return Open(true);
    }
    bool end_array() override { return Close(); }
    // Throws instead of returning false because Parse ignores the result of `sax_parse`.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        throw Engine::Error("{}", needsBundles);
    }

    bool sawBundles() const { return _sawBundles; }

    static constexpr const char* needsBundles = "a bundle manifest needs an object \"bundles\"";

private:
    bool Open(bool array) {
        if (_depth == 2 && _inBundles) {
            if (!array) throw Engine::Error("the dependencies of {} are not a list", _name);
            // The pointer stays valid while the list fills, since an `unordered_map` does not move
            // its elements when it grows.
            _list = &_table[_name];
            _list->clear();  // A repeated name counts once, with its last list.
        } else if (_depth == 3 && _inBundles) {
            throw Engine::Error("a dependency of {} is not a text", _name);
        }
        ++_depth;
        return true;
    }
    bool Close() {
        --_depth;
        return true;
    }
    /// A value that is no container and no dependency name.
    bool Scalar() {
        // Depth decides the message; a scalar under another top-level key, as in `{"version": 3}`,
        // passes all three tests and is skipped.
        if (_depth == 0 || (_depth == 1 && _inBundles)) throw Engine::Error("{}", needsBundles);
        if (_depth == 2 && _inBundles) throw Engine::Error("the dependencies of {} are not a list", _name);
        if (_depth == 3 && _inBundles) throw Engine::Error("a dependency of {} is not a text", _name);
        return true;
    }

    Table& _table;
    int _depth = 0;  // Open containers.
    bool _inBundles = false;
    bool _sawBundles = false;
    std::string _name;
    std::vector<std::string>* _list = nullptr;
};

}  // namespace

Engine::Ref<BundleManifest> BundleManifest::Parse(std::string_view json) {
    auto manifest = Engine::MakeRef<BundleManifest>();
    ManifestReader reader(manifest->_dependencies);
    nlohmann::json::sax_parse(json, &reader);
    if (!reader.sawBundles()) throw Engine::Error("{}", ManifestReader::needsBundles);
    return manifest;
}

void BundleManifest::RegisterImporter() {
    Engine::ContentImporters::Register(".manifest", [](Engine::AssetSource source) -> Engine::AssetMaker {
        // Parsed on the loader's worker; the object is made on the main thread.
        auto text = std::make_shared<std::string>(Engine::AsText(source.bytes));
        // The maker shares the text, so it can be copied cheaply; a malformed manifest throws when
        // the maker is called.
        return [text] { return Engine::Ref<Engine::Object>(Parse(*text).get()); };
    });
}

// An unlisted bundle and one listed with no dependencies give the same empty result.
std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& assetBundleName) const {
    const auto found = _dependencies.find(assetBundleName);
    return found == _dependencies.end() ? std::vector<std::string>{} : found->second;
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    names.reserve(_dependencies.size());
    for (const auto& [name, list] : _dependencies) names.push_back(name);
    // Hash order is unspecified, so sorting gives callers a stable list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace GameFrameWork
