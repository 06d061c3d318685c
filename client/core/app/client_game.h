#pragma once

#include "engine/app/game_app.h"

namespace GameFrameWork {

/// The client as a game of the engine's program: its types, and what it needs in place before the boot scene loads
/// (the package's version files as built-in texts, the folder that asset references may leave out, the
/// Linux hosts of the Java classes).
///
///     int main(int argc, char** argv) { return Engine::GameApp::Main(argc, argv, GameFrameWork::ClientGame()); }
Engine::GameSetup ClientGame();

}  // namespace GameFrameWork
