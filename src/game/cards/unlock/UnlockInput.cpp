// The pack opening's touch input: the cut, a swipe across the pack's top that touches one
// side target, the middle one and the other side in turn; how far it has got; taps told apart
// from drags; and which card a tap picks.

#include <cmath>

#include "game/cards/unlock/CardsUI_UnlockAnimation.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Plane.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"

namespace CardCollection {

// Null when there is no touchscreen as well as when it has no touch, so callers need only one
// check.
const Platform::Touch* CardsUI_UnlockAnimation::FirstTouch() {
  Platform::Touchscreen* screen = Platform::Touchscreen::current();
  return screen ? screen->firstTouch() : nullptr;
}

bool CardsUI_UnlockAnimation::Pressed() {
  Platform::Touchscreen* screen = Platform::Touchscreen::current();
  return screen && screen->touchCount() > 0;
}

// Returns how many entries of _raycastHits this cast filled. Only those are valid, and the next
// call overwrites them, so a hit must be used before casting again. Without a camera the result is
// 0, the same as a miss.
int CardsUI_UnlockAnimation::Raycast(Platform::Vector2 screenPoint) {
  if (!m_scene.renderCamera) return 0;
  return Platform::Physics::RaycastNonAlloc(m_scene.renderCamera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f}),
                                            _raycastHits, Platform::Mathf::Infinity, Platform::Physics::AllLayers,
                                            Platform::QueryTriggerInteraction::Collide);
}

// Compares the touch's share of the camera's pixel height with the limit: y = 1500 on a height of
// 2000 gives 0.75, which passes only if _bottomLimitToCut is below that. No camera or a zero
// height refuses the cut.
bool CardsUI_UnlockAnimation::IsCuttingFromScreenTop(Platform::Vector3 originTouchPos) const {
  const int height = m_scene.renderCamera ? m_scene.renderCamera->pixelHeight() : 0;
  return height > 0 && originTouchPos.y / static_cast<float>(height) > _bottomLimitToCut;
}

// Follows the finger over the three targets and calls CutSucceeded once they were met in order.
// _invalidSwipe starts out true, so each early return leaves it set; GetCutProgress then reports 0
// and CutUpdate leaves the pack's mirroring alone. Both read the flag as the latest call here left
// it.
void CardsUI_UnlockAnimation::CutPackWithRaycastUpdate() {
  _invalidSwipe = true;
  Platform::Physics::SyncTransforms();
  const Platform::Touch* touch = FirstTouch();
  if (touch && touch->phase == Platform::TouchPhase::Began) {
    _isSwiping = true;
    _hitLeftFirst = _hitRightFirst = false;
    _originPos = {touch->position.x, touch->position.y, 0.0f};
    // The starting height is judged once per touch. A finger that goes down too low cannot begin a
    // cut by sliding up later, because the branch below turns away its following frames.
    _startedFromTop = IsCuttingFromScreenTop(_originPos);
    if (!_startedFromTop) return;
  } else if (!_startedFromTop) {
    return;
  }
  if (!Pressed() || !_isSwiping || !touch) return;
  const int count = Raycast(touch->position);
  // Leaving all colliders forgets the side and the middle, so the finger has to begin again at a
  // side target.
  if (count == 0) {
    _hitLeftFirst = _hitRightFirst = _hitMiddleCollider = false;
    return;
  }
  _invalidSwipe = false;
  for (int i = 0; i < count; ++i) {
    Platform::Collider* collider = _raycastHits[static_cast<std::size_t>(i)].collider.Get();
    if (!collider) {
      _invalidSwipe = true;
      continue;
    }
    Platform::Console::Log("[UnlockRaycast] Hit: " + collider->gameObject().GetName());
    const bool left = collider == m_scene.leftCollider, right = collider == m_scene.rightCollider,
               middle = collider == m_scene.middleCollider;
    if (!left && !right && !middle) {
      _invalidSwipe = true;
      break;
    }
    // Left, middle, right sets _hitLeftFirst, then _hitMiddleCollider, and the last branch cuts;
    // right to left works the same way. Touching the starting side again clears the middle, so
    // left, middle, left, right does not cut, and neither does left straight to right.
    if (left && !_hitRightFirst) {
      _hitLeftFirst = true;
      _hitMiddleCollider = false;
    } else if (right && !_hitLeftFirst) {
      _hitRightFirst = true;
      _hitMiddleCollider = false;
    } else if (middle && (_hitLeftFirst || _hitRightFirst)) {
      _hitMiddleCollider = true;
    } else if (((right && _hitLeftFirst) || (left && _hitRightFirst)) && _hitMiddleCollider) {
      CutSucceeded();
      return;
    }
    Platform::Console::Log(std::string("[UnlockRaycast] Hit middle: ") + (_hitMiddleCollider ? "True" : "False") +
                           ", Left: " + (_hitLeftFirst ? "True" : "False"));
  }
  if (_invalidSwipe) _hitLeftFirst = _hitRightFirst = _hitMiddleCollider = false;
}

// Runs for a swipe in either direction. It ends the input wait, starts the effects and takes the
// pack away from the inspector, so that dragging no longer turns it. _openingState is not changed
// here.
void CardsUI_UnlockAnimation::CutSucceeded() {
  _waitingForInput = false;
  _isSwiping = false;
  Platform::Console::Log("[UnlockRaycast] Swipe from left to right was successful");
  if (m_scene.openPackParticles) m_scene.openPackParticles->Play();
  // The cut plays on from where the scrubbing leaves it (CutUpdate lets it run from now on).
  if (Platform::Animator* cut = m_scene.boosterPackAnimator) {
    cut->Play(_cutAnimationName, 0, _endCutAnimationTime);
    cut->Advance(0.0f);
  }
  PlaySound(m_scene.sfxPackOpen, "sfxPackOpen");
  ShakeCamera();
  if (m_scene.openPacketHaptics) m_scene.openPacketHaptics->PlayFeedbacks();
  if (m_scene.openPackIndicatorFeedback) m_scene.openPackIndicatorFeedback->StopFeedbacks();
  if (m_scene.itemInspector) {
    m_scene.itemInspector->DisableConditionalDragInput();
    m_scene.itemInspector->SetInspectItem(nullptr);
  }
}

// Gives how far the finger has come from its starting side to the other. The touch is projected
// onto a plane through the starting target that faces the camera, and its distance to the end
// target is set against the distance between the two. With targets 4 apart, a finger 1 short of
// the end gives 1 - 1/4 = 0.75. A finger 1 outside the start is 5 from the end and gives -0.25, so
// the result can be negative.
float CardsUI_UnlockAnimation::GetCutProgress() const {
  if (!Pressed() || _invalidSwipe || !m_scene.leftCollider || !m_scene.rightCollider || !m_scene.renderCamera) return 0.0f;
  const Platform::BoxCollider* start = _hitLeftFirst ? m_scene.leftCollider : _hitRightFirst ? m_scene.rightCollider : nullptr;
  const Platform::BoxCollider* end = _hitLeftFirst ? m_scene.rightCollider : m_scene.leftCollider;
  const Platform::Touch* touch = FirstTouch();
  if (!start || !touch) return 0.0f;
  const Platform::Ray ray = m_scene.renderCamera->ScreenPointToRay({touch->position.x, touch->position.y, 0.0f});
  const Platform::Vector3 normal = -m_scene.renderCamera->transform().forward();
  const float facing = Platform::Vector3::Dot(ray.direction(), normal);
  // A ray parallel to the plane never meets it, and the division below would blow up.
  if (std::fabs(facing) < 1e-6f) return 0.0f;
  const float along = Platform::Vector3::Dot(start->transform().position() - ray.origin(), normal) / facing;
  if (along < 0.0f) return 0.0f;
  const Platform::Vector3 point = ray.origin() + ray.direction() * along;
  const float span = Platform::Vector3::Distance(m_scene.leftCollider->transform().position(), m_scene.rightCollider->transform().position());
  return span > 0.0f ? 1.0f - Platform::Vector3::Distance(point, end->transform().position()) / span : 0.0f;
}

// Shakes m_scene.cameraParentObject rather than renderCamera itself; without that object there is
// no shake.
void CardsUI_UnlockAnimation::ShakeCamera() {
  if (Platform::Transform* camera = m_scene.cameraParentObject)
    Platform::Tweening::DOShakePosition(*camera, 1.25f, 0.35f, 10, 90.0f, false, true).SetUpdate(true);
}

// Holds the cut animation at a chosen point. Speed 0 keeps it from running on by itself between
// calls, so the finger alone moves it.
void CardsUI_UnlockAnimation::ScrubCutAnimation(float normalizedTime) {
  Platform::Animator* cut = m_scene.boosterPackAnimator;
  if (!cut) return;
  cut->SetSpeed(0.0f);
  cut->Play(_cutAnimationName, 0, normalizedTime);
  cut->Advance(0.0f);
}

void CardsUI_UnlockAnimation::CutUpdate() {
  const float dt = Platform::Time::unscaledDeltaTime();
  if (_openingState != State::WaitToOpen) {
    // Undoes the speed 0 left by ScrubCutAnimation; otherwise the cut would stay frozen at the
    // point where CutSucceeded put it.
    if (m_scene.boosterPackAnimator) m_scene.boosterPackAnimator->SetSpeed(1.0f);
    if (m_scene.vfxProgressContainer) m_scene.vfxProgressContainer->SetActive(false);
    return;
  }
  // The raw progress falls to 0 as soon as the finger lifts or leaves the targets. From 0.8 with
  // dt = 0.02 the step is 5 * 0.02 = 0.1, so this frame shows 0.72 and the pack closes gradually.
  // Frames of 0.2 s or longer drop straight to the new value.
  float p = GetCutProgress();
  // The shown progress follows an advance at once and a retreat smoothly.
  if (_lastCutProgress > p) p = _lastCutProgress + (p - _lastCutProgress) * Platform::Mathf::Clamp01(5.0f * dt);
  _lastCutProgress = p;
  // Where the curve yields 1 this is _endCutAnimationTime, the point from which CutSucceeded plays
  // on.
  ScrubCutAnimation(m_scene.cutAnimationCurve.Evaluate(p) * _endCutAnimationTime);
  if (_cardPackModelMaterial) {
    // The material holds the last shown value, so this eases toward p in both directions, on top
    // of the smoothing above.
    const float shown = _cardPackModelMaterial->GetFloat("_Progress");
    _cardPackModelMaterial->SetFloat("_Progress", shown + (p - shown) * Platform::Mathf::Clamp01(_progressPropertyLerpSpeed * dt));
  }
  // The hint and the flare use _lastCutProgress, so they come after it has been stored.
  PackHintUpdate();
  FlareUpdate(Platform::Mathf::Clamp01(_lastCutProgress));
  // An invalid swipe has lost its starting side. Stopping here keeps the mirroring and the hand as
  // they were while the cut closes, where going on would flip a pack cut from the right.
  if (_invalidSwipe) return;
  // The pack mirrors so that its cut runs from the side the finger started on.
  if (m_scene.boosterPackObject) m_scene.boosterPackObject->SetLocalScale({1.0f, 1.0f, _hitRightFirst ? -1.0f : 1.0f});
  if (_cardPackModelMaterial) _cardPackModelMaterial->SetFloat("_UV_X", _hitRightFirst ? -1.0f : 1.0f);
  if (m_scene.leftHandIndicator) m_scene.leftHandIndicator->SetActive(!_hitRightFirst);
  if (m_scene.rightHandIndicator) m_scene.rightHandIndicator->SetActive(_hitRightFirst);
}

// The flare rides the cut behind the finger, from the side it started on, and fades in while
// the finger is on the pack.
void CardsUI_UnlockAnimation::FlareUpdate(float cut) {
  Platform::GameObject* container = m_scene.vfxProgressContainer;
  const Platform::Camera* camera = m_scene.renderCamera;
  if (!container || !camera) return;
  const Platform::Plane plane(-camera->transform().forward(), container->transform().position());
  const Platform::Touch* touch = FirstTouch();
  const Platform::Ray ray = camera->ScreenPointToRay(touch ? Platform::Vector3{touch->position.x, touch->position.y, 0.0f}
                                                           : Platform::Vector3::zero);
  float enter = 0.0f;
  if (!_isSwiping || _invalidSwipe || !plane.Raycast(ray, enter)) {
    container->SetActive(false);
    // A step of 1 sets the alpha at once, so the next swipe fades in from 0.
    SetFlareAlpha(0.0f, 1.0f);
    return;
  }
  container->SetActive(true);
  // A cut of 0.25 puts the flare at x = 0.575 from the left and at 2.3 - 0.575 = 1.725 from the
  // right.
  const float from = _hitRightFirst ? 2.3f : 0.0f, along = _hitRightFirst ? -2.3f : 2.3f;
  container->transform().SetLocalPosition({from + std::max(cut, 0.0f) * along, 0.0f, 0.0f});
  SetFlareAlpha(1.0f, Platform::Mathf::Clamp01(_flareAlphaLerpSpeed * Platform::Time::unscaledDeltaTime()));
}

void CardsUI_UnlockAnimation::SetFlareAlpha(float alpha, float step) {
  for (Platform::SpriteRenderer* sprite : {m_scene.vfxProgressFlareSpriteRenderer, m_scene.vfxProgressLensFlareSpriteRenderer}) {
    if (!sprite) continue;
    Platform::Color colour = sprite->color();
    // The target keeps the sprite's own colour, so the blend changes nothing but the alpha.
    const Platform::Color to{colour.r, colour.g, colour.b, alpha};
    sprite->SetColor(step >= 1.0f ? to : Platform::Color::Lerp(colour, to, step));
  }
}

// The hint on the pack loops every 2 s and plays the open-pack feedback at each wrap while
// the cut has not begun; once it has, the loop finishes its cycle and rests at 0.
void CardsUI_UnlockAnimation::PackHintUpdate() {
  const float cut = Platform::Mathf::Clamp01(_lastCutProgress);
  float next = _lastPreviewProgress + 0.5f * Platform::Time::unscaledDeltaTime();
  const ItemInspector* inspector = m_scene.itemInspector;
  // While the player turns the pack, or it is swinging back, the feedback stays silent but the
  // loop keeps counting.
  const bool handled = inspector && (inspector->IsDragging() || inspector->IsRestoringRotation());
  if (next >= 1.0f && cut < 0.05f && !handled && m_scene.openPackIndicatorFeedback)
    m_scene.openPackIndicatorFeedback->PlayFeedbacks();
  // Once at 0 the hint is held there, since a previous value of exactly 0 puts next back to 0 each
  // frame. A hint at 0.6 first runs up to 1.
  if (cut > 0.05f && (next >= 1.0f || _lastPreviewProgress == 0.0f)) next = 0.0f;
  _lastPreviewProgress = std::fmod(next, 1.0f);
  if (_cardPackModelMaterial) _cardPackModelMaterial->SetFloat("_Preview", _lastPreviewProgress);
}

// Reports a tap only in the frame the touch ends, and only if it neither dragged nor lasted longer
// than _timeToHold_TC. The state is kept between calls, so this has to see the touch from its
// Began phase on.
bool CardsUI_UnlockAnimation::IsThereATapThisFrame_Touch() {
  const Platform::Touch* touch = FirstTouch();
  if (!touch) return false;
  const float dt = Platform::Time::unscaledDeltaTime();
  switch (touch->phase) {
    case Platform::TouchPhase::Began:
      _timePressed_TC = 0.0f;
      _isDragging_TC = false;
      _lastTouchPosition_TC = touch->position;
      return false;
    case Platform::TouchPhase::Moved:
      _timePressed_TC += dt;
      // The reference point moves only when the limit is passed, so slow drift adds up: steps of 4
      // in one direction give 4, 8, then 12, and the third counts as a drag.
      if (Platform::Vector2::Distance(touch->position, _lastTouchPosition_TC) > 10.0f) {
        _isDragging_TC = true;
        _lastTouchPosition_TC = touch->position;
      }
      return false;
    case Platform::TouchPhase::Stationary: _timePressed_TC += dt; return false;
    case Platform::TouchPhase::Ended:
      if (!_isDragging_TC && _timePressed_TC <= _timeToHold_TC) return true;
      _isDragging_TC = false;
      return false;
    case Platform::TouchPhase::Canceled:
    default:
      _timePressed_TC = 0.0f;
      _isDragging_TC = false;
      return false;
  }
}

// Relies on the cards being siblings in the same order as _cards. MoveAllCardsToDeck ends by
// reparenting them into the deck in reverse, after which the index no longer matches.
int CardsUI_UnlockAnimation::CardIndexOf(const Platform::Transform& cardTransform) const {
  return cardTransform.GetSiblingIndex();
}

// Picks the nearest card under the finger by comparing distances itself, so the order of the hits
// does not matter: of hits at 5 and 3, the one at 3 wins. An index outside _cards is passed over
// before it can be kept, which lets a valid card behind it be chosen.
void CardsUI_UnlockAnimation::UpdateSelectedCardIndex() {
  const Platform::Touch* touch = FirstTouch();
  if (!touch) return;
  const int count = Raycast(touch->position);
  const Platform::RaycastHit* kept = nullptr;
  for (int i = 0; i < count; ++i) {
    const Platform::RaycastHit& hit = _raycastHits[static_cast<std::size_t>(i)];
    Platform::Collider* collider = hit.collider.Get();
    if (!collider || !collider->gameObject().GetComponent<CardsUI_3DCard>()) continue;
    if (kept && kept->distance <= hit.distance) continue;
    const int k = CardIndexOf(collider->transform());
    if (k < 0 || k >= static_cast<int>(_cards.size())) {
      Platform::Console::Log("[TurningCards] Tried selecting sibling-index " + std::to_string(k) + " with current index " +
                             std::to_string(_selectedCardIndex) + ". Sibling-index is out of range! (_cards.count = " +
                             std::to_string(_cards.size()) + ")");
      continue;
    }
    Platform::Console::Log("[TurningCards] Selecting sibling-index " + std::to_string(k) + " with current index " +
                           std::to_string(_selectedCardIndex) + ". Card[" + std::to_string(k) + "].isRevealed is " +
                           (_cards[static_cast<std::size_t>(k)]->IsRevealed() ? "True" : "False"));
    kept = &hit;
  }
  if (kept) SelectRaycast(*kept);
}

// Expects a hit whose index UpdateSelectedCardIndex has already checked, as _cards is indexed here
// without a test of its own. Tapping the selected card again leads back to the grid if it is face
// up and does nothing here if it is still face down.
void CardsUI_UnlockAnimation::SelectRaycast(const Platform::RaycastHit& hit) {
  const int k = CardIndexOf(hit.collider->transform());
  CardsUI_3DCard* card = _cards[static_cast<std::size_t>(k)].Get();
  if (!card) return;
  if (k == _selectedCardIndex) {
    if (card->IsRevealed()) ReturnToGridView();
    return;
  }
  if (ItemInspector* inspector = m_scene.itemInspector) {
    inspector->SetInspectItem(&card->transform());
    inspector->SetFlipped(!card->IsRevealed());
    inspector->EnableDragInput();
  }
  if (card->IsRevealed()) {
    card->transform().SetLocalRotation(Platform::Quaternion::identity);
  } else if (Platform::FeedbackPlayer* hint = _tapToFlipIndicatorFeedback.Get(); hint && !hint->IsPlaying()) {
    hint->PlayFeedbacks();
  }
  SetButton(_collectCardsButton, false);
  // With no card left to turn, the picked card moves to the depth from GetHighestCardDepth,
  // keeping its x and y, and the way back to the grid is offered.
  if (AreAllCardsRevealed()) {
    const Platform::Vector3 at = card->transform().position();
    card->transform().SetPosition({at.x, at.y, GetHighestCardDepth(card)});
    SetButton(_goToGridButton, true);
  }
  // The old index must be saved before the new one replaces it. The two differ here, because
  // picking the same card returned earlier.
  _oldSelectedCardIndex = _selectedCardIndex;
  _selectedCardIndex = k;
}

}  // namespace CardCollection
