#pragma once
// The platform's permission to post notifications, as the Android facility reports it: the
// current status, whether a rationale should be shown, and a request whose status is polled
// until the player has answered. The stand-in's player answers as the program or a test sets
// it, after a number of polls; one state per engine.

#include <memory>

namespace Platform::Messaging {

enum class PermissionStatus { NotRequested, Allowed, Denied, DeniedDontAskAgain, RequestPending, NotificationsBlockedForApp };

class PermissionRequest {
 public:
  explicit PermissionRequest(PermissionStatus answer, int pollsBeforeAnswer)
      : m_answer(answer), m_pending(pollsBeforeAnswer) {}
  // RequestPending until the player answered.
  PermissionStatus Status();

 private:
  PermissionStatus m_answer;
  int m_pending;
};

class NotificationPermission {
 public:
  static PermissionStatus GetPermissionStatus();
  static bool ShouldShowRationale();
  // Shows the platform's dialogue; the answer becomes the status once the request reports it.
  static std::shared_ptr<PermissionRequest> RequestPermission();
  static int Requests();

  // --- the stand-in's player ---
  static void SetStatus(PermissionStatus status);
  static void SetAnswer(PermissionStatus answer, int pollsBeforeAnswer = 1);
};

}  // namespace Platform::Messaging
