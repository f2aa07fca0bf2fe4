#pragma once
// The grind-score catch-up formulas.
// Only what the ship's frame needs so far (no push); the boost logic brings the formulas.

namespace SKV {

class NetworkedShip;

class BoostScore_PlayerAssist {
 public:
  static void BoostAfterScore(NetworkedShip* networkedShip, float score) {}
};

}  // namespace SKV
