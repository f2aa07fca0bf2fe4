#pragma once
// Animator: a figure's animation state machine, kept as state. Nothing is posed headless;
// tests and game code read the parameters, the current state and its normalised time.
//
// States are named, each with a clip length in seconds, an optional tag and, for a state
// that plays once, the state it goes to when it ends. Transitions fire on a trigger (consumed
// when they fire) from a given state or from any state. Every frame the current state's
// normalised time grows by frame time / length; a looping state wraps, a one-shot state
// moves on to its next state at 1.
//
//   animator.AddState({"Idle", 2.0f});
//   animator.AddState({"Cheer", 1.5f, "celebrate", /*loop*/ false, "Idle"});
//   animator.AddTransition({"", "Cheer", "cheer"});
//   animator.SetTrigger("cheer");   // Idle -> Cheer on the next frame
//
// A transition may instead wait on a bool parameter: it fires, from its state, while the
// parameter holds the value it asks for. A state's clip may carry animation events: as the
// playback passes an event's moment, every enabled behaviour on the animator's object that
// takes animation events (AnimationEventReceiver) is handed the event's function name. A
// jump (Play) passes no moment; a looping clip passes its events once a loop.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace Platform {

AERORIG_ENUM(AvatarIKGoal, int, (LeftFoot, 0), (RightFoot, 1), (LeftHand, 2), (RightHand, 3));
// Which clock advances the machine: the scaled frame time, or the real one, which runs on
// while the game's time scale is 0.
AERORIG_ENUM(AnimatorUpdateMode, int, (Normal, 0), (UnscaledTime, 2));

// A moment of a clip that calls a function of the animated object's behaviours.
struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string functionName;
};

// What a behaviour implements to take the animation events of its object's animator.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void ReceiveAnimationEvent(std::string_view functionName) = 0;
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds of its clip
  std::string tag{};
  bool loop = true;
  std::string next{};  // where a one-shot state goes when it ends; empty: it holds its last pose
  float speed = 1.0f;  // playback speed of its clip
  std::vector<AnimationEvent> events{};
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::string trigger;  // empty: the bool condition below
  std::string condition{};  // a bool parameter that must hold `whenTrue`
  bool whenTrue = true;
};

struct AnimatorStateInfo {
  std::string name;
  std::string tag;
  float length = 0.0f;
  float normalizedTime = 0.0f;
  float speed = 0.0f;  // what the state plays at: its own speed times the controller's
  bool IsName(std::string_view state) const { return name == state; }
  bool IsTag(std::string_view value) const { return tag == value; }
};

// The clip of a state, which bears the state's name.
struct AnimatorClipInfo {
  std::string name;
  float length = 0.0f;
};

class Animator final : public Behaviour {
 public:
  void AddState(AnimatorState state);
  void AddTransition(AnimatorTransition transition);
  // The first state added is where the machine starts.
  const std::vector<AnimatorState>& States() const noexcept { return m_states; }

  void SetFloat(std::string_view name, float value) { Slot(name).number = value; }
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value) { Slot(name).number = static_cast<float>(value); }
  int GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetBool(std::string_view name, bool value) { Slot(name).number = value ? 1.0f : 0.0f; }
  bool GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // Parameter writes so far: how tests see that a value was set again, not only what it is.
  int ParameterWrites(std::string_view name) const;

  // Playback speed of the whole machine; 0 holds every state where it stands.
  float speed() const noexcept { return m_speed; }
  void SetSpeed(float value) { m_speed = value; }
  AnimatorUpdateMode updateMode() const noexcept { return m_updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }

  // Jumps to a state, at a normalised time (0 to 1 of its clip; beyond 1 counts as played
  // through). An unknown state is ignored with a warning, as the engine does.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer = 0) const;

  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  float GetIKPositionWeight(AvatarIKGoal goal) const { return m_ikPosition[static_cast<int>(goal)]; }
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  float GetIKRotationWeight(AvatarIKGoal goal) const { return m_ikRotation[static_cast<int>(goal)]; }

  // Advances the machine by one frame of `deltaTime` seconds (the frame update calls it).
  void Advance(float deltaTime);

 protected:
  void Update() override;

 private:
  struct Parameter {
    std::string name;
    float number = 0.0f;
    bool trigger = false;
    int writes = 0;
  };
  Parameter& Slot(std::string_view name);
  const Parameter* Find(std::string_view name) const;
  const AnimatorState* State(std::string_view name) const;
  void Enter(const AnimatorState& state, float normalizedTime);
  bool FollowCondition();
  // The events of the state whose moments lie in [from, to) of its normalised time (its end
  // counted once for a clip that stops there), then handed to the receivers.
  void PassEvents(const AnimatorState& state, float from, float to);

  std::vector<AnimatorState> m_states;
  std::vector<AnimatorTransition> m_transitions;
  std::vector<Parameter> m_parameters;
  std::optional<std::size_t> m_current;
  float m_normalizedTime = 0.0f;
  float m_speed = 1.0f;
  AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
  float m_ikPosition[4] = {};
  float m_ikRotation[4] = {};
  std::vector<std::string> m_firing;  // reused: frames without events allocate nothing
};

}  // namespace Platform
