#pragma once
// Makes the tutorial known to the game: the parts runner's and the tutorial HUD's templates,
// and the tutorial level, staged over a shipped track.

#include <string>

namespace SKV::States {

// The runner template's name is the TutorialPlay configuration's default.
void RegisterTutorial();
// Registers `sceneName` as the track `trackName` with the tutorial staged on it; false when
// the track cannot be read.
bool RegisterTutorialLevel(const std::string& sceneName, const std::string& trackName);

}  // namespace SKV::States
