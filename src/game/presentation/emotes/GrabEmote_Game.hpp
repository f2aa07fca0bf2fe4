#pragma once
// The race's emote bubbles over ships: pooled sprites that pop up above the sender's ship,
// rise and fade, following the ship across the ground.

#include <vector>

#include "game/net/visuals/IGrabEmote_Game.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"

namespace SKV {

class GrabEmote_Game final : public Platform::Behaviour, public IGrabEmote_Game {
 public:
  struct InGameEmote {
    Platform::Ref<Platform::SpriteRenderer> Sprite;
    Platform::Ref<Platform::Transform> Parent;
    bool IsActive = false;
    float age = 0.0f;       // unscaled seconds since it appeared
    float startY = 0.0f;
  };

  static constexpr float kStartHeight = 0.5f;
  static constexpr float kRiseTo = 2.5f;
  static constexpr float kRiseTime = 1.0f;
  static constexpr float kFadeDelay = 0.25f;
  static constexpr float kFadeTime = 0.75f;
  static constexpr float kPopTime = 0.25f;
  static constexpr float kPopOvershoot = 2.5f;

  std::vector<InGameEmote> m_InGameEmotes;  // the first made in the editor
  Platform::Ref<Platform::Transform> m_inGameEmoteParent;

  void CreateEmote(EmoteItem::EMOTE emote, Platform::Transform* parent) override;

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  InGameEmote& FreeBubble();
};

}  // namespace SKV
