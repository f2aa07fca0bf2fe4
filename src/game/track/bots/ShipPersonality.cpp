/*
 * Restores a record by building a fresh one, copying the kept fields over and assigning it back.
 */
#include "game/track/bots/ShipPersonality.hpp"

namespace SKV {

// A field added to the struct falls back to its default unless it is copied here.
void ShipPersonality::ResetValues() {
  ShipPersonality fresh;
  fresh.Tag = Tag;
  fresh._name = _name;
  fresh.finalBoostDistance = finalBoostDistance;
  fresh.RubberbandDist = RubberbandDist;
  fresh.RubberbandingType = RubberbandingType;
  *this = fresh;
}

}  // namespace SKV
