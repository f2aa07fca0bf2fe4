/*
 * Derives one sound's settings from another's, either as a copy of the values an engine source
 * takes or by scaling a child's ranges by its parent's.
 */
#include "kit/audio/SoundProperties.hpp"

namespace Tessarine::Audio {

SoundProperties::SoundProperties(const SoundProperties* props) {
  if (!props) return;
  m_volume = props->m_volume;
  m_pitch = props->m_pitch;
  m_priority = props->m_priority;
  m_spatialBlend = props->m_spatialBlend;
  m_stereoPan = props->m_stereoPan;
  m_audioMixerGroup = props->m_audioMixerGroup;
  m_dopplerLevel = props->m_dopplerLevel;
  m_spread = props->m_spread;
  m_volumeRolloff = props->m_volumeRolloff;
  m_minDistance = props->m_minDistance;
  m_maxDistance = props->m_maxDistance;
}

void SoundProperties::InheritProperties(const SoundProperties& parent) {
  // An own range of 0.8 to 1 under a parent's 0.5 to 0.5 becomes 0.4 to 0.5.
  m_volume.m_min *= parent.m_volume.m_min;
  m_volume.m_max *= parent.m_volume.m_max;
  m_pitch.m_min *= parent.m_pitch.m_min;
  m_pitch.m_max *= parent.m_pitch.m_max;
  m_audioMixerGroup = parent.m_audioMixerGroup;
}

}  // namespace Tessarine::Audio
