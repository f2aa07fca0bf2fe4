/*
 * Keeps a tree of groups under Master, a flat list of parameters and the snapshots that move them,
 * and works out each parameter's present value on demand. Groups, exposed names and snapshots
 * refer to a parameter by its index in that list, which only grows, so an index stays valid.
 * Snapshots set targets through Transition, SetFloat lays an override on top, and every read goes
 * through Value and Refresh, which cache the results for the frame. Changes to parameters must
 * therefore mark the cached values stale.
 */
#include "platform/engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/assets/JsonFields.hpp"
#include "platform/engine/assets/Resources.hpp"

namespace Platform {

namespace {

constexpr std::string_view kVolume = "Volume";
constexpr float kSilentDb = -80.0f;

std::shared_ptr<AudioMixer> Refuse(std::string* error, const std::string& message) {
  if (error)
    *error = message;
  else
    Console::LogError("[AudioMixer] " + message);
  return nullptr;
}

// A parameter's key is its group's path, a colon and its name, as in "Master/SFX:Volume".
std::string Key(const AudioMixerGroup& group, std::string_view parameter) {
  return group.path() + ":" + std::string(parameter);
}

std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    // Empty parts are dropped, so "/Master//SFX" splits into "Master" and "SFX".
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

// --- groups and snapshots ------------------------------------------------------------------

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : m_mixer(&mixer), m_name(std::move(name)), m_parent(parent) {
  // The path is composed once from the parent's, so the parent must be complete before its
  // children are made.
  m_path = parent ? parent->m_path + "/" + m_name : m_name;
}

float AudioMixerGroup::volume() const { return m_mixer->Value(m_volumeParameter); }

// Multiplies the gains from this group up to the root, which adds their decibels: -6 under -14
// makes -20 dB, a gain of 0.1. A group at or below -80 dB silences everything beneath it, and the
// negated comparison treats a NaN volume the same way.
float AudioMixerGroup::EffectiveGain() const {
  float gain = 1.0f;
  for (const AudioMixerGroup* g = this; g; g = g->m_parent) {
    const float db = g->volume();
    if (!(db > kSilentDb)) return 0.0f;
    gain *= std::pow(10.0f, db / 20.0f);
  }
  return gain;
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
  std::vector<float> targets;
  targets.reserve(m_mixer->m_parameters.size());
  // Every target starts at its default, so a parameter the snapshot does not name moves back to
  // that default instead of staying where it is.
  for (const auto& p : m_mixer->m_parameters) targets.push_back(p.defaultValue);
  for (const auto& [index, value] : m_values) targets[index] = value;
  m_mixer->Transition(targets, seconds);
}

// --- building ------------------------------------------------------------------------------

AudioMixer::AudioMixer(std::string name) : m_name(std::move(name)) {
  auto master = std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr));
  master->m_volumeParameter = AddParameterKey("Master:Volume", 0.0f);
  // Master is the first group and stays at the front; master(), FromJson and FindMatchingGroups
  // rely on that.
  m_groups.push_back(std::move(master));
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* group) const {
  if (!group) return nullptr;
  // The pointer is to the group but the ownership is the mixer's: holding a group keeps the whole
  // mixer alive, and releasing it never deletes the group by itself. This needs the mixer to be
  // held by a shared_ptr already, as Create arranges.
  return std::shared_ptr<AudioMixerGroup>(std::const_pointer_cast<AudioMixer>(shared_from_this()), group);
}

int AudioMixer::AddParameterKey(std::string key, float defaultValue) {
  Parameter p;
  p.key = std::move(key);
  // With both ends of the transition at the default, a parameter added while one is running stands
  // still at its default.
  p.defaultValue = p.from = p.target = defaultValue;
  m_parameters.push_back(std::move(p));
  m_valuesStale = true;
  return static_cast<int>(m_parameters.size()) - 1;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, const AudioMixerGroup& parent,
                                                      float volumeDb) {
  if (&parent.audioMixer() != this) {
    Console::LogError("[AudioMixer] " + m_name + ": group \"" + name + "\" names a parent of another mixer");
    return nullptr;
  }
  // A slash separates groups in a path and a colon ends the path in a key, so either one inside a
  // name would make keys ambiguous.
  if (name.empty() || name.find('/') != std::string::npos || name.find(':') != std::string::npos) {
    Console::LogError("[AudioMixer] " + m_name + ": \"" + name + "\" is not a group name");
    return nullptr;
  }
  // Names need to differ only among siblings; that is enough to make every path, and so every
  // volume key, unique.
  for (const AudioMixerGroup* sibling : parent.m_children)
    if (sibling->m_name == name) {
      Console::LogError("[AudioMixer] " + m_name + ": " + parent.path() + " already has a group \"" + name +
                        "\"");
      return nullptr;
    }
  auto* owner = const_cast<AudioMixerGroup*>(&parent);
  auto group = std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name), owner));
  // The group must exist before this line, since the key is built from its path. A volume that is
  // not finite becomes 0 dB.
  group->m_volumeParameter = AddParameterKey(Key(*group, kVolume), std::isfinite(volumeDb) ? volumeDb : 0.0f);
  // The parent's list only points at the child; m_groups owns it, and moving the unique_ptr there
  // leaves the group at the same address.
  owner->m_children.push_back(group.get());
  m_groups.push_back(std::move(group));
  return Share(m_groups.back().get());
}

bool AudioMixer::AddParameter(const AudioMixerGroup& group, std::string_view parameter, float defaultValue) {
  if (&group.audioMixer() != this || parameter.empty()) return false;
  std::string key = Key(group, parameter);
  // Every group already has its "Volume" key, so adding a parameter of that name is refused here
  // too.
  if (FindParameter(key) >= 0) return false;
  AddParameterKey(std::move(key), defaultValue);
  return true;
}

bool AudioMixer::ExposeParameter(std::string exposedName, std::string_view key) {
  const int index = FindParameter(key);
  // An exposed name can be used once, but one parameter may be exposed under several names.
  if (index < 0 || exposedName.empty() || FindExposed(exposedName) >= 0) return false;
  m_exposed.emplace_back(std::move(exposedName), index);
  return true;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string name,
                                                            const std::map<std::string, float>& values) {
  auto snapshot = std::unique_ptr<AudioMixerSnapshot>(new AudioMixerSnapshot(*this, std::move(name)));
  for (const auto& [key, value] : values) {
    // Keys are resolved now, not at the transition, so a parameter has to be added before the
    // snapshot that names it.
    const int index = FindParameter(key);
    if (index < 0) {
      Console::LogWarning("[AudioMixer] " + m_name + ": snapshot \"" + snapshot->name() +
                          "\" names the unknown parameter \"" + key + "\"; it is left out");
      continue;
    }
    snapshot->m_values.emplace_back(index, value);
  }
  m_snapshots.push_back(std::move(snapshot));
  // Shares ownership with the mixer, as Share does for groups.
  return std::shared_ptr<AudioMixerSnapshot>(shared_from_this(), m_snapshots.back().get());
}

// --- loading -------------------------------------------------------------------------------

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view name, std::string* error) {
  std::string reason;
  auto json = Resources::LoadJson(name, &reason);
  if (!json) return Refuse(error, reason);
  const auto slash = name.rfind('/');
  auto mixer =
      FromJson(*json, std::string(slash == std::string_view::npos ? name : name.substr(slash + 1)), &reason);
  if (!mixer) return Refuse(error, "asset \"" + std::string(name) + "\": " + reason);
  return mixer;
}

// Reads the groups first, then the exposed names, then the snapshots, because the later parts look
// up parameters the groups create. An exception from any step ends up as the error text, and the
// half-built mixer is dropped with its last owner.
std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& json, std::string name,
                                                 std::string* error) {
  std::string reason;
  try {
    JsonFields::RequireObject(json);
    auto mixer = Create(std::move(name));
    // A std::function, so that the lambda can call itself for the children.
    std::function<void(const nlohmann::json&, AudioMixerGroup&)> readGroup = [&](const nlohmann::json& j,
                                                                                 AudioMixerGroup& group) {
      JsonFields::RequireObject(j);
      float volume = 0.0f;
      JsonFields::Read(j, "volume", volume);
      // The group was made before its fields were read, so the volume replaces the default it was
      // created with. The transition ends are brought into line once everything is read.
      mixer->m_parameters[group.m_volumeParameter].defaultValue = volume;
      std::map<std::string, float> parameters;
      JsonFields::Read(j, "parameters", parameters);
      // "Volume" is refused here because the group's own "volume" field already sets it.
      for (const auto& [parameter, value] : parameters)
        if (parameter == kVolume || !mixer->AddParameter(group, parameter, value))
          throw JsonFieldError("parameters", "\"" + parameter + "\" is given twice");
      auto children = j.find("children");
      if (children == j.end()) return;
      if (!children->is_array()) throw JsonFieldError("children", "expected an array");
      for (std::size_t i = 0; i < children->size(); ++i) {
        JsonFields::InField("children", [&] {
          const nlohmann::json& child = (*children)[i];
          JsonFields::RequireObject(child);
          std::string childName;
          JsonFields::Read(child, "name", childName);
          auto made = mixer->AddGroup(childName, group);
          // AddGroup logs the exact reason; the exception stops the load and names the field.
          if (!made) throw JsonFieldError("name", "\"" + childName + "\" is empty, not a name, or taken");
          readGroup(child, *made);
        });
      }
    };
    // The "groups" object describes Master itself, not a list: its volume, parameters and children
    // go to the group the constructor made.
    if (auto groups = json.find("groups"); groups != json.end())
      JsonFields::InField("groups", [&] { readGroup(*groups, *mixer->m_groups.front()); });

    std::map<std::string, std::string> exposed;
    JsonFields::Read(json, "exposed", exposed);
    for (const auto& [exposedName, key] : exposed)
      if (!mixer->ExposeParameter(exposedName, key))
        throw JsonFieldError("exposed",
                             "\"" + exposedName + "\" names the unknown parameter \"" + key + "\"");

    if (auto snapshots = json.find("snapshots"); snapshots != json.end()) {
      JsonFields::InField("snapshots", [&] {
        if (!snapshots->is_array()) throw JsonFieldError("", "expected an array");
        for (const auto& s : *snapshots) {
          JsonFields::RequireObject(s);
          std::string snapshotName;
          std::map<std::string, float> values;
          JsonFields::Read(s, "name", snapshotName);
          JsonFields::Read(s, "values", values);
          mixer->AddSnapshot(snapshotName, values);
        }
      });
    }
    JsonFields::Read(json, "updateMode", mixer->m_updateMode);

    // Reading volumes changed only the defaults, so both ends of each parameter are set to them
    // before any transition takes its starting values.
    for (auto& p : mixer->m_parameters) p.from = p.target = p.defaultValue;
    // The first snapshot in the file is the starting one, applied at once because its length is
    // zero.
    if (!mixer->m_snapshots.empty()) mixer->m_snapshots.front()->TransitionTo(0.0f);
    return mixer;
  } catch (const std::exception& e) {
    reason = e.what();
  }
  if (error) *error = reason;
  return nullptr;
}

// --- lookups -------------------------------------------------------------------------------

std::shared_ptr<AudioMixerGroup> AudioMixer::master() const { return Share(m_groups.front().get()); }

AudioMixerGroup* AudioMixer::FindGroupByPath(std::string_view path) const {
  for (const auto& g : m_groups)
    if (g->path() == path) return g.get();
  return nullptr;
}

// Matches a run of whole path parts anywhere in the path: "SFX" finds "Master/SFX" and
// "Master/SFX/Engine" but not "Master/SFX2". An empty subPath matches every group. The walk is
// depth first, so a parent comes before its children.
std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  const std::vector<std::string_view> wanted = Split(subPath);
  std::vector<std::shared_ptr<AudioMixerGroup>> found;
  std::function<void(AudioMixerGroup*)> visit = [&](AudioMixerGroup* group) {
    const std::vector<std::string_view> parts = Split(group->path());
    bool match = wanted.empty();
    for (std::size_t start = 0; !match && start + wanted.size() <= parts.size(); ++start)
      match = std::equal(wanted.begin(), wanted.end(), parts.begin() + static_cast<std::ptrdiff_t>(start));
    if (match) found.push_back(Share(group));
    for (AudioMixerGroup* child : group->m_children) visit(child);
  };
  visit(m_groups.front().get());
  return found;
}

// Snapshot names are not checked for duplicates when added, so the first one added wins.
std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(std::string_view name) const {
  for (const auto& s : m_snapshots)
    if (s->name() == name)
      return std::shared_ptr<AudioMixerSnapshot>(std::const_pointer_cast<AudioMixer>(shared_from_this()),
                                                 s.get());
  return nullptr;
}

int AudioMixer::FindParameter(std::string_view key) const {
  for (std::size_t i = 0; i < m_parameters.size(); ++i)
    if (m_parameters[i].key == key) return static_cast<int>(i);
  return -1;
}

int AudioMixer::FindExposed(std::string_view name) const {
  for (const auto& [exposedName, index] : m_exposed)
    if (exposedName == name) return index;
  return -1;
}

// --- parameters ----------------------------------------------------------------------------

bool AudioMixer::SetFloat(std::string_view exposedName, float value) {
  const int index = FindExposed(exposedName);
  if (index < 0 || !std::isfinite(value)) return false;
  // The override hides the transition without stopping it: from and target stay as they are
  // underneath.
  m_parameters[index].overridden = true;
  m_parameters[index].overrideValue = value;
  m_valuesStale = true;
  return true;
}

bool AudioMixer::GetFloat(std::string_view exposedName, float& value) const {
  const int index = FindExposed(exposedName);
  // The caller's value is left untouched when the name is unknown.
  if (index < 0) return false;
  value = Value(index);
  return true;
}

bool AudioMixer::ClearFloat(std::string_view exposedName) {
  const int index = FindExposed(exposedName);
  if (index < 0) return false;
  // The parameter returns to wherever its transition has got to, not to its value before SetFloat.
  m_parameters[index].overridden = false;
  m_valuesStale = true;
  return true;
}

std::optional<float> AudioMixer::GetParameter(std::string_view key) const {
  const int index = FindParameter(key);
  if (index < 0) return std::nullopt;
  return Value(index);
}

double AudioMixer::Now() const {
  const Engine* engine = Engine::Current();
  if (!engine) return std::numeric_limits<double>::infinity();
  return m_updateMode == AudioMixerUpdateMode::UnscaledTime ? engine->clock().unscaledTime
                                                            : engine->clock().time;
}

// Expects one target per parameter, in list order.
void AudioMixer::Transition(const std::vector<float>& targets, float seconds) {
  Refresh();  // start from where the parameters are now, mid-transition included
  for (std::size_t i = 0; i < m_parameters.size(); ++i) {
    // For an overridden parameter this is the override, so clearing it midway shows a blend that
    // started from there.
    m_parameters[i].from = m_values[i];
    m_parameters[i].target = targets[i];
  }
  m_transitionStart = Now();
  // A zero, negative or non-finite length is stored as 0, which Refresh takes as already finished.
  m_transitionLength = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
  m_valuesStale = true;
}

// Aims at the average of the snapshots, weighted and taken in the parameters' own units. Weights
// need not add up to 1: 0 dB at weight 1 and -20 dB at weight 3 give -60 / 4 = -15 dB.
void AudioMixer::TransitionToSnapshots(std::span<const std::shared_ptr<AudioMixerSnapshot>> snapshots,
                                       std::span<const float> weights, float seconds) {
  std::vector<double> sum(m_parameters.size(), 0.0);
  double total = 0.0;
  for (std::size_t s = 0; s < snapshots.size() && s < weights.size(); ++s) {
    const float w = weights[s];
    // Skipped entries add nothing to the total either, so the remaining weights still average
    // correctly.
    if (!snapshots[s] || &snapshots[s]->audioMixer() != this || !(w > 0.0f) || !std::isfinite(w)) continue;
    total += w;
    std::vector<float> values(m_parameters.size());
    // A parameter the snapshot leaves out counts with its default, as it does in TransitionTo.
    for (std::size_t i = 0; i < m_parameters.size(); ++i) values[i] = m_parameters[i].defaultValue;
    for (const auto& [index, value] : snapshots[s]->m_values) values[index] = value;
    for (std::size_t i = 0; i < values.size(); ++i) sum[i] += w * values[i];
  }
  // Returning here avoids a division by zero and leaves a running transition as it was.
  if (!(total > 0.0)) {
    Console::LogWarning("[AudioMixer] " + m_name +
                        ": TransitionToSnapshots needs a snapshot of this mixer with a positive weight");
    return;
  }
  std::vector<float> targets(m_parameters.size());
  for (std::size_t i = 0; i < targets.size(); ++i) targets[i] = static_cast<float>(sum[i] / total);
  Transition(targets, seconds);
}

void AudioMixer::Refresh() const {
  const Engine* engine = Engine::Current();
  const std::int64_t frame = engine ? engine->clock().frameCount : -1;
  // Reuses the values within one frame of one engine. The engine is compared as well because two
  // engines can be at the same frame number, and the size because parameters may have been added
  // since.
  if (!m_valuesStale && m_valuesEngine == engine && m_valuesFrame == frame &&
      m_values.size() == m_parameters.size())
    return;
  m_valuesStale = false;
  m_valuesEngine = engine;
  m_valuesFrame = frame;
  m_values.resize(m_parameters.size());
  // With no transition length the progress stays at 1, so each value is its target and nothing is
  // divided by zero.
  double progress = 1.0;
  if (m_transitionLength > 0.0)
    progress = std::clamp((Now() - m_transitionStart) / m_transitionLength, 0.0, 1.0);
  for (std::size_t i = 0; i < m_parameters.size(); ++i) {
    const Parameter& p = m_parameters[i];
    // An override wins; otherwise the value moves in a straight line, for a volume in decibels and
    // not in gain: from -20 to 0 it reads -10 halfway.
    m_values[i] = p.overridden
                      ? p.overrideValue
                      : static_cast<float>(p.from + (static_cast<double>(p.target) - p.from) * progress);
  }
}

float AudioMixer::Value(int parameter) const {
  if (parameter < 0) return 0.0f;
  // Must come before the indexing, since m_values can be shorter than the parameter list until it
  // is refreshed.
  Refresh();
  return m_values[static_cast<std::size_t>(parameter)];
}

}  // namespace Platform
