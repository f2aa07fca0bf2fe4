/*
 * Listens to the push system and turns its callbacks into printed lines, while Frame does the
 * steps that need polling. The first Frame that finds the system adds the listener and asks for
 * permission; the first token marks the device as registered, and only then can the test push go
 * out. Notifications are read from the messaging tray by index, with m_shown as the number already
 * printed.
 */
#include "narrators/PushNarrator.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/vendors/messaging/CloudMessaging.hpp"
#include "platform/vendors/messaging/NotificationPermission.hpp"
#include "quillarc/challenges/ChallengeSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Aerorig {

namespace PushNotifications = Quillarc::Framework::Systems::PushNotifications;

PushNarrator::~PushNarrator() {
  // The weak reference does not prolong the system's life; with the system or the engine gone
  // there is nothing to unregister from.
  if (auto system = m_system.lock(); system && Platform::Engine::Current()) system->RemoveListener(this);
}

void PushNarrator::Frame() {
  if (!m_asked) {
    auto system = Quillarc::QuillarcSdk::FindSystem<Push>();
    if (!system) return;
    m_system = system;
    // Added before the request, so a status reported during RequestPermission already reaches this
    // object.
    system->AddListener(this);
    // The player answers the platform's question with "allow".
    Platform::Messaging::NotificationPermission::SetAnswer(Platform::Messaging::PermissionStatus::Allowed);
    system->RequestPermission(0.0f, std::nullopt);
    m_asked = true;
  }
  if (m_registered && !m_pinged && m_friendsToPing) Ping();
  const auto tray = Platform::Messaging::CloudMessaging::Current()->Tray();
  // Goes on where the last frame stopped: with 2 shown and 5 in the tray, entries 2 to 4 are
  // printed.
  for (; m_shown < tray.size(); ++m_shown) {
    const auto& shown = tray[m_shown];
    m_say("notification: \"" + shown.title + "\": " + shown.body);
  }
}

void PushNarrator::Ping() {
  const std::vector<std::string> friends = m_friendsToPing();
  if (friends.empty()) return;
  auto challenges = std::dynamic_pointer_cast<Quillarc::Systems::Challenges::ChallengeSystem>(
      Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::Challenges::IChallengeSystem>());
  if (!challenges) return;
  // Set only past the early returns, so a ping without friends or challenge system is tried again
  // next frame.
  m_pinged = true;
  m_say("-- the player sends a test push to " + std::to_string(friends.size()) + (friends.size() == 1 ? " friend" : " friends"));
  challenges->SendTestPush(friends);
}

void PushNarrator::OnPermissionStatusChanged(PushNotifications::PushPermissionStatus status) {
  m_say(status == PushNotifications::PushPermissionStatus::Granted
            ? std::string("push: the player allows notifications")
            : "push: notifications are " + std::string(Platform::EnumName(status)));
}

void PushNarrator::OnTokenChanged(const std::string&) {
  // Later token changes print nothing.
  if (m_registered) return;
  m_registered = true;
  m_say("push: the device is registered for notifications");
}

void PushNarrator::OnSendCompleted(PushNotifications::PushNotificationError error, const std::optional<std::string>& message,
                                   const std::any&) {
  if (error == PushNotifications::PushNotificationError::None) return;
  m_say("push: a notice did not go out (" + std::string(Platform::EnumName(error)) + ": " + message.value_or("") + ")");
}

}  // namespace Aerorig
