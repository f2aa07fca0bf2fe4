#pragma once
// The boot scene's sound and haptics objects, made once per device before the game root and
// kept across scene loads: the audio library's pooled engine, which every game sound and the
// services layer's cues play through, the switch that mutes it while effects are off, the
// interface's sound singleton and the haptic pulses.

namespace Platform {
class GameObject;
}

namespace SKV {

// The object holding them ("AudioEngine"); a second call finds the first one's parts and
// adds nothing twice.
Platform::GameObject& CreateBootSceneAudio();

}  // namespace SKV
