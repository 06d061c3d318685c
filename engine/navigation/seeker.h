#pragma once

#include "engine/base/object.h"
#include "engine/math/vector3.h"
#include "engine/navigation/nav_path.h"
#include "engine/reflect/delegate.h"
#include "engine/scene/component.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// Asks the active graph for paths on behalf of its object and keeps the last one that succeeded.
///
/// A path is found within `StartPath`, which calls `callback` (and then `pathCallback`) before it returns, with the
/// error flag set when there is no graph or no way. The callbacks may start another path.
class Seeker final : public Behaviour {
public:
    static void Reflect(TypeBuilder<Seeker>& type);

    using Callback = Delegate<void(NavPath*)>;

    /// Called for every path this seeker finishes, after the callback given with it.
    Callback pathCallback;

    Ref<NavPath> StartPath(const Vector3& start, const Vector3& end, const Callback& callback = {});

    /// The corners of the last path that succeeded; empty when there is none.
    const std::vector<Vector3>& lastCompletedVectorPath() const;
    /// The last path finished, whether or not it succeeded; null before the first.
    NavPath* GetCurrentPath() const { return _current.get(); }
    /// Whether there is a last path that succeeded.
    bool hasCompletedPath() const { return _completed != nullptr; }
    /// Forgets the paths.
    void ClearPaths();

private:
    Ref<NavPath> _current;
    Ref<NavPath> _completed;
};

}  // namespace Engine
