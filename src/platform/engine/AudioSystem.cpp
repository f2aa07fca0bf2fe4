/*
 * Mixes the registered sources into one stereo block at a time, paced by the engine's unscaled
 * clock. At the end of each frame CatchUp renders the whole blocks that have come due; each block
 * mixes every source, then runs the listener's filters, then goes to the subscribers. The count of
 * rendered frames is the mixer's clock and places scheduled starts inside a block. Sources keep
 * their position and last gains between blocks, so playback continues without a jump.
 */
#include "platform/engine/AudioSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/AudioClip.hpp"
#include "platform/engine/AudioFilter.hpp"
#include "platform/engine/AudioListener.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Console.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/engine/ObjectLifecycle.hpp"

namespace Platform {

namespace {

constexpr int kFrames = AudioSettings::kBlockSize;
constexpr int kOut = AudioSettings::kOutputChannels;

// Adds one voice into the stereo block from frame `first` on, reading the clip with linear
// interpolation at `step` clip frames per output frame and ramping the gains from their start
// values by the given per-frame slopes. False when a voice that does not loop ran off its clip.
template <int Stride>
bool RenderVoice(const float* data, int samples, int stride, double& position, double step, bool loop, float* out,
                 int first, float left, float right, float leftSlope, float rightSlope) {
  // For mono and stereo the channel count is a compile-time constant; Stride 0 falls back to the
  // runtime value.
  const int channels = Stride > 0 ? Stride : stride;
  const double length = samples;
  for (int i = first; i < kFrames; ++i) {
    if (position >= length || position < 0.0) {
      if (!loop) return false;
      position = std::fmod(position, length);
      // fmod keeps the sign, so backward playback needs this: in a 100-frame clip, -0.5 becomes
      // 99.5.
      if (position < 0.0) position += length;
      // Adding the length to a tiny negative value can round to the length itself, which would
      // index past the clip.
      if (position >= length) position = 0.0;
    }
    const int i0 = static_cast<int>(position);
    int i1 = i0 + 1;
    // The last frame blends into the first when looping; otherwise it blends with itself, so
    // nothing past the end is read.
    if (i1 >= samples) i1 = loop ? 0 : i0;
    const float frac = static_cast<float>(position - i0);
    // The ramp counts from the block's frame 0, not from `first`, so a voice that starts late
    // joins it partway.
    const float gl = left + leftSlope * static_cast<float>(i);
    const float gr = right + rightSlope * static_cast<float>(i);
    const float* a = data + static_cast<std::ptrdiff_t>(i0) * channels;
    const float* b = data + static_cast<std::ptrdiff_t>(i1) * channels;
    if (channels == 1) {
      const float s = a[0] + (b[0] - a[0]) * frac;
      out[i * kOut] += s * gl;
      out[i * kOut + 1] += s * gr;
    } else {
      out[i * kOut] += (a[0] + (b[0] - a[0]) * frac) * gl;
      out[i * kOut + 1] += (a[1] + (b[1] - a[1]) * frac) * gr;
    }
    position += step;
  }
  return true;
}

bool Render(const AudioClip& clip, double& position, double step, bool loop, float* out, int first, float left,
            float right, float leftSlope, float rightSlope) {
  const std::vector<float>& data = clip.data();
  const int samples = clip.samples();
  if (data.empty() || samples <= 0) return false;
  switch (clip.channels()) {
    case 1:
      return RenderVoice<1>(data.data(), samples, 1, position, step, loop, out, first, left, right, leftSlope, rightSlope);
    case 2:
      return RenderVoice<2>(data.data(), samples, 2, position, step, loop, out, first, left, right, leftSlope, rightSlope);
    default:  // more than two channels: the first two are the front pair
      return RenderVoice<0>(data.data(), samples, clip.channels(), position, step, loop, out, first, left, right,
                            leftSlope, rightSlope);
  }
}

float Attenuation(const AudioSource& source, float distance) {
  const float min = source.minDistance();
  // Keeps max from falling below min, whatever the source holds.
  const float max = std::max(source.maxDistance(), min);
  switch (source.rolloffMode()) {
    case AudioRolloffMode::Linear:
      if (distance <= min) return 1.0f;
      if (distance >= max || max <= min) return 0.0f;
      // With min 1 and max 5, a distance of 2 gives 1 - 1/4 = 0.75.
      return 1.0f - (distance - min) / (max - min);
    case AudioRolloffMode::Custom: {
      // The curve is read over 0 to 1 as a share of the maximum distance, and a maximum of zero
      // reads its end.
      const float x = max > 0.0f ? std::clamp(distance / max, 0.0f, 1.0f) : 1.0f;
      return std::max(0.0f, source.customRolloffCurve().Evaluate(x));
    }
    case AudioRolloffMode::Logarithmic:
      break;
  }
  if (distance <= min) return 1.0f;
  if (min <= 0.0f) return 0.0f;
  // With min 1, a distance of 4 gives 0.25. Past max the gain stops falling but does not reach
  // zero: with max 500 it stays at 0.002.
  return min / std::min(distance, max);
}

// Offset of a start within the block, or 0 if it has passed: start 1500 in a block from 1024 gives
// 476. A result of kFrames or more means a later block.
std::int64_t FirstFrame(std::int64_t startFrame, std::int64_t blockStart) {
  return startFrame > blockStart ? startFrame - blockStart : 0;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : m_engine(engine) {
  m_block.assign(static_cast<std::size_t>(kFrames) * kOut, 0.0f);
  m_sources.reserve(64);
  // Made after boot, the clock starts where the engine's time is, on a block boundary.
  const auto reached = static_cast<std::int64_t>(std::floor(engine.clock().unscaledTime * AudioSettings::kOutputSampleRate));
  // Without this start value the first CatchUp would render every block since time zero. If a
  // block were 1024 frames, 2500 would round down to 2048.
  m_renderedFrames = reached - reached % kFrames;
  m_hook = engine.AddFrameHook(FramePhase::EndOfFrame, [this] { CatchUp(); });
}

AudioSystem::~AudioSystem() {
  // The hook captures this, so it must go before the system does; the raw back pointers are
  // cleared for the same reason.
  m_engine.RemoveFrameHook(m_hook);
  for (AudioSource* source : m_sources) source->m_system = nullptr;
  for (AudioListener* listener : m_listeners) listener->m_system = nullptr;
}

AudioSystem& AudioSystem::Of(Engine& engine) {
  // The service is created on first use, so merely asking for it can start the mixer.
  if (auto* audio = engine.GetService<AudioSystem>()) return *audio;
  return engine.AddService<AudioSystem>(engine);
}

AudioSystem* AudioSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? &Of(*engine) : nullptr;
}

void AudioSystem::SetListenerVolume(float volume) {
  // Infinite and NaN values are ignored and the former volume stays; clamp would let NaN through
  // into every gain.
  if (std::isfinite(volume)) m_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Register(AudioSource& source) {
  // A source listed twice would be mixed twice in each block.
  if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end()) m_sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) noexcept {
  std::erase(m_sources, &source);
}

void AudioSystem::Register(AudioListener& listener) {
  if (std::find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end())
    m_listeners.push_back(&listener);
  listener.m_system = this;
}

void AudioSystem::Unregister(AudioListener& listener) noexcept {
  std::erase(m_listeners, &listener);
  listener.m_system = nullptr;
}

// The earliest registered listener wins; when it leaves, the next in line takes over.
AudioListener* AudioSystem::activeListener() const { return m_listeners.empty() ? nullptr : m_listeners.front(); }

// Renders none, one or several blocks, and leaves a partial block for later. If a block were 1024
// frames, with 1024 rendered and 3000 reached, one block is made and the next waits for 3072.
void AudioSystem::CatchUp() {
  const double now = m_engine.clock().unscaledTime;
  const auto reached = static_cast<std::int64_t>(std::floor(now * AudioSettings::kOutputSampleRate));
  while (m_renderedFrames + kFrames <= reached) RenderBlock();
}

// The returned span views m_block, so its contents last only until the next block is rendered.
std::span<const float> AudioSystem::RenderBlock() {
  std::fill(m_block.begin(), m_block.end(), 0.0f);
  AudioListener* listener = activeListener();
  Ear ear;
  if (listener) {
    ear.position = listener->transform().position();
    ear.inverseRotation = Quaternion::Inverse(listener->transform().rotation());
  }
  for (AudioSource* source : m_sources) MixSource(*source, ear, listener != nullptr);
  // Advanced after the mixing, because MixSource takes this count as the block's first frame.
  m_renderedFrames += kFrames;
  // Runs before the subscribers are called, so they receive the filtered sound.
  RunFilters(listener);
  m_blockRendered.InvokeEach([](std::exception_ptr error) { ObjectLifecycle::LogException(error, nullptr); },
                             std::span<const float>(m_block), kOut);
  return m_block;
}

void AudioSystem::MixSource(AudioSource& s, const Ear& ear, bool haveListener) {
  // These early returns leave positions untouched, so a paused source, including its one-shots,
  // goes on from the same place later.
  if (s.m_paused || (!s.m_playing && s.m_oneShots.empty())) return;
  if (!s.isActiveAndEnabled()) return;
  if (m_listenerPause && !s.m_ignoreListenerPause) return;

  // A muted source is still rendered at zero gain, so its position moves on and unmuting does not
  // bring back old sound.
  float gain = s.m_mute ? 0.0f : s.m_volume;
  if (!s.m_ignoreListenerVolume) gain *= m_listenerVolume;
  if (s.m_output) gain *= s.m_output->EffectiveGain();
  float pan = s.m_panStereo;
  const float blend = s.m_spatialBlend;
  if (blend > 0.0f) {
    if (!haveListener && !m_warnedNoListener) {
      m_warnedNoListener = true;
      Console::LogWarning("[Audio] there is no audio listener: 3D sounds are heard from the world origin");
    }
    // Turned into the listener's own axes, so x tells how far the source lies to the side
    // whichever way the listener faces.
    const Vector3 relative = ear.inverseRotation * (s.transform().position() - ear.position);
    const float distance = relative.magnitude();
    // A source at the listener's position has no direction; it is centred rather than divided by
    // zero.
    float pan3d = distance > 1e-6f ? relative.x / distance : 0.0f;
    pan3d *= std::cos(s.m_spread * 0.5f * Mathf::Deg2Rad);  // 180 degrees: all round, 360: inverted
    // Blends between full gain and the attenuated one: blend 0.5 with attenuation 0.4 gives 0.5 +
    // 0.2 = 0.7.
    gain *= (1.0f - blend) + blend * Attenuation(s, distance);
    pan = (1.0f - blend) * pan + blend * pan3d;
  }
  // Panning only lowers the far side: pan 0.25 gives left 0.75 and right 1, and the centre leaves
  // both at full gain.
  const float left = gain * (pan > 0.0f ? 1.0f - pan : 1.0f);
  const float right = gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
  // Ramps from the last block's target to avoid an audible step; the first block has no earlier
  // gain and starts at its target.
  const float fromLeft = s.m_gainKnown ? s.m_gainLeft : left;
  const float fromRight = s.m_gainKnown ? s.m_gainRight : right;
  const float leftSlope = (left - fromLeft) / kFrames;
  const float rightSlope = (right - fromRight) / kFrames;
  s.m_gainLeft = left;
  s.m_gainRight = right;
  s.m_gainKnown = true;

  float* out = m_block.data();
  const std::int64_t blockStart = m_renderedFrames;
  const double rate = AudioSettings::kOutputSampleRate;
  if (s.m_playing) {
    const AudioClip* clip = s.m_clip.get();
    const std::int64_t first = FirstFrame(s.m_startFrame, blockStart);
    if (!clip || clip->data().empty()) {
      s.m_playing = false;
      // Rewound so that the next play does not begin at the old end.
      s.m_position = 0.0;
    } else if (first < kFrames) {
      // Clip frames per output frame: at pitch 1, a 24000 Hz clip in a 48000 Hz output would
      // advance by 0.5.
      const double step = s.m_pitch * clip->frequency() / rate;
      if (!Render(*clip, s.m_position, step, s.m_loop, out, static_cast<int>(first), fromLeft, fromRight, leftSlope,
                  rightSlope)) {
        s.m_playing = false;
        s.m_position = 0.0;
      }
    }
  }
  for (std::size_t i = 0; i < s.m_oneShots.size();) {
    AudioSource::OneShot& shot = s.m_oneShots[i];
    const std::int64_t first = FirstFrame(shot.startFrame, blockStart);
    bool sounding = true;
    // A shot that is not due yet skips rendering and counts as sounding, which keeps it in the
    // list.
    if (first < kFrames) {
      const double step = s.m_pitch * shot.clip->frequency() / rate;
      sounding = Render(*shot.clip, shot.position, step, false, out, static_cast<int>(first), fromLeft * shot.volumeScale,
                        fromRight * shot.volumeScale, leftSlope * shot.volumeScale, rightSlope * shot.volumeScale);
    }
    // The index moves only past a kept shot, because erasing brings the next one into the same
    // slot.
    if (sounding)
      ++i;
    else
      s.m_oneShots.erase(s.m_oneShots.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void AudioSystem::RunFilters(AudioListener* listener) {
  // Filters are taken from the listener's object, so without a listener the block passes on
  // unfiltered.
  if (!listener) return;
  GameObject& object = listener->gameObject();
  const std::span<float> data(m_block);
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Component& component = object.GetComponentAt(i);
    auto* filter = dynamic_cast<AudioFilter*>(&component);
    if (!filter) continue;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && !behaviour->isActiveAndEnabled()) continue;
    // Each filter changes the block in place, so component order decides which one hears the
    // other's result.
    ObjectLifecycle::Guard(&component, [&] { filter->OnAudioFilterRead(data, kOut); });
  }
}

}  // namespace Platform
