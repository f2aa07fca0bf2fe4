#pragma once
// The rich inbox and direct messages between players, as the screens and the game's message
// manager reach them. Answers reach every listener; each picks its own by the context it
// passed. Main thread.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/framework/messaging/MessagingContracts.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"
#include "quillarc/framework/registries/SystemStatus.hpp"

namespace Quillarc::Framework::Systems::Messaging {

using Services::Messaging::DirectMessage;
using Services::Messaging::MessageListResponse;
using Services::Messaging::MessagingServiceError;

class IMessagingSystemListener {
 public:
  virtual ~IMessagingSystemListener() = default;
  virtual void OnStatusChanged(SystemStatus newStatus) {}
  virtual void OnUnreadCountChanged(int unreadCount) {}
  // response is none on a failure.
  virtual void OnGetMessageList(const std::any& context, bool success,
                                const std::shared_ptr<const MessageListResponse>& messageResponse) {}
  virtual void OnMarkMessageRead(const std::any& context, bool success, const std::string& id) {}
  virtual void OnDeleteMessage(const std::any& context, bool success, const std::vector<std::string>& ids) {}
  virtual void OnInterstitialClicked(const std::any& context) {}
  virtual void OnInterstitialError(const std::any& context, const std::string& errorMessage) {}
  // Every send that ends: error None on success, with the failure's error and message otherwise.
  virtual void OnDirectMessageSendCompleted(MessagingServiceError error, const std::optional<std::string>& errorMessage,
                                            const std::any& context) {}
  virtual void OnDirectMessageReceived(const DirectMessage& message) {}
};

// Not read: where an interstitial of another game was placed.
struct MessagingSystemCrossPromo {
  MessagingSystemCrossPromo(std::string campaignId, std::string gamePromoted, std::string placement,
                            std::string subPlacement)
      : CampaignId(std::move(campaignId)),
        GamePromoted(std::move(gamePromoted)),
        Placement(std::move(placement)),
        SubPlacement(std::move(subPlacement)) {}
  std::string CampaignId, GamePromoted, Placement, SubPlacement;
};

class IMessagingSystem : public virtual ISystemWithListeners<IMessagingSystemListener> {
 public:
  virtual int UnreadCount() const = 0;
  virtual void GetMessageListAsync(std::any context, int limit, bool oldestToNewest,
                                   std::optional<std::string> cursor) = 0;
  virtual void MarkMessageReadAsync(std::any context, std::string id) = 0;
  virtual void DeleteMessagesAsync(std::any context, std::vector<std::string> ids) = 0;
  virtual void ButtonClickURLOpen(IInboxMessage& post, const std::string& url) = 0;
  virtual void ShowInterstitial(std::any context, const std::string& adPath) = 0;
  virtual void ShowLocalInterstitial(std::any context, const std::string& adPath,
                                     const MessagingSystemCrossPromo& crossPromo) = 0;
  virtual void SendDirectMessage(std::string targetUserId, std::string subject, std::int32_t code,
                                 std::vector<std::pair<std::string, std::string>> content, bool persistent,
                                 std::any context) = 0;
};

}  // namespace Quillarc::Framework::Systems::Messaging
