// The pack opening on the screen: the pack and cards fitted to the view, the card layouts for
// portrait and landscape, the cards made from the pack's results, the reveal that lifts them
// out and spreads them, and the turning of cards face up.

#include <cmath>

#include "game/cards/unlock/CardsUI_UnlockAnimation.hpp"
#include "game/cards/unlock/CardsUI_UnlockUI.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Plane.hpp"
#include "platform/engine/device/Haptics.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"

namespace CardCollection {

namespace {

namespace Tw = Platform::Tweening;

Platform::Vector3 Scaled(Platform::Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }

}  // namespace

// Scales the pack to fill a set share of the view at its own distance: 0.8 of the width in
// portrait or of the height in landscape, 0.55 on square devices. With a view 10 wide and a pack 4
// wide at scale one, fit is 0.8 * 10 / 4 = 2.
void CardsUI_UnlockAnimation::FixCardPackScaleIfNeeded() {
  if (!m_scene.renderCamera || !m_scene.packStaticTransform) return;
  const float d = Platform::Vector3::Distance(m_scene.renderCamera->transform().position(), m_scene.packStaticTransform->position());
  const Platform::Vector2 view = FrustumLengths(d);
  const float f = _isOnSquareDevice ? 0.55f : 0.8f;
  const float fit = _isScreenPortrait ? f * view.x / CardPackWorldLengthOnScaleOne.x : f * view.y / CardPackWorldLengthOnScaleOne.y;
  _cardPackSpawnScale = fit;
  if (m_scene.packParent) m_scene.packParent->SetLocalScale({fit, fit, fit});
  // The card scale is multiplied in place, so every further call shrinks or grows the cards again.
  // The spread and the layouts read this value, so they must be calculated after it.
  _cardsSpawnScale *= fit;
}

// With one card there is nothing to spread: every step between cards divides by n - 1.
void CardsUI_UnlockAnimation::CalculateFourCardSpreadLocalPositions() {
  // The results are offsets, which RevealCards adds to each card's local position. In landscape
  // they are fixed steps of 0.4 toward negative x: 0.4, 0, -0.4, -0.8 for four cards.
  const std::size_t n = Results().size();
  _cardsSpreadLocalPositions.assign(n, Platform::Vector3::zero);
  if (!_isScreenPortrait) {
    for (std::size_t i = 0; i < n; ++i) _cardsSpreadLocalPositions[i] = {0.4f - 0.4f * static_cast<float>(i), 0.0f, 0.0f};
    return;
  }
  if (n < 2) {
    Platform::Console::LogError("Needs at least 2 cards for fair spread to work");
    return;
  }
  const float cw = CardWorldLengthOnScaleOne.x * _cardsSpawnScale;
  const Platform::Vector3 cameraAt = m_scene.renderCamera->transform().position();
  // The zoom offset is added to the camera's position because the cards spread just as RevealCards
  // finishes its zoom. Measured from the resting camera, the view width would belong to the wrong
  // distance.
  const float d = (cameraAt + _zoomCameraPositionPortrait - m_scene.cardParent->position()).magnitude();
  const float g = _isOnSquareDevice ? 0.6f : 0.85f;
  // Half the usable width less half a card, so that the outer edges of the first and last card,
  // not their centres, meet the limit.
  const float e = FrustumLengths(d).x * g * 0.5f - cw * 0.5f;
  _cardsSpreadLocalPositions.front() = {e, 0.0f, 0.0f};
  _cardsSpreadLocalPositions.back() = {-e, 0.0f, 0.0f};
  // Fills the inner cards from the back in equal steps. With e = 3 and four cards the ends are 3
  // and -3, the step is 6 / 3 = 2, and the loop sets -1 and then 1. With two cards it starts at 0
  // and doesn't run.
  for (std::size_t i = n - 2; i >= 1 && n >= 3; --i)
    _cardsSpreadLocalPositions[i] = _cardsSpreadLocalPositions[i + 1] + Platform::Vector3{std::fabs(2.0f * e) / static_cast<float>(n - 1), 0.0f, 0.0f};
}

// Works out every place a card can take once the reveal is over: grid or row, the spot for
// inspection, the hand, and the points off screen. Each group gets its own camera distance, chosen
// from the share of the view a card should cover. Without a camera the lists stay empty, and
// TurningCardsUpdate then leaves cards where they are.
void CardsUI_UnlockAnimation::CalculateFourCardLayouts() {
  _initialFourCardLayoutPositions.clear();
  _initialHiddenFourCardLayoutPositions.clear();
  _handLayoutPositions.clear();
  if (!m_scene.renderCamera) return;
  const float cw = CardWorldLengthOnScaleOne.x * _cardsSpawnScale;
  const float ch = CardWorldLengthOnScaleOne.y * _cardsSpawnScale;
  const float cd = CardWorldLengthOnScaleOne.z * _cardsSpawnScale;
  const std::size_t n = Results().size();
  // Each visible place gets a hidden twin 20 units lower, pushed together so that both lists share
  // their indices. Cards drop to the twin while another card is being looked at.
  auto add = [&](Platform::Vector3 point) {
    _initialFourCardLayoutPositions.push_back(point);
    _initialHiddenFourCardLayoutPositions.push_back(point - Platform::Vector3{0.0f, 20.0f, 0.0f});
  };
  if (_isScreenPortrait) {
    const float a = _isOnSquareDevice ? 0.3f : 0.4f;
    const float d1 = DistanceToMatchWidth(cw / a);
    // Kept for InitCornerObjects, which places the portrait decorations just behind this distance,
    // so this method has to run before it.
    _cardsDistanceToCamPortrait = d1;
    const Platform::Vector2 view = FrustumLengths(d1);
    if (view.y - 2.0f * ch < 0.0f) Platform::Console::LogError("No space left for height in frustum");
    const Platform::Vector3 m = ViewportToWorld(0.5f, 0.5f, d1);
    // Half of a third of the free width goes on either side of the middle, so the gap and both
    // margins come out equal. With cw = 1 and a = 0.4 the view is 2.5 wide, 0.5 is free, and gap
    // and margins are each about 0.167.
    const float gx = (1.0f - 2.0f * a) * view.x / 3.0f * 0.5f;
    // The vertical gap is cut to a tenth of an even share, which pulls the two rows together and
    // leaves the rest of the height above and below.
    const float gy = (view.y - 2.0f * ch) / 3.0f * 0.1f;
    // Card 0 goes to positive x and y, card 1 to negative x beside it, and the next two below in
    // the same order. The portrait grid has four places, so a fifth card gets none.
    const Platform::Vector2 directions[4] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (std::size_t i = 0; i < n && i < 4; ++i)
      add({m.x + directions[i].x * (cw / 2.0f + gx), m.y + directions[i].y * (ch / 2.0f + gy), m.z});
    // A card being inspected covers this share of the view's width, so it stands closer to the
    // camera than the grid.
    const float b = _isOnSquareDevice ? 0.6f : 0.8f;
    const float d2 = DistanceToMatchWidth(cw / b);
    _cardToFlipInCenterPosition = ViewportToWorld(0.5f, 0.5f, d2);
    const Platform::Vector3 top = ViewportToWorld(0.5f, 1.0f, d2);
    const Platform::Vector2 view2 = FrustumLengths(d2);
    // Leaves a tenth of the view's height free above the card. The off-screen place is then one
    // full view height below this one, at the same depth.
    const float topY = top.y - ch / 2.0f - 0.1f * view2.y;
    _cardToFlipInTopPosition = {top.x, topY, top.z};
    _cardToHandOffScreenPosition = {top.x, topY - view2.y, top.z};
    const float h = _isOnSquareDevice ? 0.35f : 0.5f;
    const float d3 = DistanceToMatchWidth(cw / h);
    // The hand lies at a different depth from the inspected card, so equal world heights would not
    // look equal. The point at the view's right edge, level with that card's lower edge, is taken
    // to the screen and back to the hand's depth, which keeps the hand below the card as seen.
    const Platform::Vector3 screenHand = m_scene.renderCamera->WorldToScreenPoint({top.x + view2.x / 2.0f, topY - ch / 2.0f, top.z});
    const Platform::Vector3 p = m_scene.renderCamera->ScreenToWorldPoint({screenHand.x, screenHand.y, d3});
    const Platform::Vector3 q = ViewportToWorld(1.0f, 0.0f, d3);
    // The top edge of the first hand card lies about a third of the way from the inspected card's
    // lower edge to the bottom of the view. With p.y = 2 and q.y = -4 that edge is at 2 - 0.33 * 6
    // = 0.02.
    const float y0 = p.y - ch / 2.0f - 0.33f * (p.y - q.y);
    // The centre is a quarter of a card inside the view's edge, so a quarter of the first card's
    // width runs off the screen.
    const float x0 = p.x - cw / 4.0f;
    // Three slots, for the cards left over when one of four is inspected. Each is a third of a
    // card further along and 2.5 card thicknesses apart in depth, so that overlapping cards don't
    // cut into each other.
    _handLayoutPositions = {{x0, y0, p.z}, {x0 - cw / 3.0f, y0 + ch / 6.0f, p.z + 2.5f * cd}, {x0 - 2.0f * cw / 3.0f, y0 - ch / 6.0f, p.z + 5.0f * cd}};
    _cardToInspectOffScreenPosition = q + Platform::Vector3{cw, ch, cd};
    return;
  }
  // In landscape the height is the limit: the inspected card takes 0.75 of it, and the off-screen
  // place is one view height down.
  const float tall = ch / 0.75f;
  const float d1 = DistanceToMatchHeight(tall);
  const Platform::Vector3 m = ViewportToWorld(0.5f, 0.5f, d1);
  _cardToFlipInCenterPosition = m;
  _cardToHandOffScreenPosition = {m.x, m.y - tall, m.z};
  // The whole row of n cards, without its gaps, takes 0.8 of the view's width, so the camera
  // distance grows with the number of cards.
  const float wn = cw * static_cast<float>(n) / 0.8f;
  const float d2 = DistanceToMatchWidth(wn);
  const Platform::Vector2 view = FrustumLengths(d2);
  const Platform::Vector3 left = ViewportToWorld(0.0f, 0.5f, d2);
  const float free = view.x - static_cast<float>(n) * cw;
  if (free <= 0.0f) Platform::Console::LogError("[Unlock Animation] No space between cards available");
  // Half of the free width is shared by the gaps and a quarter goes to each end. Four cards of
  // width 1 give a view of 5 and 1 free: gaps of 1/6, and a first centre 0.25 + 0.5 from the left
  // edge. A single card has no gap, and the test avoids dividing by zero.
  const float gap = n > 1 ? free / 2.0f / static_cast<float>(n - 1) : 0.0f;
  for (std::size_t i = 0; i < n; ++i)
    add({left.x + free / 4.0f + cw / 2.0f + static_cast<float>(i) * (cw + gap), left.y, left.z});
  // As in portrait, a point on the inspected card is carried over the screen to the hand's depth,
  // here its right edge, so that the hand begins beside the card in the picture.
  const Platform::Vector3 r = m_scene.renderCamera->WorldToScreenPoint({m.x + cw / 2.0f, m.y, m.z});
  const Platform::Vector3 p = m_scene.renderCamera->ScreenToWorldPoint({r.x, r.y, _camToCardsDistanceToNotInspect});
  _handLayoutPositions = {{p.x + cw / 1.5f, p.y - 2.3f, p.z - 0.1f},
                          {p.x + cw / 1.5f + cw / 3.0f, p.y - 1.42f, p.z - 0.2f},
                          {p.x + cw / 1.5f + 2.0f * cw / 3.0f, p.y - 1.77f, p.z - 0.3f}};
  _cardToInspectOffScreenPosition = ViewportToWorld(1.0f, 0.0f, _camToCardsDistanceToNotInspect) + Platform::Vector3{cw, ch, cd};
}

// Moves the decorations to the bottom corners of the actual view. The first left object is
// required in both orientations, since in landscape its position also fixes the depth of the
// plane; without it nothing is moved.
void CardsUI_UnlockAnimation::InitCornerObjects() {
  const auto& left = m_scene.bottomLeftCornerObjects;
  const Platform::Camera* camera = m_scene.renderCamera;
  if (left.empty() || !left.front() || !camera) return;
  auto place = [](const std::vector<Platform::Transform*>& objects, Platform::Vector3 at) {
    for (Platform::Transform* object : objects)
      if (object) object->SetPosition(at);
  };
  if (_isScreenPortrait) {
    // Half a unit beyond the card grid, so the decorations stay behind the cards. The distance
    // comes from CalculateFourCardLayouts, which must have run.
    const float d = _cardsDistanceToCamPortrait + 0.5f;
    place(left, ViewportToWorld(0.0f, 0.0f, d));
    place(m_scene.bottomRightCornerObjects, ViewportToWorld(1.0f, 0.0f, d));
    if (Platform::Transform* particles = m_scene.backgroundBottomParticles) {
      particles->SetPosition(ViewportToWorld(0.5f, 0.0f, d));
      // Halves the current scale and not a stored one, so a second call would leave the particles
      // at a quarter of their size.
      particles->SetLocalScale(particles->localScale() * 0.5f);
    }
    return;
  }
  // Where the screen's bottom corners meet the plane the decorations stand in, facing the camera.
  const Platform::Plane plane(-camera->transform().forward(), left.front()->position());
  auto corner = [&](float screenX, const std::vector<Platform::Transform*>& objects) {
    const Platform::Ray ray = camera->ScreenPointToRay({screenX, 0.0f, 0.0f});
    float enter = 0.0f;
    if (plane.Raycast(ray, enter)) place(objects, ray.GetPoint(enter));
  };
  corner(0.0f, left);
  corner(static_cast<float>(Platform::Screen::width()), m_scene.bottomRightCornerObjects);
}

// Both anchors are set to one point and the offset to zero, so the hint's parent sits exactly at
// that fraction of its own parent's height: a quarter up in portrait, an eighth in landscape.
void CardsUI_UnlockAnimation::InitIndicators() {
  const Platform::UI::Text* text = _tapToFlipText.Get();
  Platform::Transform* parent = text ? text->transform().parent() : nullptr;
  if (!parent) return;
  if (Platform::UI::RectTransform* rect = Platform::UI::RectTransform::Find(parent->gameObject())) {
    const Platform::Vector2 anchor{0.5f, _isScreenPortrait ? 0.25f : 0.125f};
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetAnchoredPosition({0.0f, 0.0f});
  }
  parent->gameObject().SetActive(true);
}

// Makes sure there is a card for each result and puts it back into the pack, face down. Cards that
// still exist are reused, so calling it again resets them without adding new ones.
void CardsUI_UnlockAnimation::SpawnCards() {
  for (std::size_t i = 0; i < Results().size(); ++i) {
    CardsUI_3DCard* card = i < _cards.size() ? _cards[i].Get() : nullptr;
    if (!card) {
      Platform::GameObject& object = Platform::GameObject::Create("Card" + std::to_string(i), *m_scene.cardParent);
      card = &object.AddComponent<CardsUI_3DCard>();
      card->Configure(m_scene.raritiesConfig, m_scene.rarityMats, m_scene.rarityTextColours, m_scene.rarityFonts);
      // A card that has gone is replaced in its own slot. Card i must stay paired with result i
      // and with layout place i, so it can't simply be appended.
      if (i < _cards.size()) _cards[i] = card;
      else _cards.push_back(card);
    }
    card->transform().SetPosition(m_scene.cardParent->position());
    // Waiting in the pack at the size they rise with: at full size a card's touch box reaches
    // the cut line of a pack fitted to a portrait screen, and every swipe across it failed.
    card->transform().SetLocalScale({_cardsSpawnScale, _cardsSpawnScale, _cardsSpawnScale});
    // The new-card feedback and the rarity display keep the sequence's rotation as the card turns.
    card->SetNewCardRotationConstrain(&transform());
    card->SetRarityRotationConstrain(&transform());
    // A half turn about the vertical axis shows the back. ReturnToGridView uses the same half turn
    // for cards not yet revealed.
    card->transform().SetEulerAngles({0.0f, -180.0f, 0.0f});
    // In the SDK case every card counts as new. Otherwise a result with no matching flag, when
    // that list is shorter, counts as not new.
    const bool isNew = CardsUI_UnlockUI::IsInSDK() || (i < ResultsAreNewCard().size() && ResultsAreNewCard()[i]);
    if (Results()[i]) {
      card->Setup(Results()[i], isNew, false, true);
      Platform::Console::Log("[CardOpening] Card chosen: " + Results()[i]->Id + " (" + Results()[i]->InstanceId + ")");
    }
  }
}

// Plays the reveal on one timeline. At speed 1 the camera zooms from 0 to 2.5 seconds, the pack
// drops and the cards rise from 1.75, they spread at 2.5, and at 3.5 the turning of cards begins.
// Start times are divided by the speed, so it must be above zero; the pack's drop and the spread
// keep their own length at any speed.
void CardsUI_UnlockAnimation::RevealCards(float speed) {
  const float s = speed;
  const std::size_t n = _cards.size();
  Platform::Console::Log("[CardOpening] Reveal cards at speed " + std::to_string(speed));
  if (m_scene.renderCamera)
    Tw::DOLocalMove(m_scene.renderCamera->transform(), _isScreenPortrait ? _zoomCameraPositionPortrait : _zoomCameraPosition, 2.5f / s)
        .SetEase(Tw::Ease::InOutCubic).SetUpdate(true);
  if (m_scene.boosterPackObject)
    Tw::DOLocalMove(*m_scene.boosterPackObject, m_scene.boosterPackObject->localPosition() - Platform::Vector3{0.0f, 7.5f, 0.0f}, 1.0f)
        .SetEase(Tw::Ease::InQuint).SetDelay(1.75f / s).SetUpdate(true);
  if (Platform::Animator* animator = m_scene.animator) {
    animator->SetSpeed(s);
    animator->SetBool("show", false);
  }
  // The cards are stacked from one pack depth onward, each a card's thickness after the one
  // before, so they neither share a plane nor lie in the pack's.
  const float pd = _cardPackSpawnScale * CardPackWorldLengthOnScaleOne.z;
  const float cd = _cardsSpawnScale * CardWorldLengthOnScaleOne.z;
  for (std::size_t i = 0; i < n; ++i) {
    CardsUI_3DCard* card = _cards[i].Get();
    if (!card) continue;
    const float fi = static_cast<float>(i);
    card->transform().SetLocalScale({_cardsSpawnScale, _cardsSpawnScale, _cardsSpawnScale});
    card->transform().SetLocalPosition({_firstCardLocalPosition.x, _firstCardLocalPosition.y, pd + fi * cd});
    // The last card rises first; a pack of one has no order to stagger.
    const float stagger = n > 1 ? static_cast<float>(n - 1) * 0.05f *
                                      (1.0f - std::cos(static_cast<float>(n - i) / static_cast<float>(n - 1) * Platform::Mathf::PI / 2.0f))
                                : 0.0f;
    // For four cards the stagger is about 0.02 for the last, then 0.075, 0.15 and 0.225 for the
    // first. The first therefore arrives at 1.75 + 0.225 + 0.5 = 2.475 at speed 1, just before the
    // spread at 2.5 reads the positions. A longer rise or stagger would make the two moves
    // overlap.
    Tw::DOLocalMove(card->transform(), {0.0f, 2.25f, pd + fi * cd}, 0.5f / s)
        .SetEase(Tw::Ease::OutCubic).SetDelay((stagger + 1.75f) / s).SetUpdate(true).SetLink(card->gameObject());
  }
  // The callbacks run later, when the sequence may be gone. They capture this for its members but
  // test the reference before they use it.
  Platform::Ref<CardsUI_UnlockAnimation> self(this);
  Tw::Sequence::Create()
      .InsertCallback(1.75f / s,
                      [self, this] {
                        if (self) PlaySound(m_scene.sfxCardsAppear, "sfxCardsAppear");
                      })
      .InsertCallback(2.5f / s,
                      [self, this] {
                        if (!self) return;
                        PlaySound(m_scene.sfxCardsSpread, "sfxCardsSpread");
                        for (std::size_t i = 0; i < _cards.size(); ++i) {
                          CardsUI_3DCard* card = _cards[i].Get();
                          if (!card || i >= _cardsSpreadLocalPositions.size()) continue;
                          // Read when the spread starts and not when the timeline is built, so the
                          // offset is added to the risen position and the card keeps its height
                          // and depth.
                          const Platform::Vector3 at = card->transform().localPosition();
                          Tw::DOLocalMove(card->transform(), at + _cardsSpreadLocalPositions[i], 0.5f)
                              .SetEase(Tw::Ease::OutCubic).SetUpdate(true).SetLink(card->gameObject())
                              .OnComplete([] { Platform::Haptics::Play(Platform::HapticImpulse::Light); });
                        }
                      })
      .InsertCallback(3.5f / s,
                      [self, this, s] {
                        if (!self) return;
                        PlaySound(m_scene.sfxCardLayout, "sfxCardLayout");
                        // Set a second after the spread begins at speed 1, when its half-second
                        // moves are done. TurningCardsUpdate writes card positions itself and
                        // would pull against moves still running.
                        _openingState = State::TurningCards;
                        if (m_scene.itemInspector) {
                          m_scene.itemInspector->SetFlipped(true);
                          m_scene.itemInspector->DisableFlipOnTap();
                        }
                        if (m_scene.renderCamera)
                          Tw::DOLocalMove(m_scene.renderCamera->transform(), _defaultCameraPosition, 0.5f / s)
                              .SetEase(Tw::Ease::OutSine).SetUpdate(true);
                      })
      .SetUpdate(true)
      .SetLink(gameObject());
}

// Runs one frame of the turning stage: it reads the tap, updates the selection, then gives each
// card a target and moves it part of the way. The target depends on whether a card is selected,
// whether this is the one, and whether all have been revealed. No move is stored, so a change of
// selection simply redirects the cards on the next frame.
void CardsUI_UnlockAnimation::TurningCardsUpdate() {
  // Cards are moved through their transforms, so the touch boxes are brought up to date before a
  // tap is matched against them.
  Platform::Physics::SyncTransforms();
  const bool tap = IsThereATapThisFrame_Touch();
  // Skips the frame after ReturnToGridView, tap included, so the press that led back to the grid
  // can't also pick a card.
  if (_isReturningToGridView) {
    _isReturningToGridView = false;
    return;
  }
  if (_timerHeld >= TimerHeldNeededToStartFastOpening) FastOpenCards();
  ItemInspector* inspector = m_scene.itemInspector;
  // The selection is locked while a card is turning and once collecting has begun.
  if (tap && inspector && !inspector->IsFlipping() && !_hasTriggeredCollectCards) {
    const int before = _selectedCardIndex;
    UpdateSelectedCardIndex();
    // The sound is chosen here, before the loop below calls FlipSelectedCard. That call marks the
    // card as revealed at once, and a first reveal would then sound like choosing a card already
    // seen.
    if (_selectedCardIndex != before) {
      const CardsUI_3DCard* picked = _selectedCardIndex >= 0 ? _cards[static_cast<std::size_t>(_selectedCardIndex)].Get() : nullptr;
      if (_selectedCardIndex < 0)
        PlaySound(m_scene.sfxDismissCard, "sfxDismissCard");
      else if (picked && picked->IsRevealed())
        PlaySound(m_scene.sfxSelectCard, "sfxSelectCard");
      else if (picked && picked->Rarity() < 4)
        PlaySound(m_scene.sfxRevealCard, "sfxRevealCard");
      else if (picked)
        PlaySound(m_scene.sfxRevealCard_Valuable, "sfxRevealCard_Valuable");
    }
    if (_selectedCardIndex >= 0 && _selectedCardIndex != before && m_scene.rarityParticles)
      if (CardsUI_3DCard* picked = _cards[static_cast<std::size_t>(_selectedCardIndex)].Get())
        m_scene.rarityParticles->ShowRarityParticles(picked->Rarity());
  }

  // The share of the remaining way covered this frame, so cards slow down as they arrive. A speed
  // of 5 and a frame of 0.02 seconds give 0.1; a long stall is capped at 1, which lands on the
  // target instead of passing it.
  const float step = Platform::Mathf::Clamp01(_turningCardsMoveSpeed * Platform::Time::unscaledDeltaTime());
  int hand = 0;
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    CardsUI_3DCard* card = _cards[i].Get();
    if (!card) continue;
    Platform::Transform& at = card->transform();
    // A card with no place in the layouts keeps its own position as the target and stays still.
    Platform::Vector3 target = at.position();
    const int index = static_cast<int>(i);
    if (_selectedCardIndex < 0) {
      if (i < _initialFourCardLayoutPositions.size()) target = _initialFourCardLayoutPositions[i];
      if (auto* collider = card->TouchCollider()) {
        // Undoes the enlarged touch box a card had while selected; left large, it would take taps
        // meant for its neighbours.
        collider->SetSize(_cardColliderDefaultSize);
        collider->SetCenter(Platform::Vector3::zero);
      }
      cardStayOnScreenTimer = 0.0f;
      SetTapToFlipTextAlpha(0.0f);
      card->HideRarity();
    } else if (index == _selectedCardIndex) {
      // In portrait, once all are revealed, the card moves up to leave room for the hand below it.
      target = _isScreenPortrait && _alreadyRevealedAllCards ? _cardToFlipInTopPosition : _cardToFlipInCenterPosition;
      if (CardRarityParticles* particles = m_scene.rarityParticles) {
        const Platform::Vector3 was = particles->transform().position();
        particles->transform().SetPosition({was.x, target.y, was.z});
      }
      // The rarity comes up while the card flies in, once: a pop-up that has hidden itself
      // by the time the card rests stays hidden. The way in is measured in depth too: the
      // middle card of a landscape row flies in along the view's axis alone.
      const bool onItsWay = Platform::Vector3::Distance(at.position(), target) > 0.1f;
      if (!_alreadyRevealedAllCards && onItsWay && !card->IsRarityShown()) {
        if (card->IsRevealed()) {
          // An earlier rarity animation may still be running, and is stopped before this card's
          // rarity is shown directly.
          if (_rarityRevealRoutine.IsRunning()) StopCoroutine(_rarityRevealRoutine);
          card->ShowRarity();
        } else {
          _rarityRevealRoutine = StartCoroutine(card->ShowRarityWithAnimation());
        }
      } else if (_alreadyRevealedAllCards && !card->IsRarityShown()) {
        card->ShowRarity();
      }
      // Starts the turn once only, because FlipSelectedCard sets the revealed mark straight away
      // and the next frame skips this.
      if (!card->IsRevealed()) FlipSelectedCard(index, 1.0f);
      if (auto* collider = card->TouchCollider()) {
        collider->SetCenter(_alreadyRevealedAllCards ? _cardColliderCenterAdjustment : Platform::Vector3::zero);
        collider->SetSize(Scaled(_cardColliderDefaultSize, 5.0f));
      }
    } else if (_alreadyRevealedAllCards) {
      card->HideRarity();
      if (auto* collider = card->TouchCollider()) {
        collider->SetSize(_cardColliderDefaultSize);
        collider->SetCenter(Platform::Vector3::zero);
      }
      card->SetFrontFaceAndCanvasOrder(hand);
      // Further cards share the last slot. With no slots this is min(0, -1) = -1, a huge index
      // after the cast, and the test for an empty list on the next line keeps it from being used.
      const std::size_t slot = static_cast<std::size_t>(std::min<int>(hand, static_cast<int>(_handLayoutPositions.size()) - 1));
      if (!_handLayoutPositions.empty()) target = _handLayoutPositions[slot];
      // Compares the order under the parent with an index into the card list, so the two orders
      // must agree. The test comes first because ReturnToHand may move the card.
      const bool leaving = at.GetSiblingIndex() == _oldSelectedCardIndex && ReturnToHand(*card, target);
      if (leaving) {
        target = _cardToHandOffScreenPosition;
      } else {
        // Fans the hand out: 7.5, 17.5 and 27.5 degrees in portrait, and steps of 7.5 down from
        // the maximum in landscape.
        const float tilt = _isScreenPortrait ? 10.0f * static_cast<float>(hand) + 7.5f
                                             : _nonInspectedCardsMaxZRotation - 7.5f * static_cast<float>(hand);
        at.SetLocalRotation(Platform::Quaternion::Lerp(at.localRotation(), Platform::Quaternion::Euler(0.0f, 0.0f, tilt), step));
      }
      cardStayOnScreenTimer = 0.0f;
      SetTapToFlipTextAlpha(0.0f);
      // Also counts the card still on its way out, so its slot stays free and the others don't
      // shift when it comes back.
      ++hand;
    } else if (i < _initialHiddenFourCardLayoutPositions.size()) {
      target = _initialHiddenFourCardLayoutPositions[i];
    }
    at.SetPosition(Platform::Vector3::Lerp(at.position(), target, step));
  }
}

// The card inspected before heads below the screen; once there it jumps beyond the screen's
// bottom-right corner, at its slot's depth, to fly into its slot from there.
bool CardsUI_UnlockAnimation::ReturnToHand(CardsUI_3DCard& card, Platform::Vector3 slot) {
  Platform::Transform& at = card.transform();
  // The eased movement closes only part of the distance each frame, so arrival is judged with a
  // tolerance of 0.1.
  if (Platform::Vector3::Distance(at.position(), _cardToHandOffScreenPosition) > 0.1f) return true;
  at.SetPosition({_cardToInspectOffScreenPosition.x, _cardToInspectOffScreenPosition.y, slot.z});
  // No card has index -1, so the caller's test fails from the next frame on and the jump happens
  // once.
  _oldSelectedCardIndex = -1;
  return false;
}

// Turns a card face up through the inspector, with effects at three points of the turn. It doesn't
// test whether the card was revealed before; the callers do, and a second call would replay
// everything.
void CardsUI_UnlockAnimation::FlipSelectedCard(int selectedCardIdx, float speed) {
  if (selectedCardIdx < 0 || selectedCardIdx >= static_cast<int>(_cards.size())) return;
  Platform::Ref<CardsUI_3DCard> card = _cards[static_cast<std::size_t>(selectedCardIdx)];
  if (!card || !m_scene.itemInspector) return;
  // Marked before the turn starts, so IsRevealed means that turning has begun. OnCardTurned,
  // invoked at the last point, is the signal that it is complete.
  card->SetCardRevealed(true);
  Platform::Ref<CardsUI_UnlockAnimation> self(this);
  m_scene.itemInspector->FlipItem(
      true, &card->transform(),
      {{0.0f, [card] { if (card) card->PlayGlintTopBottomVFX(); }},
       {0.5f, [card] { if (card) card->PlayShineAcrossCard(); }},
       {1.0f,
        [card, self, this, selectedCardIdx] {
          if (!card) return;
          card->PlayRevealedVFX();
          card->PlayNewCardFeedback();
          if (self && m_scene.cardFlipHaptics) m_scene.cardFlipHaptics->PlayFeedbacks();
          if (self) OnCardTurned.Invoke(selectedCardIdx, card->Card());
        }}},
      speed);
  SetTapToFlipTextAlpha(0.0f);
  if (Platform::FeedbackPlayer* hint = _tapToFlipIndicatorFeedback.Get()) hint->StopFeedbacks();
  cardStayOnScreenTimer = 6.0f;
}

// Turns the next unrevealed card each time the interval has passed and no turn is running. The
// timer keeps counting during a turn, so a turn longer than the interval is followed by the next
// one without a pause. When none is left, the collect button is shown.
void CardsUI_UnlockAnimation::FastOpenCards() {
  _timerInBetween += Platform::Time::unscaledDeltaTime();
  if (_timerInBetween < TimerInBetweenEachCardFastOpening || (m_scene.itemInspector && m_scene.itemInspector->IsFlipping())) return;
  for (std::size_t i = 0; i < _cards.size(); ++i)
    if (_cards[i] && !_cards[i]->IsRevealed()) {
      FlipSelectedCard(static_cast<int>(i), FastOpenAnimationSpeedMultiplier);
      _timerInBetween = 0.0f;
      return;
    }
  SetButton(_collectCardsButton, true);
}

void CardsUI_UnlockAnimation::ReturnToGridView() {
  _isReturningToGridView = true;
  if (m_scene.rarityParticles) m_scene.rarityParticles->ClearParticles();
  _selectedCardIndex = _oldSelectedCardIndex = -1;
  if (m_scene.itemInspector) {
    m_scene.itemInspector->SetInspectItem(nullptr);
    m_scene.itemInspector->DisableDragInput();
  }
  // Recomputed on the way back and not by the turn itself, so a last card just turned can still be
  // viewed in the centre before the hand layout takes over.
  _alreadyRevealedAllCards = AreAllCardsRevealed();
  if (_alreadyRevealedAllCards) {
    SetButton(_collectCardsButton, true);
    SetButton(_goToGridButton, false);
  }
  // Snaps away any tilt left by the hand or by dragging: revealed cards face front, the others
  // show their back.
  for (auto& card : _cards)
    if (card) card->transform().SetLocalRotation(card->IsRevealed() ? Platform::Quaternion::identity
                                                                    : Platform::Quaternion::Euler(0.0f, 180.0f, 0.0f));
}

// Missing cards don't count against it, so an empty list also gives true.
bool CardsUI_UnlockAnimation::AreAllCardsRevealed() const {
  for (const auto& card : _cards)
    if (card && !card->IsRevealed()) return false;
  return true;
}

// Gives the smallest world z among the cards, leaving out the given one: for 4, 2.5 and 3 with the
// second ignored, the result is 3. Values above 999 are reported as 999, and 0 means there was no
// card to measure.
float CardsUI_UnlockAnimation::GetHighestCardDepth(const CardsUI_3DCard* cardToIgnore) const {
  float depth = 999.0f;
  bool any = false;
  for (const auto& card : _cards)
    if (card && card.Get() != cardToIgnore) {
      depth = std::min(depth, card->transform().position().z);
      any = true;
    }
  return any ? depth : 0.0f;
}

// Reveals everything at once by setting rotations and marks directly. Unlike FlipSelectedCard it
// plays no effects and doesn't invoke OnCardTurned.
void CardsUI_UnlockAnimation::FlipAllCards() {
  for (auto& card : _cards)
    if (card) {
      card->transform().SetLocalRotation(Platform::Quaternion::identity);
      card->SetCardRevealed(true);
    }
  SetButton(_collectCardsButton, true);
  if (m_scene.itemInspector) {
    m_scene.itemInspector->DisableDragInput();
    m_scene.itemInspector->SetInspectItem(nullptr);
  }
  _selectedCardIndex = _oldSelectedCardIndex = -1;
  _alreadyRevealedAllCards = true;
}

}  // namespace CardCollection
