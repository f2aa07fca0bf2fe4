#pragma once
// Whether an engine ever takes a picture. A headless race that asked for none has no reader
// for what only a picture shows (a trail's points, its width and colour blends, the boost
// streak's sway), and those effects leave that work out. An engine not marked takes pictures
// whenever anyone asks, so everything a picture shows is kept up every frame.

namespace Platform {
class Engine;
}

namespace SKV::Pictures {

// Marks the engine as one no camera will draw for; before its scenes are built, since each
// effect reads the mark once, as it wakes.
void NoneTaken(Platform::Engine& engine);
// Whether the current engine may take pictures (true without an engine).
bool Taken();

}  // namespace SKV::Pictures
