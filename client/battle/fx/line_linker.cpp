/*
 * Stretches a set of line renderers between two transforms once per frame; moving the end
 * transform is enough to move the lines, which follow at the next update.
 */
#include "client/battle/fx/line_linker.h"

#include "engine/graphics/line_renderer.h"
#include "engine/scene/transform.h"

namespace JovScripts::Logic::Battle {

void LineLinker::SetLineEndPoint(float x, float y, float z) {
    if (Engine::Transform* end = lineEnd.get()) end->SetPosition({x, y, z});
}

void LineLinker::OnUpdate() {
    Engine::Transform* start = lineStart.get();
    Engine::Transform* end = lineEnd.get();
    if (!start || !end) return;
    for (const Engine::Handle<Engine::LineRenderer>& handle : lineRenders) {
        Engine::LineRenderer* line = handle.get();
        if (!line) continue;
        // Grown only when short: points past the second keep their place.
        if (line->positionCount() < 2) line->SetPositionCount(2);
        line->SetPosition(0, start->position());
        line->SetPosition(1, end->position());
    }
}

}  // namespace JovScripts::Logic::Battle
