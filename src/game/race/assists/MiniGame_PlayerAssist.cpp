/*
 * Drives a set of points as a group, skipping empty references. Start links them to this object,
 * then hides them until Reset.
 */
#include "game/race/assists/MiniGame_PlayerAssist.hpp"

#include "game/race/assists/MiniGamePoint_PlayerAssist.hpp"

namespace SKV {

void MiniGame_PlayerAssist::Start() {
  for (const auto& ref : points)
    if (MiniGamePoint_PlayerAssist* point = ref.Get()) point->Link(this);
  Hide();
}

void MiniGame_PlayerAssist::Reset() {
  for (const auto& ref : points)
    if (MiniGamePoint_PlayerAssist* point = ref.Get()) point->ResetMiniGame(nullptr);
}

void MiniGame_PlayerAssist::Hide() {
  for (const auto& ref : points)
    if (MiniGamePoint_PlayerAssist* point = ref.Get()) {
      // Claimed as well as hidden, so that its Update neither ages nor collects it.
      point->claimed = true;
      point->Hide();
    }
}

}  // namespace SKV
