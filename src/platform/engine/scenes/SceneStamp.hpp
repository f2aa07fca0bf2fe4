#pragma once
// A moment of the scene for callers that search it every frame: the frame, the objects made
// so far and the switches on and off and retags. While the stamp is unchanged a search finds
// what it found at the stamp, so the answer can be kept.

#include <cstdint>

#include "platform/engine/core/ObjectRegistry.hpp"
#include "platform/engine/core/Time.hpp"

namespace Platform {

struct SceneStamp {
  std::int64_t frame = -1;
  int instanceIds = -1;
  std::uint64_t changes = 0;

  static SceneStamp Now() {
    return {Time::frameCount(), ObjectRegistry::InstanceIdsIssued(), ObjectRegistry::SceneChanges()};
  }
  // The same but for the frame: for answers that only a made, switched or retagged object
  // can change.
  static SceneStamp NowInAnyFrame() {
    SceneStamp now = Now();
    now.frame = -1;
    return now;
  }
  bool operator==(const SceneStamp&) const = default;
};

}  // namespace Platform
