#pragma once

#include <string>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/vector3.h"

namespace Engine {

template <class T>
class TypeBuilder;

/// One answer of a seeker: the corners from the start to the end, or an error that says why there are none.
class NavPath final : public Object {
public:
    static void Reflect(TypeBuilder<NavPath>& type);

    Vector3 startPoint{0, 0, 0};
    Vector3 endPoint{0, 0, 0};  ///< As asked; the last corner is the nearest point of the graph to it.
    std::vector<Vector3> vectorPath;
    bool error = false;
    std::string errorLog;  ///< Empty unless `error`.
};

}  // namespace Engine
