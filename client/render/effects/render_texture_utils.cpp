/*
 * Blurs a render target through temporary buffers and blends colour arrays on the CPU. The blur
 * finds its shader and builds one material on demand, shrinks the source with a first pass, then
 * alternates vertical and horizontal passes between two pooled buffers. Shader, settings and
 * material are static, so all callers share them. The colour blend is independent of that state.
 */
#include "client/render/effects/render_texture_utils.h"

#include "engine/base/error.h"
#include "engine/graphics/graphics.h"

namespace {

constexpr std::string_view ShaderName = "Custom/RapidBlurEffect";
constexpr int downSamplePass = 0, verticalPass = 1, horizontalPass = 2;

Engine::Ref<Engine::Material>& CurMaterial() {
    static Engine::Ref<Engine::Material> made;
    return made;
}

}  // namespace

Engine::Material* RenderTexureUtils::material() {
    // The material is built once and kept, so assigning another shader to `CurShader` afterwards
    // does not change it.
    if (!CurMaterial() && CurShader) {
        CurMaterial() = Engine::MakeRef<Engine::Material>(CurShader.get());
        CurMaterial()->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    }
    return CurMaterial().get();
}

Engine::Ref<Engine::RenderTexture> RenderTexureUtils::BlurRenderTexure(Engine::RenderTexture* source) {
    if (!source) throw Engine::Error("RenderTexureUtils.BlurRenderTexure: no source");
    // The lookup must come before material(), which builds nothing without a shader. A failed
    // lookup leaves `CurShader` empty, so the next call tries again.
    if (!CurShader) CurShader = Engine::Ref<Engine::Shader>(Engine::Shader::Find(ShaderName));
    Engine::Material* blur = material();
    if (!blur) throw Engine::Error("RenderTexureUtils.BlurRenderTexure: no shader named {}", ShaderName);
    // The limit keeps `1 << shift` within a 32-bit int. A shift of 2 gives m = 0.25 and turns a
    // 1920x1080 source into 480x270.
    const int shift = std::clamp(DownSampleNum, 0, 30);
    const float m = 1.0f / float(1 << shift);
    blur->SetFloat("_DownSampleValue", BlurSpreadSize * m);
    source->SetFilterMode(Engine::FilterMode::Bilinear);
    const int width = source->width() >> shift, height = source->height() >> shift;
    // Large shifts can reduce a side to 0, as 4 >> 3 does. This is checked before any temporary
    // target is taken, so the error leaves nothing to release.
    if (width <= 0 || height <= 0)
        throw Engine::Error("RenderTexureUtils.BlurRenderTexure: {}x{} shifted by {} leaves nothing", source->width(),
                            source->height(), shift);

    Engine::Ref<Engine::RenderTexture> buffer = Engine::RenderTexture::GetTemporary(width, height, 0, source->format());
    buffer->SetFilterMode(Engine::FilterMode::Bilinear);
    Engine::Graphics::Blit(*source, buffer.get(), blur, downSamplePass);
    // With no iterations the result is just the shrunken copy from the first pass.
    for (int i = 0; i < BlurIterations; ++i) {
        // The spread grows by 1 with each round: a spread size of 3 with m = 0.25 gives 0.75,
        // 1.75, 2.75 and so on.
        blur->SetFloat("_DownSampleValue", BlurSpreadSize * m + float(i));
        Engine::Ref<Engine::RenderTexture> second =
            Engine::RenderTexture::GetTemporary(width, height, 0, source->format());
        Engine::Graphics::Blit(*buffer, second.get(), blur, verticalPass);
        // Each buffer is released only after the pass that reads it. The last horizontal target is
        // not released here, because it is the result and belongs to the caller.
        Engine::RenderTexture::ReleaseTemporary(buffer.get());
        buffer = Engine::RenderTexture::GetTemporary(width, height, 0, source->format());
        Engine::Graphics::Blit(*second, buffer.get(), blur, horizontalPass);
        Engine::RenderTexture::ReleaseTemporary(second.get());
    }
    return buffer;
}

std::vector<Engine::Color>& RenderTexureUtils::DoColor(std::vector<Engine::Color>& source,
                                                       const std::vector<Engine::Color>& target) {
    // Checking the sizes before the loop means an error leaves the source unmodified. Extra target
    // colours are ignored.
    if (target.size() < source.size())
        throw Engine::Error("RenderTexureUtils.DoColor: {} target colours for {} source colours", target.size(),
                            source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        const Engine::Color& t = target[i];
        Engine::Color& s = source[i];
        // With a target alpha of 0.25, a source red of 0.8 and a target red of 0.4 give 0.75 * 0.8
        // + 0.25 * 0.4 = 0.7.
        if (t.a > 0 && t.a < 1) {
            s.r = (1 - t.a) * s.r + t.a * t.r;
            s.g = (1 - t.a) * s.g + t.a * t.g;
            s.b = (1 - t.a) * s.b + t.a * t.b;
        } else if (t.a == 1) {
            s = Engine::Color(t.r, t.g, t.b, 1);
        }
    }
    return source;
}
