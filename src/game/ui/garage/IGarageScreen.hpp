#pragma once
// What the garage's emote pieces ask of the garage screen: the emote picked in its list (the
// garage state's observable, None when nothing is picked) and lifting the list's darkening.

#include "game/core/player/CosmeticItems.hpp"
#include "quillarc/framework/listeners/Observable.hpp"

namespace SKV::UI {

class IGarageScreen {
 public:
  virtual ~IGarageScreen() = default;
  virtual Quillarc::Framework::Observable<EmoteItem::EMOTE>& SelectedEmote() = 0;
  // Every emote tile back to full colour.
  virtual void UndarkenEmotes() = 0;
};

}  // namespace SKV::UI
