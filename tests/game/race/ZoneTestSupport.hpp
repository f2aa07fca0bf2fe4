#pragma once
// Shared pieces of the zone, boost and assist tests: a fresh booted engine per test, stepped
// at 1/60 s, with the console captured.

#include <gtest/gtest.h>

#include <memory>

#include "game/core/GameCoreTestSupport.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"

namespace ZoneTests {

constexpr float kStep = 1.0f / 60.0f;

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() { engine->Boot(); }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Tick(kStep);
  }

  GameCoreTests::ConsoleCapture console;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
};

}  // namespace ZoneTests
