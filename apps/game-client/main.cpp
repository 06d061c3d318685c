#include "engine/app/game_app.h"

int main(int argc, char** argv) { return Engine::GameApp::Main(argc, argv); }
