#pragma once
// The game's front door to the services layer's analytics: its own two events (a tutorial
// step done, a race finished), sent only from release builds, and the four standard social
// events, sent from every build.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/core/root/GameSystem.hpp"
#include "quillarc/services/analytics/AnalyticsEvent.hpp"
#include "quillarc/services/analytics/IAnalyticsSystem.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class IAnalyticsManagerListener {
 public:
  virtual ~IAnalyticsManagerListener() = default;
};

class AnalyticsManager : public GameSystem<IAnalyticsManagerListener> {
 public:
  static constexpr EManagers kManagerSlot = EManagers::AnalyticsManager;
  using FieldList = Quillarc::Framework::Systems::Analytics::AnalyticsEvent::FieldList;

  struct TutorialStep {
    static constexpr const char* kEventName = "TutorialStep";
    static constexpr std::uint32_t kEventVersion = 1;
    std::int32_t StepNumber = 0;
    std::optional<std::string> StepName;
    std::int32_t FastForwardDialogue = 0;
    std::int32_t TimePassed = 0;
    FieldList Fields() const;
  };

  struct RaceFinished {
    static constexpr const char* kEventName = "RaceFinished";
    static constexpr std::uint32_t kEventVersion = 1;
    std::int32_t TotalGamesPlayed = 0;
    std::int32_t InParty = 0;
    std::int32_t TotalGamesPlayedInParty = 0;
    std::int32_t Completed = 0;
    std::int32_t Placement = 0;
    std::optional<std::string> TrackName;
    std::optional<std::string> CharacterUsed;
    std::optional<std::string> ShipUsed;
    std::optional<std::string> TrailUsed;
    std::int32_t ReachedPodium = 0;
    std::int32_t DNF = 0;
    FieldList Fields() const;
  };

  // Looks the analytics system up in the services root, which must exist by then.
  AnalyticsManager();

  // Not a development build.
  bool AnalyticsEnabled() const;

  void EmitTutorialStepCompleted(std::int32_t stepNumber, std::string stepName, std::int32_t fastForward,
                                 std::int32_t timePassed);
  // Only in a networked race with the player's ship present.
  void EmitRaceFinished(std::int32_t completed);
  std::string GetPlacementStringFromCurrentGameState() const;

  void EmitInviteToParty(std::string placement, std::int32_t usersInParty);
  void EmitJoinParty(std::string placement, bool success, bool insideMatch);
  void EmitAddFriend(std::string source, std::int32_t friendsCount);
  void EmitContentShare(std::string placement, std::string destination, std::string contentType, bool success);

 private:
  std::shared_ptr<Quillarc::Framework::Systems::Analytics::IAnalyticsSystem> _analyticsSystem;
};

}  // namespace SKV::Managers
