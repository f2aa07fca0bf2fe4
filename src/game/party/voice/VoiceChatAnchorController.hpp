#pragma once
// Where the voice chat overlay belongs: the screens' anchors make themselves current while
// they are enabled, and the voice chat handler places the overlay at the current one. One
// controller per device (engine), shared by the party manager and every anchor.

#include "platform/engine/core/Event.hpp"

namespace Platform::UI {
class RectTransform;
}

namespace SKV::Managers {

// What the controller needs of an anchor on a screen.
class IVoiceChatAnchor {
 public:
  virtual ~IVoiceChatAnchor() = default;
  virtual Platform::UI::RectTransform* Transform() const = 0;
  // The widget opens toward the left.
  virtual bool LeftFacing() const = 0;
};

class VoiceChatAnchorController {
 public:
  // The device's controller.
  static VoiceChatAnchorController& Shared();

  Platform::Event<> OnAnchorChanged;
  IVoiceChatAnchor* CurrentAnchor() const noexcept { return m_currentAnchor; }

  void SetAnchor(IVoiceChatAnchor* anchor);
  // Only the current anchor can be unset.
  void UnsetAnchor(IVoiceChatAnchor* anchor);

 private:
  IVoiceChatAnchor* m_currentAnchor = nullptr;
};

}  // namespace SKV::Managers
