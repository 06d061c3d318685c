#pragma once

namespace Engine {
class Registry;
}

/// Registers the procedural-mesh components and makes their shaders findable: "Effects/FogGround" (`_Color` faded
/// by the vertex red and lit by the wave's height), "Effects/GuideMask" (flat `_Color`) and "Effects/ArrowLine"
/// (`_MainTex` over the uv, the body scrolling along u at the second uv's x per second of `_SceneTime`).
void RegisterMeshTypes(Engine::Registry& registry);
