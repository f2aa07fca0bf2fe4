/*
 * Both fades set the volume from the share of time left, once a frame, and look at the source
 * again after each wait because it may have gone meanwhile.
 */
#include "kit/audio/AudioUtils.hpp"

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Time.hpp"

namespace Tessarine::Audio {

Platform::Routine AudioUtils::FadeIn(Platform::Ref<Platform::AudioSource> source, float fadeTime) {
  if (!source) co_return;
  const float target = source->volume();
  const float total = fadeTime;
  float remaining = fadeTime;
  source->Play();
  for (;;) {
    if (!source) co_return;
    // Tested before the division below, so a fadeTime of 0 never divides by zero.
    if (!(remaining > 0.0f) || !source->isPlaying()) {
      source->SetVolume(target);
      co_return;
    }
    // With target 0.8 and 1.5 of 2 seconds left, this gives 0.8 * 0.25 = 0.2.
    source->SetVolume(target * Platform::Mathf::Clamp01(1.0f - remaining / total));
    co_await Platform::WaitForNextFrame{};
    remaining -= Platform::Time::deltaTime();
  }
}

Platform::Routine AudioUtils::FadeOut(Platform::Ref<Platform::AudioSource> source, float fadeTime) {
  if (!source) co_return;
  const float start = source->volume();
  const float total = fadeTime;
  float remaining = fadeTime;
  for (;;) {
    if (!source) co_return;
    // A source that stopped by itself also ends at volume 0.
    if (!(remaining > 0.0f) || !source->isPlaying()) {
      source->SetVolume(0.0f);
      source->Stop();
      co_return;
    }
    source->SetVolume(start + (0.0f - start) * Platform::Mathf::Clamp01(1.0f - remaining / total));
    co_await Platform::WaitForNextFrame{};
    remaining -= Platform::Time::deltaTime();
  }
}

}  // namespace Tessarine::Audio
