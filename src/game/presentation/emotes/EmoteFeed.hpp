#pragma once
// The column of emotes that arrive during a race or while spectating: each entry shows the
// emote's picture and the sender's name for 3 s, then the column scrolls it away; when every
// entry is busy the oldest makes room. Bubbles are the entry views made with the feed.

#include <deque>
#include <string>
#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/managers/IEmoteManager.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/layout/LayoutGroup.hpp"

namespace SKV {

class EmoteFeedEntry final : public Platform::Behaviour {
 public:
  static constexpr float fadeRate = 12.0f;
  // The bounce an entry plays each time it shows an emote: up to this size of its resting
  // scale and back, in this many seconds.
  static constexpr float kBounceScale = 1.2f;
  static constexpr float kBounceTime = 0.4f;

  Platform::Ref<Platform::UI::Image> m_emoteImage;
  Platform::Ref<Platform::UI::Text> m_playerName;
  Platform::Ref<Platform::UI::CanvasGroup> FadeCanvas;
  Platform::Tweening::Sequence m_animation;
  float m_life = 0.0f;
  bool IsActive = false;
  bool Show = false;

  float Life() const { return m_life; }
  void InitEmote(EmoteItem::EMOTE emote, const std::string& player, NetworkedShip* networkedShip);
  void HideEmote();
  void Step(float frameTime);

 protected:
  void Update() override;

 private:
  void Bounce();

  Platform::Vector3 m_restingScale = Platform::Vector3::one;
  bool m_restingScaleTaken = false;
};

class EmoteFeed final : public Platform::Behaviour, public Managers::IEmoteManagerListener {
 public:
  static constexpr float FadeOffRate = 3.0f;

  struct EmoteToAdd {
    EmoteItem::EMOTE emote = EmoteItem::EMOTE::None;
    std::string player;
    NetworkedShip* networkedShip = nullptr;
  };

  std::vector<Platform::Ref<EmoteFeedEntry>> m_uiEmoteEntries;  // in display order
  Platform::Ref<Platform::UI::LayoutGroup> m_layoutGroup;
  float m_emoteShowTime = 3.0f;

  void OnEmoteReceived(EmoteItem::EMOTE emote, const std::string& player, NetworkedShip* networkedShip) override;
  void OnChangeEmoteWheel() override {}
  void ClearFeed();

  const std::deque<EmoteToAdd>& Queue() const { return m_emotesToAdd; }
  bool Removing() const { return m_removingEntry; }

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StartRemoval();
  Platform::Routine RemoveFirstEntry();

  std::deque<EmoteToAdd> m_emotesToAdd;
  bool m_removingEntry = false;
  bool m_clearfeed = false;
  bool m_registered = false;
  Platform::Vector3 m_startPosition;
  Platform::RoutineHandle m_removal;
  ManagerRef<Managers::IEmoteManager> _emoteManager;
};

}  // namespace SKV
