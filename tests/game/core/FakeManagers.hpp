#pragma once
// Fakes of the managers of later parts of the game, reached through their interfaces.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/core/GameSystem.hpp"
#include "game/presentation/IAudioManager.hpp"
#include "game/ui/ITransitionManager.hpp"
#include "game/ui/IUIManager.hpp"

namespace GameCoreTests {

class INoListener {
 public:
  virtual ~INoListener() = default;
};

class FakeUIManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IUIManager {
 public:
  void ShowPopup(SKV::Managers::UIPopups popup) override {
    open.insert(popup);
    calls.push_back("Show " + Platform::EnumName(popup));
  }
  void ClosePopup(SKV::Managers::UIPopups popup) override {
    open.erase(popup);
    calls.push_back("Close " + Platform::EnumName(popup));
  }
  bool QueryPopupIsOpen(SKV::Managers::UIPopups popup) const override { return open.count(popup) > 0; }
  void CloseAllPopups() override {
    open.clear();
    calls.push_back("CloseAll");
    if (onCloseAll) onCloseAll();
  }

  std::set<SKV::Managers::UIPopups> open;
  std::vector<std::string> calls;
  std::function<void()> onCloseAll;
};

class FakeAudioManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IAudioManager {
 public:
  void SetMixByGameState(SKV::EnumValue state) override { mixes.push_back(state); }
  std::vector<SKV::EnumValue> mixes;
};

// Covers over a number of frames, as the real wipe does: one pending callback at a time.
class FakeTransitionManager : public SKV::Managers::GameSystem<INoListener>,
                              public SKV::Managers::ITransitionManager {
 public:
  void CoverScreen(std::function<void()> callback) override {
    ++coverRequests;
    if (covered) {
      if (callback) callback();
      return;
    }
    pending = std::move(callback);
    covering = true;
  }
  void ClearScreen(std::function<void()> callback) override {
    covered = false;
    covering = false;
    ++clearRequests;
    if (callback) callback();
  }
  // The cover becomes full: the pending callback runs.
  void FinishCover() {
    covered = true;
    covering = false;
    auto run = std::move(pending);
    pending = nullptr;
    if (run) run();
  }

  bool covered = false;
  bool covering = false;
  int coverRequests = 0;
  int clearRequests = 0;
  std::function<void()> pending;
};

}  // namespace GameCoreTests
