#pragma once

namespace Engine {

class Registry;

/// What went wrong with a video. A failure is reported as a pair: the step that failed (`Open` or `Decode`) and
/// its cause (`NotFound`, `InvalidData`, `Unsupported` or `Unknown`).
enum class VideoError { None, Open, Decode, NotFound, InvalidData, Unsupported, Unknown };

void RegisterVideoTypes(Registry& registry);

}  // namespace Engine
