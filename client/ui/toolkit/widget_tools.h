#pragma once

#include <string>

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

/// Helpers of the toolkit: children from templates, the clipboard, and the language switch's broadcast.
class WidgetTools {
public:
    static void Reflect(Engine::TypeBuilder<WidgetTools>& type);

    /// Right-to-left mode: labels of new children are turned.
    static inline bool IsTrans = false;

    /// A child of `parent` made from `prefab` (or an empty one), placed at the origin with the parent's layer.
    static Engine::SceneObject* AddChild(Engine::SceneObject* parent, Engine::SceneObject* prefab = nullptr);
    static const std::string& clipboard();
    /// Copies the text and hands it to the device's clipboard.
    static void SetClipboard(const std::string& text);
    /// Tells every UI root's objects "OnLocalize", then sends "CHANGE_LANGUAGE" on the event bus.
    static void BroadcastLocalize();
};
