#pragma once

#include "engine/base/value.h"
#include "engine/reflect/delegate.h"

namespace GameFrameWork {

/// The callback of an asynchronous asset request: (asset, caller's parameter). The asset is none when the bundle or
/// the asset was missing; a sprite-sheet request gets an `Engine.ArrayList` of every asset.
using AssetCallback = Engine::Delegate<void(Engine::Value, Engine::Value)>;

}  // namespace GameFrameWork
