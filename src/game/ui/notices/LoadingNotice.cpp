/*
 * Keeps a list of pending waits, oldest first, and ends each through CompleteEventAt, which
 * removes it, runs its completion and calls Sync. Sync then shows the last entry's message or
 * hides the notice. TickLoadEvents decides when an event is over. Ids grow by one and are not
 * reused, so the tick can recognise an event after the list has changed.
 */
#include "game/ui/notices/LoadingNotice.hpp"

#include <utility>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/managers/IUIManager.hpp"
#include "game/ui/popups/PopupStack.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV::Managers {

LoadingNotice::LoadEvent::LoadEvent(std::string message, float timeout, Condition condition, Complete onCompleted,
                                    Quillarc::Framework::CancellationToken token, float startTime,
                                    std::uint64_t id)
    : m_message(std::move(message)),
      m_timeout(timeout),
      m_condition(std::move(condition)),
      m_onCompleted(std::move(onCompleted)),
      m_token(std::move(token)),
      m_startTime(startTime),
      m_id(id) {}

// Elapsed time equal to the limit counts as expired: an event started at 12 with a time-out of 5
// has expired from 17 on.
bool LoadingNotice::LoadEvent::HasTimedOut() const { return m_timeout <= Platform::Time::time() - m_startTime; }

void LoadingNotice::AddLoadEvent(std::string message, float timeout, Condition condition, Complete complete,
                                 Quillarc::Framework::CancellationToken token) {
  _events.emplace_back(std::move(message), timeout, std::move(condition), std::move(complete), std::move(token),
                       Platform::Time::time(), m_nextId++);
  Sync();
  Show();
}

void LoadingNotice::Load() { _uiManager = GameManager::Get<IUIManager>(); }

void LoadingNotice::Sync() {
  UIElement::Sync();
  if (_events.empty()) {
    Hide();
    return;
  }
  if (Platform::UI::Text* text = _txtMessage.Get()) text->SetText(_events.back().Message());
}

void LoadingNotice::Show(Completed completed) {
  UIElement::Show(std::move(completed));
  if (_uiManager)
    if (UI::PopupStack* stack = _uiManager->GetPopupStack()) stack->SetBackButtonTemporarilyDisabled(this, true);
  gameObject().SetActive(true);
}

void LoadingNotice::Hide(Completed completed) {
  UIElement::Hide(std::move(completed));
  if (_uiManager)
    if (UI::PopupStack* stack = _uiManager->GetPopupStack()) stack->SetBackButtonTemporarilyDisabled(this, false);
  gameObject().SetActive(false);
}

void LoadingNotice::TickLoadEvents() {
  // A poll is the caller's code: it may add events (moving the list) or end some, so no
  // reference into the list is held across it, and the event is found again by its id.
  m_pollOrder.clear();
  for (const LoadEvent& event : _events) m_pollOrder.push_back(event.Id());
  // Events 1, 2 and 3 are polled as 3, 2, 1. If the poll of 3 ends 2, the lookup of 2 finds
  // nothing and it is skipped; an event 4 added meanwhile waits for the next tick.
  for (auto id = m_pollOrder.rbegin(); id != m_pollOrder.rend(); ++id) {
    std::optional<std::size_t> at = IndexOf(*id);
    if (!at) continue;
    const Condition poll = _events[*at].GetCondition();
    const LoadingStatus status = poll ? poll() : LoadingStatus::Running;
    at = IndexOf(*id);
    if (!at) continue;
    LoadEvent& polled = _events[*at];
    polled.Status = status;
    // The time-out outranks the poll's answer of the same frame. A cancelled event passes on the
    // status it has, which can still be Running.
    if (polled.HasTimedOut()) polled.Status = LoadingStatus::Timeout;
    if (polled.Status != LoadingStatus::Running || polled.Token().IsCancellationRequested()) CompleteEventAt(*at);
  }
}

std::optional<std::size_t> LoadingNotice::IndexOf(std::uint64_t id) const {
  for (std::size_t i = 0; i < _events.size(); ++i)
    if (_events[i].Id() == id) return i;
  return std::nullopt;
}

void LoadingNotice::CompleteEventAt(std::size_t index) {
  if (index >= _events.size()) return;
  LoadEvent event = std::move(_events[index]);
  // Removed before the completion runs, since that may add or end events and make the index stale.
  _events.erase(_events.begin() + static_cast<std::ptrdiff_t>(index));
  if (event.OnCompleted()) event.OnCompleted()(event.Status);
  Sync();
}

// The list is looked at again after each completion, so events added by a completion are ended
// too.
void LoadingNotice::ClearLoadEvents() {
  while (!_events.empty()) CompleteEventAt(_events.size() - 1);
}

}  // namespace SKV::Managers
