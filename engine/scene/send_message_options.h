#pragma once

namespace Engine {

/// How a message treats an object on which no component takes it.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

}  // namespace Engine
