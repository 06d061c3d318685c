-- The game's shared state, which the client reads by dotted paths once the scripts are ready.
return {Player = {name = "", level = 1}}
