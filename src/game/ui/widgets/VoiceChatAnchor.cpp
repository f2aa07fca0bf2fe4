/*
 * Registers the widget with an anchor controller while it is enabled and withdraws it on disable;
 * both calls look the controller up afresh, the editor-set one first, else the shared one.
 */
#include "game/ui/widgets/VoiceChatAnchor.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV::UI {

Platform::UI::RectTransform* VoiceChatAnchor::Transform() const { return &Platform::UI::RectTransform::Of(gameObject()); }

Managers::VoiceChatAnchorController& VoiceChatAnchor::Controller() const {
  return _anchorController ? *_anchorController : Managers::VoiceChatAnchorController::Shared();
}

void VoiceChatAnchor::OnEnable() { Controller().SetAnchor(this); }

void VoiceChatAnchor::OnDisable() { Controller().UnsetAnchor(this); }

}  // namespace SKV::UI
