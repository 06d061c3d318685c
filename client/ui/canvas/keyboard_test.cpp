/*
 * Works out how far the UI must rise to clear the soft keyboard. OnStart gathers the inputs and
 * readies the anchor, without which OnUpdate measures nothing. Measure compares the focused
 * label's position with the keyboard height read through Java calls, and returns to 0 once focus
 * is lost. lastHeight carries the result from one measurement to the next.
 */
#include "client/ui/canvas/keyboard_test.h"

#include <cmath>

#include "client/platform/android/android_bright.h"
#include "client/platform/facade/platform_manager.h"
#include "client/scene/level/camera_manager.h"
#include "client/ui/toolkit/widget_anchor.h"
#include "client/ui/toolkit/widget_input.h"
#include "client/ui/toolkit/widget_label.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"

using namespace Engine;
using GameFrameWork::AndroidBright;

void KeyboardTest::OnStart() {
    SceneObject* under = targetObject ? targetObject.get() : object();
    list.clear();
    for (WidgetInput* input : under->GetComponentsInChildren<WidgetInput>()) list.emplace_back(input);
    WidgetAnchor* own = object()->GetComponent<WidgetAnchor>();
    if (!own) own = object()->AddComponent<WidgetAnchor>();
    own->runOnlyOnce = false;
    // Stays off until Measure first runs without a script function, so the anchor does not act on
    // the object before then.
    own->SetEnabled(false);
    anchor = own;
}

void KeyboardTest::OnUpdate() {
    if (++_frames % 10 != 0 || !anchor) return;
    Measure();
}

void KeyboardTest::Measure() {
    WidgetInput* selected = WidgetInput::selection();
    bool focus = false;
    for (const Handle<WidgetInput>& input : list) focus = focus || (selected && input.get() == selected);

    float next = 0;
    if (focus) {
        const float c = lastHeight;
        // The label's position is taken once per focus, before the UI is raised. Taken again
        // afterwards, it would show the raised label as clear of the keyboard and drop the UI
        // back.
        if (!_isNew) {
            Camera* camera = GameFrameWork::CameraManager::instance().ui_camera();
            WidgetLabel* label = selected->label.get();
            if (camera && label) _oriV3 = camera->WorldToScreenPoint(label->worldCorners()[0]);
            _isNew = true;
        }
        float g = 0;
        if (JavaBridge::HasClass(AndroidBright::enginePlayerClass)) {
            const int uiHeight = GameFrameWork::PlatformManager::instance()._screenHeight;
            const float screen = float(Camera::screenHeight());
            // Without a recorded UI height the keyboard is taken in screen pixels as it is.
            const float scale = uiHeight > 0 ? screen / float(uiHeight) : 1;
            g = scale * float(AndroidGetKeyboardHeight());
        }
        // A label at 200 under a keyboard of 600 needs 400; a label at 700 is clear and needs 0.
        const float h = g < _oriV3.y ? 0 : std::abs(_oriV3.y - g);
        // From a last height of 400, a new 370 keeps 400, while 340 is taken as it is. Any rise is
        // taken at once.
        next = (c > h && c - h <= 50) ? c : h;
    } else {
        _isNew = false;
    }

    height = next;
    WidgetAnchor* own = anchor.get();
    if (_luaF) {
        lastHeight = next;
        // The anchor may be null here, since a direct call to Measure does not pass OnUpdate's
        // check.
        _luaF(height, own);
        return;
    }
    if (!own) return;
    if (height != own->pixelOffset.y) {
        own->pixelOffset.y = height;
        lastHeight = height;
    }
    if (!own->enabled()) own->SetEnabled(true);
}

std::int32_t KeyboardTest::AndroidGetKeyboardHeight() {
    // The view is looked up once and kept. A failed step returns 0 and leaves _view empty, so the
    // next call tries again.
    if (!_view) {
        const Ref<JavaClass> player = JavaClass::Open(AndroidBright::enginePlayerClass);
        if (!player) return 0;
        auto* activity = dynamic_cast<JavaObject*>(player->GetStatic("currentActivity").AsObject());
        if (!activity) return 0;
        auto* playerObject = dynamic_cast<JavaObject*>(activity->Call("getPlayer").AsObject());
        if (!playerObject) return 0;
        _view = Ref<JavaObject>(dynamic_cast<JavaObject*>(playerObject->Call("getView").AsObject()));
        if (!_view) return 0;
        _rect = JavaBridge::NewObject("android.graphics.Rect");
    }
    const Value rect(_rect.get());
    // Android writes the visible frame into the rect passed in, so its height is only meaningful
    // after this call.
    _view->Call("getWindowVisibleDisplayFrame", std::span<const Value>(&rect, 1));
    const std::int32_t visible = std::int32_t(_rect->Call("height").AsInt64());
    if (JavaBridge::HasClass(AndroidBright::helperClass)) {
        textHeight =
            std::int32_t(JavaBridge::CallStatic(AndroidBright::helperClass, "GetTextViewHeight").AsInt64()) + 10;
        JavaBridge::CallStatic(AndroidBright::helperClass, "hideBottomUIMenu");
    }
    const std::int32_t screen = GameFrameWork::PlatformManager::instance()._screenHeight;
    // With a screen of 1920 and 1200 visible the keyboard is 720, or 780 with a textHeight of 60.
    return CalTextHeight ? screen + textHeight - visible : screen - visible;
}
