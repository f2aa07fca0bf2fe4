#pragma once
// Gives a canvas its drawing order from one table, so that overlays stack the same way
// everywhere (higher draws on top).

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Canvas;
}

namespace SKV {

class CanvasSortingOrder : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(Type, int, (None, 0), (QuillarcScreen, 1), (Transition, 2), (InAppNotification, 3),
                      (SkvgameParties, 4), (ConnectToPhotonUI, 5), (Dialogue, 6), (Debug, 7), (Game, 9),
                      (Settings, 10), (SettingsPopup, 11), (HighlightVideoPlayer, 12), (ConfirmationPopup, 13),
                      (FirstTimeFlow, 14));

  // --- editor settings ---
  Platform::Ref<Platform::UI::Canvas> m_canvas;  // the one on the same object when not set
  Type m_type = Type::None;

  // -1 for None and for any value the table does not hold.
  static int GetSortingOrder(Type type);

 protected:
  void Awake() override;
};

}  // namespace SKV
