#include "platform/engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/audio/AudioClip.hpp"
#include "platform/engine/audio/AudioFilter.hpp"
#include "platform/engine/audio/AudioListener.hpp"
#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"

namespace Platform {

namespace {

constexpr int kFrames = AudioSettings::kBlockSize;
constexpr int kOut = AudioSettings::kOutputChannels;

// A voice is rendered in two passes: the clip is resampled into a scratch buffer (one or two
// channels), then the scratch is added to the output with the gains. The first pass carries
// only the read position from frame to frame; the second has no carried state and vectorises.

// A stretch of frames in which every read is inside the clip: no wrap or end checks. The
// position runs in 32.32 fixed point, so the loop carries an integer add, not a floating one.
template <int Stride>
void ResampleRunScalar(const float* data, int stride, double position, double step, float* scratch, int from,
                       int to) {
  constexpr double kOne = 4294967296.0;
  constexpr float kFraction = 1.0f / 4294967296.0f;
  const int channels = Stride > 0 ? Stride : stride;
  std::int64_t p = static_cast<std::int64_t>(position * kOne);
  const auto dp = static_cast<std::int64_t>(step * kOne);  // truncated: reads never pass the true position
  for (int i = from; i < to; ++i) {
    const auto i0 = static_cast<std::ptrdiff_t>(p >> 32);
    const float frac = static_cast<float>(static_cast<std::uint32_t>(p)) * kFraction;
    const float* a = data + i0 * channels;
    if constexpr (Stride == 1) {
      scratch[i] = a[0] + (a[1] - a[0]) * frac;
    } else {
      scratch[2 * i] = a[0] + (a[channels] - a[0]) * frac;
      scratch[2 * i + 1] = a[1] + (a[channels + 1] - a[1]) * frac;
    }
    p += dp;
  }
}

using Int4 = std::int32_t __attribute__((vector_size(16)));
using Float4 = float __attribute__((vector_size(16)));

// (v2, v3, v2, v3) and (a0, a1, b0, b1).
inline Float4 UpperPairTwice(Float4 v) {
#if defined(__clang__)
  return __builtin_shufflevector(v, v, 2, 3, 2, 3);
#else
  return __builtin_shuffle(v, Int4{2, 3, 2, 3});
#endif
}
inline Float4 LowerPairs(Float4 a, Float4 b) {
#if defined(__clang__)
  return __builtin_shufflevector(a, b, 0, 1, 4, 5);
#else
  return __builtin_shuffle(a, b, Int4{0, 1, 4, 5});
#endif
}

// The same four frames at a time: positions in 16.16 fixed point relative to the lowest
// clip frame the run reads, so the arithmetic runs on four lanes and only the reads are
// one by one. For mono and stereo clips whose run spans fewer than 32768 clip frames.
template <int Channels>
void ResampleRunWide(const float* data, double position, double step, float* scratch, int from, int to) {
  const int count = to - from;
  const double lowest = std::floor(std::min(position, position + step * (count - 1)));
  const float* d = data + static_cast<std::ptrdiff_t>(lowest) * Channels;
  const auto p0 = static_cast<std::int32_t>((position - lowest) * 65536.0);
  const auto dp = static_cast<std::int32_t>(step * 65536.0);  // truncated, as above
  Int4 p = {p0, p0 + dp, p0 + 2 * dp, p0 + 3 * dp};
  const Int4 dp4 = {4 * dp, 4 * dp, 4 * dp, 4 * dp};
  const Float4 scale = {1.0f / 65536.0f, 1.0f / 65536.0f, 1.0f / 65536.0f, 1.0f / 65536.0f};
  int i = from;
  for (; i + 4 <= to; i += 4) {
    const Int4 index = (p >> 16) * Channels;
    const Float4 frac = __builtin_convertvector(p & 0xFFFF, Float4) * scale;
    if constexpr (Channels == 1) {
      const Float4 a = {d[index[0]], d[index[1]], d[index[2]], d[index[3]]};
      const Float4 b = {d[index[0] + 1], d[index[1] + 1], d[index[2] + 1], d[index[3] + 1]};
      const Float4 r = a + (b - a) * frac;
      std::memcpy(scratch + i, &r, sizeof r);
    } else {
      // Each frame reads its two neighbouring stereo frames as one run of four floats.
      Float4 f[4];
      for (int k = 0; k < 4; ++k) {
        Float4 v;
        std::memcpy(&v, d + index[k], sizeof v);  // L0 R0 L1 R1
        const Float4 next = UpperPairTwice(v);
        const Float4 t = {frac[k], frac[k], frac[k], frac[k]};
        f[k] = v + (next - v) * t;  // lanes 0 and 1: this frame's left and right
      }
      const Float4 lo = LowerPairs(f[0], f[1]);
      const Float4 hi = LowerPairs(f[2], f[3]);
      std::memcpy(scratch + 2 * i, &lo, sizeof lo);
      std::memcpy(scratch + 2 * i + 4, &hi, sizeof hi);
    }
    p += dp4;
  }
  for (std::int32_t q = p[0]; i < to; ++i, q += dp) {
    const float* a = d + static_cast<std::ptrdiff_t>(q >> 16) * Channels;
    const float frac = static_cast<float>(q & 0xFFFF) * (1.0f / 65536.0f);
    if constexpr (Channels == 1) {
      scratch[i] = a[0] + (a[1] - a[0]) * frac;
    } else {
      scratch[2 * i] = a[0] + (a[2] - a[0]) * frac;
      scratch[2 * i + 1] = a[1] + (a[3] - a[1]) * frac;
    }
  }
}

template <int Stride>
void ResampleRun(const float* data, int stride, double& position, double step, float* scratch, int from,
                 int to) {
  if constexpr (Stride == 1 || Stride == 2) {
    if (std::fabs(step) * (to - from) < 32000.0)
      ResampleRunWide<Stride>(data, position, step, scratch, from, to);
    else
      ResampleRunScalar<Stride>(data, stride, position, step, scratch, from, to);
  } else {
    ResampleRunScalar<Stride>(data, stride, position, step, scratch, from, to);
  }
  position += step * (to - from);
}

// Resamples one voice into scratch from frame `first` on, with linear interpolation at `step`
// clip frames per output frame. Returns the frame where the voice stopped: kFrames, or
// earlier when a voice that does not loop ran off its clip (then `ended` is set). Unheard,
// only the read position moves, by the same steps, so the voice ends where it would heard.
template <int Stride, bool Heard>
int ResampleVoice(const float* data, int samples, int stride, double& position, double step, bool loop,
                  float* scratch, int first, bool& ended) {
  const int channels = Stride > 0 ? Stride : stride;
  const double length = samples;
  const double last = length - 1.0;
  int i = first;
  while (i < kFrames) {
    if (position >= length || position < 0.0) {
      if (!loop) {
        ended = true;
        return i;
      }
      position = std::fmod(position, length);
      if (position < 0.0) position += length;
      if (position >= length) position = 0.0;
    }
    // How many frames read two neighbouring samples that are both inside the clip.
    double inside = 0.0;
    if (position < last) {
      if (step > 0.0)
        inside = std::floor((last - position) / step);
      else if (step < 0.0)
        inside = std::floor(position / -step) + 1.0;
      else
        inside = kFrames;
    }
    const int run = static_cast<int>(std::min<double>(inside, kFrames - i));
    if (run > 0) {
      if constexpr (Heard)
        ResampleRun<Stride>(data, stride, position, step, scratch, i, i + run);
      else
        position += step * run;
      i += run;
      continue;
    }
    if constexpr (!Heard) {
      position += step;
      ++i;
      continue;
    }
    // The clip's last frame: its neighbour is the first frame when looping, itself otherwise.
    const int i0 = std::min(static_cast<int>(position), samples - 1);
    const int i1 = i0 + 1 < samples ? i0 + 1 : (loop ? 0 : i0);
    const float frac = static_cast<float>(position - i0);
    const float* a = data + static_cast<std::ptrdiff_t>(i0) * channels;
    const float* b = data + static_cast<std::ptrdiff_t>(i1) * channels;
    if (channels == 1) {
      scratch[i] = a[0] + (b[0] - a[0]) * frac;
    } else {
      scratch[2 * i] = a[0] + (b[0] - a[0]) * frac;
      scratch[2 * i + 1] = a[1] + (b[1] - a[1]) * frac;
    }
    position += step;
    ++i;
  }
  return i;
}

// Adds scratch frames [from, to) to the stereo output; the gains at frame i are
// start + slope x i (a ramp across the block from the last block's gains).
void AddToOutput(const float* scratch, bool stereo, float* out, int from, int to, float left, float right,
                 float leftSlope, float rightSlope) {
  if (stereo) {
    for (int i = from; i < to; ++i) {
      const float fi = static_cast<float>(i);
      out[2 * i] += scratch[2 * i] * (left + leftSlope * fi);
      out[2 * i + 1] += scratch[2 * i + 1] * (right + rightSlope * fi);
    }
  } else {
    for (int i = from; i < to; ++i) {
      const float fi = static_cast<float>(i);
      out[2 * i] += scratch[i] * (left + leftSlope * fi);
      out[2 * i + 1] += scratch[i] * (right + rightSlope * fi);
    }
  }
}

template <bool Heard>
int ResampleClip(const AudioClip& clip, double& position, double step, bool loop, float* scratch, int first,
                 bool& ended) {
  // Unheard, the samples are never read: a made tone is not computed for a voice nobody hears.
  const float* data = Heard ? clip.data().data() : nullptr;
  const int samples = clip.samples();
  switch (clip.channels()) {
    case 1: return ResampleVoice<1, Heard>(data, samples, 1, position, step, loop, scratch, first, ended);
    case 2: return ResampleVoice<2, Heard>(data, samples, 2, position, step, loop, scratch, first, ended);
    default:  // more than two channels: the first two are the front pair
      return ResampleVoice<0, Heard>(data, samples, clip.channels(), position, step, loop, scratch, first, ended);
  }
}

// Renders one voice of the clip into the output (unheard: moves it on as far); false when it
// ended.
bool Render(const AudioClip& clip, double& position, double step, bool loop, float* scratch, float* out,
            int first, float left, float right, float leftSlope, float rightSlope, bool heard) {
  if (!clip.hasData() || clip.samples() <= 0) return false;
  bool ended = false;
  if (!heard) {
    ResampleClip<false>(clip, position, step, loop, scratch, first, ended);
    return !ended;
  }
  const int end = ResampleClip<true>(clip, position, step, loop, scratch, first, ended);
  AddToOutput(scratch, clip.channels() > 1, out, first, end, left, right, leftSlope, rightSlope);
  return !ended;
}

float Attenuation(const AudioSource& source, float distance) {
  const float min = source.minDistance();
  const float max = std::max(source.maxDistance(), min);
  switch (source.rolloffMode()) {
    case AudioRolloffMode::Linear:
      if (distance <= min) return 1.0f;
      if (distance >= max || max <= min) return 0.0f;
      return 1.0f - (distance - min) / (max - min);
    case AudioRolloffMode::Custom: {
      const float x = max > 0.0f ? std::clamp(distance / max, 0.0f, 1.0f) : 1.0f;
      return std::max(0.0f, source.customRolloffCurve().Evaluate(x));
    }
    case AudioRolloffMode::Logarithmic:
      break;
  }
  if (distance <= min) return 1.0f;
  if (min <= 0.0f) return 0.0f;
  return min / std::min(distance, max);
}

std::int64_t FirstFrame(std::int64_t startFrame, std::int64_t blockStart) {
  return startFrame > blockStart ? startFrame - blockStart : 0;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : m_engine(engine) {
  m_block.assign(static_cast<std::size_t>(kFrames) * kOut, 0.0f);
  m_scratch.assign(static_cast<std::size_t>(kFrames) * 2, 0.0f);
  m_sources.reserve(64);
  // Made after boot, the clock starts where the engine's time is, on a block boundary.
  const auto reached =
      static_cast<std::int64_t>(std::floor(engine.clock().unscaledTime * AudioSettings::kOutputSampleRate));
  m_renderedFrames = reached - reached % kFrames;
  m_hook = engine.AddFrameHook(FramePhase::EndOfFrame, [this] { CatchUp(); });
}

AudioSystem::~AudioSystem() {
  m_engine.RemoveFrameHook(m_hook);
  for (AudioSource* source : m_sources) source->m_system = nullptr;
  for (AudioListener* listener : m_listeners) listener->m_system = nullptr;
}

AudioSystem& AudioSystem::Of(Engine& engine) {
  if (auto* audio = engine.GetService<AudioSystem>()) return *audio;
  return engine.AddService<AudioSystem>(engine);
}

AudioSystem* AudioSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? &Of(*engine) : nullptr;
}

void AudioSystem::SetListenerVolume(float volume) {
  if (std::isfinite(volume)) m_listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Register(AudioSource& source) {
  if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end()) m_sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) noexcept { std::erase(m_sources, &source); }

void AudioSystem::Register(AudioListener& listener) {
  if (std::find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end())
    m_listeners.push_back(&listener);
  listener.m_system = this;
}

void AudioSystem::Unregister(AudioListener& listener) noexcept {
  std::erase(m_listeners, &listener);
  listener.m_system = nullptr;
}

AudioListener* AudioSystem::activeListener() const {
  return m_listeners.empty() ? nullptr : m_listeners.front();
}

void AudioSystem::CatchUp() {
  const double now = m_engine.clock().unscaledTime;
  const auto reached = static_cast<std::int64_t>(std::floor(now * AudioSettings::kOutputSampleRate));
  if (m_renderedFrames + kFrames > reached) return;
  const bool heard = Heard();
  while (m_renderedFrames + kFrames <= reached) MixBlock(heard);
}

std::span<const float> AudioSystem::RenderBlock() {
  MixBlock(true);
  return m_block;
}

// Someone takes the blocks: a subscriber, or a filter on the listener's object (the screen
// recorder). Headless, nobody does, and the voices only move on.
bool AudioSystem::Heard() const {
  if (!m_blockRendered.Empty()) return true;
  AudioListener* listener = activeListener();
  if (!listener) return false;
  const GameObject& object = listener->gameObject();
  FilterCheck& check = m_filterCheck;
  if (check.object == object.GetInstanceID() && check.version == object.componentsVersion()) return check.filtered;
  check = {object.GetInstanceID(), object.componentsVersion(), false};
  for (std::size_t i = 0; i < object.componentCount() && !check.filtered; ++i)
    check.filtered = dynamic_cast<AudioFilter*>(&object.GetComponentAt(i)) != nullptr;
  return check.filtered;
}

void AudioSystem::MixBlock(bool heard) {
  if (heard) std::fill(m_block.begin(), m_block.end(), 0.0f);
  AudioListener* listener = activeListener();
  Ear ear;
  if (listener && heard) {
    ear.position = listener->transform().position();
    ear.inverseRotation = Quaternion::Inverse(listener->transform().rotation());
  }
  m_blockVoiced = false;
  for (AudioSource* source : m_sources) MixSource(*source, ear, listener != nullptr, heard);
  m_renderedFrames += kFrames;
  if (m_blockVoiced) m_soundingFrames += kFrames;
  if (!heard) return;
  RunFilters(listener);
  m_blockRendered.InvokeEach([](std::exception_ptr error) { ObjectLifecycle::LogException(error, nullptr); },
                             std::span<const float>(m_block), kOut);
}

// This block's gains of the source, and their slopes from the last block's.
void AudioSystem::Gains(AudioSource& s, const Ear& ear, float& fromLeft, float& fromRight, float& leftSlope,
                        float& rightSlope) const {
  float gain = s.m_mute ? 0.0f : s.m_volume;
  if (!s.m_ignoreListenerVolume) gain *= m_listenerVolume;
  if (s.m_output) gain *= s.m_output->EffectiveGain();
  float pan = s.m_panStereo;
  const float blend = s.m_spatialBlend;
  if (blend > 0.0f) {
    const Vector3 relative = ear.inverseRotation * (s.transform().position() - ear.position);
    const float distance = relative.magnitude();
    float pan3d = distance > 1e-6f ? relative.x / distance : 0.0f;
    pan3d *= std::cos(s.m_spread * 0.5f * Mathf::Deg2Rad);  // 180 degrees: all round, 360: inverted
    gain *= (1.0f - blend) + blend * Attenuation(s, distance);
    pan = (1.0f - blend) * pan + blend * pan3d;
  }
  const float left = gain * (pan > 0.0f ? 1.0f - pan : 1.0f);
  const float right = gain * (pan < 0.0f ? 1.0f + pan : 1.0f);
  fromLeft = s.m_gainKnown ? s.m_gainLeft : left;
  fromRight = s.m_gainKnown ? s.m_gainRight : right;
  leftSlope = (left - fromLeft) / kFrames;
  rightSlope = (right - fromRight) / kFrames;
  s.m_gainLeft = left;
  s.m_gainRight = right;
  s.m_gainKnown = true;
}

void AudioSystem::MixSource(AudioSource& s, const Ear& ear, bool haveListener, bool heard) {
  if (s.m_paused || (!s.m_playing && s.m_oneShots.empty())) return;
  if (!s.isActiveAndEnabled()) return;
  if (m_listenerPause && !s.m_ignoreListenerPause) return;

  const float blend = s.m_spatialBlend;
  if (blend > 0.0f && !haveListener && !m_warnedNoListener) {
    m_warnedNoListener = true;
    Console::LogWarning("[Audio] there is no audio listener: 3D sounds are heard from the world origin");
  }
  float fromLeft = 0.0f, fromRight = 0.0f, leftSlope = 0.0f, rightSlope = 0.0f;
  if (heard)
    Gains(s, ear, fromLeft, fromRight, leftSlope, rightSlope);
  else
    s.m_gainKnown = false;  // nobody hears the ramp: the first heard block starts at its gains

  float* out = m_block.data();
  const std::int64_t blockStart = m_renderedFrames;
  const double rate = AudioSettings::kOutputSampleRate;
  if (s.m_playing) {
    const AudioClip* clip = s.m_clip.get();
    const std::int64_t first = FirstFrame(s.m_startFrame, blockStart);
    if (!clip || !clip->hasData()) {
      s.m_playing = false;
      s.m_position = 0.0;
    } else if (first < kFrames) {
      m_blockVoiced = true;
      const double step = s.m_pitch * clip->frequency() / rate;
      if (!Render(*clip, s.m_position, step, s.m_loop, m_scratch.data(), out, static_cast<int>(first),
                  fromLeft, fromRight, leftSlope, rightSlope, heard)) {
        s.m_playing = false;
        s.m_position = 0.0;
      }
    }
  }
  for (std::size_t i = 0; i < s.m_oneShots.size();) {
    AudioSource::OneShot& shot = s.m_oneShots[i];
    const std::int64_t first = FirstFrame(shot.startFrame, blockStart);
    bool sounding = true;
    if (first < kFrames) {
      m_blockVoiced = true;
      const double step = s.m_pitch * shot.clip->frequency() / rate;
      sounding = Render(*shot.clip, shot.position, step, false, m_scratch.data(), out,
                        static_cast<int>(first), fromLeft * shot.volumeScale, fromRight * shot.volumeScale,
                        leftSlope * shot.volumeScale, rightSlope * shot.volumeScale, heard);
    }
    if (sounding)
      ++i;
    else
      s.m_oneShots.erase(s.m_oneShots.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void AudioSystem::RunFilters(AudioListener* listener) {
  if (!listener) return;
  GameObject& object = listener->gameObject();
  const std::span<float> data(m_block);
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Component& component = object.GetComponentAt(i);
    auto* filter = dynamic_cast<AudioFilter*>(&component);
    if (!filter) continue;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && !behaviour->isActiveAndEnabled())
      continue;
    ObjectLifecycle::Guard(&component, [&] { filter->OnAudioFilterRead(data, kOut); });
  }
}

}  // namespace Platform
