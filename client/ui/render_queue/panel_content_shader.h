#pragma once

/// "UI/Panel Content": vertex colour times `_Color`, blended over what is drawn, clipped by the regions and the
/// keywords that `RenderQueueManage` writes and faded by `_PanelAlpha`. Both faces draw (the UI camera may be
/// mirrored).
class PanelContentShader {
public:
    static constexpr const char* name = "UI/Panel Content";
    /// Adds the shader under its name, once.
    static void Install();
};
