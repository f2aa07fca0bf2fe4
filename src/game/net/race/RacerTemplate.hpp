#pragma once
// The racer template every racer of a race is made from: the networked racer, its ship body
// and the parts that drive it, as the ship manager's racer template and the session's spawns
// build it.

#include <functional>
#include <string>

#include "platform/engine/scenes/Template.hpp"

namespace Platform {
class GameObject;
}

namespace SKV {

class RacerTemplate {
 public:
  static constexpr const char* kName = "AerorigRacer";
  // Ships fly on their own layer; they meet through the contact search, not their capsules.
  static constexpr int kShipLayer = 10;

  // Loads the ship's assets and registers the template with the network templates, once per
  // process. False, with the reason in `error`, when an asset cannot be read.
  static bool Register(std::string& error);

  // The camera rig a player's ship makes for itself (the race presentation hands it in);
  // racers built after the call carry it. Without one, ships have no rig.
  static void SetCameraTemplate(Platform::Template cameraTemplate);
  static const Platform::Template& CameraTemplate();

  // What the race presentation puts on every racer (its ship's sounds); racers built after
  // the call carry it. Every racer has its visuals root, where its chosen model is built.
  static void SetPresentationParts(std::function<void(Platform::GameObject& racer)> parts);
  // What the race interface puts on every racer (its place markers), after the presentation's.
  static void SetInterfaceParts(std::function<void(Platform::GameObject& racer)> parts);
};

}  // namespace SKV
