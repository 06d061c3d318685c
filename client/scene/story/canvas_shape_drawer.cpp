/*
 * Turns the text of a debug panel's inputs into ground shapes around a unit, and its toggles and
 * team number into short Lua calls. Sliders do not feed the drawing directly: a slider handler
 * writes text into its input field, and the drawing parses that text again on each render
 * callback, so typed and slid values take the same path. Missing controls and unreadable text fall
 * back to defaults instead of stopping the panel. The Lua commands need the game's VM to be
 * running already.
 */
#include "client/scene/story/canvas_shape_drawer.h"

#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "client/core/log/log_manager.h"
#include "client/lua/host/lua_manager.h"
#include "client/render/effects/gl_util.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/script/lua_vm.h"

namespace Game::Scene::RPGGameScene {
namespace {

// Numbers as the invariant culture writes and reads them: a dot for decimals, no grouping.
std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: from_chars stops at the first foreign character, so "12px"
    // leaves end short and counts as unreadable. Empty text fails as well, and so do "inf" and
    // "nan", which from_chars itself would accept.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for int fails here too, and "2.5" is refused because parsing stops at the
    // dot.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A missing field reads as empty text, which the parsers reject, so callers end up with their
// default. The view owns no characters, so parse it before the field changes.
std::string_view TextOf(const Engine::Handle<Engine::InputField>& input) {
    const Engine::InputField* field = input.get();
    return field ? std::string_view(field->text()) : std::string_view();
}

void Write(const Engine::Handle<Engine::InputField>& input, std::string text) {
    if (Engine::InputField* field = input.get()) field->SetText(std::move(text));
}

bool IsOn(const Engine::Handle<Engine::Toggle>& toggle) {
    const Engine::Toggle* on = toggle.get();
    return on && on->isOn();
}

const char* Word(bool value) { return value ? "true" : "false"; }

}  // namespace

void CanvasShapeDrawer::OnCreate() {
    using Self = CanvasShapeDrawer;
    // An unset control is skipped, so a panel with only some of them still works. The shape
    // toggles need no handler because Draw reads their state each time.
    if (auto* slider = rectWidthSlider.get()) slider->onValueChanged.Add({this, &Self::OnRectWidth});
    if (auto* slider = rectHeightSlider.get()) slider->onValueChanged.Add({this, &Self::OnRectHeight});
    if (auto* slider = radiusSlider.get()) slider->onValueChanged.Add({this, &Self::OnRadius});
    if (auto* slider = sectorAngleSlider.get()) slider->onValueChanged.Add({this, &Self::OnSectorAngle});
    if (auto* toggle = test_range_Toggle.get()) toggle->onValueChanged.Add({this, &Self::OnTestRange});
    if (auto* toggle = test_team_Toggle.get()) toggle->onValueChanged.Add({this, &Self::OnTestTeam});
}

void CanvasShapeDrawer::OnRectWidth(float value) {
    // At slider value 0.5 this is 0.5 * 40 * 100, so the field shows 2000, which ReadInputs turns
    // into 20 world units. The cast drops any fraction of an input unit.
    Write(rectWidthInput, std::to_string(int(value * RectWidthRange * Ratios)));
}
void CanvasShapeDrawer::OnRectHeight(float value) {
    Write(rectHeightInput, std::to_string(int(value * RectHeightRange * Ratios)));
}
void CanvasShapeDrawer::OnRadius(float value) { Write(radiusInput, std::to_string(int(value * RadiusRange * Ratios))); }
// Degrees are not scaled by Ratios and are not cut to whole numbers: slider value 0.25 stands for
// 90.
void CanvasShapeDrawer::OnSectorAngle(float value) { Write(sectorAngleInput, fmt::format("{}", value * 360)); }

void CanvasShapeDrawer::OnTestRange(bool shown) {
    for (const auto* group : {&rectGO, &radiusGO, &segmentsGO, &rotateAngleGO, &sectorGO})
        if (Engine::SceneObject* object = group->get()) object->SetActive(shown);
}

void CanvasShapeDrawer::OnTestTeam(bool shown) {
    if (Engine::SceneObject* object = teamGO.get()) object->SetActive(shown);
}

CanvasShapeDrawer::Shapes CanvasShapeDrawer::ReadInputs() const {
    Shapes shapes;
    // Whole input units first, then world units: 150.7 is 1.5 long.
    shapes.width = float(int(ParseFloat(TextOf(rectWidthInput)).value_or(100))) / Ratios;
    shapes.height = float(int(ParseFloat(TextOf(rectHeightInput)).value_or(100))) / Ratios;
    const std::optional<float> radius = ParseFloat(TextOf(radiusInput));
    // Unlike width and height, the radius keeps its fraction: 150.7 becomes 1.507. Unreadable text
    // gives 1 world unit, which matches the 100 input units used above.
    shapes.radius = radius ? *radius / Ratios : 1;
    shapes.segments = ParseInt(TextOf(segmentsInput)).value_or(36);
    shapes.sectorAngle = ParseFloat(TextOf(sectorAngleInput)).value_or(90);
    shapes.rotation = ParseFloat(TextOf(rotateAngleInput)).value_or(0);
    return shapes;
}

void CanvasShapeDrawer::OnRenderObject() { Draw(); }

void CanvasShapeDrawer::Draw() const {
    const Shapes shapes = ReadInputs();
    const Engine::Transform* unit = target.get();
    if (!unit) return;
    const Engine::Vector3 p = unit->position();
    // The height is state shared through GLUtil, not an argument, so it has to be set before the
    // draw calls, which pass only x and z.
    GLUtil::Height = p.y;
    // The shapes point along the unit's facing: yaw 90 (facing +x) draws unturned.
    const float rotation = shapes.rotation + (90 - unit->eulerAngles().y);
    const Engine::Vector2 centre{p.x, p.z};
    // The rectangle's middle lies half its width along +x, so before turning its near edge starts
    // at the unit instead of surrounding it.
    if (IsOn(rectangleToggle))
        GLUtil::DrawRectangle({p.x + shapes.width / 2, p.z}, {shapes.width, shapes.height}, currentColor, rotation,
                              centre);
    if (IsOn(circleToggle)) GLUtil::DrawCircle(centre, shapes.radius, currentColor, shapes.segments, rotation, centre);
    if (IsOn(sectorToggle))
        GLUtil::DrawSector(centre, shapes.radius, shapes.sectorAngle, currentColor, shapes.segments, rotation, centre);
}

void CanvasShapeDrawer::ChangeTeam() {
    // Missing or unreadable text selects team 1, while "3" runs RPGGameWorld.__DebugChangeTeam(3).
    const int team = ParseInt(TextOf(input_team_id)).value_or(1);
    Run(fmt::format("RPGGameWorld.__DebugChangeTeam({})", team));
}

void CanvasShapeDrawer::ChangeRangeTarget() {
    // A missing toggle counts as off, so the command then sends false.
    Run(std::string("RPGGameWorld.__DebugChangeRangeTarget(") + Word(IsOn(enemy_range_Toggle)) + ")");
}

void CanvasShapeDrawer::ChangeShowAttackRange() {
    Run(std::string("RPGGameWorld.__DebugChangeShowAttackRange(") + Word(IsOn(attack_range_Toggle)) + ")");
}

void CanvasShapeDrawer::ChangeShowLog() {
    Run(std::string("RPGGameWorld.__DebugShowLog(") + Word(IsOn(log_Toggle)) + ")");
}

void CanvasShapeDrawer::Run(const std::string& chunk) {
    // The VM is looked up for each command and not kept, so one issued too early only logs an
    // error and a later one can still succeed.
    Engine::LuaVM* vm = GameFrameWork::LuaManager::luaSvr.get();
    if (!vm)
        return GameFrameWork::LogManager::instance().LogError("CanvasShapeDrawer: the game's Lua VM is not running");
    vm->DoString(chunk, "chunk");
}

}  // namespace Game::Scene::RPGGameScene
