#pragma once
// AudioMixer: an asset of mixer groups in a tree under "Master", their parameters, the
// parameters exposed by name to code, and snapshots.
//
// Parameters are named by their group's path and a parameter name: "Master/Music:Volume"
// (every group has a Volume, in dB) or an effect's value such as "Master/SFX:HighpassCutoff".
// Effect parameters are kept, transitioned and read back like the volumes, but the software
// mixer renders only the volumes. A parameter's value is its snapshot value (interpolated
// linearly during a transition), or, for an exposed parameter that code set with SetFloat,
// that value until ClearFloat hands it back to the snapshots.
//
// JSON form (an asset such as "audio/GameMixer"):
//   {"groups": {"name": "Master", "volume": 0,
//               "children": [{"name": "Music", "volume": -3},
//                            {"name": "SFX", "parameters": {"HighpassCutoff": 10}}]},
//    "exposed": {"MUSVol": "Master/Music:Volume", "SFXVol": "Master/SFX:Volume"},
//    "snapshots": [{"name": "Default"}, {"name": "Paused", "values": {"Master/Music:Volume": -10}}],
//    "updateMode": "Normal"}
// The first snapshot is the start snapshot: it is applied when the mixer loads.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/AudioMixerGroup.hpp"
#include "platform/engine/audio/AudioMixerSnapshot.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace Platform {

// Which clock snapshot transitions follow: the scaled game time, or the unscaled one.
AERORIG_ENUM(AudioMixerUpdateMode, int, (Normal, 0), (UnscaledTime, 1));

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // A mixer with only its Master group (0 dB).
  static std::shared_ptr<AudioMixer> Create(std::string name);
  // The asset assets/<name>.json; null with the reason in *error (else logged).
  static std::shared_ptr<AudioMixer> Load(std::string_view name, std::string* error = nullptr);
  static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& json, std::string name,
                                              std::string* error = nullptr);

  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& name() const noexcept { return m_name; }

  // --- building ---------------------------------------------------------------------------
  // A child group; null (logged) when the parent is not this mixer's or the name is empty or
  // taken among its siblings.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, const AudioMixerGroup& parent,
                                            float volumeDb = 0.0f);
  // An effect parameter of a group with its default value; false when the name is taken.
  bool AddParameter(const AudioMixerGroup& group, std::string_view parameter, float defaultValue);
  // Exposes "path:parameter" under a name for SetFloat and GetFloat.
  bool ExposeParameter(std::string exposedName, std::string_view key);
  std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string name,
                                                  const std::map<std::string, float>& values);

  // --- groups and snapshots ---------------------------------------------------------------
  std::shared_ptr<AudioMixerGroup> master() const;
  // Groups whose path holds subPath as whole names in a row ("Music" finds "Master/Music" and
  // its children; "Master/SFX" finds that group and below); every group for "". Tree order.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
  std::shared_ptr<AudioMixerSnapshot> FindSnapshot(std::string_view name) const;

  // --- parameters -------------------------------------------------------------------------
  // False when no parameter is exposed under that name, or the value is not a number.
  bool SetFloat(std::string_view exposedName, float value);
  bool GetFloat(std::string_view exposedName, float& value) const;
  bool ClearFloat(std::string_view exposedName);
  // The value of any parameter by key ("Master/Music:Volume"), exposed or not.
  std::optional<float> GetParameter(std::string_view key) const;

  // Blends the snapshots by weight (weights need not add up to 1) and moves there.
  void TransitionToSnapshots(std::span<const std::shared_ptr<AudioMixerSnapshot>> snapshots,
                             std::span<const float> weights, float seconds);

  AudioMixerUpdateMode updateMode() const noexcept { return m_updateMode; }
  void SetUpdateMode(AudioMixerUpdateMode mode) noexcept { m_updateMode = mode; }

 private:
  friend class AudioMixerGroup;
  friend class AudioMixerSnapshot;

  struct Parameter {
    std::string key;
    float defaultValue = 0.0f;
    float from = 0.0f;
    float target = 0.0f;
    bool overridden = false;
    float overrideValue = 0.0f;
  };

  explicit AudioMixer(std::string name);
  std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* group) const;
  AudioMixerGroup* FindGroupByPath(std::string_view path) const;
  int FindParameter(std::string_view key) const;
  int AddParameterKey(std::string key, float defaultValue);
  int FindExposed(std::string_view name) const;
  void Transition(const std::vector<float>& targets, float seconds);
  // The current time on the mixer's clock, or infinity with no engine (transitions are over).
  double Now() const;
  // The parameter's value now; evaluated once per engine frame.
  float Value(int parameter) const;
  void Refresh() const;

  std::string m_name;
  std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;  // tree order, Master first
  std::vector<std::unique_ptr<AudioMixerSnapshot>> m_snapshots;
  std::vector<Parameter> m_parameters;
  std::vector<std::pair<std::string, int>> m_exposed;
  AudioMixerUpdateMode m_updateMode = AudioMixerUpdateMode::Normal;
  double m_transitionStart = 0.0;
  double m_transitionLength = 0.0;

  // Values of the current frame.
  mutable std::vector<float> m_values;
  mutable const void* m_valuesEngine = nullptr;
  mutable std::int64_t m_valuesFrame = -1;
  mutable bool m_valuesStale = true;
};

}  // namespace Platform
