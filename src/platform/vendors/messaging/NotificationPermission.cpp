/*
 * Simulates a permission prompt on top of one state record per engine. RequestPermission marks the
 * status as pending and hands out a request primed with the prepared answer; polling that request
 * counts down and then writes the answer back into the shared status. The readers use Find and
 * fall back to a default when there is no record, while the writers go through Get.
 */
#include "platform/vendors/messaging/NotificationPermission.hpp"

#include "platform/engine/core/EngineLocal.hpp"

namespace Platform::Messaging {

namespace {

struct PermissionState {
  PermissionStatus status = PermissionStatus::NotRequested;
  PermissionStatus answer = PermissionStatus::Allowed;
  int pollsBeforeAnswer = 1;
  int requests = 0;
  std::weak_ptr<PermissionRequest> open;
};

const EngineLocal<PermissionState> s_state;

}  // namespace

PermissionStatus PermissionRequest::Status() {
  if (m_pending > 0) {
    // With the default of 1 the first poll returns RequestPending and the second the answer; a
    // count of 0 or less answers at once.
    --m_pending;
    return PermissionStatus::RequestPending;
  }
  if (PermissionState* state = s_state.Find()) state->status = m_answer;
  return m_answer;
}

PermissionStatus NotificationPermission::GetPermissionStatus() {
  const PermissionState* state = s_state.Find();
  return state ? state->status : PermissionStatus::NotRequested;
}

bool NotificationPermission::ShouldShowRationale() {
  const PermissionState* state = s_state.Find();
  return state && state->status == PermissionStatus::Denied;
}

std::shared_ptr<PermissionRequest> NotificationPermission::RequestPermission() {
  PermissionState& state = s_state.Get();
  ++state.requests;
  state.status = PermissionStatus::RequestPending;
  // The request copies the answer and the count, so a later SetAnswer affects the next request,
  // not this one.
  auto request = std::make_shared<PermissionRequest>(state.answer, state.pollsBeforeAnswer);
  state.open = request;
  return request;
}

int NotificationPermission::Requests() {
  const PermissionState* state = s_state.Find();
  return state ? state->requests : 0;
}

void NotificationPermission::SetStatus(PermissionStatus status) { s_state.Get().status = status; }

void NotificationPermission::SetAnswer(PermissionStatus answer, int pollsBeforeAnswer) {
  PermissionState& state = s_state.Get();
  state.answer = answer;
  state.pollsBeforeAnswer = pollsBeforeAnswer;
}

}  // namespace Platform::Messaging
