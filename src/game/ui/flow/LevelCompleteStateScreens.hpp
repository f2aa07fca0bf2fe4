#pragma once
// The results of the LevelComplete state: the result table built on entry, the results screen
// with its countdown, and in a private session that picks tracks at random the map vote, which
// the session boss closes two seconds before the next race and which names that race's track.

#include <memory>

#include "game/ui/flow/StateScreens.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {
class MapVote;
}

namespace SKV::States {
class LevelCompleteState;
}

namespace SKV::UI {

class LevelCompleteScreen;

class LevelCompleteStateScreens : public StateScreens {
 public:
  LevelCompleteStateScreens();
  ~LevelCompleteStateScreens() override;

  void Enter(EnumValue previous) override;
  void Update() override;
  void Exit(EnumValue next) override;

  LevelCompleteScreen* Screen() const noexcept { return m_screen.Get(); }
  MapVote* Vote() const noexcept { return m_mapVote.get(); }

 private:
  States::LevelCompleteState* State() const;
  void CloseVote();

  Platform::Ref<LevelCompleteScreen> m_screen;
  std::unique_ptr<MapVote> m_mapVote;
  unsigned m_entries = 0;
  bool m_closeSent = false;
  Platform::EventHandle m_timerHandle, m_leaveHandle;
};

}  // namespace SKV::UI
