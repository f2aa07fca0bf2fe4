#pragma once
// The live-operations client: identities by id with their properties, flags and the inbox,
// over an injected HTTP transport. Failures share the game back-end client's error form
// (Backend::ApiResponseException), or the transport's exception when no answer came.
// Threading as the game back-end client's.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/ApiResponseException.hpp"
#include "platform/backend/liveops/LiveOpsSession.hpp"
#include "platform/backend/liveops/LiveOpsTypes.hpp"
#include "platform/net/TaskCore.hpp"

namespace Platform::LiveOps {

class ILiveOpsClient {
 public:
  virtual ~ILiveOpsClient() = default;

  // Makes the identity on first use.
  virtual Tasks::Task<std::shared_ptr<LiveOpsSession>> AuthenticateAsync(std::string id,
                                                                         PropertyMap defaultProperties = {},
                                                                         PropertyMap customProperties = {},
                                                                         Tasks::CancellationToken token = {}) = 0;
  virtual Tasks::Task<std::shared_ptr<LiveOpsSession>> SessionRefreshAsync(std::shared_ptr<LiveOpsSession> session,
                                                                           Tasks::CancellationToken token = {}) = 0;

  virtual Tasks::Task<Properties> ListPropertiesAsync(std::shared_ptr<LiveOpsSession> session,
                                                      Tasks::CancellationToken token = {}) = 0;
  // defaultProperties none: left out, the stored ones stay.
  virtual Tasks::Task<void> UpdatePropertiesAsync(std::shared_ptr<LiveOpsSession> session,
                                                  std::optional<PropertyMap> defaultProperties,
                                                  PropertyMap customProperties, bool recompute = false,
                                                  Tasks::CancellationToken token = {}) = 0;

  // Names the service does not hold are absent from the answer.
  virtual Tasks::Task<FlagList> GetFlagsAsync(std::shared_ptr<LiveOpsSession> session,
                                              std::vector<std::string> names,
                                              std::vector<std::string> labels = {},
                                              Tasks::CancellationToken token = {}) = 0;

  virtual Tasks::Task<MessageList> GetMessageListAsync(std::shared_ptr<LiveOpsSession> session, int limit = 100,
                                                       bool forward = true, std::string cursor = {},
                                                       Tasks::CancellationToken token = {}) = 0;
  // Times in unix seconds; 0 leaves that time as it is.
  virtual Tasks::Task<void> UpdateMessageAsync(std::shared_ptr<LiveOpsSession> session, std::string id,
                                               std::int64_t consumeTime, std::int64_t readTime,
                                               Tasks::CancellationToken token = {}) = 0;
  virtual Tasks::Task<void> DeleteMessageAsync(std::shared_ptr<LiveOpsSession> session, std::string id,
                                               Tasks::CancellationToken token = {}) = 0;
};

}  // namespace Platform::LiveOps
