#include "game/ui/layout/CanvasSortingOrder.hpp"

#include "platform/engine/ui/Canvas.hpp"

namespace SKV {

int CanvasSortingOrder::GetSortingOrder(Type type) {
  switch (type) {
    case Type::QuillarcScreen: return 15;
    case Type::Transition: return 10;
    case Type::InAppNotification: return 7;
    case Type::SkvgameParties: return 6;
    case Type::ConnectToPhotonUI:
    case Type::Dialogue:
    case Type::Settings: return 4;
    case Type::Debug: return 20;
    case Type::Game: return 3;
    case Type::SettingsPopup: return 5;
    case Type::HighlightVideoPlayer: return 8;
    case Type::ConfirmationPopup: return 9;
    case Type::FirstTimeFlow: return 16;
    default: return -1;
  }
}

void CanvasSortingOrder::Awake() {
  if (!m_canvas) m_canvas = GetComponent<Platform::UI::Canvas>();
  if (auto* canvas = m_canvas.Get()) canvas->SetSortingOrder(GetSortingOrder(m_type));
}

}  // namespace SKV
