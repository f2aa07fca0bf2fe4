#pragma once
// Emotes from spectators: bubbles that appear at a screen position and drift up (or down while
// the local player races) and sideways while they fade. Bubbles are pooled.

#include <memory>
#include <vector>

#include "game/net/visuals/IGrabEmote_Spectate.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

class SpectateEmote final : public Platform::Behaviour {
 public:
  static constexpr float kRandomMoveMin = 40.0f;
  static constexpr float kRandomMoveMax = 50.0f;

  Platform::Ref<Platform::UI::Image> m_image;
  bool m_active = false;
  float m_fadeRate = 1.0f;     // opacity per second
  float m_moveYSpeed = 100.0f;  // per second
  float m_moveXSpeed = 0.0f;
  float m_yDirection = 1.0f;

  // Shows the picture at full opacity at (x, y) with a random sideways drift; nothing while
  // the bubble is already showing.
  void Init(std::shared_ptr<Platform::Sprite> picture, float x, float y);

 protected:
  void Awake() override;
  void Update() override;
};

class GrabEmote_Spectate final : public Platform::Behaviour, public IGrabEmote_Spectate {
 public:
  // A new bubble, made under the display root when every pooled one is showing; its object
  // carries a SpectateEmote (an empty template makes a bare bubble).
  Platform::Template m_emoteTemplate;
  std::vector<Platform::Ref<SpectateEmote>> m_emotePool;

  void CreateEmote(EmoteItem::EMOTE emote, float x, float y) override;

 private:
  SpectateEmote& FreeBubble();
};

}  // namespace SKV
