/*
 * Runs the start light from a countdown that its caller feeds in as seconds left.
 * UpdateImageFromTimer shows the light once, then turns the time into a lamp index and reacts when
 * that index changes. The last index starts a delayed go sequence, which turns the light green,
 * flashes the go graphic and finally readies the light for another countdown. Update runs beside
 * this, holding the go graphic in place and fading the light once play has begun. SetValues
 * returns to the resting look, but only after Start has found the components and stored the
 * initial scale.
 */
#include "game/ui/hud/RacingStartImage.hpp"

#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/ui/framework/UIAnimations.hpp"
#include "game/ui/hud/RaceTrafficLightsScreen.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace SKV {

using Platform::Tweening::Ease;

void RacingStartImage::Start() {
  if (!m_trafficLight) m_trafficLight = GetComponent<Platform::UI::Image>();
  m_trafficRect = GetComponent<Platform::UI::RectTransform>();
  m_trafficCanvasGroup = GetComponent<Platform::UI::CanvasGroup>();
  m_trafficLights = GetComponentInParent<UI::RaceTrafficLightsScreen>();
  if (UI::RaceTrafficLightsScreen* screen = m_trafficLights.Get()) {
    m_goText = screen->goText;
    if (Platform::UI::Image* go = m_goText.Get()) m_goRect = Platform::UI::RectTransform::Of(go->gameObject());
  }
  // Taken before SetValues runs, because SetValues writes this scale back to the transform.
  m_trafficInitialScale = transform().localScale();
  m_started = true;
  SetValues();
}

// Ends the pending go sequence together with the object its callbacks work on.
void RacingStartImage::OnDestroy() { m_go.Kill(); }

float RacingStartImage::Alpha() const {
  const Platform::UI::CanvasGroup* group = m_trafficCanvasGroup.Get();
  return group ? group->alpha() : 0.0f;
}

void RacingStartImage::SetValues() {
  if (!m_started) return;  // Start sets it up
  m_go.Kill();
  m_goStarted = false;
  currentIndex = -1;
  transform().SetLocalScale(m_trafficInitialScale);
  if (Platform::UI::Image* go = m_goText.Get()) {
    go->transform().SetLocalScale(Platform::Vector3::one);
    Platform::Color colour = go->color();
    colour.a = 0.0f;
    go->SetColor(colour);
  }
  if (Platform::UI::Image* light = m_trafficLight.Get()) {
    Platform::Color colour = light->color();
    colour.a = 1.0f;
    light->SetColor(colour);
  }
  // The group's alpha hides the light, while the image's own alpha stays at 1 so that raising the
  // group's alpha is enough to show it.
  if (Platform::UI::CanvasGroup* group = m_trafficCanvasGroup.Get()) group->SetAlpha(0.0f);
}

void RacingStartImage::Update() {
  if (Platform::UI::RectTransform* go = m_goRect.Get()) go->SetAnchoredPosition(goTextAnchoredPosition);
  // Put away should the race have started without the Ready state doing it.
  const Managers::StateManager* states = GameManager::StateManager();
  if (states && states->InPlayState()) {
    m_hideTimer += Platform::Time::deltaTime();
    // Moves a share of the remaining alpha each frame, so the fade slows towards the end. With a
    // speed of 5 and a 0.02 second frame, it takes a tenth of what is left.
    if (m_hideTimer > m_hideTime)
      if (Platform::UI::CanvasGroup* group = m_trafficCanvasGroup.Get())
        group->SetAlpha(Platform::Mathf::Lerp(group->alpha(), 0.0f, m_hideSpeed * Platform::Time::deltaTime()));
  }
}

void RacingStartImage::ShowTrafficLight(bool visible) {
  Platform::Console::Log(std::string("[Traffic light] Show: ") + (visible ? "True" : "False"));
  m_isVisible = visible;
  if (Platform::UI::CanvasGroup* group = m_trafficCanvasGroup.Get()) group->SetAlpha(visible ? 1.0f : 0.0f);
}

void RacingStartImage::BounceTrafficLight(float scale) {
  UI::UIAnimations::BounceUI(&gameObject(), scale, 0.25f, Ease::OutCubic, Ease::OutCubic);
}

void RacingStartImage::ShowSprite(int index) {
  Platform::UI::Image* light = m_trafficLight.Get();
  if (light && index >= 0 && static_cast<std::size_t>(index) < m_trafficLightTextures.size())
    light->SetSprite(m_trafficLightTextures[static_cast<std::size_t>(index)]);
}

// Expects the seconds left and may be called every frame. Above 5 it does nothing.
void RacingStartImage::UpdateImageFromTimer(float currentTime) {
  if (currentTime > 5.0f) return;
  if (!m_isVisible) {
    ShowTrafficLight(true);
    if (Platform::UI::RectTransform* rect = m_trafficRect.Get()) {
      const Platform::Vector2 place = rect->anchoredPosition();
      // The resting place is read before the light is moved up by half the screen height, and the
      // tween then brings it back there in one second. ShowTrafficLight has already set
      // m_isVisible, so later calls don't restart the slide.
      rect->SetAnchoredPosition({place.x, place.y + static_cast<float>(Platform::Screen::height()) / 2.0f});
      Platform::Tweening::DOAnchorPos(*rect, place, 1.0f).SetEase(Ease::OutQuint).SetLink(gameObject());
    }
  }
  const int n = static_cast<int>(m_trafficLightTextures.size());
  const int k = static_cast<int>(std::ceil(currentTime));
  if (k < 0 || k > n - 1) return;
  // Counts up as the time runs down. With four textures, 2.4 seconds left gives k = 3 and i = 1,
  // and 0.8 gives k = 1 and i = 3, the last texture. Times that give a k above 3 returned earlier,
  // leaving the light visible without a lamp change.
  const int i = n - k;
  if (i <= n - 1) ShowSprite(i);
  // Several frames share one index, so this keeps the bounce, the pulse and the go sequence to one
  // start per step.
  if (i != currentIndex) {
    if (i == n - 1) StartGoSequence();
    BounceTrafficLight(1.1f);
    PulseLight(i, kLampRed, 1.0f);
  }
  currentIndex = i;
}

// Lamp indices count from 1 and the glow list from 0, so index 0 pulses nothing. The glow grows
// from nothing while it fades out.
void RacingStartImage::PulseLight(int index, Platform::Color colour, float sizeMultiplier) {
  const int j = index - 1;
  if (j < 0 || static_cast<std::size_t>(j) >= m_lightPositions.size()) return;
  if (static_cast<std::size_t>(j) >= m_lightGlows.size()) return;
  Platform::UI::Image* glow = m_lightGlows[static_cast<std::size_t>(j)].Get();
  if (!glow) return;
  Platform::Transform& scaled = glow->transform();
  scaled.SetLocalScale(Platform::Vector3::zero);
  glow->SetColor(colour);
  // Each tween is given the object it changes as its target, so a new pulse can end the previous
  // one here before starting its own.
  Platform::Tweening::Tween::Kill(&scaled);
  Platform::Tweening::Tween::Kill(glow);
  Platform::Tweening::DOScale(scaled, 7.5f * sizeMultiplier, 1.0f).SetEase(Ease::OutCubic).SetTarget(&scaled);
  Platform::Tweening::DOFade(*glow, 0.0f, 1.0f).SetEase(Ease::OutCubic).SetTarget(glow);
}

void RacingStartImage::StartGoSequence() {
  m_go.Kill();
  m_goStarted = true;
  const Platform::Ref<RacingStartImage> self(this);
  m_go = Platform::Tweening::Sequence::Create();
  m_go.SetUpdate(true);
  m_go.SetLink(gameObject());
  // The last lamp comes on with about one second left, so this wait puts the go at the end of the
  // countdown.
  m_go.AppendInterval(1.0f);
  m_go.AppendCallback([self] {
    // The callback runs later, so it tests the reference before touching the object.
    if (!self) return;
    if (Platform::UI::Image* light = self->m_trafficLight.Get()) light->SetSprite(self->m_trafficLightGoTexture);
    for (int lamp = 1; lamp <= 3; ++lamp) self->PulseLight(lamp, self->m_greenColor, 1.0f);
    Platform::GameObject& owner = self->gameObject();
    if (Platform::UI::Image* go = self->m_goText.Get()) {
      go->transform().SetLocalScale({0.5f, 0.5f, 0.0f});
      Platform::Tweening::DOFade(*go, 1.0f, 0.25f).SetEase(Ease::OutQuint).SetUpdate(true).SetLink(owner);
      Platform::Tweening::DOScale(go->transform(), 1.5f, 1.5f).SetEase(Ease::OutQuint).SetUpdate(true).SetLink(owner);
      // The fade-in ends at 0.25 seconds, the graphic holds until 0.75, and this fade ends at 1.5
      // together with the scaling.
      Platform::Tweening::DOFade(*go, 0.0f, 0.75f).SetDelay(0.75f).SetEase(Ease::OutCubic).SetUpdate(true).SetLink(owner);
    }
    Platform::Tweening::DOScale(self->transform(), 1.1f, 1.5f).SetEase(Ease::OutQuint).SetUpdate(true).SetLink(owner);
    if (Platform::UI::CanvasGroup* group = self->m_trafficCanvasGroup.Get())
      Platform::Tweening::DOFade(*group, 0.0f, 0.75f).SetDelay(0.75f).SetEase(Ease::OutCubic).SetUpdate(true).SetLink(owner);
  });
  // Outlasts the 1.5 second animations above, so the sprite goes back to the first one after the
  // fade has ended. Clearing m_isVisible lets the next countdown slide the light in again.
  m_go.AppendInterval(2.0f);
  m_go.AppendCallback([self] {
    if (!self) return;
    self->ShowSprite(0);
    self->m_isVisible = false;
  });
}

}  // namespace SKV
