/*
 * Links one engine source to the contexts playing on it and copies a sound's settings onto it. The
 * links run both ways: this side holds weak pointers, and RemoveAllOwnership tells each living
 * context to drop the source. The engine source can vanish first, so every use checks the
 * reference.
 */
#include "kit/audio/OwnedAudioSource.hpp"

#include <algorithm>

#include "kit/audio/SoundPlaybackContext.hpp"
#include "kit/audio/SoundProperties.hpp"

namespace Tessarine::Audio {

OwnedAudioSource::OwnedAudioSource(Platform::AudioSource& source) : m_source(source) {}

void OwnedAudioSource::AddOwnership(const std::shared_ptr<SoundPlaybackContext>& context) {
  // A single source is never handed out afresh, so its list only grows: drop the owners
  // that nobody holds any more before adding one.
  std::erase_if(m_contexts, [](const std::weak_ptr<SoundPlaybackContext>& owner) { return owner.expired(); });
  m_contexts.push_back(context);
  // Read at this moment; volumes set later do not change it, and a missing source leaves the old
  // value.
  if (Platform::AudioSource* source = m_source.Get()) m_targetVolume = source->volume();
}

void OwnedAudioSource::RemoveAllOwnership() {
  // Taken out first: a context dropping this source must not change the list being walked.
  std::vector<std::weak_ptr<SoundPlaybackContext>> owners;
  // The swap leaves m_contexts empty, so no further step is needed to clear it.
  owners.swap(m_contexts);
  for (const auto& owner : owners)
    if (auto context = owner.lock()) context->RemoveSource(*this);
}

// The returned pointers are shared, so the contexts stay alive for as long as the caller keeps the
// list.
std::vector<std::shared_ptr<SoundPlaybackContext>> OwnedAudioSource::Owners() const {
  std::vector<std::shared_ptr<SoundPlaybackContext>> owners;
  for (const auto& owner : m_contexts)
    if (auto context = owner.lock()) owners.push_back(std::move(context));
  return owners;
}

void OwnedAudioSource::SetupParametersForPlay(const SoundProperties* props) {
  Platform::AudioSource* source = m_source.Get();
  if (!props || !source) return;
  source->SetOutputAudioMixerGroup(props->m_audioMixerGroup);
  source->SetPriority(props->m_priority);
  source->SetDopplerLevel(props->m_dopplerLevel);
  source->SetSpread(props->m_spread);
  source->SetPanStereo(props->m_stereoPan);
  source->SetSpatialBlend(props->m_spatialBlend);
  // Pitch and volume are drawn once per call, so repeated plays of one sound can differ within its
  // ranges. A Keep flag skips the draw and leaves the source's present value.
  if (!KeepAudioSourcePitchProperty) source->SetPitch(props->m_pitch.GetRandomValue());
  if (!KeepAudioSourceVolumeProperty) source->SetVolume(props->m_volume.GetRandomValue());
  if (!KeepAudioSourceRolloffProperties) {
    source->SetRolloffMode(props->m_volumeRolloff);
    source->SetMinDistance(props->m_minDistance);
    source->SetMaxDistance(props->m_maxDistance);
  }
}

void OwnedAudioSource::UpdatePosition(const Platform::Vector3& position) {
  if (Platform::AudioSource* source = m_source.Get()) source->transform().SetPosition(position);
}

}  // namespace Tessarine::Audio
