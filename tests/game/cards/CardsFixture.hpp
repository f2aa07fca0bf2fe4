#pragma once
// A booted engine with its own preferences file, the console captured, and the card facade
// installed over the fakes of CardFakes.hpp.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/cards/CardFakes.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/device/Preferences.hpp"

namespace CardsTests {

class CardsFixture : public ::testing::Test {
 protected:
  CardsFixture() {
    engine->Boot();
    facade = &Cards::Install(world.Lookups());
  }
  ~CardsFixture() override {
    engine.reset();
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Tick(1.0f / 60.0f);
  }

  // Declared first so it goes last, once the preferences file is closed. The fixture's
  // address is no name for it: sanitizer builds hand out the same addresses in every process.
  TempFolder m_folder;
  Platform::PreferencesStore store{m_folder / "prefs.db"};
  Platform::PreferencesStoreScope storeScope{store};
  EngineTests::ConsoleCapture console;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  CardWorld world;
  Cards* facade = nullptr;
};

}  // namespace CardsTests
