#pragma once
// The meta-game challenges of the signed-in player: the templates challenges are made from,
// one challenge by id, and the claim of a finished challenge's reward. The list of the
// player's challenges is also a plain request on a client and session, for callers that hold
// no system.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/metagame/BackendSystem.hpp"
#include "platform/backend/metagame/ChallengeTypes.hpp"

namespace Platform::MetaGame {

class ChallengesSystem final : public ISystem, public std::enable_shared_from_this<ChallengesSystem> {
 public:
  ChallengesSystem(std::shared_ptr<ILogger> logger, std::shared_ptr<BackendSystem> backend);

  std::string Name() const override { return "ChallengesSystem"; }
  bool IsInitialised() const override;
  // The templates, read once at start.
  Tasks::Task<void> InitialiseAsync(Tasks::CancellationToken token) override;
  Tasks::Task<void> RefreshAsync(Tasks::CancellationToken token) override;

  // Template id -> template, as last read.
  std::map<std::string, ChallengeTemplate> Templates() const;
  Tasks::Task<std::map<std::string, ChallengeTemplate>> GetTemplatesAsync(Tasks::CancellationToken token = {});
  Tasks::Task<Challenge> GetChallengeAsync(std::string challengeId, bool withScores = true,
                                           Tasks::CancellationToken token = {});
  Tasks::Task<Challenge> ClaimChallengeAsync(std::string challengeId, Tasks::CancellationToken token = {});
  Tasks::Task<std::vector<Challenge>> ListChallengesAsync(std::vector<std::string> categories, bool withScores,
                                                          Tasks::CancellationToken token = {});

 private:
  std::shared_ptr<ILogger> m_logger;
  std::shared_ptr<BackendSystem> m_backend;
  mutable std::mutex m_mutex;
  bool m_initialised = false;
  std::map<std::string, ChallengeTemplate> m_templates;
};

// The challenges the session's player takes part in.
Tasks::Task<std::vector<Challenge>> ListChallengesAsync(std::shared_ptr<Backend::IClient> client,
                                                        std::shared_ptr<Backend::ISession> session,
                                                        std::vector<std::string> categories, bool withScores,
                                                        Tasks::CancellationToken token = {});

}  // namespace Platform::MetaGame
