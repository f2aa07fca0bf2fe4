#pragma once
// The live-operations system: the player's flags (remote configuration) by name and label,
// with an optional cache in the meta-game memory store, and the live-operations client and
// session for everything else. Observers are called after every change of the flag list, on
// the thread where the answer arrived.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/liveops/ILiveOpsClient.hpp"
#include "platform/backend/metagame/Authorisers.hpp"
#include "platform/backend/metagame/ILogger.hpp"
#include "platform/backend/metagame/ISystem.hpp"
#include "platform/backend/metagame/Observers.hpp"

namespace Platform::MetaGame {

class LiveOpsSystem final : public ISystem, public std::enable_shared_from_this<LiveOpsSystem> {
 public:
  // cacheEnabled: the flags last stored in the cache are shown until the first fetch answers.
  LiveOpsSystem(std::shared_ptr<ILogger> logger, std::shared_ptr<LiveOps::ILiveOpsClient> client,
                LiveOpsAuthoriser authoriser, bool cacheEnabled);

  std::string Name() const override { return "LiveOpsSystem"; }
  bool IsInitialised() const override;
  // Every flag held for the player.
  Tasks::Task<void> InitialiseAsync(Tasks::CancellationToken token) override;
  Tasks::Task<void> RefreshAsync(Tasks::CancellationToken token) override;

  const std::shared_ptr<LiveOps::ILiveOpsClient>& Client() const noexcept { return m_client; }
  std::shared_ptr<LiveOps::LiveOpsSession> Session() const;
  Tasks::Task<std::shared_ptr<LiveOps::LiveOpsSession>> SessionAsync();

  std::vector<LiveOps::Flag> Flags() const;
  // Names and labels empty: every flag. The current list becomes the answer.
  Tasks::Task<LiveOps::FlagList> GetFlagsAsync(std::vector<std::string> names, std::vector<std::string> labels,
                                               Tasks::CancellationToken token = {});
  // Does nothing while the cache is off.
  void StoreFlagsInCache() const;

  Subscription Observe(std::function<void(LiveOpsSystem&)> handler) { return m_observers.Observe(std::move(handler)); }

 private:
  void TakeFlags(std::vector<LiveOps::Flag> flags);

  std::shared_ptr<ILogger> m_logger;
  std::shared_ptr<LiveOps::ILiveOpsClient> m_client;
  LiveOpsAuthoriser m_authoriser;
  bool m_cacheEnabled;
  mutable std::mutex m_mutex;
  bool m_initialised = false;
  std::shared_ptr<LiveOps::LiveOpsSession> m_session;
  std::vector<LiveOps::Flag> m_flags;
  Observers<LiveOpsSystem> m_observers;
};

}  // namespace Platform::MetaGame
