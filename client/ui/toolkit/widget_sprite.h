#pragma once

#include "client/ui/toolkit/widget_atlas.h"
#include "client/ui/toolkit/widget_basic_sprite.h"

#include <set>

/// A sprite of an atlas, drawn simple, sliced, tiled or filled, optionally flipped.
///
/// While its atlas waits for a late material the sprite draws nothing and registers with the atlas manager; it is
/// refreshed when the material arrives.
class WidgetSprite final : public WidgetBasicSprite {
public:
    static void Reflect(Engine::TypeBuilder<WidgetSprite>& type);

    /// Right-to-left mode: named sprites are flipped horizontally.
    static inline bool IsTrans = false;

    WidgetAtlas* atlas() const { return _atlas.get(); }
    /// Leaves the panel, takes the atlas and records the dependency on its asset; an empty name takes the atlas's
    /// first sprite.
    void SetAtlas(WidgetAtlas* value);
    const std::string& spriteName() const { return _spriteName; }
    /// An empty value clears the name; under right-to-left the sprite ends flipped.
    void SetSpriteName(const std::string& value);
    const WidgetSpriteData* GetAtlasSprite() const;
    /// Sizes the widget to the sprite.
    void MakePixelPerfect();
    void SetFillAmout(float value) { SetFillAmount(value); }
    void SetChange(bool changed) { _changed = changed; }
    /// Right-to-left: flips an unflipped sprite.
    void transImg();
    /// Asks the atlas manager to look at a waiting sprite again.
    void CheckWebUIHandler();
    bool waitingForMaterial() const { return _checkUI; }

    Engine::Material* material() const override;
    Engine::Texture* mainTexture() const override;
    Engine::Shader* shader() const override;

    /// Every enabled sprite.
    static const std::vector<WidgetSprite*>& live() { return _live; }

    /// What the atlas manager does with waiting sprites; set by it.
    static inline std::function<void(WidgetSprite&)> onWaitForMaterial, onStopWaiting, onCheckWaiting;

    bool isTransOver = false;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnInit() override;
    void OnRectUpdate() override;
    void OnFill(WidgetGeometry& geometry) override;

private:
    void CheckWaiting();

    Engine::Ref<WidgetAtlas> _atlas;
    std::string _spriteName;
    std::set<std::string> _dynamicAtlas;
    int _instanceId = 0;
    bool _checkUI = false;
    int _lastFrame = 0;

    static std::vector<WidgetSprite*> _live;
};
