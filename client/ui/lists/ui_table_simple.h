#pragma once

#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <vector>

class WidgetPanel;

/// Places its direct children one after another by a list of sizes: child i at the running sum of the sizes before
/// it (plus `Tag` after each), along x (`Horizontal`) or down y (`Vertical`, `CellSnap`). Children beyond the list
/// keep their places; without a list nothing moves.
class UITableSimple : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<UITableSimple>& type);

    enum class Sorting : std::int32_t { None, Alphabetic, Horizontal, Vertical, Custom };
    enum class Arrangement : std::int32_t { Horizontal, Vertical, CellSnap };

    Sorting sorting = Sorting::None;
    bool hideInactive = true;
    bool keepWithinPanel = false;
    Engine::Delegate<void()> onReposition;
    /// Orders two children for `Custom`: negative, zero or positive.
    Engine::Delegate<int(Engine::Transform*, Engine::Transform*)> onCustomSort;
    Arrangement arrangement = Arrangement::Horizontal;
    std::vector<float> sizeList;
    /// The gap after each child.
    float Tag = 0;
    /// The sizes of the children placed by the last reposition.
    float totalSize = 0;

    /// Repositions in the next late update.
    void SetRepositionNow(bool value);
    bool repositionNow() const { return mReposition; }
    void SetSizeList(const std::vector<float>& sizes) { sizeList = sizes; }

    std::vector<Engine::Transform*> GetChildList();
    virtual void Reposition();

    Engine::Handle<WidgetPanel> mPanel;
    bool mInitDone = false;
    bool mReposition = false;

protected:
    /// Orders the children of `Custom` without `onCustomSort`: by name.
    virtual void Sort(std::vector<Engine::Transform*>& list);
    virtual void Init();
    void OnStart() override;
    void OnLateUpdate() override;
};
