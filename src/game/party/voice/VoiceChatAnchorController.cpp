/*
 * Keeps one current-anchor pointer and raises OnAnchorChanged whenever it is set or cleared.
 */
#include "game/party/voice/VoiceChatAnchorController.hpp"

#include "platform/engine/core/EngineLocal.hpp"

namespace SKV::Managers {

namespace {
const Platform::EngineLocal<VoiceChatAnchorController> s_controller;
}  // namespace

VoiceChatAnchorController& VoiceChatAnchorController::Shared() { return s_controller.Get(); }

void VoiceChatAnchorController::SetAnchor(IVoiceChatAnchor* anchor) {
  // Replacing A with B raises the event twice: first with no current anchor, then with B.
  UnsetAnchor(m_currentAnchor);
  m_currentAnchor = anchor;
  OnAnchorChanged.Invoke();
}

void VoiceChatAnchorController::UnsetAnchor(IVoiceChatAnchor* anchor) {
  if (!anchor || anchor != m_currentAnchor) return;
  m_currentAnchor = nullptr;
  OnAnchorChanged.Invoke();
}

}  // namespace SKV::Managers
