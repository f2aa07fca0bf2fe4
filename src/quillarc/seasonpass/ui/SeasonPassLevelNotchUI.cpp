/*
 * Turns two bound numbers into one of four looks. A setter that sees a new value, or an enable,
 * goes through UpdateState to SetState, which switches the animator on and plays the look; Update
 * switches it off once the look has ended. ScrollFocus works apart from this, pulsing the scale of
 * the listed parts with tweens.
 */
#include "quillarc/seasonpass/ui/SeasonPassLevelNotchUI.hpp"

#include "kit/databinding/BindableMembers.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc::UI::SeasonPass {

namespace {

// Compares the squared distance, so a scale within about 0.00001 of one passes. An exact test
// could shut a part out of later pulses over a rounding error.
bool IsOne(const Platform::Vector3& scale) {
  const Platform::Vector3 d = scale - Platform::Vector3::one;
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace

void SeasonPassLevelNotchUI::RegisterBindableMembers() {
  using M = Tessarine::DataBinding::BindableMembers;
  // An unset level reads as -1 here, but writing -1 stores it as a level and does not unset it.
  M::Register<SeasonPassLevelNotchUI>(
      "SeasonPassLevelNotchUI",
      {M::Property("LevelId", &SeasonPassLevelNotchUI::LevelIdOrMinusOne, &SeasonPassLevelNotchUI::SetLevelId),
       M::Property("CurrentLevel", &SeasonPassLevelNotchUI::CurrentLevelOrMinusOne,
                   &SeasonPassLevelNotchUI::SetCurrentLevel)});
}

void SeasonPassLevelNotchUI::Awake() {
  if (!_anim) _anim = GetComponent<Platform::Animator>();
}

void SeasonPassLevelNotchUI::SetLevelId(std::int32_t value) {
  if (_levelId == value) return;
  _levelId = value;
  UpdateState();
}

void SeasonPassLevelNotchUI::SetCurrentLevel(std::int32_t value) {
  if (_currentLevel == value) return;
  _currentLevel = value;
  UpdateState();
}

void SeasonPassLevelNotchUI::UpdateState() {
  // At current level 5, notch 4 is Unlocked, 5 Current, 6 Next and 7 Locked. With only one of the
  // two numbers set, the notch stays Locked.
  AnimationState state = AnimationState::Locked;
  const bool both = _levelId && _currentLevel;
  if (both && *_levelId < *_currentLevel)
    state = AnimationState::Unlocked;
  else if (_levelId == _currentLevel)
    state = AnimationState::Current;
  else if (both && *_levelId == *_currentLevel + 1)
    state = AnimationState::Next;
  SetState(state);
}

// A step up the looks plays; a step back (a reset pass) snaps to the look's end.
void SeasonPassLevelNotchUI::SetState(AnimationState state) {
  const AnimationState previous = _currentState;
  _currentState = state;
  // The enum value is the index, so Animations must keep the enum's order.
  _currentAnimation = Animations[static_cast<std::size_t>(state)];
  Platform::Animator* animator = _anim.Get();
  if (!animator) return;
  animator->SetEnabled(true);
  // An unchanged look also starts at its end, so enabling the notch again does not replay it.
  animator->Play(*_currentAnimation, 0, state > previous ? 0.0f : 1.0f);
}

void SeasonPassLevelNotchUI::OnEnable() {
  // ScrollFocus skips parts that are not at scale one, so a part left enlarged by a cut-off pulse
  // is put back first.
  for (const auto& part : _scrollFocusTransforms)
    if (Platform::Transform* t = part.Get()) t->SetLocalScale(Platform::Vector3::one);
  UpdateState();
}

void SeasonPassLevelNotchUI::OnDisable() {
  if (Platform::Animator* animator = _anim.Get(); animator && animator->enabled()) animator->SetEnabled(false);
  _currentAnimation.reset();
}

void SeasonPassLevelNotchUI::Update() {
  Platform::Animator* animator = _anim.Get();
  if (!animator || !animator->enabled() || !_currentAnimation) return;
  const Platform::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  // The name check keeps an earlier look that has already finished from stopping the animator
  // before the new look takes over.
  if (info.IsName(*_currentAnimation) && info.normalizedTime >= 1.0f) animator->SetEnabled(false);
}

void SeasonPassLevelNotchUI::ScrollFocus() {
  const QuillarcSdk* root = QuillarcSdk::Instance();
  const int baseOrder = root && root->IsRegistrationApp() ? 2 : 12;
  for (std::size_t i = 0; i < _scrollFocusTransforms.size(); ++i) {
    Platform::Transform* part = _scrollFocusTransforms[i].Get();
    // A part still pulsing is left alone, so two pulses do not stack.
    if (!part || !IsOne(part->localScale())) continue;
    Platform::Ref<Platform::UI::Canvas> sorting;
    // A vertical strip lifts the pulsing part with a canvas of its own, later parts above earlier
    // ones; the canvas lasts until the shrink completes. A horizontal strip leaves the reference
    // empty.
    if (!_isHorizontal) {
      auto& canvas = part->gameObject().AddComponent<Platform::UI::Canvas>();
      canvas.SetOverrideSorting(true);
      canvas.SetSortingOrder(baseOrder + static_cast<int>(i));
      sorting = &canvas;
    }
    part->SetLocalScale(Platform::Vector3::one);
    // The callbacks hold references, not raw pointers, because the part may be destroyed during
    // the 0.85 seconds of growing, holding and shrinking.
    Platform::Ref<Platform::Transform> target = part;
    Platform::Tweening::DOScale(*part, ScrollFocusScale, ScrollFocusScaleInDuration)
        .SetEase(Platform::Tweening::Ease::OutQuad)
        .SetUpdate(true)
        .OnComplete([target, sorting] {
          Platform::Transform* t = target.Get();
          if (!t) return;
          Platform::Tweening::DOScale(*t, Platform::Vector3::one, ScrollFocusScaleOutDuration)
              .SetEase(Platform::Tweening::Ease::OutBack)
              .SetDelay(ScrollFocusHoldDuration)
              .SetUpdate(true)
              .OnComplete([sorting] {
                if (Platform::UI::Canvas* canvas = sorting.Get()) Platform::Object::Destroy(canvas);
              });
        });
  }
}

}  // namespace Quillarc::UI::SeasonPass
