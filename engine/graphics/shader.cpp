#include "engine/graphics/shader.h"

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/gpu/context.h"
#include "engine/graphics/builtin_shaders.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/texture.h"

#include <charconv>
#include <map>
#include <sstream>

namespace Engine {

Ref<Shader> MakeShader() { return Ref<Shader>(new Shader()); }

namespace {

// The references held here keep the shaders alive behind the raw pointers that Find returns. The
// transparent comparison lets find take a string_view without building a string.
std::map<std::string, Ref<Shader>, std::less<>>& registry() {
    static std::map<std::string, Ref<Shader>, std::less<>> shaders;
    return shaders;
}

// Sources that modules added, found after the built-in ones.
std::vector<BuiltinShader>& addedSources() {
    static std::vector<BuiltinShader> sources;
    return sources;
}

// Splits at blanks, tabs and carriage returns, so lines ending in CR LF parse alike. A quoted part
// is one word without its quotes: shader "Text/Distance Field" gives two words. A missing closing
// quote takes the rest of the line. The words are views into the line and live no longer than its
// text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            words.push_back(line.substr(i + 1, (end == std::string_view::npos ? line.size() : end) - i - 1));
            i = end == std::string_view::npos ? line.size() : end + 1;
            continue;
        }
        size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// Turns single words into values and reports errors with their place. It only refers to the file
// name, which must outlive it, and Compile sets the line before reading each one.
struct Parser {
    const std::string& file;
    int line = 0;

    template <class... Args>
    [[noreturn]] void Fail(fmt::format_string<Args...> text, Args&&... args) const {
        throw Error("{}:{}: {}", file, line, fmt::format(text, std::forward<Args>(args)...));
    }

    // The whole word must be a number, so "1.5x" fails. from_chars ignores the locale, which keeps
    // the decimal point a point, and it takes no leading '+'.
    float Number(std::string_view word) const {
        float value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size()) Fail("\"{}\" is not a number", word);
        return value;
    }

    // "[_Name]" reads from a material property; anything else goes through `named`.
    template <class Named>
    StateValue Value(std::string_view word, Named&& named) const {
        // For a property reference the constant is 0 and the id is set; for a constant the id is
        // -1. An empty "[]" is too short to be a reference, so it goes to the named lookup.
        if (word.size() > 2 && word.front() == '[' && word.back() == ']')
            return {0, PropertyToID(word.substr(1, word.size() - 2))};
        return {named(word), -1};
    }

    // Returned as a float, like the other state values, so that constants and material properties
    // share one form. Names must match in letter case.
    float Blend(std::string_view word) const {
        static const std::pair<std::string_view, BlendMode> names[] = {
            {"Zero", BlendMode::Zero},
            {"One", BlendMode::One},
            {"DstColor", BlendMode::DstColor},
            {"SrcColor", BlendMode::SrcColor},
            {"OneMinusDstColor", BlendMode::OneMinusDstColor},
            {"SrcAlpha", BlendMode::SrcAlpha},
            {"OneMinusSrcColor", BlendMode::OneMinusSrcColor},
            {"DstAlpha", BlendMode::DstAlpha},
            {"OneMinusDstAlpha", BlendMode::OneMinusDstAlpha},
            {"SrcAlphaSaturate", BlendMode::SrcAlphaSaturate},
            {"OneMinusSrcAlpha", BlendMode::OneMinusSrcAlpha}};
        for (const auto& [name, mode] : names)
            if (word == name) return float(mode);
        Fail("\"{}\" is not a blend factor", word);
    }

    float Cull(std::string_view word) const {
        if (word == "Off") return float(CullModeValue::Off);
        if (word == "Front") return float(CullModeValue::Front);
        if (word == "Back") return float(CullModeValue::Back);
        Fail("cull takes Off, Back or Front, not \"{}\"", word);
    }

    float Switch(std::string_view word) const {
        if (word == "On") return 1;
        if (word == "Off") return 0;
        Fail("expected On or Off, not \"{}\"", word);
    }

    float Compare(std::string_view word) const {
        static const std::pair<std::string_view, CompareFunction> names[] = {
            {"Never", CompareFunction::Never},         {"Less", CompareFunction::Less},
            {"Equal", CompareFunction::Equal},         {"LEqual", CompareFunction::LessEqual},
            {"Greater", CompareFunction::Greater},     {"NotEqual", CompareFunction::NotEqual},
            {"GEqual", CompareFunction::GreaterEqual}, {"Always", CompareFunction::Always}};
        for (const auto& [name, function] : names)
            if (word == name) return float(function);
        Fail("\"{}\" is not a depth test", word);
    }

    int Queue(std::string_view word) const {
        static const std::pair<std::string_view, int> names[] = {{"Background", RenderQueue::background},
                                                                 {"Geometry", RenderQueue::geometry},
                                                                 {"AlphaTest", RenderQueue::alphaTest},
                                                                 {"Transparent", RenderQueue::transparent},
                                                                 {"Overlay", RenderQueue::overlay}};
        // "Transparent+100" splits at index 11 into the name and "100", and the offset is added to
        // the queue of that name.
        const size_t sign = word.find_first_of("+-");
        const std::string_view base = word.substr(0, sign);
        int offset = 0;
        // The '+' is skipped because Number would refuse it, while a '-' stays as the sign:
        // "Geometry-1" gives an offset of -1.
        if (sign != std::string_view::npos) offset = int(Number(word.substr(sign + (word[sign] == '+'))));
        for (const auto& [name, queue] : names)
            if (base == name) return queue + offset;
        // Reached when no name matches, so a plain number such as "2500" or "-5" is the queue
        // itself. An unknown name fails here as not being a number.
        return int(Number(word));
    }
};

// The state lines that a pass, or the whole file before its first pass, can hold.
bool ReadState(const Parser& parser, std::span<const std::string_view> words, ShaderPass& pass) {
    // The words must not be empty; Compile makes sure of that. A false result means the line is
    // not a state line, and Compile then leaves it in the GLSL source.
    const std::string_view what = words[0];
    const size_t count = words.size() - 1;
    if (what == "blend") {
        if (count == 1 && words[1] == "off") {
            // One and Zero give source * 1 + destination * 0, which overwrites the target just as
            // drawing without blending does.
            pass.srcBlend = {float(BlendMode::One)}, pass.dstBlend = {float(BlendMode::Zero)};
        } else if (count == 2) {
            pass.srcBlend = parser.Value(words[1], [&](std::string_view w) { return parser.Blend(w); });
            pass.dstBlend = parser.Value(words[2], [&](std::string_view w) { return parser.Blend(w); });
        } else {
            parser.Fail("blend takes two factors or \"off\"");
        }
    } else if (what == "cull" && count == 1) {
        pass.cull = parser.Value(words[1], [&](std::string_view w) { return parser.Cull(w); });
    } else if (what == "zwrite" && count == 1) {
        pass.zWrite = parser.Value(words[1], [&](std::string_view w) { return parser.Switch(w); });
    } else if (what == "ztest" && count == 1) {
        pass.zTest = parser.Value(words[1], [&](std::string_view w) { return parser.Compare(w); });
    } else if (what == "colormask" && count == 1) {
        // The mask starts empty and each letter adds a channel: "RGB" leaves alpha unwritten, and
        // "0" adds nothing, so no channel is written.
        uint8_t mask = 0;
        for (char channel : words[1]) {
            if (channel == 'R')
                mask |= Gpu::MaskRed;
            else if (channel == 'G')
                mask |= Gpu::MaskGreen;
            else if (channel == 'B')
                mask |= Gpu::MaskBlue;
            else if (channel == 'A')
                mask |= Gpu::MaskAlpha;
            else if (channel != '0')
                parser.Fail("colormask takes letters of RGBA or 0");
        }
        pass.colorMask = mask;
    } else {
        return false;
    }
    return true;
}

void ReadProperty(const Parser& parser, std::span<const std::string_view> words, std::vector<ShaderProperty>& list) {
    // Must come before the name and kind are read from words 1 and 2.
    if (words.size() < 3) parser.Fail("property takes a name, a kind and a default");
    ShaderProperty property;
    property.name = std::string(words[1]);
    property.id = PropertyToID(words[1]);
    const std::string_view kind = words[2];
    // The three leading words are "property", the name and the kind, so a Vector line must hold 7
    // words in all. Both missing and surplus numbers fail.
    auto numbers = [&](size_t wanted) {
        if (words.size() != 3 + wanted) parser.Fail("a {} property takes {} numbers", kind, wanted);
        for (size_t i = 0; i < wanted; ++i) property.value[int(i)] = parser.Number(words[3 + i]);
    };
    if (kind == "Float" || kind == "Range") {
        property.kind = kind == "Float" ? ShaderPropertyKind::Float : ShaderPropertyKind::Range;
        numbers(1);
    } else if (kind == "Color" || kind == "Vector") {
        property.kind = kind == "Color" ? ShaderPropertyKind::Color : ShaderPropertyKind::Vector;
        numbers(4);
    } else if (kind == "2D" || kind == "2DArray" || kind == "Cube") {
        property.kind = ShaderPropertyKind::Texture;
        property.textureKind = kind == "2D"        ? Gpu::TextureKind::Texture2D
                               : kind == "2DArray" ? Gpu::TextureKind::Array2D
                                                   : Gpu::TextureKind::Cube;
        if (words.size() != 4) parser.Fail("a texture property takes the name of a built-in texture");
        // The default is kept by name, but it is looked up right away so that a wrong name fails
        // at its own line.
        property.texture = std::string(words[3]);
        if (!Texture2D::Builtin(property.texture)) parser.Fail("there is no built-in texture \"{}\"", words[3]);
    } else {
        parser.Fail("\"{}\" is not a property kind", kind);
    }
    // Compared by id, the key by which FindProperty looks them up; a second entry with the same id
    // could never be found.
    for (const ShaderProperty& other : list)
        if (other.id == property.id) parser.Fail("the property {} is declared twice", property.name);
    list.push_back(std::move(property));
}

}  // namespace

// Works in two rounds. The first gives each line an owner and collects name, queue, properties and
// state; the second builds the source of each pass from the owners. The text is only viewed while
// this runs, and the passes keep strings of their own.
Ref<Shader> Shader::Compile(const std::string& file, std::string_view text) {
    AddBuiltinIncludes();
    Ref<Shader> shader = MakeShader();
    shader->_file = file;
    Parser parser{file};

    std::vector<std::string_view> lines;
    // The bound includes the end of the text, so a final line break yields one more empty line and
    // an empty text yields a single one.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    ShaderPass shared;                         // State that passes start from.
    std::vector<int> owner(lines.size(), -1);  // -1: shared code; -2: a header line; else a pass.
    for (size_t i = 0; i < lines.size(); ++i) {
        parser.line = int(i) + 1;
        std::string_view line = lines[i];
        const size_t first = line.find_first_not_of(" \t");
        // The pass that lines now belong to is the last one opened, or -1 while none is.
        const int current = shader->_passes.empty() ? -1 : int(shader->_passes.size()) - 1;
        owner[i] = current;
        if (first == std::string_view::npos || line.substr(first).rfind("#pragma", 0) != 0) continue;
        std::vector<std::string_view> words = Words(line.substr(first + 7));
        if (words.empty()) continue;
        owner[i] = -2;
        // State lines before the first pass change the shared state; after it they change only the
        // pass they stand in. Name, queue and properties belong to the whole shader wherever they
        // stand.
        ShaderPass& state = current < 0 ? shared : *shader->_passes[current];
        if (words[0] == "shader" && words.size() == 2) {
            shader->_name = std::string(words[1]);
        } else if (words[0] == "queue" && words.size() == 2) {
            shader->_queue = parser.Queue(words[1]);
        } else if (words[0] == "property") {
            ReadProperty(parser, words, shader->_properties);
        } else if (words[0] == "instanced") {
            for (size_t w = 1; w < words.size(); ++w) shader->_instanced.push_back(PropertyToID(words[w]));
            if (shader->_instanced.size() > 4) parser.Fail("at most 4 properties can be fed per instance");
        } else if (words[0] == "pass") {
            auto pass = std::make_unique<ShaderPass>();
            // The pass starts as a copy of the shared state. Shared state can no longer change
            // once a pass exists, so all passes start from the same values.
            pass->srcBlend = shared.srcBlend, pass->dstBlend = shared.dstBlend, pass->cull = shared.cull;
            pass->zWrite = shared.zWrite, pass->zTest = shared.zTest, pass->colorMask = shared.colorMask;
            pass->name = words.size() > 1 ? std::string(words[1]) : std::string();
            shader->_passes.push_back(std::move(pass));
        } else if (!ReadState(parser, words, state)) {
            owner[i] = current;  // A pragma for the GLSL compiler.
        }
    }
    // Checked after the whole text is read, since the name may stand on any line.
    if (shader->_name.empty()) throw Error("{}: the shader names itself nowhere (#pragma shader \"Name\")", file);
    if (shader->_passes.empty()) {
        // A file without a pass line is a single pass that has the shared state and all of the
        // code.
        shader->_passes.push_back(std::make_unique<ShaderPass>(std::move(shared)));
        std::replace(owner.begin(), owner.end(), 0, -1);
    }
    for (size_t p = 0; p < shader->_passes.size(); ++p) {
        std::string body;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (owner[i] == -1 || owner[i] == int(p)) body += lines[i];
            body += '\n';
        }
        ShaderPass& pass = *shader->_passes[p];
        // Both stages get the same text, which tells them apart by the VERTEX and FRAGMENT
        // defines. The first use copies the body, the second can move it.
        pass.vertex = {file, body};
        pass.fragment = {file, std::move(body)};
    }
    // With a context present, the variant without keywords is built now, so a broken source shows
    // at load time. Without one, building waits until Stages is first asked.
    if (Gpu::Context::Current())
        for (int p = 0; p < shader->passCount(); ++p) shader->Stages(p).Variant(0);
    return shader;
}

Ref<Shader> Shader::Load(const std::string& path) { return Compile(path, Files::ReadText(path)); }

Gpu::Shader& Shader::Stages(int index) {
    if (destroyed()) throw Error("the shader \"{}\" was destroyed", _name);
    ShaderPass& chosen = pass(index);
    // Requires a current context. The serial tells which context the programs were built in; when
    // it differs they are useless and are built again from the stored sources.
    const uint32_t serial = Gpu::Context::Require().serial();
    if (!chosen.gpu || chosen.context != serial) {
        // Graphics must drop its programs before the old stages are replaced, or it would go on
        // holding programs that are gone.
        if (chosen.gpu) Graphics::ForgetPrograms();
        chosen.gpu = std::make_unique<Gpu::Shader>(chosen.vertex, chosen.fragment);
        chosen.context = serial;
    }
    return *chosen.gpu;
}

Gpu::Program& Shader::Variant(int index, std::span<const std::string> keywords) {
    Gpu::Shader& stages = Stages(index);
    // The mask is made by the same stages that use it, so it fits the keywords of this pass and no
    // other.
    return stages.Variant(stages.Mask(keywords));
}

ShaderPass& Shader::pass(int index) {
    // Throws rather than returning null, so callers can use the reference without a test. FindPass
    // gives -1 for an unknown name, which ends up here.
    if (index < 0 || index >= int(_passes.size()))
        throw Error("the shader \"{}\" has no pass {}; it has {}", _name, index, _passes.size());
    return *_passes[index];
}

int Shader::FindPass(std::string_view name) const {
    for (size_t i = 0; i < _passes.size(); ++i)
        if (_passes[i]->name == name) return int(i);
    return -1;
}

const ShaderProperty* Shader::FindProperty(int id) const {
    for (const ShaderProperty& property : _properties)
        if (property.id == id) return &property;
    return nullptr;
}

void Shader::OnDestroyed() {
    // The shader object may live on through references after this, without its GPU side; Stages
    // then throws instead of building it again.
    for (auto& pass : _passes) pass->gpu.reset();
    Graphics::ForgetPrograms();
}

Shader::~Shader() {
    // After OnDestroyed the programs are already forgotten, so this serves only shaders that are
    // released without being destroyed.
    if (!destroyed()) Graphics::ForgetPrograms();
}

Shader* Shader::Find(std::string_view name) {
    auto& shaders = registry();
    // A destroyed shader counts as missing. If a source with its name exists, it is compiled again
    // below and takes over the registry entry.
    if (auto found = shaders.find(name); found != shaders.end() && !found->second->destroyed())
        return found->second.get();
    // Built-in sources come first, so an added source with the same name as a built-in one is not
    // reached.
    for (std::span<const BuiltinShader> list : {BuiltinShaders(), std::span<const BuiltinShader>(addedSources())}) {
        for (const BuiltinShader& builtin : list) {
            if (name != builtin.name) continue;
            Ref<Shader> shader = Compile(std::string(builtin.file), builtin.source);
            // Stored only after Compile succeeded, so a source that throws leaves no entry and is
            // tried again by the next call.
            shaders[std::string(name)] = shader;
            return shader.get();
        }
    }
    return nullptr;
}

void Shader::AddSource(std::string_view name, std::string_view file, std::string_view source) {
    // A later source replaces an earlier one of the same name. This has no effect on a shader
    // already in the registry, since Find looks there first.
    for (BuiltinShader& added : addedSources())
        if (added.name == name) {
            added = {name, file, source};
            return;
        }
    addedSources().push_back({name, file, source});
}

void Shader::Add(Ref<Shader> shader) {
    if (!shader) throw Error("Shader.Add was given no shader");
    // Replaces any shader of this name. The registry then lets go of the old one, so raw pointers
    // from earlier Find calls are good only while something else holds it.
    const std::string name = shader->name();
    registry()[name] = std::move(shader);
}

PropertySheet& Shader::globals() {
    // Filled once, on the first call, so the light values are there before anything sets them. The
    // setters below write into this same sheet.
    static PropertySheet sheet = [] {
        PropertySheet made;
        made.SetVector(PropertyToID("_MainLightDirection"), Vector4(0.3f, 0.8f, -0.5f, 0));
        made.SetVector(PropertyToID("_MainLightColor"), Vector4(1, 1, 1, 1));
        made.SetVector(PropertyToID("_AmbientColor"), Vector4(0.25f, 0.25f, 0.25f, 1));
        return made;
    }();
    return sheet;
}

void Shader::SetGlobalFloat(std::string_view name, float value) { globals().SetFloat(PropertyToID(name), value); }
void Shader::SetGlobalVector(std::string_view name, const Vector4& value) {
    globals().SetVector(PropertyToID(name), value);
}
void Shader::SetGlobalMatrix(std::string_view name, const Matrix4x4& value) {
    globals().SetMatrix(PropertyToID(name), value);
}
void Shader::SetGlobalTexture(std::string_view name, Texture* texture) {
    globals().SetTexture(PropertyToID(name), texture);
}
void Shader::SetGlobalFloatArray(std::string_view name, std::vector<float> values) {
    globals().SetFloatArray(PropertyToID(name), std::move(values));
}
void Shader::SetGlobalVectorArray(std::string_view name, std::vector<Vector4> values) {
    globals().SetVectorArray(PropertyToID(name), std::move(values));
}
float Shader::GetGlobalFloat(std::string_view name) {
    const float* value = globals().FindFloat(PropertyToID(name));
    // A value never set reads as 0, which callers cannot tell from a value set to 0.
    return value ? *value : 0;
}
Vector4 Shader::GetGlobalVector(std::string_view name) {
    const Vector4* value = globals().FindVector(PropertyToID(name));
    return value ? *value : Vector4();
}
Texture* Shader::GetGlobalTexture(std::string_view name) { return globals().FindTexture(PropertyToID(name)); }

}  // namespace Engine
