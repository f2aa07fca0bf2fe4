#pragma once
// The one table of the interface's canvas drawing orders (higher draws on top), so that the
// game's, the services' and the overlays' canvases stack the same way everywhere. The canvas
// sorting component gives a canvas its order from it; code that makes a canvas itself reads it.

#include "platform/engine/core/EnumNames.hpp"

namespace SKV::Managers {

AERORIG_ENUM(CanvasSortingType, int, (None, 0), (QuillarcScreen, 1), (Transition, 2), (InAppNotification, 3),
             (SkvgameParties, 4), (ConnectToPhotonUI, 5), (Dialogue, 6), (Debug, 7), (Game, 9), (Settings, 10),
             (SettingsPopup, 11), (HighlightVideoPlayer, 12), (ConfirmationPopup, 13), (FirstTimeFlow, 14));

// -1 for None and for any value the table does not hold.
constexpr int CanvasSortingOrderOf(CanvasSortingType type) {
  switch (type) {
    case CanvasSortingType::QuillarcScreen: return 15;
    case CanvasSortingType::Transition: return 10;
    case CanvasSortingType::InAppNotification: return 7;
    case CanvasSortingType::SkvgameParties: return 6;
    case CanvasSortingType::ConnectToPhotonUI:
    case CanvasSortingType::Dialogue:
    case CanvasSortingType::Settings: return 4;
    case CanvasSortingType::Debug: return 20;
    case CanvasSortingType::Game: return 3;
    case CanvasSortingType::SettingsPopup: return 5;
    case CanvasSortingType::HighlightVideoPlayer: return 8;
    case CanvasSortingType::ConfirmationPopup: return 9;
    case CanvasSortingType::FirstTimeFlow: return 16;
    default: return -1;
  }
}

}  // namespace SKV::Managers
