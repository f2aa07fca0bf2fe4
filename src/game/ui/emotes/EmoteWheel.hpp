#pragma once
// The radial wheel of the player's six chosen emotes: it opens when the emote joystick is
// pressed, turns its arrow toward the finger, highlights the slot the finger points at and
// raises OnUseEmote with that slot's emote when the joystick is released far enough out.

#include <memory>
#include <vector>

#include "game/core/player/CosmeticItems.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV::UI {

class EmoteRadialPiece;
class EmoteUI;

// One wheel slot: its rectangle, its emote (None when empty) and the picture with its holder.
struct EmoteOption {
  Platform::Ref<Platform::UI::RectTransform> rect;
  EmoteItem::EMOTE emote = EmoteItem::EMOTE::None;
  Platform::Ref<Platform::UI::Image> image;
  Platform::Ref<Platform::UI::Image> emoteHolderImage;
};

class EmoteWheel final : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(EmoteWheelState, int, (Closed, 0), (Open, 1), (Selecting, 2), (Exitting, 3));

  static constexpr float StartingScale = 1.0f;
  static constexpr float IncreasedScale = 1.5f;
  static constexpr float ScaleDuration = 0.5f;
  static constexpr float FadeSpeed = 0.5f;

  // --- editor settings ---
  std::vector<EmoteOption> m_emoteOptions;
  Platform::Ref<Platform::UI::CanvasGroup> m_canvasGroup;
  Platform::Ref<Platform::UI::RectTransform> m_emoteButtonRect;
  Platform::Ref<Platform::UI::RectTransform> m_arrowRect;
  Platform::Ref<Platform::UI::CanvasGroup> m_arrowImage;
  Platform::Ref<Platform::UI::Image> m_exitImage;
  std::shared_ptr<Platform::Sprite> m_nonHighlightedExit;
  std::shared_ptr<Platform::Sprite> m_highlightedExit;

  EmoteWheelState state = EmoteWheelState::Closed;
  EmoteWheelState m_previousState = EmoteWheelState::Closed;
  Platform::Event<EmoteItem::EMOTE> OnUseEmote;

  void Initialise(EmoteUI* emoteUI) { _emoteUI = emoteUI; }
  void SetState(EmoteWheelState next);
  void OpenEmotes();
  void CloseEmoteWheel();
  void SendEmote();
  // The chosen emotes into the slots, in order; an empty choice leaves its slot empty.
  void RefreshEmoteWheel();

  const std::vector<Platform::Ref<Platform::UI::RectTransform>>& EmoteRects() const { return m_emoteRects; }
  Platform::UI::RectTransform* ClosestEmote() const { return m_closestEmote.Get(); }
  EmoteRadialPiece* HighlightedPiece() const { return m_closestEmoteImage.Get(); }
  bool HasPlayedEmote() const noexcept { return m_hasPlayedEmote; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  float SquaredDeflection() const;
  void EnterSelecting();
  void EnterExitting();
  void PointArrow();
  Platform::UI::RectTransform* FindClosestSlot() const;
  void HighlightSlot(Platform::UI::RectTransform* slot);
  void ClearHighlight();
  void Fade(float alpha, bool takesInput);

  std::vector<Platform::Ref<Platform::UI::RectTransform>> m_emoteRects;
  Platform::Ref<Platform::UI::RectTransform> m_closestEmote;
  Platform::Ref<EmoteRadialPiece> m_closestEmoteImage;
  bool m_hasPlayedEmote = false;
  EmoteUI* _emoteUI = nullptr;
  Platform::EventHandle m_useEmoteHandle;
};

}  // namespace SKV::UI
