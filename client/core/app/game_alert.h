#pragma once

#include <string>

#include "client/ui/windows/windows.h"
#include "engine/base/value.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

class WidgetGrid;
class WidgetLabel;
class WidgetSprite;

namespace GameFrameWork {

/// The built-in modal alert: a message with a confirm button and, for two-button calls, a second button that hides
/// it. It needs no bundle and no language pack, so it works before the scripts run. One instance at a time, on the
/// TIPS layer; a call while it shows replaces its texts, buttons and action.
///
/// The confirm action gets the click parameter and leaves the alert open; it closes it when it wants to.
class GameAlert final : public Windows {
public:
    static void Reflect(Engine::TypeBuilder<GameAlert>& type);

    static constexpr const char* templatePath = "UI/Alert/GameAlert";  ///< In the built-in resources.
    static constexpr const char* templateExtension = ".prefab";
    static constexpr const char* secondButtonKey = "loading10";  ///< Built-in text of the second button.

    /// One button: the message, the confirm caption, the action (a callable taking `clickParam`, or none).
    static void CallAlertWindow(const Engine::Value& content, const Engine::Value& btnContent,
                                const Engine::Value& clickAlertBtn, const Engine::Value& clickParam);
    /// Two buttons; the second one's caption is always the built-in text.
    static void CallAlertWindowTwo(const Engine::Value& content, const Engine::Value& btnContent,
                                   const Engine::Value& clickAlertBtn, const Engine::Value& clickParam);
    /// Closes the alert for good; the next call makes a new one from the template.
    static void DestoryAlertWindow();
    /// The alert instance, or null.
    static Engine::SceneObject* alertObject() { return _alertWindows.get(); }

    void OpenWins(const Engine::Value& obj, const Engine::Value& openParam) override;
    /// The confirm button: runs the action with the click parameter.
    void ClickHandler();
    /// The second button: hides the alert and keeps it cached.
    void CancelHandler();

    Engine::Handle<WidgetLabel> TxtContent;
    Engine::Handle<WidgetSprite> Btn;
    Engine::Handle<WidgetLabel> ButtonLabel;
    Engine::Handle<WidgetSprite> Btn1;
    Engine::Handle<WidgetLabel> ButtonLabel1;
    Engine::Handle<WidgetGrid> Grid;

private:
    void OnStart() override;
    static void Call(const Engine::Value& content, const Engine::Value& btnContent, const Engine::Value& action,
                     const Engine::Value& clickParam, std::int32_t type);
    static std::string FullPath();
    void InitData();

    static inline Engine::Handle<Engine::SceneObject> _alertWindows;
    Engine::Value _data;
    Engine::Value _clickParam;
};

/// A window kept for templates that name its fields; it adds nothing to the window base.
class GameConfirmWindows final : public Windows {
public:
    static void Reflect(Engine::TypeBuilder<GameConfirmWindows>& type);

    Engine::Handle<WidgetLabel> winTitle;
    Engine::Handle<WidgetLabel> content;
    Engine::Handle<Engine::SceneObject> btnOk;
    Engine::Handle<Engine::SceneObject> btnCancen;
};

}  // namespace GameFrameWork
