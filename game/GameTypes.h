#pragma once
// The game's state, named inside CoinPushelGame as GameStateType; declared here so that the game
// modes can take it without the whole game.

#include <cstdint>

// None: no level; Play: the level is being decided; Result: it has been decided.
enum class PushelGameStateType : std::int32_t { None = 0, Play = 1, Result = 2 };
