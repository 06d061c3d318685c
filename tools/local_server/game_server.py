"""The place of the game-protocol server: a TCP listener that speaks the frame format of `frames`. It is not built
yet; `__main__` starts nothing from here, and the ports line will gain a "game" entry when it is."""
