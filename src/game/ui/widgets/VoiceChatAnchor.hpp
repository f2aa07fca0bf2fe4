#pragma once
// The place on a screen where the voice chat overlay sits: while enabled it is the current
// anchor of the device's anchor controller, which the party's voice chat handler reads.

#include "game/party/voice/VoiceChatAnchorController.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "game/core/util/EnumValue.hpp"

namespace SKV::UI {

class VoiceChatAnchor final : public Platform::Behaviour, public Managers::IVoiceChatAnchor {
 public:
  // --- editor-set ---
  bool _leftFacing = false;
  // The game-flow state the anchor belongs to; nothing reads it.
  EnumValue _activeState;
  Managers::VoiceChatAnchorController* _anchorController = nullptr;

  const EnumValue& State() const noexcept { return _activeState; }
  bool LeftFacing() const override { return _leftFacing; }
  Platform::UI::RectTransform* Transform() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Managers::VoiceChatAnchorController& Controller() const;
};

}  // namespace SKV::UI
