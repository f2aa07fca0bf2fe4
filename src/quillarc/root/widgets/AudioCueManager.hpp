#pragma once
// Sound feedback of the services screens by data: each control names its kind of button, and
// the cue manager on the services root maps (button kind, event) to a sound cue. Button kinds
// and events are assets whose identity is the key; events are also found by their name
// ("OnPointerUp", "OnBeginDrag", "OnEndDrag").

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kit/audio/ISound.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"

namespace Quillarc {

// The asset types without fields: one object per kind of button and per event. The kinds the
// game's screens use are shared assets, one per name, so a screen's listener and the cue table
// name the same one.
struct ButtonTypeID {
  std::string name;
  static std::shared_ptr<const ButtonTypeID> Named(std::string_view name);
};
struct ButtonEventID {
  std::string name;
  static std::shared_ptr<const ButtonEventID> Named(std::string_view name);
};

class AudioCueManager : public Platform::Behaviour {
 public:
  struct EventValues {
    std::shared_ptr<const ButtonEventID> buttonEvent;
    std::shared_ptr<Tessarine::Audio::ISound> audioCue;
  };
  struct ButtonAudioCues {
    std::shared_ptr<const ButtonTypeID> buttonType;
    std::vector<EventValues> eventValues;
  };
  struct DictKey {
    const ButtonTypeID* _buttonType = nullptr;
    const ButtonEventID* _buttonEvent = nullptr;
    bool operator==(const DictKey& other) const = default;
  };
  struct DictKeyHash {
    std::size_t operator()(const DictKey& key) const noexcept {
      return std::hash<const void*>{}(key._buttonType) + 23 * std::hash<const void*>{}(key._buttonEvent) + 8993;
    }
  };

  // Plays the cue registered for the pair at the overlay's position; a gap is reported.
  void PlayAudioCue(const ButtonTypeID* buttonType, const std::string& eventName);
  // Each cue that played, by its button kind and event name.
  Platform::Event<const ButtonTypeID&, const std::string&>& CuePlayed() noexcept { return m_cuePlayed; }

  // Fills the table and the event list from a cue-table asset, before the component starts:
  //   {"events": ["OnPointerUp", ...],
  //    "buttons": [{"type": "Close", "cues": {"OnPointerUp": "audio/clips/whoosh", ...}}, ...]}
  // each cue the name of a sound asset. What cannot be read is logged and left out, so the
  // table's own checks report the gap when it starts.
  void LoadCueTable(std::string_view asset);

  std::vector<ButtonAudioCues> _buttonAudioCues;
  std::vector<std::shared_ptr<const ButtonEventID>> _buttonEventIDMasterList;

 protected:
  void Start() override;

 private:
  std::unordered_map<DictKey, std::shared_ptr<Tessarine::Audio::ISound>, DictKeyHash> _audioCueDict;
  std::map<std::string, std::shared_ptr<const ButtonEventID>, std::less<>> _eventIDDict;
  Platform::Event<const ButtonTypeID&, const std::string&> m_cuePlayed;
};

// Plays a sound through the audio package's manager at the overlay's position (the
// position every services screen sound plays at).
void PlayServicesSound(Tessarine::Audio::ISound& sound);

}  // namespace Quillarc
