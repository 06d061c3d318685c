#pragma once

#include "client/ui/toolkit/widget_draw_call.h"
#include "client/ui/toolkit/widget_rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class WidgetElement;

/// A component that draws other renderers at a depth among a panel's widgets. The panel places it before one of its
/// draw calls when it regroups them, and numbers it with them.
class WidgetQueueClient {
public:
    virtual ~WidgetQueueClient() = default;
    /// The widget depth at which the content is drawn.
    virtual int queueDepth() const = 0;
    /// The index of the draw call the content comes before.
    virtual void SetDrawCallID(int index) = 0;
    /// Gives the content its render queue.
    virtual void FillDrawCall(int renderQueue) = 0;
};

/// Draws the widgets below it (down to the next panel) as depth-sorted batches, optionally clipped to a region with
/// soft edges or a texture mask. Clipping nests: a panel inside clipping panels is clipped by all of them (three at
/// most). Scrolling moves a panel by +d and its clip offset by -d, so its widgets stay put in its own space and
/// nothing is refilled.
///
/// Panels have no engine update: `StaticLateUpdate` runs every panel's `Custom_LateUpdate` once per frame.
class WidgetPanel final : public WidgetRect {
public:
    static void Reflect(Engine::TypeBuilder<WidgetPanel>& type);

    enum class Clipping : std::int32_t { None, TextureMask, SoftClip, ConstrainButDontClip };
    enum class RenderQueue : std::int32_t { Automatic, StartAt, Explicit };

    /// The queue the automatic numbering starts at.
    static constexpr int firstRenderQueue = 3000;

    float alpha() const override { return _alpha; }
    void SetAlpha(float value) override;
    int depth() const { return _depth; }
    void SetDepth(int value);

    Clipping clipping() const { return _clipping; }
    void SetClipping(Clipping value);
    bool hasClipping() const { return _clipping == Clipping::SoftClip || _clipping == Clipping::TextureMask; }
    /// Centre and size of the clip region in the panel's space, before the clip offset.
    Engine::Vector4 baseClipRegion() const { return _clipRegion; }
    void SetBaseClipRegion(const Engine::Vector4& value);
    /// The region as drawn: the base moved by the clip offset.
    Engine::Vector4 finalClipRegion() const;
    Engine::Vector2 clipOffset() const { return _clipOffset; }
    void SetClipOffset(const Engine::Vector2& value);
    Engine::Vector2 clipSoftness = {4, 4};
    Engine::Ref<Engine::Texture> clipTexture;
    /// Panels that clip, from this one up: how many the shaders must honour.
    int clipCount();
    /// Whether a world point is inside this panel's clip region and those of the clipping panels above.
    bool IsVisible(const Engine::Vector3& world);

    RenderQueue renderQueue = RenderQueue::Automatic;
    int startingRenderQueue = firstRenderQueue;
    int sortingOrder = 0;
    /// Widgets that never move: their transforms are not checked each frame.
    bool widgetsAreStatic = false;
    /// Scroll-view reset on a change of the base clip region, while anchored.
    bool canResetSvPosition = false;
    bool resetSvPosition = false;

    /// The nearest panel at or above `start`; with `create`, one is added to the top object when there is none.
    static WidgetPanel* Find(Engine::Transform* start, bool create = false);
    /// Every live panel, by depth.
    static const std::vector<WidgetPanel*>& list() { return _list; }
    /// The panel above this one.
    WidgetPanel* parentPanel();

    void AddWidget(WidgetElement* widget);
    void RemoveWidget(WidgetElement* widget);
    const std::vector<WidgetElement*>& widgets() const { return _widgets; }
    const std::vector<Engine::Handle<WidgetDrawCall>>& drawCalls() const { return _drawCalls; }
    /// Regroup the widgets into draw calls in the next pass.
    void RequestRebuild() { _rebuild = true; }
    void SortAndRebuild() { _sortNeeded = true, _rebuild = true; }
    /// Rebuilds now.
    void Refresh();
    /// Runs the pass again this frame without a rebuild.
    void SimpleRefresh();
    /// Marks every widget changed and rebuilds all draw calls.
    void RebuildAllDrawCalls();

    /// One pass over all panels.
    static void StaticLateUpdate();
    /// The pass: every panel updates its widgets, geometry and draw calls, then the queues are numbered.
    static void Custom_LateUpdate();

    /// From world to this panel's space, as of the last pass.
    const Engine::Matrix4x4& worldToLocal() const { return _worldToLocal; }
    /// Whether the panel moved in the world since the last pass.
    bool moved() const { return _moved; }
    /// Fills every widget again and regroups the draw calls now.
    void RebuildNow();
    std::array<Engine::Vector3, 4> worldCorners() override;
    std::array<Engine::Vector3, 4> GetSides(Engine::Transform* relativeTo) override;
    /// The camera that draws the panel's layer.
    Engine::Camera* anchorCamera();

    /// Components that put other renderers into this panel's order (added and removed by them; each is a
    /// `WidgetQueueClient`). Adding rebuilds nothing: the component is placed when the draw calls are next regrouped.
    /// Removing forgets every placement until then.
    void addRenderQueueManage(Engine::Component* manager);
    void removeRenderQueueManage(Engine::Component* manager);
    const std::vector<Engine::Handle<Engine::Component>>& renderQueueManagers() const { return _listRenderQueueManage; }
    /// The placed components by the index of the draw call they come before (the count of draw calls for those
    /// after the last), each list by depth.
    const std::map<int, std::vector<Engine::Handle<Engine::Component>>>& renderQueueMap() const {
        return _renderQueueMap;
    }

    /// Called when the clip region moves (scrolling).
    std::vector<std::function<void(WidgetPanel&)>> onClipMove;
    /// Whether an object carries a window: set by the window layer, for messages that name the window.
    static inline std::function<bool(Engine::SceneObject&)> windowFinder;
    /// Resets the scroll view on the panel's object; set by the scroll view module.
    static inline std::function<void(WidgetPanel&)> onResetScrollView;
    /// Frame in which the panel started; -1 before.
    int startFrame() const { return _startFrame; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnCreate() override;
    void OnAnchor() override;

private:
    void UpdateSelf(int frame);
    void UpdateWidgets(int frame);
    void FillAllDrawCalls();
    void FillDrawCall(WidgetDrawCall& drawCall);
    void UpdateDrawCalls();
    void ReleaseDrawCalls();
    void NumberDrawCalls();
    static void SortPanels();
    static void SortRenderQueue(std::vector<Engine::Handle<Engine::Component>>& list);

    float _alpha = 1;
    int _depth = 0;
    Clipping _clipping = Clipping::None;
    Engine::Vector4 _clipRegion{0, 0, 300, 200};
    Engine::Vector2 _clipOffset{0, 0};
    std::vector<WidgetElement*> _widgets;
    std::vector<Engine::Handle<WidgetDrawCall>> _drawCalls;
    std::vector<Engine::Handle<Engine::Component>> _listRenderQueueManage;
    std::map<int, std::vector<Engine::Handle<Engine::Component>>> _renderQueueMap;
    Engine::Matrix4x4 _worldToLocal;
    Engine::Matrix4x4 _localToWorld;
    bool _rebuild = true;
    bool _moved = true;
    bool _sortNeeded = true;
    int _startFrame = -1;
    bool _listed = false;
    Engine::Handle<WidgetPanel> _parentPanel;
    bool _parentPanelFound = false;

    static std::vector<WidgetPanel*> _list;
    static int _updateFrame;
    static bool _sortPanels;
};
