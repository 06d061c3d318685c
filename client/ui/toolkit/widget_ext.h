#pragma once

#include <vector>

namespace Engine {
class Camera;
class Material;
template <class T>
class TypeBuilder;
}  // namespace Engine
class WidgetPanel;

namespace Widget::Scripts::Extend {

/// Clipping for content that draws itself inside panels (distance-field text, 3D renderers): the clip regions of the
/// panel and its clipping parents, in the UI camera's viewport, go into the materials' `_ClipRange<i>` (centre,
/// half size) and `_ClipArgs<i>` (sharpness, sine and cosine of minus the angle), with the keywords "SCROLL_VIEW_1",
/// "SCROLL_VIEW_2" or "TEXTURE_CLIP". Two regions at most.
class WidgetExt {
public:
    static void Reflect(Engine::TypeBuilder<WidgetExt>& type);

    /// Applies the clip state of `panel` to `materials` (or only to `single` when given).
    static void UpdateClip(const std::vector<Engine::Material*>& materials, WidgetPanel& panel,
                           Engine::Camera& uiCamera, Engine::Material* single = nullptr);
};

}  // namespace Widget::Scripts::Extend
