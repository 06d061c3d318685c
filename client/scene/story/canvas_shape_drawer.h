#pragma once

#include <string>
#include <string_view>

#include "engine/canvas/controls.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace Game::Scene::RPGGameScene {

/// A developer panel of the story mode: draws a unit's attack shapes (rectangle, circle, sector) on the ground
/// around `target` after every camera render, sized from its inputs, and sends debug switches to the story world's
/// Lua code. Only an integer or the words true and false ever reach a Lua chunk.
class CanvasShapeDrawer final : public Engine::Behaviour {
public:
    static void Reflect(Engine::TypeBuilder<CanvasShapeDrawer>& type);

    static constexpr int Ratios = 100;  ///< Input units per world unit.
    static constexpr float RectWidthRange = 40.0f;
    static constexpr float RectHeightRange = 40.0f;
    static constexpr float RadiusRange = 40.0f;  ///< World units at slider value 1.

    Engine::Handle<Engine::Transform> target;
    Engine::Handle<Engine::Toggle> rectangleToggle, circleToggle, sectorToggle;
    Engine::Handle<Engine::Toggle> test_range_Toggle, attack_range_Toggle, test_team_Toggle, enemy_range_Toggle,
        log_Toggle;
    Engine::Handle<Engine::InputField> rectWidthInput, rectHeightInput, radiusInput, segmentsInput, sectorAngleInput,
        rotateAngleInput, input_team_id;
    Engine::Handle<Engine::Slider> rectWidthSlider, rectHeightSlider, radiusSlider, sectorAngleSlider;
    Engine::Handle<Engine::SceneObject> rectGO, radiusGO, segmentsGO, rotateAngleGO, sectorGO, teamGO;
    Engine::Handle<Engine::Button> teamBtn;
    Engine::Color currentColor{1, 1, 1, 1};

    // Debug commands for the story world, run in the game's VM.
    void ChangeTeam();
    void ChangeRangeTarget();
    void ChangeShowAttackRange();
    void ChangeShowLog();

    /// What the inputs ask for, with the defaults of text that does not parse.
    struct Shapes {
        float width = 1, height = 1, radius = 1;  ///< World units.
        int segments = 36;
        float sectorAngle = 90, rotation = 0;  ///< Degrees.
    };
    Shapes ReadInputs() const;
    /// Draws the shapes now; the render callback calls it.
    void Draw() const;

private:
    void OnCreate() override;
    void OnRenderObject() override;

    void OnRectWidth(float value);
    void OnRectHeight(float value);
    void OnRadius(float value);
    void OnSectorAngle(float value);
    void OnTestRange(bool shown);
    void OnTestTeam(bool shown);
    static void Run(const std::string& chunk);
};

}  // namespace Game::Scene::RPGGameScene
