// The last act of the pack opening: the turned cards fly off to the right, a deck slides in,
// the cards drop onto it one by one, the deck jumps into place while the cards straighten,
// and the sequence ends, handing back at once inside the services layer or offering the ways
// out.

#include <algorithm>
#include <cmath>

#include "game/cards/unlock/CardsUI_UnlockAnimation.hpp"
#include "game/cards/unlock/CardsUI_UnlockUI.hpp"
#include "platform/engine/core/Console.hpp"
#include "game/ui/framework/Localize.hpp"
#include "platform/engine/device/Haptics.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"

namespace CardCollection {

namespace {
namespace Tw = Platform::Tweening;
}  // namespace

void CardsUI_UnlockAnimation::MoveAllCardsToDeck() {
  if (auto cards = Cards::Instance().Services().Cards(); cards && !Results().empty()) {
    std::vector<std::string> ids;
    for (const ItemPtr& result : Results())
      if (result) ids.push_back(result->InstanceId);
    cards->RemoveCancelledCardRewards(ids);
  }
  _hasTriggeredCollectCards = true;
  cardStayOnScreenTimer = 0.0f;
  SetTapToFlipTextAlpha(0.0f);
  SetButton(_collectCardsButton, false);
  SetButton(_goToGridButton, false);
  if (m_scene.itemInspector) {
    m_scene.itemInspector->DisableDragInput();
    m_scene.itemInspector->DisableFlipOnTap();
  }
  for (auto& card : _cards)
    if (card) card->transform().SetLocalRotation(Platform::Quaternion::identity);
  if (_selectedCardIndex < 0) {
    CollectAllCards();
    return;
  }
  if (m_scene.rarityParticles) m_scene.rarityParticles->ClearParticles();
  _selectedCardIndex = _oldSelectedCardIndex = -1;
  Platform::Ref<CardsUI_UnlockAnimation> self(this);
  Tw::Sequence::Create()
      .AppendInterval(1.5f)
      .AppendCallback([self, this] {
        if (self) CollectAllCards();
      })
      .SetUpdate(true)
      .SetLink(gameObject());
}

void CardsUI_UnlockAnimation::CollectAllCards() {
  PlaySound(m_scene.sfxCardsLeave, "sfxCardsLeave");
  _openingState = State::CardCollection;
  // 1. The deck picture grows with the collection the player had before the pack.
  _deckSelected = CardsUnlockedBeforePack() < 4 ? 0 : CardsUnlockedBeforePack() < 21 ? 1 : 2;
  const CardsDeck& chosen = m_scene.cardDecks[static_cast<std::size_t>(_deckSelected)];
  _cardsDeck = chosen.deck;
  _deckParent = chosen.deckParent;
  _deckLenghtOnScaleOne = chosen.lengthOnScaleOne;
  Platform::GameObject* deck = _cardsDeck.Get();
  Platform::Transform* deckParent = _deckParent.Get();
  if (!deck || !deckParent || !m_scene.renderCamera) {
    EndOfSequence();
    return;
  }
  Platform::Transform& deckTransform = deck->transform();
  for (int j = 0; j < deckTransform.childCount(); ++j) {
    Platform::Transform& child = deckTransform.GetChild(j);
    child.SetLocalScale(child.localScale() * _cardPackSpawnScale);
  }
  if (_isScreenPortrait) {
    const float f = _isOnSquareDevice ? 0.45f : 0.675f;
    _camDistanceToDeck = DistanceToMatchWidth(_deckLenghtOnScaleOne.x * _cardPackSpawnScale / f);
  }
  // 2. The deck waits one card height below the view.
  const float ch = CardWorldLengthOnScaleOne.y * _cardsSpawnScale;
  deck->SetActive(true);
  m_deckShown = true;
  const Platform::Vector3 bottom = ViewportToWorld(0.5f, 0.0f, _camDistanceToDeck);
  deckParent->SetPosition({bottom.x, bottom.y - ch, bottom.z});
  const Platform::Vector3 right = ViewportToWorld(1.5f, 0.5f, _camDistanceToDeck);
  const Platform::Vector3 middle = ViewportToWorld(0.5f, 0.5f, _camDistanceToDeck);

  // 3. The cards leave to the right one after another.
  Tw::Sequence flight = Tw::Sequence::Create();
  const std::size_t n = _cards.size();
  for (std::size_t i = 0; i < n; ++i) {
    CardsUI_3DCard* card = _cards[i].Get();
    if (!card) continue;
    auto leave = Tw::DOMoveX(card->transform(), right.x, 0.175f).SetEase(Tw::Ease::OutCubic);
    if (i == 0) flight.Append(leave).AppendInterval(static_cast<float>(n - 1) * 0.0375f);
    else flight.Insert(static_cast<float>(i) * 0.0375f, leave);
  }
  Platform::Ref<CardsUI_UnlockAnimation> self(this);
  flight.AppendCallback([self, this, right] {
    if (!self) return;
    float z = right.z;
    for (std::size_t i = 0; i < _cards.size(); ++i) {
      z -= 0.035f * static_cast<float>(i + 1);
      if (_cards[i]) _cards[i]->transform().SetPosition({right.x, right.y, z});
    }
  });
  // 4. The deck comes up into the middle: the larger ones slide in, the smallest is just there.
  if (_deckSelected > 0) {
    flight.AppendCallback([self, this] {
      if (self) PlaySound(m_scene.sfxCardsLeaveShuffle_In, "sfxCardsLeaveShuffle_In");
    });
    flight.Append(Tw::DOMove(*deckParent, middle, 0.33f).SetEase(Tw::Ease::OutBack));
  } else {
    deckParent->SetPosition(middle);
  }
  flight.AppendCallback([self, this] {
    if (self) PlaySound(m_scene.sfxCardsLeaveShuffle, "sfxCardsLeaveShuffle");
  });
  // 5. One by one the cards drop face down onto the deck's top, each shaking the ones under it.
  Platform::Transform& top = _deckSelected > 0 && deckTransform.childCount() > 0 ? deckTransform.GetChild(0) : deckTransform;
  const float topX = top.position().x;
  for (std::size_t i = 0; i < n; ++i) {
    CardsUI_3DCard* card = _cards[i].Get();
    if (!card) continue;
    flight.Append(Tw::DOMoveX(card->transform(), topX + 0.1f * static_cast<float>(i + 1), 0.225f).SetEase(Tw::Ease::InCubic));
    flight.Join(Tw::DOLocalRotate(card->transform(), {0.0f, -180.0f, 0.0f}, 0.225f).SetEase(Tw::Ease::InQuint));
    flight.AppendCallback([] { Platform::Haptics::Play(Platform::HapticImpulse::Light); });
    const float r = Platform::Random::Range(-7.0f, 7.0f);
    flight.Append(Tw::DOLocalRotate(card->transform(), {0.0f, 180.0f, r}, 0.075f).SetEase(Tw::Ease::Linear));
    float g = 1.0f;
    for (std::size_t k = 0; k < i; ++k) Jiggle(flight, card->transform(), true, g);
    for (int j = 0; j < deckTransform.childCount(); ++j) Jiggle(flight, deckTransform.GetChild(j), false, g);
  }
  // 6. The cards join the deck, last card first, ahead of the deck's own.
  flight.AppendCallback([self, this] {
    if (!self || !_cardsDeck) return;
    for (auto& card : _cards) {
      if (!card) continue;
      card->transform().SetParent(_cardsDeck->transform(), true);
      card->transform().SetAsFirstSibling();
    }
    AcommodateDeckAndShowCards();
  });
  flight.SetUpdate(true).SetLink(gameObject());
}

// A small random shake joined to what the sequence does last; each one a little larger than
// the one before it in the same card's drop.
void CardsUI_UnlockAnimation::Jiggle(Tw::Sequence& sequence, Platform::Transform& target, bool aboutZ, float& g) {
  const float a = Platform::Random::Range(0.025f * g, 0.125f * g);
  const float b = Platform::Random::Range(-0.1f * g, 0.1f * g);
  const float r = Platform::Random::Range(-0.25f, 0.25f);
  sequence.Join(Tw::DOBlendableLocalMoveBy(target, {-a, b, 0.0f}, 0.075f));
  sequence.Join(Tw::DOBlendableLocalRotateBy(target, aboutZ ? Platform::Vector3{0.0f, 0.0f, r} : Platform::Vector3{r, 0.0f, 0.0f},
                                             0.075f));
  g *= 1.025f;
}

void CardsUI_UnlockAnimation::AcommodateDeckAndShowCards() {
  Platform::Transform* deckParent = _deckParent.Get();
  Platform::GameObject* deckObject = _cardsDeck.Get();
  if (!deckParent || !deckObject) {
    EndOfSequence();
    return;
  }
  Platform::Transform& deck = deckObject->transform();
  const Platform::Vector3 middle = ViewportToWorld(0.5f, 0.5f, _camDistanceToDeck);
  Tw::Sequence settle = Tw::Sequence::Create();
  // Three jumps, each lower, while the cards straighten a little more toward the deck's axis.
  for (int v = 0; v < 3; ++v) {
    settle.Append(Tw::DOJump(*deckParent, middle, 1.5f - 0.3f * static_cast<float>(v), 1, 0.275f));
    settle.AppendCallback([] { Platform::Haptics::Play(Platform::HapticImpulse::Medium); });
    settle.AppendInterval(0.025f);
    const float f = std::min(0.34f * static_cast<float>(v + 1), 1.0f);
    for (int j = 0; j < deck.childCount(); ++j) {
      Platform::Transform& child = deck.GetChild(j);
      const Platform::Vector3 p = child.localPosition();
      settle.Join(Tw::DOLocalMove(child, p + (Platform::Vector3{0.0f, 0.0f, p.z} - p) * f, 0.05f));
      const float t = Platform::Random::Range(-10.0f * (1.0f - f), 10.0f * (1.0f - f));
      const bool sideways = std::fabs(child.localEulerAngles().y) <= 92.0f;
      settle.Join(Tw::DOLocalRotate(child, sideways ? Platform::Vector3{t, 90.0f, 0.0f} : Platform::Vector3{0.0f, 180.0f, t}, 0.05f));
    }
  }
  settle.AppendInterval(0.15f);
  // The deck's cards spread into a row; with one card there is no step between cards.
  const int k = deck.childCount();
  if (_isScreenPortrait) {
    const float cw = CardWorldLengthOnScaleOne.x * _cardsSpawnScale;
    const Platform::Vector3 edge = ViewportToWorld(1.0f, 0.5f, _camDistanceToDeck);
    const float width = FrustumLengths(_camDistanceToDeck).x;
    const float spread = width * (_isOnSquareDevice ? 0.6f : 0.85f);
    const float step = k > 1 ? std::fabs(spread - cw) / static_cast<float>(k - 1) : 0.0f;
    const float x0 = edge.x - cw / 2.0f - (width - spread) / 2.0f;
    for (int j = 0; j < k; ++j) {
      Platform::Transform& child = deck.GetChild(j);
      settle.Join(Tw::DOMove(child, {x0 - static_cast<float>(j) * step, edge.y, child.position().z}, 0.025f));
    }
  } else {
    for (int j = 0; j < k; ++j) settle.Join(Tw::DOLocalMoveX(deck.GetChild(j), -0.1f * static_cast<float>(j), 0.025f));
  }
  Platform::Ref<CardsUI_UnlockAnimation> self(this);
  settle.AppendCallback([self, this] {
        if (self) EndOfSequence();
      })
      .SetUpdate(true)
      .SetLink(gameObject());
}

// Inside the services layer the run is over once the deck has settled: its listeners hear
// the leave while the run still bears its mark (the first-time flow's end screen tells its
// own run by it), then the panel closes and clears the mark, so a later pack opened
// elsewhere is not taken for one.
void CardsUI_UnlockAnimation::EndOfSequence() {
  if (CardsUI_UnlockUI::IsInSDK()) {
    _openingState = State::Ending;
    GoToPreviousScreen();
    if (_unlockUI)
      _unlockUI->CloseUnlockScreen("");
    else
      CardsUI_UnlockUI::IsInSDK() = false;
    return;
  }
  SetButton(_backBtn, true);
  // The collection button waits just below the deck, never lower than the panel's lower part.
  if (Platform::UI::Button* collection = _goToCollectionButton) {
    SetButton(collection, true);
    auto& rect = Platform::UI::RectTransform::Of(collection->gameObject());
    float y = -145.0f;
    const Platform::Transform* parent = collection->transform().parent();
    const Platform::UI::RectTransform* parentRect = parent ? Platform::UI::RectTransform::Find(parent->gameObject()) : nullptr;
    Platform::Vector2 point;
    if (parentRect && CalculateDeckBottomEdgePoint(*parentRect, point)) {
      const float height = parentRect->rect().height;
      y = std::clamp(point.y - 0.6f * rect.rect().height, -0.4f * height, 0.0f);
    }
    rect.SetAnchoredPosition({0.0f, y});
  }
  if (Cards::Instance().Services().Inventory() && Cards::IsAvailable()) {
    const std::size_t packs = Cards::Instance().GetCardPacks().size();
    if (packs > 0) {
      SetButton(_goToNextPackButton, true);
      if (Platform::UI::Text* left = _cardPacksRemainingText.Get()) {
        left->gameObject().SetActive(true);
        left->SetText(SKV::UI::Format(left->text(), std::to_string(packs)));
      }
    }
  }
  _openingState = State::Ending;
  if (m_scene.itemInspector) {
    m_scene.itemInspector->SetInspectItem(nullptr);
    m_scene.itemInspector->SetInspectItem(_cardsDeck ? &_cardsDeck->transform() : nullptr);
    m_scene.itemInspector->SetFlipped(false);
    m_scene.itemInspector->EnableDragInput();
  }
}

bool CardsUI_UnlockAnimation::CalculateDeckBottomEdgePoint(const Platform::UI::RectTransform& parentRect,
                                                           Platform::Vector2& localPoint) const {
  const Platform::GameObject* deck = _cardsDeck.Get();
  if (!deck || !m_scene.renderCamera) return false;
  const CardsUI_3DCard* first = _cards.empty() ? nullptr : _cards.front().Get();
  const float colliderHeight = _cardColliderDefaultSize.y;
  const float offset = first ? -0.5f * first->transform().localScale().y * colliderHeight : -0.25f * colliderHeight;
  const float s = m_scene.renderCamera->WorldToScreenPoint(deck->transform().position() + Platform::Vector3{0.0f, offset, 0.0f}).y;
  const float screenHeight = static_cast<float>(Platform::Screen::height());
  if (screenHeight <= 0.0f) return false;
  localPoint = {0.0f, parentRect.rect().height * -(0.5f - s / screenHeight)};
  return s >= 0.0f && s <= screenHeight;
}

}  // namespace CardCollection
