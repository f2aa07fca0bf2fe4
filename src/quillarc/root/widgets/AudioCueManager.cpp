/*
 * Turns a cue table into sounds in three steps. LoadCueTable reads the asset into two public
 * lists, Start indexes those lists into two dictionaries, and PlayAudioCue looks up only the
 * dictionaries, so entries added to the lists after Start have no effect. A lookup goes from event
 * name to event object, then from the pair of button kind and event object to a sound. Pairs
 * compare by address, which works across screens because Named returns the same object for the
 * same name.
 */
#include "quillarc/root/widgets/AudioCueManager.hpp"

#include <mutex>

#include <nlohmann/json.hpp>

#include "kit/audio/AudioManager.hpp"
#include "kit/audio/SoundLibrary.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/Console.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc {

namespace {

// One asset per name for the process: assets, like the editor's, are data every device shares.
template <typename T>
std::shared_ptr<const T> Shared(std::string_view name) {
  static std::mutex guard;
  // Each T gets its own map, so a button kind and an event may share a name. The map holds a
  // reference to each asset, which keeps its address valid as a key for the life of the process;
  // the lock covers both search and insert, so two threads asking for a new name get one object.
  static std::map<std::string, std::shared_ptr<const T>, std::less<>> assets;
  const std::lock_guard lock(guard);
  auto found = assets.find(name);
  if (found == assets.end()) found = assets.emplace(std::string(name), std::make_shared<const T>(T{std::string(name)})).first;
  return found->second;
}

}  // namespace

std::shared_ptr<const ButtonTypeID> ButtonTypeID::Named(std::string_view name) { return Shared<ButtonTypeID>(name); }
std::shared_ptr<const ButtonEventID> ButtonEventID::Named(std::string_view name) { return Shared<ButtonEventID>(name); }

// Appends to both lists without clearing them. A missing "events" list is passed over silently,
// while a missing "buttons" list is logged and ends the load with the events already added.
void AudioCueManager::LoadCueTable(std::string_view asset) {
  std::string error;
  const std::optional<nlohmann::json> json = Platform::Resources::LoadJson(asset, &error);
  const auto refuse = [&](const std::string& why) {
    Platform::Console::LogError("AudioCueManager: asset \"" + std::string(asset) + "\": " + why);
  };
  if (!json) return Platform::Console::LogError("AudioCueManager: " + error);
  if (!json->is_object()) return refuse("is not an object");
  if (const auto events = json->find("events"); events != json->end() && events->is_array()) {
    for (const auto& name : *events)
      if (name.is_string()) _buttonEventIDMasterList.push_back(ButtonEventID::Named(name.get<std::string>()));
      else refuse("an event is not a name");
  }
  const auto buttons = json->find("buttons");
  if (buttons == json->end() || !buttons->is_array()) return refuse("has no list of buttons");
  Tessarine::Audio::SoundLibrary library;
  for (const auto& button : *buttons) {
    ButtonAudioCues entry;
    // A button without a usable type is still added, with a null type, so that Start reports it by
    // its index. The json library's find gives end() on a value that is not an object, so such a
    // button takes the same route.
    if (const auto type = button.find("type"); type != button.end() && type->is_string())
      entry.buttonType = ButtonTypeID::Named(type->get<std::string>());
    if (const auto cues = button.find("cues"); cues != button.end() && cues->is_object())
      for (const auto& [event, sound] : cues->items())
        entry.eventValues.push_back(
            {ButtonEventID::Named(event), sound.is_string() ? library.LoadSound(sound.get<std::string>()) : nullptr});
    _buttonAudioCues.push_back(std::move(entry));
  }
}

void PlayServicesSound(Tessarine::Audio::ISound& sound) {
  ScreenManager* screens = ScreenManager::Instance();
  const Platform::Vector3 position = screens ? screens->transform().position() : Platform::Vector3();
  sound.Play(Tessarine::Audio::AudioManager::Instance(), position);
}

// An entry with a gap is skipped with a warning and the rest still load. The index in the warnings
// is the position in _buttonAudioCues, not in the inner list of events.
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
      // emplace leaves an existing key alone, so the first cue wins: if entries 0 and 3 both give
      // "Close" a sound for "OnPointerUp", entry 0's sound stays and the warning names index 3.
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
  // Only events in the master list are found by name, so an event that appears under a button's
  // "cues" but not in "events" ends here with a warning, even though its cue is in _audioCueDict.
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
  // Raised only after the sound was started; none of the early returns above reaches it.
  m_cuePlayed.Invoke(*buttonType, eventName);
}

}  // namespace Quillarc
