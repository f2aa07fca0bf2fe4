#pragma once
// An older track option of the map vote, kept for the templates that carry it: it follows the
// racers' votes itself and locks once the winner is known.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

struct LevelConfig;
class NetworkedShip;

class MapVoteOption : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Button> button;
  Platform::Ref<Platform::UI::Image> thumbnail, outline, m_tick;
  std::vector<Platform::Ref<Platform::UI::Image>> voteImages;
  Platform::Ref<Platform::GameObject> localVoteMarker;

  void SetMap(const LevelConfig* level, int id);
  void PlayerVoted(NetworkedShip* ship, int trackID);
  void Clicked();
  void UpdateFinalSelection(int trackID);

  int TotalVotes = 0;
  bool IsVotedByMyPlayer() const noexcept { return m_isVotedByMyPlayer; }
  bool Locked() const noexcept { return m_locked; }

 protected:
  void Awake() override;

 private:
  void RefreshVotes();

  const LevelConfig* m_level = nullptr;
  int m_id = -1;
  bool m_isVotedByMyPlayer = false;
  bool m_locked = false;
  std::vector<Platform::Ref<NetworkedShip>> m_votedShips;
};

}  // namespace SKV
