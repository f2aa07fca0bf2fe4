#pragma once
// The hub's highlights popup: the recordings browser inside the popup stack's animation.

#include "game/ui/popups/UIPopupBase.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV::UI {

class RaceRecordingBrowser;

class HighlightsPopup final : public UIPopupBase {
 public:
  Platform::Ref<RaceRecordingBrowser> _recordingBrowser;

  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
};

// Registers the popup's template under the name the interface configuration gives it.
void RegisterHighlightsPopup();

}  // namespace SKV::UI
