// The audio and tween hot paths: mixing one block of 32 playing sources (the goal: under
// 50 us and no allocation per block once warm) and one frame of 200 running tweens.
// "allocs/iter" counts operator new calls per block or frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioListener.hpp"
#include "platform/engine/audio/AudioMixer.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenManager.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"

namespace {
using Bench::g_allocations;
}  // namespace

namespace {

using namespace Platform;
using namespace Platform::Tweening;

void Count(benchmark::State& state, long before) {
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                     benchmark::Counter::kAvgIterations);
}

// 32 looping sources of the kinds a race plays: mono and stereo clips at 48 and 44.1 kHz,
// pitched, half of them 3D around the listener, routed through a group tree.
void BM_Mix32Sources(benchmark::State& state) {
  Console::SetEcho(false);
  Engine engine;
  GameObject::Create("Camera").AddComponent<AudioListener>();
  auto mixer = AudioMixer::Create("Game");
  auto sfx = mixer->AddGroup("SFX", *mixer->master(), -3.0f);
  auto engines = mixer->AddGroup("Engines", *sfx, -6.0f);
  std::vector<std::shared_ptr<AudioClip>> clips{
      AudioClip::CreateTone("engine", 110.0f, 2.0f, 0.5f, 48000, 1),
      AudioClip::CreateTone("whine", 880.0f, 1.5f, 0.3f, 44100, 2),
      AudioClip::CreateNoise("wind", 3.0f, 0.2f, 3, 48000, 2),
      AudioClip::CreateTone("hum", 55.0f, 1.0f, 0.4f, 22050, 1),
  };
  for (int i = 0; i < 32; ++i) {
    AudioSource& source = GameObject::Create("Source").AddComponent<AudioSource>();
    source.SetClip(clips[static_cast<std::size_t>(i) % clips.size()]);
    source.SetLoop(true);
    source.SetPitch(0.8f + 0.02f * static_cast<float>(i));
    source.SetVolume(0.5f);
    if (i % 2) {
      source.SetSpatialBlend(1.0f);
      source.transform().SetPosition({static_cast<float>(i % 7) - 3.0f, 0.0f, static_cast<float>(i)});
    }
    if (i % 3 == 0) source.SetOutputAudioMixerGroup(engines);
    source.Play();
  }
  AudioSystem& audio = AudioSystem::Of(engine);
  for (int i = 0; i < 4; ++i) audio.RenderBlock();
  const long before = g_allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(audio.RenderBlock().data());
  Count(state, before);
}
BENCHMARK(BM_Mix32Sources)->Unit(benchmark::kMicrosecond);

// 200 running tweens: plain values with a mix of eases (range 0), or transforms moving in
// yoyo loops (range 1).
void BM_TweenFrame200(benchmark::State& state) {
  Console::SetEcho(false);
  Engine engine;
  std::vector<float> values(200);
  const Ease eases[] = {Ease::OutQuad,    Ease::InOutSine, Ease::OutBack,
                        Ease::OutElastic, Ease::OutBounce, Ease::Linear};
  for (int i = 0; i < 200; ++i) {
    const Ease ease = eases[i % 6];
    if (state.range(0) == 0) {
      float* v = &values[static_cast<std::size_t>(i)];
      Tween::To([v] { return *v; }, [v](float n) { *v = n; }, 1.0f, 0.5f + 0.01f * static_cast<float>(i))
          .SetEase(ease)
          .SetLoops(-1, LoopType::Yoyo);
    } else {
      Transform& t = GameObject::Create("Moving").transform();
      DOLocalMove(t, {static_cast<float>(i), 1.0f, 2.0f}, 0.5f + 0.01f * static_cast<float>(i))
          .SetEase(ease)
          .SetLoops(-1, LoopType::Yoyo);
    }
  }
  TweenManager& tweens = TweenManager::Of(engine);
  for (int i = 0; i < 3; ++i) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
  const long before = g_allocations.load();
  for (auto _ : state) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
  Count(state, before);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenFrame200)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
