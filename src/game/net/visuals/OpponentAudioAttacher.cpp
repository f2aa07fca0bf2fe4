/*
 * Keeps one process-wide callback that AttachTo runs for a racer; with no callback registered, or
 * an empty one, AttachTo answers false.
 */
#include "game/net/visuals/OpponentAudioAttacher.hpp"

namespace SKV {

namespace {
OpponentAudioAttacher::Attach& Registered() {
  static OpponentAudioAttacher::Attach attach;
  return attach;
}
}  // namespace

void OpponentAudioAttacher::Register(Attach attach) { Registered() = std::move(attach); }

bool OpponentAudioAttacher::AttachTo(NetworkedShip& racer) {
  const Attach& attach = Registered();
  return attach && attach(racer);
}

}  // namespace SKV
