/*
 * Keeps one fade and one tint per device in engine-local slots, filled by whichever component
 * starts first. A fade is a coroutine that writes the image's opacity once a frame and ends on the
 * exact value. The tint has no end: its Update keeps closing part of the gap to the target colour.
 */
#include "game/ui/transitions/ScreenFades.hpp"

#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

namespace {

// One fade and one tint per device: a second device's are its own, not duplicates.
const Platform::EngineLocal<Platform::Ref<ScreenFade>> s_fade;
const Platform::EngineLocal<Platform::Ref<ScreenTint>> s_tint;

template <typename T>
T* Of(const Platform::EngineLocal<Platform::Ref<T>>& slot) {
  const Platform::Ref<T>* held = slot.Find();
  return held ? held->Get() : nullptr;
}

}  // namespace

ScreenFade* ScreenFade::Instance() noexcept { return Of(s_fade); }
ScreenTint* ScreenTint::Instance() noexcept { return Of(s_tint); }

void ScreenFade::Start() {
  // A later fade removes itself and leaves the slot to the first.
  if (Instance() && Instance() != this) {
    Platform::Object::Destroy(this);
    return;
  }
  s_fade.Get() = this;
}

void ScreenFade::FadeIn(float fadeTime) { StartCoroutine(Fade(fadeTime, true)); }
void ScreenFade::FadeOut(float fadeTime) { StartCoroutine(Fade(fadeTime, false)); }

Platform::Routine ScreenFade::Fade(float fadeTime, bool in) {
  const auto setAlpha = [this](float alpha) {
    if (Platform::UI::Image* image = fadeImage.Get()) {
      Platform::Color colour = image->color();
      colour.a = alpha;
      image->SetColor(colour);
    }
  };
  for (float timer = 0.0f; timer <= fadeTime; timer += Platform::Time::deltaTime()) {
    // A time of 0 still enters the loop once, so the division is skipped and the share is 1.
    const float share = fadeTime > 0.0f ? timer / fadeTime : 1.0f;
    setAlpha(in ? share : 1.0f - share);
    co_await Platform::WaitForNextFrame{};
  }
  // The timer rarely lands on fadeTime exactly; the last share may be 0.98, so the end value is
  // written here.
  setAlpha(in ? 1.0f : 0.0f);
}

void ScreenTint::Start() {
  if (!Instance()) s_tint.Get() = this;
  image = GetComponent<Platform::UI::Image>();
}

void ScreenTint::Update() {
  Platform::UI::Image* tinted = image.Get();
  if (!tinted) return;
  // The share of the remaining gap closed this frame: speed 2 over 0.1 s closes a fifth. The clamp
  // stops a long frame from overshooting the target.
  const float step = Platform::Mathf::Clamp01(speed * Platform::Time::deltaTime());
  const Platform::Color c = tinted->color();
  tinted->SetColor({c.r + (targetColor.r - c.r) * step, c.g + (targetColor.g - c.g) * step,
                    c.b + (targetColor.b - c.b) * step, c.a + (targetColor.a - c.a) * step});
}

}  // namespace SKV
