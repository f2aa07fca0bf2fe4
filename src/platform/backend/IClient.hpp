#pragma once
// The game back-end client: the REST calls the services layer makes, over an injected HTTP
// transport. Every call fails with ApiResponseException for an error answer, with the
// transport's exception when no answer came (after the retries), and is cancelled by its
// token. Calls that take a RetryConfiguration use the global one when given none.
//
// Threading: any thread may call. Tasks complete on the transport's I/O thread; awaiters
// resume on their own context as the task core does.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/ApiTypes.hpp"
#include "platform/backend/ISession.hpp"
#include "platform/backend/ISocket.hpp"
#include "platform/backend/RetryConfiguration.hpp"
#include "platform/net/TaskCore.hpp"

namespace Platform::Backend {

using Vars = std::map<std::string, std::string>;

class IClient {
 public:
  virtual ~IClient() = default;

  virtual std::string Scheme() const = 0;
  virtual std::string Host() const = 0;
  virtual int Port() const = 0;

  virtual RetryConfiguration GlobalRetryConfiguration() const = 0;
  virtual void SetGlobalRetryConfiguration(RetryConfiguration configuration) = 0;

  virtual Tasks::Task<std::shared_ptr<ISession>> AuthenticateCustomAsync(
      std::string id, std::optional<std::string> username = std::nullopt, bool create = true, Vars vars = {},
      const RetryConfiguration* retry = nullptr, Tasks::CancellationToken token = {}) = 0;

  virtual Tasks::Task<std::shared_ptr<ISession>> AuthenticateEmailAsync(
      std::string email, std::string password, std::optional<std::string> username = std::nullopt,
      bool create = true, Vars vars = {}, const RetryConfiguration* retry = nullptr,
      Tasks::CancellationToken token = {}) = 0;

  virtual Tasks::Task<void> LinkEmailAsync(std::shared_ptr<ISession> session, std::string email, std::string password,
                                           const RetryConfiguration* retry = nullptr,
                                           Tasks::CancellationToken token = {}) = 0;

  // A new session object with the new token pair.
  virtual Tasks::Task<std::shared_ptr<ISession>> SessionRefreshAsync(std::shared_ptr<ISession> session, Vars vars = {},
                                                                     const RetryConfiguration* retry = nullptr,
                                                                     Tasks::CancellationToken token = {}) = 0;

  // Revokes both tokens at the server.
  virtual Tasks::Task<void> SessionLogoutAsync(std::shared_ptr<ISession> session,
                                               const RetryConfiguration* retry = nullptr,
                                               Tasks::CancellationToken token = {}) = 0;

  virtual Tasks::Task<ApiAccount> GetAccountAsync(std::shared_ptr<ISession> session,
                                                  const RetryConfiguration* retry = nullptr,
                                                  Tasks::CancellationToken token = {}) = 0;

  virtual Tasks::Task<void> DeleteAccountAsync(std::shared_ptr<ISession> session,
                                               const RetryConfiguration* retry = nullptr,
                                               Tasks::CancellationToken token = {}) = 0;

  // The payload is JSON text; it travels as a JSON string, and so does the answer's.
  virtual Tasks::Task<ApiRpc> RpcAsync(std::shared_ptr<ISession> session, std::string id, std::string payload,
                                       const RetryConfiguration* retry = nullptr,
                                       Tasks::CancellationToken token = {}) = 0;
  // Without a payload.
  virtual Tasks::Task<ApiRpc> RpcAsync(std::shared_ptr<ISession> session, std::string id,
                                       const RetryConfiguration* retry = nullptr,
                                       Tasks::CancellationToken token = {}) = 0;

  virtual Tasks::Task<ApiFriendList> ListFriendsAsync(std::shared_ptr<ISession> session,
                                                      std::optional<int> state = std::nullopt, int limit = 100,
                                                      std::string cursor = {},
                                                      const RetryConfiguration* retry = nullptr,
                                                      Tasks::CancellationToken token = {}) = 0;
  virtual Tasks::Task<void> AddFriendsAsync(std::shared_ptr<ISession> session, std::vector<std::string> ids,
                                            std::vector<std::string> usernames = {},
                                            const RetryConfiguration* retry = nullptr,
                                            Tasks::CancellationToken token = {}) = 0;
  virtual Tasks::Task<void> DeleteFriendsAsync(std::shared_ptr<ISession> session, std::vector<std::string> ids,
                                               std::vector<std::string> usernames = {},
                                               const RetryConfiguration* retry = nullptr,
                                               Tasks::CancellationToken token = {}) = 0;
  virtual Tasks::Task<void> BlockFriendsAsync(std::shared_ptr<ISession> session, std::vector<std::string> ids,
                                              std::vector<std::string> usernames = {},
                                              const RetryConfiguration* retry = nullptr,
                                              Tasks::CancellationToken token = {}) = 0;

  // Objects not found are left out of the answer.
  virtual Tasks::Task<std::vector<ApiStorageObject>> ReadStorageObjectsAsync(
      std::shared_ptr<ISession> session, std::vector<ApiReadStorageObjectId> ids,
      const RetryConfiguration* retry = nullptr, Tasks::CancellationToken token = {}) = 0;
  virtual Tasks::Task<std::vector<ApiStorageObjectAck>> WriteStorageObjectsAsync(
      std::shared_ptr<ISession> session, std::vector<ApiWriteStorageObject> objects,
      const RetryConfiguration* retry = nullptr, Tasks::CancellationToken token = {}) = 0;

  // A socket on this client's server. useMainThread: its events are posted to the context
  // current where this is called (the main-thread queue), else raised on the I/O thread.
  virtual std::shared_ptr<ISocket> NewSocket(bool useMainThread = true) = 0;
};

}  // namespace Platform::Backend
