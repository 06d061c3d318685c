#pragma once

#include "client/ui/toolkit/widget_element.h"
#include "client/ui/toolkit/widget_text.h"
#include "engine/text/font.h"

/// Text as a widget: wrapped into its rectangle, aligned, coloured by codes, with an optional shadow or outline.
///
/// The text is processed when it is set, so a label that sizes itself to its text (`ResizeFreely`,
/// `ResizeHeight`) answers its new size at once. Under right-to-left (`IsTrans`) the label turns itself a half turn
/// about its vertical axis when it starts, so that it reads normally under the mirrored camera, and moves so that it
/// covers the same area; its alignment reads mirrored and wrapped Arabic lines print in reverse order.
class WidgetLabel final : public WidgetElement {
public:
    static void Reflect(Engine::TypeBuilder<WidgetLabel>& type);

    using Alignment = WidgetText::Alignment;
    enum class Overflow : std::int32_t { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
    enum class Effect : std::int32_t { None, Shadow, Outline, Outline8 };

    static inline bool IsTrans = false;

    const std::string& text() const { return _text; }
    void SetText(const std::string& value);
    /// The text as printed: wrapped and cut to the rectangle.
    const std::string& processedText() const { return _processedText; }

    Engine::Font* trueTypeFont() const { return _font.get(); }
    void SetTrueTypeFont(Engine::Font* value);
    int fontSize() const { return _fontSize; }
    void SetFontSize(int value);
    Engine::FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(Engine::FontStyle value);

    /// Under right-to-left, and unless the object carries an input, Left and Right read swapped and Automatic and
    /// Center read by the pivot's column.
    Alignment alignment() const;
    void SetAlignment(Alignment value);
    Alignment storedAlignment() const { return _alignment; }

    Overflow overflowMethod() const { return _overflow; }
    void SetOverflowMethod(Overflow value);
    int maxLineCount() const { return _maxLines; }
    void SetMaxLineCount(int value);
    int spacingX() const { return _spacingX; }
    void SetSpacingX(int value);
    int spacingY() const { return _spacingY; }
    void SetSpacingY(int value);
    bool supportEncoding() const { return _encoding; }
    void SetSupportEncoding(bool value);

    Effect effectStyle() const { return _effect; }
    void SetEffectStyle(Effect value);
    Engine::Color effectColor() const { return _effectColor; }
    void SetEffectColor(const Engine::Color& value);
    Engine::Vector2 effectDistance() const { return _effectDistance; }
    void SetEffectDistance(const Engine::Vector2& value);

    /// Size of the printed text in units.
    Engine::Vector2 printedSize();
    /// The link under a world point, or empty.
    std::string GetUrlAtPosition(const Engine::Vector3& world);
    /// The 16-bit index of the printed character nearest a world point (for carets).
    int GetCharacterIndexAtPosition(const Engine::Vector3& world);
    /// Where the caret before printed unit `index` stands, in local units (x and the line's middle y).
    Engine::Vector2 GetCaretPosition(int index);
    /// Processes the text now if it changed.
    void ProcessText();

    Engine::Material* material() const override;
    Engine::Texture* mainTexture() const override;
    Engine::Shader* shader() const override;
    void MarkAsChanged() override;

    // Right-to-left state and hooks.
    bool IsHasWidgetInputComponment = false;
    bool mIsNeedArabTrans = false;
    bool IsNeedArabTrans() const { return mIsNeedArabTrans; }
    void SetIsNeedArabTrans(bool value) { mIsNeedArabTrans = value, MarkAsChanged(); }
    float _normalWidgeX = 0;
    float _normalPositionX = 0;
    Alignment _normalAlignmeng = Alignment::Automatic;
    bool _isUse = false;

    void reSetChange();
    void ReChangeTransData();
    void ReChangeTransData2();
    void ReChangeTransData3();
    void widthchange(float width) override;
    void InitResetAlignment();
    /// The text as right-to-left shows it: converted, with its lines in reverse order.
    std::string GetIsTransStr() const;
    /// Whether an object carries a text input; set by the input module.
    static inline std::function<bool(Engine::SceneObject&)> hasInput;

    /// Every enabled label.
    static const std::vector<WidgetLabel*>& live() { return _live; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnInit() override;
    void OnStart() override;
    void OnFill(WidgetGeometry& geometry) override;
    void OnResize() override;
    void OnApplicationPause(bool paused) override;
    void OnAfterLoad() override { MarkAsChanged(); }

private:
    WidgetText::Settings PrintSettings(int size) const;
    /// The alignment the printer uses.
    Alignment PrinterAlignment() const;
    static Alignment Mirrored(Alignment value, WidgetPivot pivot);
    void Turn();
    /// Prints into scratch geometry when the boxes of characters and links are out of date.
    void UpdateBoxes();

    std::string _text;
    std::string _processedText;
    Engine::Ref<Engine::Font> _font;
    int _fontSize = 16;
    int _printedFontSize = 16;
    Engine::FontStyle _fontStyle = Engine::FontStyle::Normal;
    Alignment _alignment = Alignment::Automatic;
    Overflow _overflow = Overflow::ShrinkContent;
    int _maxLines = 0;
    int _spacingX = 0, _spacingY = 0;
    bool _encoding = true;
    Effect _effect = Effect::None;
    Engine::Color _effectColor{0, 0, 0, 1};
    Engine::Vector2 _effectDistance{1, 1};
    bool _textChanged = true;
    bool _boxesStale = true;
    bool _processing = false;
    Engine::Vector2 _printedSize{0, 0};
    std::vector<WidgetText::UrlArea> _urls;
    std::vector<WidgetText::CharacterBox> _boxes;
    Engine::Vector2 _textOrigin{0, 0};  // Local position of the text's top left when printed.

    static std::vector<WidgetLabel*> _live;
};
