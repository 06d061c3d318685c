#pragma once

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

class OqamUIControllerItem;

class OqamUIController;

/// One named controller of a panel: its pages (one label each) and the selected page. Held by value in the
/// controller's list; selecting a page tells every item of the controller, in order, the old and the new page.
struct UIControllerPiece {
    static void Reflect(Engine::TypeBuilder<UIControllerPiece>& type);

    UIControllerPiece() = default;
    explicit UIControllerPiece(std::string name) : name(std::move(name)) {}

    std::string name;
    std::vector<std::string> desc;                               ///< One label a page.
    std::vector<Engine::Handle<OqamUIControllerItem>> itemList;  ///< Filled by `PrepareAll`, stored with the template.

    std::int32_t selectedIndex() const { return _selectedIndex; }
    /// Nothing for the page already selected; no one hears of -1 or below.
    void SetSelectedIndex(std::int32_t value);

    std::int32_t _selectedIndex = 0;

    /// Tells every live item of `items` that the page went from `last` to `value`.
    static void Notify(const std::vector<Engine::Handle<OqamUIControllerItem>>& items, std::int32_t last,
                       std::int32_t value);
};

/// A run-time handle of one controller: it reaches the same items as the controller's piece, but its selected page
/// is its own from the moment it is made.
class UIControllerOper final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<UIControllerOper>& type);

    UIControllerOper(std::string name, OqamUIController* owner, std::size_t piece, std::int32_t selected);

    std::string name;
    std::int32_t selectedIndex() const { return _selectedIndex; }
    void SetSelectedIndex(std::int32_t value);
    /// Forgets the items: a disposed handle tells no one.
    void Dispose() { _owner = nullptr; }

private:
    Engine::Handle<OqamUIController> _owner;
    std::size_t _piece = 0;
    std::int32_t _selectedIndex = 0;
};

/// Holds the named page controllers of a panel, whose items sit on the objects below it.
class OqamUIController : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<OqamUIController>& type);

    /// Selects a page of the first controller of that name.
    void SetControllerIndex(const std::string& name, std::int32_t index);
    /// Applies the selected page of the first controller of that name again.
    void RefreshController(const std::string& name);
    /// The handle of the controller of that name (the last of equal names), made once; null when there is none.
    UIControllerOper* GetController(const std::string& name);
    /// Gathers the items below again and applies every controller's page.
    void PrepareAll();

    std::vector<UIControllerPiece>& controllerList() { return _controllerList; }
    void SetControllerList(const std::vector<UIControllerPiece>& value) { _controllerList = value; }

    std::vector<UIControllerPiece> _controllerList;

protected:
    void OnDestroy() override;

private:
    UIControllerPiece* Find(const std::string& name);

    std::map<std::string, Engine::Ref<UIControllerOper>> _controllerItems;
    bool _handlesMade = false;  // The handles are made on the first request and never again.
};

/// One aspect of its own object, recorded per page of one controller. The base applies nothing.
class OqamUIControllerItem : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<OqamUIControllerItem>& type);

    Engine::Handle<OqamUIController> controller;
    std::string controllerName;
    std::vector<std::int32_t> chosenIndexs;  ///< Pages on which an on/off aspect is on.

    virtual void OnSelectedChanged(std::int32_t last, std::int32_t value) {
        (void)last;
        (void)value;
    }
    bool IsIndexInChosenList(std::int32_t index) const;

    // Authoring: the tool records the object's current state into the chosen pages.
    /// Applies every page in turn (page 0 last), recording after each.
    virtual void OnControllerChanged(const UIControllerPiece& piece);
    virtual void OnInspectorGUI() { SaveChange(); }
    /// Whether a chosen page's record differs from the object as it is now.
    virtual bool IsChanged() { return false; }
    /// Records the object's current state into every chosen page.
    virtual void SaveChange() {}
};

/// Enables the object's extended button on the chosen pages and greys it on the others.
class UIControllerItem_ButtonEnabled final : public OqamUIControllerItem {
public:
    static void Reflect(Engine::TypeBuilder<UIControllerItem_ButtonEnabled>& type);
    void OnSelectedChanged(std::int32_t last, std::int32_t value) override;
};

/// Shows the object on the chosen pages only.
class UIControllerItem_Visiblity final : public OqamUIControllerItem {
public:
    static void Reflect(Engine::TypeBuilder<UIControllerItem_Visiblity>& type);
    void OnSelectedChanged(std::int32_t last, std::int32_t value) override;
};

/// A value a page, applied to a target on the object; pages beyond the list change nothing.
template <class T>
class UIControllerDataItem : public OqamUIControllerItem {
public:
    std::vector<T> dataList;

    void OnSelectedChanged(std::int32_t, std::int32_t value) override {
        if (value >= 0 && std::size_t(value) < dataList.size()) Apply(dataList[std::size_t(value)]);
    }
    void OnControllerChanged(const UIControllerPiece& piece) override {
        OqamUIControllerItem::OnControllerChanged(piece);
        if (controller) OnSelectedChanged(-1, piece.selectedIndex());
    }
    void SaveChange() override {
        T now;
        if (!Current(now)) return;
        for (std::int32_t chosen : chosenIndexs) {
            if (chosen < 0) continue;
            Pad(chosen, now);
            dataList[std::size_t(chosen)] = now;
        }
    }
    bool IsChanged() override {
        T now;
        if (!Current(now)) return false;
        bool changed = false;
        for (std::int32_t chosen : chosenIndexs) {
            if (chosen < 0) continue;
            Pad(chosen, now);
            changed = changed || Differs(dataList[std::size_t(chosen)], now);
        }
        return changed;
    }

protected:
    virtual void Apply(const T& value) = 0;
    /// The target's current value; false without the target.
    virtual bool Current(T& value) = 0;

private:
    /// Grows the list with `now` until page `chosen` has an entry.
    void Pad(std::int32_t chosen, const T& now) {
        while (dataList.size() < std::size_t(chosen) + 1) dataList.push_back(now);
    }
    static bool Differs(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, Engine::Color>) {
            // NaN equals NaN here: a record of NaN is no change.
            auto same = [](float x, float y) { return x == y || (x != x && y != y); };
            return !(same(a.r, b.r) && same(a.g, b.g) && same(a.b, b.b) && same(a.a, b.a));
        } else {
            return !(a == b);
        }
    }
};

/// The local position.
class UIControllerItem_Position final : public UIControllerDataItem<Engine::Vector3> {
public:
    static void Reflect(Engine::TypeBuilder<UIControllerItem_Position>& type);
    void Apply(const Engine::Vector3& value) override;
    bool Current(Engine::Vector3& value) override;
};

/// The widget's width and height, cut toward zero.
class UIControllerItem_Size final : public UIControllerDataItem<Engine::Vector2> {
public:
    static void Reflect(Engine::TypeBuilder<UIControllerItem_Size>& type);
    void Apply(const Engine::Vector2& value) override;
    bool Current(Engine::Vector2& value) override;
};

/// The sprite's name in its atlas.
class UIControllerItem_SpriteName final : public UIControllerDataItem<std::string> {
public:
    static void Reflect(Engine::TypeBuilder<UIControllerItem_SpriteName>& type);
    void Apply(const std::string& value) override;
    bool Current(std::string& value) override;
};

/// The widget's colour.
class UIControllerItem_WidgetColor final : public UIControllerDataItem<Engine::Color> {
public:
    static void Reflect(Engine::TypeBuilder<UIControllerItem_WidgetColor>& type);
    void Apply(const Engine::Color& value) override;
    bool Current(Engine::Color& value) override;
};

/// The localization key of the object's text.
class UIControllerItem_XUILocalizeKeyName final : public UIControllerDataItem<std::string> {
public:
    static void Reflect(Engine::TypeBuilder<UIControllerItem_XUILocalizeKeyName>& type);
    void Apply(const std::string& value) override;
    bool Current(std::string& value) override;
};
