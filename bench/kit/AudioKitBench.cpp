// The audio package's hot paths: mixing one 1,024-frame block of 32 sounds that the package
// plays from its pool (the goal: under 50 us, nothing allocated per block once warm), and
// one whole engine frame of the package at work: 32 sounds fading (16 of them started by
// triggers that move them after their ships), a sound kept on a path near the moving
// listener, the music crossfading, and the mixing that the frame's time asks for.
// "allocs/iter" counts operator new calls.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.hpp"
#include "kit/audio/AudioManager.hpp"
#include "kit/audio/music/MusicCue.hpp"
#include "kit/audio/music/MusicPlayer.hpp"
#include "kit/audio/SoundClip.hpp"
#include "kit/audio/SoundCue.hpp"
#include "kit/audio/SoundCueTrigger.hpp"
#include "kit/audio/SoundEmitterPath.hpp"
#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioListener.hpp"
#include "platform/engine/audio/AudioMixer.hpp"
#include "platform/engine/audio/AudioSystem.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"

namespace {

using namespace Platform;
using namespace Tessarine::Audio;
using Bench::g_allocations;

void Count(benchmark::State& state, long before) {
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                     benchmark::Counter::kAvgIterations);
}

// A race's worth of sounds, played through the pool: looping cues of mono and stereo clips
// at 48 and 44.1 kHz with random pitch and volume, half of them 3D around the listener,
// routed through a group tree; `fadeIn` seconds of fade-in on each.
// Moves its object a little every frame, as ships and the camera do.
class Mover : public Behaviour {
 protected:
  void Update() override {
    const float t = Time::time();
    transform().SetPosition({std::sin(t) * 20.0f, 0.0f, std::cos(t * 0.5f) * 40.0f + m_offset});
  }

 public:
  float m_offset = 0.0f;
};

struct RaceSounds {
  // With `triggers`, the 3D half is played by triggers that follow moving ships.
  RaceSounds(float fadeIn, bool triggers) {
    Console::SetEcho(false);
    GameObject::Create("Camera").AddComponent<AudioListener>().gameObject().AddComponent<Mover>();
    manager = &GameObject::Create("Audio").AddComponent<AudioManager>(32);
    mixer = AudioMixer::Create("Game");
    auto sfx = mixer->AddGroup("SFX", *mixer->master(), -3.0f);
    auto engines = mixer->AddGroup("Engines", *sfx, -6.0f);
    const std::vector<std::shared_ptr<AudioClip>> clips{
        AudioClip::CreateTone("engine", 110.0f, 2.0f, 0.5f, 48000, 1),
        AudioClip::CreateTone("whine", 880.0f, 1.5f, 0.3f, 44100, 2),
        AudioClip::CreateNoise("wind", 3.0f, 0.2f, 3, 48000, 2),
        AudioClip::CreateTone("hum", 55.0f, 1.0f, 0.4f, 22050, 1),
    };
    for (int i = 0; i < 32; ++i) {
      auto clip = std::make_shared<SoundClip>(clips[static_cast<std::size_t>(i) % clips.size()], true);
      auto cue = std::make_shared<SoundCue>();
      cue->m_elements.emplace_back().m_sound = clip;
      SoundProperties& props = cue->m_soundProperties;
      props.m_volume = {0.4f, 0.6f};
      props.m_pitch = {0.8f, 1.4f};
      props.m_fadeInTime = fadeIn;
      props.m_spatialBlend = i % 2 ? 1.0f : 0.0f;
      props.m_audioMixerGroup = i % 3 == 0 ? engines : sfx;
      const Vector3 at{static_cast<float>(i % 7) - 3.0f, 0.0f, static_cast<float>(i)};
      if (triggers && i % 2) {
        GameObject& ship = GameObject::Create("Ship");
        ship.AddComponent<Mover>().m_offset = static_cast<float>(i);
        GameObject& object = GameObject::Create("ShipSound");
        object.SetActive(false);
        auto& trigger = object.AddComponent<SoundCueTrigger>();
        trigger.m_sound = cue;
        trigger.m_soundPositionSource = ship.transform();
        object.SetActive(true);
        trigger.Play();
        contexts.push_back(trigger.PlaybackContext());
      } else {
        contexts.push_back(cue->Play(manager, at));
      }
      cues.push_back(std::move(cue));
    }
  }

  AudioManager* manager = nullptr;
  std::shared_ptr<AudioMixer> mixer;
  std::vector<std::shared_ptr<SoundCue>> cues;
  std::vector<std::shared_ptr<SoundPlaybackContext>> contexts;
};

void BM_MixBlockOf32PackageSounds(benchmark::State& state) {
  Engine engine;
  RaceSounds sounds(0.0f, false);
  AudioSystem& audio = AudioSystem::Of(engine);
  for (int i = 0; i < 4; ++i) audio.RenderBlock();
  const long before = g_allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(audio.RenderBlock().data());
  Count(state, before);
  if (audio.sourceCount() < 32) state.SkipWithError("the pool did not play 32 sounds");
}
BENCHMARK(BM_MixBlockOf32PackageSounds)->Unit(benchmark::kMicrosecond);

// One frame at 60 per second: 32 context fades step, the music crossfades between two
// looping tracks, and the mixer renders the blocks the frame's time covers (0 or 1).
void BM_FrameOf32FadingSoundsAndACrossfade(benchmark::State& state) {
  Engine engine;
  constexpr float kLong = 1.0e6f;  // fades that outlast the run
  RaceSounds sounds(kLong, true);
  GameObject& river = GameObject::Create("River");
  river.SetActive(false);
  auto& path = river.AddComponent<SoundEmitterPath>();
  for (int i = 0; i < 12; ++i)
    path.Waypoints.push_back({static_cast<float>(i * 10), 0.0f, static_cast<float>(i % 3)});
  GameObject::Create("RiverSound", river.transform()).AddComponent<SoundCueTrigger>();
  river.SetActive(true);
  auto& music = GameObject::Create("Music").AddComponent<MusicPlayer>();
  music.Play(std::make_shared<MusicCue>(AudioClip::CreateTone("menu", 220.0f, 4.0f, 0.5f, 48000, 2), true),
             0.0f, 0.0f, true);
  music.Play(std::make_shared<MusicCue>(AudioClip::CreateTone("race", 330.0f, 4.0f, 0.5f, 48000, 2), true),
             kLong, kLong, true);
  for (int i = 0; i < 8; ++i) engine.Tick(1.0f / 60.0f);
  const long before = g_allocations.load();
  for (auto _ : state) engine.Tick(1.0f / 60.0f);
  Count(state, before);
  for (const auto& context : sounds.contexts)
    if (!context || !context->IsFadingIn())
      state.SkipWithError("a sound did not start, or its fade ended early");
}
BENCHMARK(BM_FrameOf32FadingSoundsAndACrossfade)->Unit(benchmark::kMicrosecond);

}  // namespace
