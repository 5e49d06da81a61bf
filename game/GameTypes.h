#pragma once
// The game's state and result, named inside CoinPushelGame as GameStateType and GameResultType;
// declared here so that the game modes can take them without the whole game.

#include <cstdint>

// None: no level; Play: the level is being decided; Result: it has been decided.
enum class PushelGameStateType : std::int32_t { None = 0, Play = 1, Result = 2 };
enum class PushelGameResultType : std::int32_t { None = 0, Success = 1, Fail = 2 };
