#pragma once
// What the results screen needs of the season-pass experience toast: the event its
// season-pass button raises, and the rectangle where the toast places itself. Both are shared
// by every toast of one device.

#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV::UI {

class SeasonPassToastUI {
 public:
  static Platform::Event<>& OnSeasonPassButtonPressed();
  static Platform::UI::RectTransform* Anchor();
  static void SetAnchor(Platform::UI::RectTransform* anchor);
};

}  // namespace SKV::UI
