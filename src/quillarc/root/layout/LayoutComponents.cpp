/*
 * Gives interface objects small behaviours driven by enable, disable and per-frame callbacks.
 * Layout rebuilding and binding control share a recursive walk that handles children before their
 * parent. Rebuilds run directly, two frames after enabling, or queued until the late update. The
 * animation part also registers a bindable member during static initialisation, so that bindings
 * can find it by name.
 */
#include "quillarc/root/layout/LayoutComponents.hpp"

#include <functional>

#include "kit/databinding/BindableMembers.hpp"
#include "kit/databinding/DataBinding.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/layout/ContentSizeFitter.hpp"
#include "platform/engine/ui/layout/LayoutGroup.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"

namespace Quillarc {

namespace {

// Children before their parent.
void VisitDepthFirst(Platform::Transform& node, const std::function<void(Platform::GameObject&)>& visit) {
  // For A with children B and C, where C holds D, the order is B, D, C, A. A parent's layout can
  // therefore use sizes its children have already settled.
  for (int i = 0; i < node.childCount(); ++i) VisitDepthFirst(node.GetChild(i), visit);
  visit(node.gameObject());
}

}  // namespace

// --- layout rebuilds --------------------------------------------------------------------------

void SDK_RebuildLayoutUICallback::RebuildLayout() {
  // Starts at the children, so a group or fitter on this object itself is not laid out by this
  // walk; only transformToRebuild can bring it in.
  for (int i = 0; i < transform().childCount(); ++i)
    VisitDepthFirst(transform().GetChild(i), [](Platform::GameObject& object) {
      if (auto* group = object.GetComponent<Platform::UI::LayoutGroup>()) {
        group->CalculateLayoutInputHorizontal();
        group->CalculateLayoutInputVertical();
        group->SetLayoutHorizontal();
        group->SetLayoutVertical();
      }
      if (auto* fitter = object.GetComponent<Platform::UI::ContentSizeFitter>()) {
        fitter->SetLayoutHorizontal();
        fitter->SetLayoutVertical();
      }
    });
  if (Platform::UI::RectTransform* rect = transformToRebuild.Get())
    Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void SDK_RebuildLayoutUICallback::LocateScrollViewContentToRebuild() {
  // With no enclosing scroll view, the rectangle set earlier stays in place.
  if (auto* scroll = GetComponentInParent<Platform::UI::ScrollRect>(true)) transformToRebuild = scroll->content();
}

void SDK_RebuildLayoutUICallback::OnEnable() {
  if (rebuildAfterEnable) StartCoroutine(RebuildAfterTwoFrames());
}

Platform::Routine SDK_RebuildLayoutUICallback::RebuildAfterTwoFrames() {
  co_await Platform::WaitForNextFrame{};
  co_await Platform::WaitForNextFrame{};
  RebuildLayout();
}

void RectLayoutRebuilder::Awake() { _targetContentRect = Platform::UI::RectTransform::Find(gameObject()); }

void RectLayoutRebuilder::QueueLayoutRebuild() {
  // A request made while the object is inactive, or has no rectangle, is dropped and not kept for
  // later.
  if (gameObject().activeInHierarchy() && _targetContentRect) _queuedRebuild = true;
}

void RectLayoutRebuilder::LateUpdate() {
  if (!_queuedRebuild) return;
  // Cleared before the rebuild, so a request raised while rebuilding survives and is served in the
  // next late update.
  _queuedRebuild = false;
  if (Platform::UI::RectTransform* rect = _targetContentRect.Get()) {
    Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    ++m_rebuilds;
  }
}

// --- bindings ---------------------------------------------------------------------------------

void SetDataBindingStateOnHierarchy::SetIgnoringSourceUpdates(bool ignore) {
  // Unlike the layout walk, this one starts at the object itself, so its own bindings are switched
  // too. An object may carry several.
  VisitDepthFirst(transform(), [ignore](Platform::GameObject& object) {
    for (auto* binding : object.GetComponents<Tessarine::DataBinding::DataBinding>()) binding->SetIgnoreSourceUpdates(ignore);
  });
}

// --- data-bound animations -------------------------------------------------------------------

namespace {

// Done before the first binding can look the class up.
const bool s_dataBindingAnimationMembers = [] {
  using Tessarine::DataBinding::BindableMembers;
  Tessarine::DataBinding::BindableMember play;
  play.name = "PlayAnimation";
  play.type = &Tessarine::DataBinding::TypeOf<bool>();
  play.set = [](Platform::Component& component, const Tessarine::DataBinding::BoxedValue& value) {
    // The cast relies on this member being registered for DataBindingAnimation alone, below.
    return value.Unbox<bool>([&](bool v) { static_cast<DataBindingAnimation&>(component).SetPlayAnimation(v); });
  };
  play.get = [](const Platform::Component&) { return Tessarine::DataBinding::BoxedValue(); };  // set-only
  BindableMembers::Register<DataBindingAnimation>("DataBindingAnimation", {std::move(play)});
  return true;
}();

}  // namespace

void DataBindingAnimation::Awake() { _anim = GetComponent<Platform::Animator>(); }

void DataBindingAnimation::Update() {
  Platform::Animator* anim = _anim.Get();
  if (!anim || !anim->enabled()) return;
  // Normalised time counts in lengths of the animation: one lasting half a second at normal speed
  // reaches 2.0 after one second. A state with zero speed is left alone, and its controller stays
  // on.
  const Platform::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
  // Played through twice: nothing more will move, so the controller stops costing frames.
  if (state.normalizedTime >= 2.0f && state.speed != 0.0f) anim->SetEnabled(false);
}

void DataBindingAnimation::OnDisable() {
  Platform::Animator* anim = _anim.Get();
  if (!anim) return;
  if (const Platform::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0); !state.name.empty()) {
    // Time 1.0 is the end of the state. Advancing by zero seconds applies that pose at once, which
    // has to happen before the controller is switched off below. Without a named state there is
    // nothing to jump to, and it is only switched off.
    anim->Play(state.name, 0, 1.0f);
    anim->Advance(0.0f);
  }
  anim->SetEnabled(false);
}

// --- orientation ------------------------------------------------------------------------------

void ForceScreenOrientation::OnEnable() {
  if (_forceOrientationOnEnable) ForceOrientation();
}

void ForceScreenOrientation::OnDisable() {
  if (_revertOrientationOnDisable) RevertOrientation();
}

void ForceScreenOrientation::ForceOrientation() {
  // Read before the new orientation is set, or the forced one would be remembered as the one to
  // return to.
  _previousOrientation = Platform::Screen::orientation();
  Platform::Screen::SetOrientation(_forcedOrientation);
}

// If nothing was forced before, this sets the field's initial value, automatic rotation.
void ForceScreenOrientation::RevertOrientation() { Platform::Screen::SetOrientation(_previousOrientation); }

// --- display ----------------------------------------------------------------------------------

void ShowPlaceholderWhenSpriteIsNull::Update() {
  Platform::UI::Image* image = _image.Get();
  if (!image) return;
  const bool hasSprite = image->sprite() != nullptr;
  // Written every frame, so a colour set on the image elsewhere lasts only until the next update;
  // change the two colour fields instead.
  image->SetColor(hasSprite ? _visibleColour : _invisibleColour);
  if (_placeholder) _placeholder->SetActive(!hasSprite);
}

void SpinningWheelScript::Update() {
  // Scaling by frame time keeps the speed independent of frame rate: at 900 degrees per second, a
  // frame of 1/60 second turns it 15 degrees.
  transform().Rotate(Platform::Vector3(0, 0, 1), rotationSpeed * Platform::Time::deltaTime());
}

}  // namespace Quillarc
