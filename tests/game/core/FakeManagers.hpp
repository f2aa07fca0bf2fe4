#pragma once
// Fakes of the managers of later parts of the game, reached through their interfaces.

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/root/GameSystem.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/managers/IUIManager.hpp"

namespace GameCoreTests {

// GameSystem needs a listener type as its argument; this empty one serves the fakes, whose own
// listeners, where they have them, are kept in plain vectors.
class INoListener {
 public:
  virtual ~INoListener() = default;
};

// Keeps two views of the popups: open is the present state, calls the history in order. Showing
// the same popup twice adds two entries to calls but one to open, so a single close is enough to
// remove it.
class FakeUIManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IUIManager {
 public:
  SKV::UI::UIElement* ShowPopup(SKV::Managers::UIPopups popup) override {
    open.insert(popup);
    calls.push_back("Show " + Platform::EnumName(popup));
    // There is no real element to return, so code under test has to cope with null here.
    return nullptr;
  }
  void ClosePopup(SKV::Managers::UIPopups popup) override {
    open.erase(popup);
    calls.push_back("Close " + Platform::EnumName(popup));
  }
  bool QueryPopupIsOpen(SKV::Managers::UIPopups popup) const override { return open.count(popup) > 0; }
  void CloseAllPopups() override {
    open.clear();
    calls.push_back("CloseAll");
    // Runs after open has been cleared, so the hook sees no popup open and may show new ones that
    // then stay.
    if (onCloseAll) onCloseAll();
  }

  // Counted as the interface manager counts them: the key works when every switch-off is
  // switched on again.
  void SetBackButtonEnabled(bool enabled) override {
    // Two switch-offs followed by one switch-on leave the count at 1 and the key off. A switch-on
    // too many stops at 0, so it cannot cancel a later switch-off.
    backButtonSwitchOffs = enabled ? std::max(backButtonSwitchOffs - 1, 0) : backButtonSwitchOffs + 1;
    backButtonEnabled = backButtonSwitchOffs == 0;
  }
  void ConfigureAndShowConfirmationDialogue(const std::string& question, std::function<void()> onAccept,
                                            std::function<void()> onDecline, bool, const std::string&,
                                            const std::string&) override {
    questions.push_back(question);
    // The player's answer is left to the test, which calls accept to agree. A later question
    // replaces it, while questions keeps them all. The decline callback is not kept.
    accept = std::move(onAccept);
  }

  struct LoadingWait {
    std::string message;
    float timeout = 0.0f;
    SKV::Managers::LoadingCondition condition;
    SKV::Managers::LoadingComplete complete;
    Quillarc::Framework::CancellationToken token;
    // Empty while the wait is pending. Once set, PollLoading skips the entry, so a wait completes
    // at most once and its outcome stays readable.
    std::optional<SKV::Managers::LoadingStatus> ended;
  };
  void SetLoadingActive(std::string message, float timeout, SKV::Managers::LoadingCondition condition,
                        SKV::Managers::LoadingComplete complete, Quillarc::Framework::CancellationToken token) override {
    loading.push_back({std::move(message), timeout, std::move(condition), std::move(complete), std::move(token), {}});
  }
  // Polls the waits still pending once, as the notice does each frame; `timedOut` ends them as
  // their time-out would.
  void PollLoading(bool timedOut = false) {
    // Goes by index and reads the size anew each time, because a completion may start another wait
    // and grow the vector. Such a new wait is polled in the same pass.
    for (std::size_t i = 0; i < loading.size(); ++i) {
      LoadingWait& wait = loading[i];
      if (wait.ended) continue;
      // A wait without a condition counts as running, so it ends by time-out or cancellation.
      SKV::Managers::LoadingStatus status = wait.condition ? wait.condition() : SKV::Managers::LoadingStatus::Running;
      // The time-out overrides whatever the condition just returned, even a success.
      if (timedOut) status = SKV::Managers::LoadingStatus::Timeout;
      // A cancelled wait ends with the status its poll last gave.
      if (status == SKV::Managers::LoadingStatus::Running && !wait.token.IsCancellationRequested()) continue;
      // Marked as ended before the callback runs, so a nested poll does not complete it again. The
      // callback is copied first, since growing the vector would destroy the one stored in the
      // entry while it is running.
      wait.ended = status;
      if (auto complete = wait.complete) complete(status);
    }
  }
  std::vector<LoadingWait> loading;

  void CloseCurrentPopup(std::function<void()> completed) override {
    ++currentPopupsClosed;
    // Completes at once, within the call, and leaves open and calls unchanged; currentPopupsClosed
    // is the record of it.
    if (completed) completed();
  }

  SKV::Managers::IFirstTimeFlowPopup* FirstTimeFlowPopup() const override { return firstTimeFlowPopup; }
  SKV::Managers::IMainMenuScreen* MainMenuScreen() const override { return mainMenuScreen; }

  std::vector<std::string> questions;
  std::function<void()> accept;
  SKV::Managers::IFirstTimeFlowPopup* firstTimeFlowPopup = nullptr;
  SKV::Managers::IMainMenuScreen* mainMenuScreen = nullptr;
  std::set<SKV::Managers::UIPopups> open;
  std::vector<std::string> calls;
  std::function<void()> onCloseAll;
  bool backButtonEnabled = true;
  int backButtonSwitchOffs = 0;
  int currentPopupsClosed = 0;
};

// Records mixes, snapshots and sounds in the order asked for, without the sound positions. Voices
// and the stop calls leave no trace, so a test cannot check them here.
class FakeAudioManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IAudioManager {
 public:
  void SetMixByGameState(SKV::EnumValue state) override { mixes.push_back(state); }
  void PlaySound(SKV::ESoundName soundName, Platform::Vector3) override { sounds.push_back(soundName); }
  void StopSound(SKV::ESoundName) override {}
  void PlayCharacterVoice(SKV::CharacterItem::CHARACTER, SKV::VoiceData::VoiceLineType, Platform::Vector3) override {}
  void StopMusic() override {}
  void SetMixerSnapshot(SKV::Managers::MixType mix) override { snapshots.push_back(mix); }
  std::vector<SKV::EnumValue> mixes;
  std::vector<SKV::Managers::MixType> snapshots;
  std::vector<SKV::ESoundName> sounds;
};

// Covers over a number of frames, as the real wipe does: one pending callback at a time.
class FakeTransitionManager : public SKV::Managers::GameSystem<INoListener>,
                              public SKV::Managers::ITransitionManager {
 public:
  void CoverScreen(std::function<void()> callback) override {
    ++coverRequests;
    if (covered) {
      // With the screen already covered the callback runs inside this call; otherwise it waits for
      // FinishCover. A second request before that replaces the first callback, which then does not
      // run.
      if (callback) callback();
      return;
    }
    pending = std::move(callback);
    covering = true;
  }
  void ClearScreen(std::function<void()> callback) override {
    // A callback still pending is left in place, so a later FinishCover would run it.
    covered = false;
    covering = false;
    ++clearRequests;
    if (callback) callback();
  }
  void SetVignetteEnabled(bool enabled) override { vignette = enabled; }
  // The cover becomes full: the pending callback runs.
  void FinishCover() {
    covered = true;
    covering = false;
    // The callback is taken out and the slot emptied before it runs, so one that clears the screen
    // and asks for a new cover can store its own callback without having it wiped. Setting null is
    // needed because a moved-from function may hold anything.
    auto run = std::move(pending);
    pending = nullptr;
    if (run) run();
  }

  bool covered = false;
  bool covering = false;
  // Empty until the first call, which lets a test tell "switched off" from "not touched".
  std::optional<bool> vignette;
  int coverRequests = 0;
  int clearRequests = 0;
  std::function<void()> pending;
};

class FakeFriendManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IFriendManager {
 public:
  bool IsFriend(const std::string& userId) const override { return friends.count(userId) > 0; }
  void AddListener(SKV::Managers::IFriendManagerListener* listener) override { listeners.push_back(listener); }
  void RemoveListener(SKV::Managers::IFriendManagerListener* listener) override { std::erase(listeners, listener); }
  void ListUpdated() {
    // Walks over a copy, so a listener may remove itself while being called. One removed by
    // another during the round is still called in that round.
    for (auto* listener : std::vector(listeners)) listener->OnFriendsListUpdated();
  }
  std::set<std::string> friends;
  std::vector<SKV::Managers::IFriendManagerListener*> listeners;
};

class FakeNetworkManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::INetworkManager {
 public:
  bool IsNetworked() const override { return networked; }
  void DisconnectAnyNetworkedStatus() override { ++disconnects; }
  void ReturnToMainMenu() override { ++returnsToMenu; }
  int disconnects = 0;
  int returnsToMenu = 0;
  // Networked unless a test says otherwise, so offline behaviour has to be asked for.
  bool networked = true;
};

// The character, ship and trail are fixed; a test can vary just the place and the DNF flag. The
// two are independent, so a ship that did not finish keeps its place of 3.
class FakeShip : public SKV::INetworkedShip {
 public:
  std::int32_t Place() const override { return place; }
  bool DNF() const override { return dnf; }
  SKV::CharacterItem::CHARACTER ChosenCharacter() const override { return SKV::CharacterItem::CHARACTER::ODILE; }
  SKV::ShipItem::SHIP ChosenShip() const override { return SKV::ShipItem::SHIP::UFO_GOLD; }
  SKV::TrailItem::TRAIL ChosenTrail() const override { return SKV::TrailItem::TRAIL::LAVA; }
  std::int32_t place = 3;
  bool dnf = false;
};

class FakeShipManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::IShipManager {
 public:
  SKV::INetworkedShip* PlayerShip() const override { return playerShip; }
  SKV::INetworkedShip* playerShip = nullptr;
};

class FakeLevelManager : public SKV::Managers::GameSystem<INoListener>, public SKV::Managers::ILevelManager {
 public:
  // Gives the address of the fake's own level, so a test can edit level at any time and the next
  // reader sees it. Setting current to false makes it null without losing the level's contents.
  const SKV::LevelConfig* CurrentLevel() const override { return current ? &level : nullptr; }
  void AddListener(SKV::Managers::ILevelManagerListener* listener) override { listeners.push_back(listener); }
  void RemoveListener(SKV::Managers::ILevelManagerListener* listener) override { std::erase(listeners, listener); }
  std::vector<SKV::Managers::ILevelManagerListener*> listeners;
  SKV::LevelConfig level;
  bool current = true;
};

// The scene-level party: a component of the boot scene.
class FakePartySystem : public Platform::Behaviour, public SKV::IPartySystem {
 public:
  // Counts the members whether or not inParty is set, whereas PartyPresenceCount gives 0 outside a
  // party. With three members and inParty false the two return 3 and 0.
  std::int32_t GetPartyMemberCount() const override { return static_cast<std::int32_t>(members.size()); }
  std::vector<SKV::PartyMember> PartyMembers() const override { return members; }
  std::int32_t MaxMemberCount() const override { return 4; }
  bool IsInParty() const override { return inParty; }
  std::int32_t PartyPresenceCount() const override { return inParty ? GetPartyMemberCount() : 0; }
  bool IsPartyMember(const std::string& userId) const override {
    // Being in the list is not enough: outside a party no one is a member, not even a listed user.
    return inParty && std::any_of(members.begin(), members.end(),
                                  [&](const SKV::PartyMember& m) { return m.Data.canonicalID == userId; });
  }
  std::optional<SKV::Party> GetParty() const override {
    if (!inParty) return std::nullopt;
    return SKV::Party{partyId};
  }
  bool IsPartyLeader() const override { return leader; }
  bool IsLeaderInMatch() const override { return leaderInMatch; }
  std::string GetLeaderRoomCode() const override { return leaderRoom; }
  std::vector<SKV::PartyMember> members;
  bool inParty = false;
  std::string partyId;
  // The leader flag does not depend on inParty, so by default the player is leader even without a
  // party.
  bool leader = true, leaderInMatch = false;
  std::string leaderRoom = "MENU";
};

}  // namespace GameCoreTests
