#pragma once
// Turns SDL events into input system events: y flipped to grow upwards, mouse events that SDL
// makes up from touches dropped (the touches come on their own), Escape and the phone's back key
// both the back key.

union SDL_Event;

namespace platform {

class InputSystem;

// `pixelsPerPoint` converts window coordinates to drawable pixels; `drawableHeight` is in pixels.
void FeedSdlEvent(const SDL_Event& event, InputSystem& input, float pixelsPerPoint, int drawableWidth,
                  int drawableHeight);

}  // namespace platform
