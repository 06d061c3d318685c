#pragma once

#include <string>

#include "engine/base/object.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

class WidgetBoxCollider;

namespace GameFrameWork {

/// Opens the scripts' common tool tip when its widget is clicked. At start it sizes a box collider to the widget
/// and becomes the click handler of the object's event listener. The title and content are localized at the first
/// click ("module", "key") and kept: later language changes do not reach them.
class LuaToolTips final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<LuaToolTips>& type);

    std::string titleFile, titleKey, contentFile, contentKey;

    /// Builds {desc = title .. "\n" .. content, parent = clicked} and calls the public manager's
    /// "OpenCommonToolTip" with (manager, that table).
    void OnClick(Engine::SceneObject* clicked);

private:
    void OnStart() override;

    std::string _titleValue, _contentValue, _targetValue;
    Engine::Handle<WidgetBoxCollider> _boxCollider;
};

}  // namespace GameFrameWork
