/*
 * Hands the command line and a `ClientGame` to `GameApp::Main`, whose result becomes the exit
 * code.
 */
#include "client/core/app/client_game.h"

int main(int argc, char** argv) { return Engine::GameApp::Main(argc, argv, GameFrameWork::ClientGame()); }
