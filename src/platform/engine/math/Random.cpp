#include "platform/engine/math/Random.hpp"

#include <mutex>
#include <random>

namespace Platform {

namespace {

struct Shared {
  std::mutex mutex;
  RandomGenerator generator{static_cast<int>(std::random_device{}())};
  RandomGenerator* lent = nullptr;  // a RandomScope's generator
};

Shared& State() {
  static Shared shared;
  return shared;
}

template <typename F>
auto Draw(F&& draw) {
  Shared& s = State();
  std::lock_guard lock(s.mutex);
  return draw(s.lent ? *s.lent : s.generator);
}

}  // namespace

void Random::InitState(int seed) {
  Draw([seed](RandomGenerator& g) {
    g.InitState(seed);
    return 0;
  });
}

float Random::value() {
  return Draw([](RandomGenerator& g) { return g.value(); });
}
int Random::RangeInt(int min, int max) {
  return Draw([=](RandomGenerator& g) { return g.Range(min, max); });
}
float Random::RangeFloat(float min, float max) {
  return Draw([=](RandomGenerator& g) { return g.Range(min, max); });
}
Vector2 Random::insideUnitCircle() {
  return Draw([](RandomGenerator& g) { return g.insideUnitCircle(); });
}
Vector3 Random::insideUnitSphere() {
  return Draw([](RandomGenerator& g) { return g.insideUnitSphere(); });
}
Vector3 Random::onUnitSphere() {
  return Draw([](RandomGenerator& g) { return g.onUnitSphere(); });
}
Quaternion Random::rotation() {
  return Draw([](RandomGenerator& g) { return g.rotation(); });
}

RandomScope::RandomScope(RandomGenerator& generator) {
  Shared& s = State();
  std::lock_guard lock(s.mutex);
  m_previous = s.lent;
  s.lent = &generator;
}

RandomScope::~RandomScope() {
  Shared& s = State();
  std::lock_guard lock(s.mutex);
  s.lent = m_previous;
}

}  // namespace Platform
