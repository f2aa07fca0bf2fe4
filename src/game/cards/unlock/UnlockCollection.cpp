// The last act of the pack opening: the turned cards fly off to the right, a deck slides in,
// the cards drop onto it one by one, the deck jumps into place while the cards straighten,
// and the sequence ends, handing back at once inside the services layer or offering the ways
// out.

#include <algorithm>
#include <cmath>

#include "game/cards/unlock/CardsUI_UnlockAnimation.hpp"
#include "game/cards/unlock/CardsUI_UnlockUI.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/Haptics.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"

namespace CardCollection {

namespace {
namespace Tw = Platform::Tweening;
}  // namespace

void CardsUI_UnlockAnimation::MoveAllCardsToDeck() {
  if (auto cards = Cards::Instance().Services().Cards(); cards && !Results.empty()) {
    std::vector<std::string> ids;
    for (const ItemPtr& result : Results)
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
  Platform::Transform* deck = m_scene.deck;
  if (!deck || !m_scene.renderCamera) {
    EndOfSequence();
    return;
  }
  const float ch = CardWorldLengthOnScaleOne.y * _cardsSpawnScale;
  if (_isScreenPortrait) {
    const float f = _isOnSquareDevice ? 0.45f : 0.675f;
    _camDistanceToDeck = DistanceToMatchWidth(CardWorldLengthOnScaleOne.x * _cardPackSpawnScale / f);
  }
  m_deckShown = true;
  const Platform::Vector3 bottom = ViewportToWorld(0.5f, 0.0f, _camDistanceToDeck);
  deck->SetPosition({bottom.x, bottom.y - ch, bottom.z});
  const Platform::Vector3 right = ViewportToWorld(1.5f, 0.5f, _camDistanceToDeck);
  const Platform::Vector3 middle = ViewportToWorld(0.5f, 0.5f, _camDistanceToDeck);

  Tw::Sequence flight = Tw::Sequence::Create();
  const std::size_t n = _cards.size();
  for (std::size_t i = 0; i < n; ++i) {
    CardsUI_3DCard* card = _cards[i].Get();
    if (!card) continue;
    const Platform::Vector3 at = card->transform().position();
    auto leave = Tw::DOMove(card->transform(), {right.x, at.y, at.z}, 0.175f).SetEase(Tw::Ease::OutCubic);
    if (i == 0) flight.Append(leave).AppendInterval(static_cast<float>(n > 0 ? n - 1 : 0) * 0.0375f);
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
  deck->SetPosition(middle);  // the smallest deck is placed at once
  flight.AppendCallback([self, this] {
    if (self) PlaySound(m_scene.sfxCardsLeaveShuffle, "sfxCardsLeaveShuffle");
  });
  const float topX = middle.x;
  for (std::size_t i = 0; i < n; ++i) {
    CardsUI_3DCard* card = _cards[i].Get();
    if (!card) continue;
    const float x = topX + 0.1f * static_cast<float>(i + 1);
    flight.Append(Tw::DOMove(card->transform(), {x, middle.y, middle.z - 0.05f * static_cast<float>(i + 1)}, 0.225f)
                      .SetEase(Tw::Ease::InCubic));
    flight.Join(Tw::DOLocalRotate(card->transform(), {0.0f, -180.0f, 0.0f}, 0.225f).SetEase(Tw::Ease::InQuint));
    flight.AppendCallback([] { Platform::Haptics::Play(Platform::HapticImpulse::Light); });
    const float r = Platform::Random::Range(-7.0f, 7.0f);
    flight.Append(Tw::DOLocalRotate(card->transform(), {0.0f, 180.0f, r}, 0.075f).SetEase(Tw::Ease::Linear));
  }
  flight.AppendCallback([self, this] {
    if (!self) return;
    for (auto& card : _cards)
      if (card) card->transform().SetParent(*m_scene.deck, true);
    AcommodateDeckAndShowCards();
  });
  flight.SetUpdate(true).SetLink(gameObject());
}

void CardsUI_UnlockAnimation::AcommodateDeckAndShowCards() {
  Platform::Transform* deck = m_scene.deck;
  const Platform::Vector3 middle = ViewportToWorld(0.5f, 0.5f, _camDistanceToDeck);
  Tw::Sequence settle = Tw::Sequence::Create();
  for (int v = 0; v < 3; ++v) {
    const float power = 1.5f - 0.3f * static_cast<float>(v);
    settle.Append(Tw::DOMove(*deck, middle + Platform::Vector3{0.0f, power * 0.25f, 0.0f}, 0.1375f).SetEase(Tw::Ease::OutQuad));
    settle.Append(Tw::DOMove(*deck, middle, 0.1375f).SetEase(Tw::Ease::InQuad));
    settle.AppendCallback([] { Platform::Haptics::Play(Platform::HapticImpulse::Medium); });
    settle.AppendInterval(0.025f);
    const float f = std::min(0.34f * static_cast<float>(v + 1), 1.0f);
    for (int j = 0; j < deck->childCount(); ++j) {
      Platform::Transform& child = deck->GetChild(j);
      const Platform::Vector3 p = child.localPosition();
      settle.Join(Tw::DOLocalMove(child, p + (Platform::Vector3{0.0f, 0.0f, p.z} - p) * f, 0.05f));
      const float t = Platform::Random::Range(-10.0f * (1.0f - f), 10.0f * (1.0f - f));
      settle.Join(Tw::DOLocalRotate(child, {0.0f, 180.0f, t}, 0.05f));
    }
  }
  settle.AppendInterval(0.15f);
  // The deck's cards spread into a row; with one card there is no step between cards.
  const int k = deck->childCount();
  if (_isScreenPortrait) {
    const float cw = CardWorldLengthOnScaleOne.x * _cardsSpawnScale;
    const Platform::Vector3 edge = ViewportToWorld(1.0f, 0.5f, _camDistanceToDeck);
    const float width = FrustumLengths(_camDistanceToDeck).x;
    const float spread = width * (_isOnSquareDevice ? 0.6f : 0.85f);
    const float step = k > 1 ? std::fabs(spread - cw) / static_cast<float>(k - 1) : 0.0f;
    const float x0 = edge.x - cw / 2.0f - (width - spread) / 2.0f;
    for (int j = 0; j < k; ++j) {
      Platform::Transform& child = deck->GetChild(j);
      settle.Join(Tw::DOMove(child, {x0 - static_cast<float>(j) * step, edge.y, child.position().z}, 0.025f));
    }
  } else {
    for (int j = 0; j < k; ++j) {
      Platform::Transform& child = deck->GetChild(j);
      const Platform::Vector3 p = child.localPosition();
      settle.Join(Tw::DOLocalMove(child, {-0.1f * static_cast<float>(j), p.y, p.z}, 0.025f));
    }
  }
  Platform::Ref<CardsUI_UnlockAnimation> self(this);
  settle.AppendCallback([self, this] {
        if (self) EndOfSequence();
      })
      .SetUpdate(true)
      .SetLink(gameObject());
}

// Inside the services layer the run is over once the deck has settled: the panel closes
// and the run's mark is cleared, so a later pack opened elsewhere is not taken for one.
void CardsUI_UnlockAnimation::EndOfSequence() {
  if (CardsUI_UnlockUI::IsInSDK) {
    _openingState = State::Ending;
    CardsUI_UnlockUI::IsInSDK = false;
    GoToPreviousScreen();
    if (_unlockUI) _unlockUI->CloseUnlockScreen("");
    return;
  }
  SetButton(_backBtn, true);
  SetButton(_goToCollectionButton, true);
  if (Cards::Instance().Services().Inventory() && !Cards::Instance().GetCardPacks().empty())
    SetButton(_goToNextPackButton, true);
  _openingState = State::Ending;
  if (m_scene.itemInspector) {
    m_scene.itemInspector->SetInspectItem(nullptr);
    m_scene.itemInspector->SetInspectItem(m_scene.deck);
    m_scene.itemInspector->SetFlipped(false);
    m_scene.itemInspector->EnableDragInput();
  }
}

}  // namespace CardCollection
