#pragma once
// A small stand-in scene until the machine is authored: a camera above a floor, a light that casts
// shadows, a block sliding to and fro over a few coins, and a title label.

namespace platform {
class Engine;
}

namespace content {

void BuildDemoScene(platform::Engine& engine);

}  // namespace content
