#pragma once
// The notice shown while one or more waits are pending. A caller registers a load event: a
// message, a time-out, a status poll and a completion, optionally with a cancellation token.
// Every frame each event pending at the frame's start is polled once, newest first (a poll or
// a completion may add or end others); it ends as soon as its poll
// reports an outcome, its time-out (in scaled time) expires or its token is cancelled. The
// notice shows the newest pending event's message, blocks the back key while shown, and hides
// itself when nothing is pending.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/managers/LoadingStatus.hpp"
#include "game/core/root/ManagerRef.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/tasks/CancellationToken.hpp"

namespace SKV::Managers {

class IUIManager;

class LoadingNotice : public UI::UIElement {
 public:
  using LoadingStatus = Managers::LoadingStatus;
  using Condition = LoadingCondition;
  using Complete = LoadingComplete;

  class LoadEvent {
   public:
    LoadEvent(std::string message, float timeout, Condition condition, Complete onCompleted,
              Quillarc::Framework::CancellationToken token, float startTime, std::uint64_t id = 0);

    const std::string& Message() const noexcept { return m_message; }
    float Timeout() const noexcept { return m_timeout; }
    const Condition& GetCondition() const noexcept { return m_condition; }
    const Complete& OnCompleted() const noexcept { return m_onCompleted; }
    float StartTime() const noexcept { return m_startTime; }
    // Tells the event apart from the others while the list moves under a poll.
    std::uint64_t Id() const noexcept { return m_id; }
    const Quillarc::Framework::CancellationToken& Token() const noexcept { return m_token; }
    LoadingStatus Status = LoadingStatus::Running;
    // Measured in scaled time: it stands still while the time scale is 0.
    bool HasTimedOut() const;

   private:
    std::string m_message;
    float m_timeout;
    Condition m_condition;
    Complete m_onCompleted;
    Quillarc::Framework::CancellationToken m_token;
    float m_startTime;
    std::uint64_t m_id;
  };

  // --- editor settings ---
  Platform::Ref<Platform::UI::Text> _txtMessage;

  // Appends a new event, starting now, and shows the notice.
  void AddLoadEvent(std::string message, float timeout, Condition condition, Complete complete,
                    Quillarc::Framework::CancellationToken token = {});
  const std::vector<LoadEvent>& Events() const noexcept { return _events; }

  void Load() override;
  // Shows the newest event's message; hides the notice when none is pending.
  void Sync() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;

  // Polls the pending events; the interface manager calls it every frame.
  void TickLoadEvents();
  void CompleteEventAt(std::size_t index);
  // Completes every pending event, newest first, with its last status.
  void ClearLoadEvents();

 private:
  std::optional<std::size_t> IndexOf(std::uint64_t id) const;

  std::vector<LoadEvent> _events;
  ManagerRef<IUIManager> _uiManager;
  std::uint64_t m_nextId = 1;
  std::vector<std::uint64_t> m_pollOrder;  // kept between frames: polling allocates nothing once warm
};

}  // namespace SKV::Managers
