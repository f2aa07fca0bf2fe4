#include "quillarc/root/widgets/AudioCueManager.hpp"

#include "kit/audio/AudioManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc {

void PlayServicesSound(Tessarine::Audio::ISound& sound) {
  ScreenManager* screens = ScreenManager::Instance();
  const Platform::Vector3 position = screens ? screens->transform().position() : Platform::Vector3();
  sound.Play(Tessarine::Audio::AudioManager::Instance(), position);
}

void AudioCueManager::Start() {
  for (std::size_t index = 0; index < _buttonAudioCues.size(); ++index) {
    const ButtonAudioCues& entry = _buttonAudioCues[index];
    const std::string at = std::to_string(index);
    if (!entry.buttonType) {
      Platform::Console::LogWarning("QlarcAudioCues: Missing button type ID at index " + at);
      continue;
    }
    for (const EventValues& value : entry.eventValues) {
      if (!value.buttonEvent) {
        Platform::Console::LogWarning("QlarcAudioCues: Missing event type ID at index " + at);
        continue;
      }
      if (!value.audioCue) {
        Platform::Console::LogWarning("QlarcAudioCues: Missing audio cue at index " + at);
        continue;
      }
      const DictKey key{entry.buttonType.get(), value.buttonEvent.get()};
      if (!_audioCueDict.emplace(key, value.audioCue).second)
        Platform::Console::LogWarning("QlarcAudioCues: Attempted to add a duplicate item using element at index " + at);
    }
  }
  for (const auto& event : _buttonEventIDMasterList) {
    if (!event) continue;
    if (!_eventIDDict.emplace(event->name, event).second)
      Platform::Console::LogWarning("QlarcAudioCues: Attempted to add a duplicate buttonEventID " + event->name +
                                    ". Check that only one instance of each buttonEventID is present in the list.");
  }
}

void AudioCueManager::PlayAudioCue(const ButtonTypeID* buttonType, const std::string& eventName) {
  if (!buttonType) {
    Platform::Console::LogWarning("AudioCueManager: Error tried to play sound cue with a null buttonTypeID");
    return;
  }
  if (eventName.empty()) {
    Platform::Console::LogWarning("AudioCueManager: Error tried to play sound cue with a null buttonEvent string");
    return;
  }
  auto event = _eventIDDict.find(eventName);
  if (event == _eventIDDict.end()) {
    Platform::Console::LogWarning("AudioCueManager: Error trying to create dictKey - The given key '" + eventName +
                                  "' was not present in the dictionary.");
    return;
  }
  auto cue = _audioCueDict.find(DictKey{buttonType, event->second.get()});
  if (cue == _audioCueDict.end() || !cue->second) {
    Platform::Console::LogWarning(
        "QlarcAudioCues: Attempted to play sound effect without an assigned sound cue - button type = " +
        buttonType->name + "and event type = " + eventName);
    return;
  }
  PlayServicesSound(*cue->second);
}

}  // namespace Quillarc
