/*
 * Runs a machine of named states: each Advance either takes one transition or moves the playing
 * state's normalised time on, never both. Triggers are tried first, then bool conditions; only
 * then does time pass, which may lead a one-shot state into its next and fire animation events.
 * Parameter setters just store values for a later Advance to act on, while Play changes the state
 * at once. The current state is kept as an index, and nothing advances until a first state is
 * added.
 */
#include "platform/engine/animation/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace Platform {

void Animator::AddState(AnimatorState state) {
  // Advance and PassEvents divide by the length, so zero or less becomes one second.
  if (state.length <= 0.0f) state.length = 1.0f;
  m_states.push_back(std::move(state));
  if (!m_current) m_current = 0;
}

void Animator::AddTransition(AnimatorTransition transition) { m_transitions.push_back(std::move(transition)); }

// A name not seen before is created with a write count of 1, so even ResetTrigger adds a
// parameter. The reference points into m_parameters and holds only until another parameter is
// added.
Animator::Parameter& Animator::Slot(std::string_view name) {
  for (Parameter& p : m_parameters)
    if (p.name == name) {
      ++p.writes;
      return p;
    }
  m_parameters.push_back({std::string(name), 0.0f, false, 1});
  return m_parameters.back();
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (const Parameter& p : m_parameters)
    if (p.name == name) return &p;
  return nullptr;
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name);
  return p ? p->number : 0.0f;
}

void Animator::SetTrigger(std::string_view name) { Slot(name).trigger = true; }
void Animator::ResetTrigger(std::string_view name) { Slot(name).trigger = false; }

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->trigger;
}

int Animator::ParameterWrites(std::string_view name) const {
  const Parameter* p = Find(name);
  return p ? p->writes : 0;
}

const AnimatorState* Animator::State(std::string_view name) const {
  for (const AnimatorState& s : m_states)
    if (s.name == name) return &s;
  return nullptr;
}

// The index comes from the distance between pointers, so the state must be an element of m_states,
// not a copy.
void Animator::Enter(const AnimatorState& state, float normalizedTime) {
  m_current = static_cast<std::size_t>(&state - m_states.data());
  m_normalizedTime = normalizedTime;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  const AnimatorState* found = State(state);
  if (!found) {
    Console::LogWarning("Animator.Play: state \"" + std::string(state) + "\" could not be found", this);
    return;
  }
  Enter(*found, std::max(0.0f, normalizedTime));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!m_current) return {};
  const AnimatorState& s = m_states[*m_current];
  return {s.name, s.tag, s.length, m_normalizedTime, s.speed * m_speed};
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  if (!m_current) return {};
  const AnimatorState& s = m_states[*m_current];
  return {{s.name, s.length}};
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  m_ikPosition[static_cast<int>(goal)] = Mathf::Clamp01(weight);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  m_ikRotation[static_cast<int>(goal)] = Mathf::Clamp01(weight);
}

void Animator::Advance(float deltaTime) {
  if (!m_current) return;
  // A trigger fires the first transition it matches from the current state. Most frames
  // none is set, and no names are compared.
  const bool triggered =
      std::any_of(m_parameters.begin(), m_parameters.end(), [](const Parameter& p) { return p.trigger; });
  for (std::size_t i = 0; triggered && i < m_transitions.size(); ++i) {
    const AnimatorTransition& t = m_transitions[i];
    if (t.trigger.empty() || (!t.from.empty() && t.from != m_states[*m_current].name)) continue;
    for (Parameter& p : m_parameters) {
      if (!p.trigger || p.name != t.trigger) continue;
      // A target that names no state leaves the trigger set and the search going. A match clears
      // this one trigger; others stay set for a later frame.
      if (const AnimatorState* to = State(t.to)) {
        p.trigger = false;
        Enter(*to, 0.0f);
        return;
      }
    }
  }
  if (FollowCondition()) return;
  // Enter may change m_current below; this index keeps the events tied to the state that just
  // played.
  const std::size_t playing = *m_current;
  const AnimatorState& s = m_states[playing];
  const float before = m_normalizedTime;
  // A 2 s state at speed 1 gains 0.25 in a 0.5 s frame. Loops are not wrapped here: 2.25 is a
  // quarter into the third pass. Playing backwards stops at 0.
  m_normalizedTime = std::max(0.0f, m_normalizedTime + deltaTime * s.speed * m_speed / s.length);
  const float after = m_normalizedTime;
  if (after >= 1.0f && !s.loop)
    if (const AnimatorState* next = s.next.empty() ? nullptr : State(s.next)) Enter(*next, 0.0f);
  if (!m_states[playing].events.empty() && after > before) PassEvents(m_states[playing], before, after);
}

// A bool-conditioned transition fires from its own state only, or, from any state, into a
// state the machine is not already in.
bool Animator::FollowCondition() {
  for (const AnimatorTransition& t : m_transitions) {
    // A parameter that was never set reads as false, so a transition with whenTrue false can fire
    // before any write.
    if (t.condition.empty() || GetBool(t.condition) != t.whenTrue) continue;
    const std::string& current = m_states[*m_current].name;
    if (t.from.empty() ? current == t.to : t.from != current) continue;
    if (const AnimatorState* to = State(t.to)) {
      Enter(*to, 0.0f);
      return true;
    }
  }
  return false;
}

void Animator::PassEvents(const AnimatorState& state, float from, float to) {
  m_firing.clear();
  for (const AnimationEvent& event : state.events) {
    const float at = std::clamp(event.time / state.length, 0.0f, 1.0f);
    if (!state.loop) {
      // The end event of a one-shot clip needs the span to reach 1 from below: 0.9 to 1.05 fires
      // it, and the next span, starting at 1.05, does not.
      const bool passed = (at >= from && at < std::min(to, 1.0f)) || (at == 1.0f && from < 1.0f && to >= 1.0f);
      if (passed) m_firing.push_back(event.functionName);
      continue;
    }
    // Once in each loop the span covers; the clip's end is the next loop's start.
    const float moment = at >= 1.0f ? 0.0f : at;
    // For an event at 0.25 and a span from 0.9 to 1.3, the moments 0.25 and 1.25 are tested; only
    // 1.25 lies inside, so it fires once.
    for (float loop = std::floor(from); loop <= to; loop += 1.0f)
      if (loop + moment >= from && loop + moment < to) m_firing.push_back(event.functionName);
  }
  if (m_firing.empty()) return;
  // The receivers may change the machine or its object: the names are theirs to hear first.
  const std::vector<std::string> firing = m_firing;
  for (const std::string& name : firing)
    for (AnimationEventReceiver* receiver : gameObject().GetComponents<AnimationEventReceiver>()) {
      // The receiver interface does not derive from Behaviour, so a cast is needed to ask for the
      // enabled state; a receiver that is no Behaviour is called regardless.
      const auto* behaviour = dynamic_cast<const Behaviour*>(receiver);
      if (!behaviour || behaviour->isActiveAndEnabled()) receiver->ReceiveAnimationEvent(name);
    }
}

void Animator::Update() {
  Advance(m_updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace Platform
