#pragma once

#include <string_view>

#include "engine/base/bytes.h"
#include "engine/content/model_data.h"

namespace GameFrameWork {

/// Bakes the walkable graph of a glTF model: every triangle of every mesh node, placed by the node hierarchy, is
/// floor where it is flat enough. The result is what `Engine::NavGraph::Load` reads.
struct GraphBake {
    /// Throws an `Engine::Error` for a model that does not decode or holds no walkable triangle.
    static Engine::Bytes FromModel(Engine::ByteView model, std::string_view path,
                                   const Engine::ModelData::Reader& read);
};

}  // namespace GameFrameWork
