#include "platform/engine/math/Random.hpp"

#include <random>

namespace Platform {

namespace {

// One source per thread, unlocked: the game draws hundreds of thousands of numbers a race on
// the main thread, and a draw from another thread would only have shifted the main thread's
// sequence by however the threads happened to interleave.
struct Shared {
  RandomGenerator generator{static_cast<int>(std::random_device{}())};
  RandomGenerator* lent = nullptr;  // a RandomScope's generator
};

Shared& State() {
  thread_local Shared shared;
  return shared;
}

RandomGenerator& Source() {
  Shared& s = State();
  return s.lent ? *s.lent : s.generator;
}

}  // namespace

void Random::InitState(int seed) { Source().InitState(seed); }

float Random::value() { return Source().value(); }
int Random::RangeInt(int min, int max) { return Source().Range(min, max); }
float Random::RangeFloat(float min, float max) { return Source().Range(min, max); }
Vector2 Random::insideUnitCircle() { return Source().insideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return Source().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return Source().onUnitSphere(); }
Quaternion Random::rotation() { return Source().rotation(); }
void Random::Skip(int draws) {
  RandomGenerator& source = Source();
  for (int i = 0; i < draws; ++i) source.NextUInt();
}

RandomScope::RandomScope(RandomGenerator& generator) {
  Shared& s = State();
  m_previous = s.lent;
  s.lent = &generator;
}

RandomScope::~RandomScope() { State().lent = m_previous; }

}  // namespace Platform
