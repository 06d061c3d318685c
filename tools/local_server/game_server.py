"""The place of the game-protocol server: a TCP listener that speaks the game's frame format. It is not built yet;
`__main__` starts nothing from here, and the ports line will gain a "game" entry when it is."""
