#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/text/rich/rich_text_vo.h"
#include "client/ui/toolkit/widget_atlas.h"
#include "client/ui/toolkit/widget_element.h"
#include "engine/reflect/dictionary.h"
#include "engine/text/font.h"

class WidgetBoxCollider;
class WidgetLabel;
class WidgetSprite;

namespace GameFrameWork {

/// One pooled text piece of a rich label.
class LabelObject final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<LabelObject>& type);

    Engine::Handle<Engine::SceneObject> sceneObject;
    Engine::Handle<WidgetLabel> widgetLabel;
    Engine::Handle<WidgetBoxCollider> _boxCollider;  ///< Made the first time the piece is a clickable link.

    /// Adds the hit box when absent and switches it on.
    WidgetBoxCollider* GetBoxCollider();
    /// Switches the hit box off, so that a reused piece is no longer clickable.
    void HideBoxCollider();
    void RealSetActive(bool active);
};

/// One pooled emoji of a rich label.
class SpriteObject final : public Engine::Object {
public:
    static void Reflect(Engine::TypeBuilder<SpriteObject>& type);

    Engine::Handle<Engine::SceneObject> sceneObject;
    Engine::Handle<WidgetSprite> widgetSprite;
    Engine::Handle<WidgetBoxCollider> _boxCollider;

    WidgetBoxCollider* GetBoxCollider();
    void RealSetActive(bool active);
};

/// Shows a text in the rich-text markup (see `RichLabelManager`): wrapped to `curWidth` at blanks (or anywhere in
/// scripts without them), as one child label per text piece and one child sprite per emoji, all pooled. Links are
/// drawn always, but underlined and clickable only when the text was set with extra information, which the link's
/// handler then receives. Sizes are in pixels; the widget's pivot is its top left and lines go downwards.
class RichLabel final : public WidgetElement {
public:
    static void Reflect(Engine::TypeBuilder<RichLabel>& type);

    /// An emoji beside words is `fontSize` + this square.
    static constexpr int FIX_EMOJI_OFFSET_H = 9;
    /// Emoji taken from one part; later tags are laid out as text.
    static constexpr int maxEmojiPerPart = 98;

    const std::string& text() const { return _text; }
    void SetText(const std::optional<std::string>& value) { SetText(value, Engine::Value()); }
    /// Sets and lays out a text; `addInfo` makes its links clickable and reaches their handlers.
    void SetText(const std::optional<std::string>& value, const Engine::Value& addInfo);
    /// Sets the wrapping width (20 for 0 or less) without laying out again.
    void SetWidth(std::int32_t value) { curWidth = value > 0 ? value : 20; }

    std::int32_t GetWidth() const { return _curWidth; }
    std::int32_t GetHeight() const { return _curHeight; }
    std::int32_t fontHeight() const { return fontSize; }
    std::int32_t lastLineWidth() const { return _lastLineWidth; }
    /// Every line of the layout, shown or not.
    std::int32_t GetLineNum() const { return lineMap ? lineMap->Count() : 0; }
    bool GetOverLastLineWidth(std::int32_t width) const { return width >= _lastLineWidth; }

    std::int32_t fontSize = 20;
    std::int32_t fontStyle = 1;  ///< An engine font style; bold.
    std::int32_t gap = 4;        ///< Pixels between lines.
    std::int32_t maxLine = -1;   ///< Lines shown; -1 for all.
    std::int32_t curWidth = 100;
    std::int32_t labelWidget = 0;  ///< Depth of the text pieces.
    std::int32_t iconWidget = 0;   ///< Depth of new emoji sprites.
    Engine::Color textColor{0, 0, 0, 1};
    std::int32_t mEffectStyle = 0;  ///< 0 none, 1 eight-way outline, 2 shadow.
    Engine::Color mEffectColor{0, 0, 0, 1};
    float mFloatSpacingX = 1.5f, mFloatSpacingY = 1.5f;
    Engine::Ref<Engine::Font> uiFont;
    Engine::Ref<WidgetAtlas> uiAtlas;
    std::int32_t iconHeight = 0;  ///< When 1 or more, every emoji is a square of this size.
    bool fixEmoj = false;         ///< The shown lines hold at least one text piece.
    bool isArab = false;

    /// Lines of the current layout by number; shared with the layout cache.
    Engine::Ref<Engine::Hashtable> lineMap;
    std::int32_t tempLen = 0, row = 0;  // Cursors of a layout.

    const std::vector<Engine::Ref<LabelObject>>& usedLabels() const { return _useLabelList; }
    const std::vector<Engine::Ref<SpriteObject>>& usedIcons() const { return _useIconList; }
    std::size_t idleLabels() const { return _labelList.size(); }
    std::size_t idleIcons() const { return _iconList.size(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void FortMatText(const std::string& value, const Engine::Value& info);
    std::vector<Engine::Ref<Engine::Object>> GetPartVOList(const std::u16string& text) const;
    std::vector<Engine::Ref<Engine::Object>> DoBrHandler(const std::vector<Engine::Ref<Engine::Object>>& parts) const;
    void CalStrLen(const std::u16string& str, const Engine::Ref<Engine::Object>& part);
    RichLineVO& Line(std::int32_t number);
    void Place(const std::vector<std::int32_t>& rows);

    Engine::Ref<LabelObject> TakeLabel();
    Engine::Ref<SpriteObject> TakeSprite();
    void ReturnLabel(Engine::Ref<LabelObject> piece);
    void ReturnSprite(Engine::Ref<SpriteObject> piece);
    void LabelClickHandler(Engine::SceneObject* clicked);

    std::string _text;
    std::int32_t _curHeight = 0, _curWidth = 0, _lastLineWidth = 0;
    Engine::Value _addInfo;
    bool _rtl = false;  // This layout reads right to left.
    std::vector<Engine::Ref<LabelObject>> _labelList, _useLabelList;
    std::vector<Engine::Ref<SpriteObject>> _iconList, _useIconList;
};

}  // namespace GameFrameWork
