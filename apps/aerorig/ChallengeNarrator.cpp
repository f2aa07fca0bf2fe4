#include "ChallengeNarrator.hpp"

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Aerorig {

namespace SC = Quillarc::Framework::Systems::Challenges;

namespace {

constexpr const char* kLine = "challenge: ";
// A day to play; the challenge settles as soon as everyone has played every race.
constexpr int kDurationSeconds = 24 * 3600;

std::string Counts(const std::optional<Quillarc::Framework::Systems::Rewards::ClaimedRewardResponse::CountMap>& counts) {
  std::string text;
  if (counts)
    for (const auto& [id, count] : *counts) text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + id;
  return text.empty() ? "nothing" : text;
}

}  // namespace

ChallengeNarrator::~ChallengeNarrator() {
  if (auto system = m_system.lock()) system->RemoveListener(this);
}

std::shared_ptr<ChallengeNarrator::Challenges> ChallengeNarrator::System() {
  if (auto system = m_system.lock()) return system;
  auto system = Quillarc::QuillarcSdk::FindSystem<Challenges>();
  if (system) {
    m_system = system;
    system->AddListener(this);
  }
  return system;
}

std::string ChallengeNarrator::SelfId() const {
  auto auth = Quillarc::QuillarcSdk::FindSystem<Quillarc::Framework::Systems::Authentication::IAuthenticationSystem>();
  auto account = auth ? auth->CurrentActiveAccount() : nullptr;
  return account ? account->BackendUserId() : std::string();
}

ChallengeNarrator::ChallengePtr ChallengeNarrator::Mine() const {
  auto system = m_system.lock();
  return system && !m_challengeId.empty() ? system->GetChallenge(m_challengeId) : nullptr;
}

std::string ChallengeNarrator::Standings(const ChallengePtr& challenge) const {
  auto system = m_system.lock();
  std::string text;
  for (const auto& score : challenge->Scores())
    text += (text.empty() ? "" : ", ") + score->UserName() +
            (score->NumAttempts() == 0
                 ? std::string(" yet to play")
                 : " #" + std::to_string(score->Rank()) + " with " +
                       (system ? system->FormatScore(challenge->ScoreFormatterIdentifier(), score->Score())
                               : std::to_string(score->Score())));
  return text;
}

void ChallengeNarrator::Frame() {
  auto system = System();
  if (!system || system->Status() != Quillarc::Framework::Systems::SystemStatus::Available) return;
  if (m_step == Step::Waiting && m_rivals && system->IsInitialisedForUser()) {
    std::vector<std::string> rivals = m_rivals();
    auto definitions = system->GetChallengeDefinitions();
    if (definitions.empty() || rivals.empty() || static_cast<int>(rivals.size()) + 1 < m_players) return;
    m_step = Step::Creating;
    m_say(kLine + std::string("creates \"") + definitions.front()->Name() + "\" for " + std::to_string(m_races) +
          " races, inviting " + std::to_string(rivals.size()) + (rivals.size() == 1 ? " rival" : " rivals"));
    system->CreateChallengeAsync(definitions.front(), m_races, m_players, kDurationSeconds, rivals);
  }
  ChallengePtr mine = Mine();
  if (m_step == Step::Playing && mine && mine->State() == SC::ChallengeState::HasReward) {
    m_step = Step::Claiming;
    m_say(kLine + std::string("settled: ") + Standings(mine) + "; the reward is claimed");
    system->ClaimRewardAsync(mine);
  }
}

bool ChallengeNarrator::HoldFor(std::chrono::seconds most) {
  const auto now = std::chrono::steady_clock::now();
  if (!m_holding) {
    m_holding = true;
    m_holdSince = now;
  }
  if (now - m_holdSince < most) return true;
  ChallengePtr mine = Mine();
  auto system = m_system.lock();
  m_say(kLine + std::string("gave up waiting") +
        (mine ? " (" + Platform::EnumName(mine->State()) + (mine->CanClaimReward() ? ", claimable" : "") + ")" : std::string()) +
        (system && system->Status() != Quillarc::Framework::Systems::SystemStatus::Available ? ", the system is unavailable" : ""));
  m_step = Step::Done;
  return false;
}

bool ChallengeNarrator::Holding() {
  if (m_step == Step::Creating) return HoldFor(std::chrono::seconds(15));
  // Every race played: the challenge settles once everyone has, and its reward is claimed.
  if ((m_step == Step::Playing && m_posted >= m_races) || m_step == Step::Claiming) return HoldFor(std::chrono::seconds(15));
  m_holding = false;
  return false;
}

void ChallengeNarrator::RaceFinished(int place, int racers) {
  auto system = m_system.lock();
  ChallengePtr mine = Mine();
  if (!system || !mine || m_step != Step::Playing || mine->State() != SC::ChallengeState::Open) return;
  if (!mine->UnlimitedAttempts() && mine->AttemptsByPlayer(SelfId()) >= mine->MaxAttempts()) return;
  const int points = racers - place + 1;
  ++m_posted;
  m_say(kLine + std::string("posts ") + std::to_string(points) + " points for place " + std::to_string(place) + " of " +
        std::to_string(racers));
  system->SubmitScoreAsync(mine, points, "{\"race\":" + std::to_string(m_posted) + "}");
}

void ChallengeNarrator::OnChallengeCreated(bool success, const SC::DefinitionPtr&, const ChallengePtr& challenge) {
  if (m_step != Step::Creating) return;
  if (!success || !challenge) {
    m_say(kLine + std::string("the creation failed"));
    m_step = Step::Done;
    return;
  }
  m_challengeId = challenge->Id();
  m_step = Step::Playing;
  m_say(kLine + std::string("created with ") + std::to_string(challenge->Participants().size()) + " participants, " +
        std::to_string(challenge->MaxAttempts()) + " attempts each");
}

void ChallengeNarrator::OnInvitedToChallenge(const std::shared_ptr<SC::ChallengeNotificationInvitedToChallenge>& notification) {
  if (m_step != Step::Waiting || !notification->Challenge()) return;
  m_challengeId = notification->Challenge()->Id();
  m_step = Step::Playing;
  m_say(kLine + std::string("invited to \"") + notification->Challenge()->Name() + "\" by " + notification->FromUserName() +
        "; joins with its next race");
}

void ChallengeNarrator::OnOpponentScored(const std::shared_ptr<SC::ChallengeNotificationOpponentScorePosted>& notification) {
  if (!notification->Challenge() || notification->Challenge()->Id() != m_challengeId) return;
  m_say(kLine + notification->FromUserName() + " posted, from rank " + std::to_string(notification->PreviousRank()) +
        " to " + std::to_string(notification->CurrentRank()));
}

void ChallengeNarrator::OnChallengeScoreSubmitted(bool success, const ChallengePtr& challenge) {
  if (m_challengeId.empty()) return;
  if (!success || !challenge) {
    m_say(kLine + std::string("the score was refused"));
    return;
  }
  if (challenge->Id() == m_challengeId) m_say(kLine + std::string("standings: ") + Standings(challenge));
}

void ChallengeNarrator::OnChallengeRewardClaimed(bool success, const ChallengePtr& challenge) {
  if (m_step != Step::Claiming) return;
  m_step = Step::Done;
  if (!success || !challenge) {
    m_say(kLine + std::string("the claim failed"));
    return;
  }
  auto self = challenge->GetScore(SelfId());
  m_claimed = "rank " + std::to_string(self ? self->Rank() : 0) + ": " +
              (challenge->Reward ? Counts(challenge->Reward->RewardedCurrenciesAndItems()) : std::string("nothing"));
  m_say(kLine + std::string("claimed the reward for ") + m_claimed);
}

}  // namespace Aerorig
