#pragma once
// The race's emote element as the editor lays it out: the feed's five entries on the left,
// the joystick at the bottom right and the wheel of six slots over the screen's centre.

namespace SKV::UI {

void RegisterEmoteTemplates();

}  // namespace SKV::UI
