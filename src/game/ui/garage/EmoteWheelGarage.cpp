/*
 * Runs the garage's emote wheel: it listens to the slot buttons, mirrors the emote manager's
 * chosen emotes into the slots and turns a tap into a selection, a release or an equip. Load must
 * run before taps can arrive, and SetGarageScreen before an emote can be equipped, since the
 * picked emote is read from that screen. After an equip the slots are redrawn from the manager,
 * not from the tap, so the wheel shows what the manager holds.
 */
#include "game/ui/garage/EmoteWheelGarage.hpp"

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/managers/IEmoteManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/ui/emotes/EmoteWheelSlot.hpp"
#include "game/ui/framework/UIAnimations.hpp"
#include "game/ui/garage/IGarageScreen.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace SKV::UI {

namespace {
Managers::IEmoteManager* Emotes() {
  return GameManager::Get<Managers::IEmoteManager>();
}

void Play(ESoundName sound) {
  if (auto* audio = GameManager::Get<Managers::IAudioManager>())
    audio->PlaySound(sound, Platform::Vector3::zero);
}
}  // namespace

void EmoteWheelGarage::Load() {
  UIElement::Load();
  m_selectedIndex = -1;
  // Dropping the old handlers first keeps a second Load from making one tap count twice, which
  // would select a slot and release it at once.
  RemoveHandlers();
  for (const auto& ref : _emoteRadialPieces) {
    EmoteRadialPiece* piece = ref.Get();
    Platform::UI::Button* button = piece ? piece->EmoteBtn.Get() : nullptr;
    if (!button) continue;
    // The handle is kept with a reference to its piece, so RemoveHandlers can skip a piece whose
    // reference has become empty.
    m_pressHandlers.emplace_back(piece, button->onClick().Add([this, piece] { OnEmoteSelected(*piece); }));
  }
  Sync();
}

void EmoteWheelGarage::Sync() {
  UIElement::Sync();
  const Managers::IEmoteManager* emotes = Emotes();
  if (!emotes) return;
  const auto chosen = emotes->ChosenEmotes();
  // Stops at the shorter of the two lists: with six emotes and four pieces, only slots 0 to 3 are
  // written.
  for (std::size_t i = 0; i < chosen.size() && i < _emoteRadialPieces.size(); ++i) {
    EmoteRadialPiece* piece = _emoteRadialPieces[i].Get();
    if (!piece) continue;
    const auto& definition = chosen[i];
    if (Platform::UI::Image* picture = piece->EmoteImg.Get())
      picture->SetSprite(definition ? definition->render : _emptySprite);
    piece->EmoteType = definition ? definition->type : EmoteItem::EMOTE::None;
  }
}

void EmoteWheelGarage::Free() {
  UIElement::Free();
  RemoveHandlers();
}

void EmoteWheelGarage::RemoveHandlers() {
  for (auto& [ref, handle] : m_pressHandlers)
    if (EmoteRadialPiece* piece = ref.Get())
      if (Platform::UI::Button* button = piece->EmoteBtn.Get()) button->onClick().Remove(handle);
  m_pressHandlers.clear();
}

// False without a screen, so code that runs after a true answer may use _garageScreen directly.
bool EmoteWheelGarage::EmotePicked() const {
  return _garageScreen && _garageScreen->SelectedEmote().Value() != EmoteItem::EMOTE::None;
}

void EmoteWheelGarage::Tint(std::size_t slot, Platform::Color colour) {
  // A slot number past the end of the list is ignored, as is a piece without a picture.
  EmoteRadialPiece* piece = slot < _emoteRadialPieces.size() ? _emoteRadialPieces[slot].Get() : nullptr;
  if (Platform::UI::Image* picture = piece ? piece->EmoteImg.Get() : nullptr)
    Platform::Tweening::DOColor(*picture, colour, ColorDuration);
}

void EmoteWheelGarage::OnEmoteSelected(EmoteRadialPiece& piece) {
  int index = -1;
  for (std::size_t i = 0; i < _emoteRadialPieces.size(); ++i)
    if (_emoteRadialPieces[i].Get() == &piece) index = static_cast<int>(i);
  if (index < 0) return;
  const auto slot = static_cast<std::size_t>(index);

  // 1. The selected slot tapped again lets it go.
  if (index == m_selectedIndex) {
    Play(ESoundName::ui_Button_SelectSmall);
    for (std::size_t i = 0; i < _emoteRadialPieces.size(); ++i) Tint(i, _selectedColor);
    m_selectedIndex = -1;
    return;
  }
  m_selectedIndex = index;
  // 2. Nothing picked in the list: this slot waits for a pick, the others dim.
  if (!EmotePicked()) {
    Play(ESoundName::ui_Button_SelectSmall);
    for (std::size_t i = 0; i < _emoteRadialPieces.size(); ++i) Tint(i, i == slot ? _selectedColor : _notSelectedColor);
    return;
  }
  // 3. The picked emote goes into this slot and the set is saved.
  Play(ESoundName::ui_button_equip);
  const EmoteItem::EMOTE picked = _garageScreen->SelectedEmote().Value();
  if (Managers::IEmoteManager* emotes = Emotes()) {
    emotes->SetChosenEmote(slot, emotes->GetEmote(picked));
    // Read back after SetChosenEmote, so the list holds the new emote. Empty slots stay in as
    // None, which keeps each position equal to its slot number.
    std::vector<EmoteItem::EMOTE> equipped;
    for (const auto& definition : emotes->ChosenEmotes())
      equipped.push_back(definition ? definition->type : EmoteItem::EMOTE::None);
    if (auto* profiles = GameManager::Get<Managers::ProfileManager>()) profiles->UpdateEquippedCosmetic(equipped, true);
  }
  // Clearing the pick makes EmotePicked false, which ends the pulse at the next
  // PlayEmotesScaleAnimation call.
  _garageScreen->SelectedEmote().SetValue(EmoteItem::EMOTE::None);
  _garageScreen->UndarkenEmotes();
  m_selectedIndex = -1;
  Sync();
}

void EmoteWheelGarage::PlayEmotesScaleAnimation() {
  const bool picked = EmotePicked();
  // The way back to rest is one tween per slot, started when the pulse stops.
  const bool settle = !picked && m_pulsing;
  // Overwritten only after settle has read the old value. With a pick held in frames 1 and 2 and
  // gone in frame 3, settle is true in frame 3 alone, as m_pulsing is already false by frame 4.
  m_pulsing = picked;
  for (const auto& ref : _emoteRadialPieces) {
    EmoteRadialPiece* piece = ref.Get();
    Platform::UI::Image* picture = piece ? piece->EmoteImg.Get() : nullptr;
    if (!picture) continue;
    if (picked)
      UIAnimations::SineScale_Image(*picture);
    else if (settle)
      Platform::Tweening::DOScale(picture->transform(), 1.0f, ColorDuration);
  }
}

}  // namespace SKV::UI
