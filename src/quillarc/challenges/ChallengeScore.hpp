/*
 * Holds plain values that the constructor takes together and the accessors read or replace one at
 * a time. The setters check nothing and no field is worked out from another, so a new score leaves
 * the rank and the attempt count as they were until they are set too. The text getters return
 * references into the object, so a kept reference shows the new text after a setter runs and must
 * not outlive the object.
 */
#pragma once
// One participant's standing in a friend challenge.

#include <cstdint>
#include <string>
#include <utility>

namespace Quillarc::Framework::Systems::Challenges {

class ChallengeScore {
 public:
  ChallengeScore(std::string userId, std::string userName, std::int64_t score, std::int64_t numAttempts,
                 std::int64_t rank, std::string userAvatarUrl, std::string metadata)
      : m_userId(std::move(userId)),
        m_userName(std::move(userName)),
        m_score(score),
        m_numAttempts(numAttempts),
        m_rank(rank),
        m_userAvatarUrl(std::move(userAvatarUrl)),
        m_metadata(std::move(metadata)) {}
  // Declaring the destructor suppresses the implicit move operations, so moving a ChallengeScore
  // copies its strings.
  virtual ~ChallengeScore() = default;

  // The participant's back-end user id.
  const std::string& UserId() const noexcept { return m_userId; }
  void SetUserId(std::string value) { m_userId = std::move(value); }
  const std::string& UserName() const noexcept { return m_userName; }
  // ChallengeSystem calls this to put a known profile's display name over the one in the record.
  void SetUserName(std::string value) { m_userName = std::move(value); }
  std::int64_t Score() const noexcept { return m_score; }
  void SetScore(std::int64_t value) { m_score = value; }
  // Scores posted so far.
  std::int64_t NumAttempts() const noexcept { return m_numAttempts; }
  void SetNumAttempts(std::int64_t value) { m_numAttempts = value; }
  // The place as the back-end ranks the participants; 0 before a first score.
  std::int64_t Rank() const noexcept { return m_rank; }
  void SetRank(std::int64_t value) { m_rank = value; }
  const std::string& UserAvatarUrl() const noexcept { return m_userAvatarUrl; }
  void SetUserAvatarUrl(std::string value) { m_userAvatarUrl = std::move(value); }
  const std::string& Metadata() const noexcept { return m_metadata; }
  void SetMetadata(std::string value) { m_metadata = std::move(value); }

 private:
  std::string m_userId;
  std::string m_userName;
  std::int64_t m_score;
  std::int64_t m_numAttempts;
  std::int64_t m_rank;
  std::string m_userAvatarUrl;
  std::string m_metadata;
};

}  // namespace Quillarc::Framework::Systems::Challenges
