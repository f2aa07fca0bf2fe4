/*
 * Writes one score record into the row's texts and images and passes its attempt counts to the
 * attempts widget. The leaderboard calls Setup with a place counted from 1, which selects both the
 * number shown and the tab colour. Each widget reference is checked on its own, so a row lacking
 * some parts still fills the others.
 */
#include "quillarc/challenges/ui/widgets/WidgetChallengeLeaderboardEntry.hpp"

#include <algorithm>
#include <limits>

#include "quillarc/challenges/ui/widgets/ChallengeUIParts.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc::UI::Challenges {

// Indexed by place minus one, with the last element for every place beyond. ColourForRank takes
// its upper bound from the array's size, so the shared colour must stay last.
const std::array<Platform::Color, 4> WidgetChallengeLeaderboardEntry::s_rankingColours = {
    Platform::Color{251 / 255.0f, 220 / 255.0f, 93 / 255.0f, 1.0f},
    Platform::Color{167 / 255.0f, 167 / 255.0f, 167 / 255.0f, 1.0f},
    Platform::Color{251 / 255.0f, 140 / 255.0f, 51 / 255.0f, 1.0f},
    Platform::Color{229 / 255.0f, 210 / 255.0f, 242 / 255.0f, 1.0f}};

Platform::Color WidgetChallengeLeaderboardEntry::ColourForRank(int rankInt) {
  const int last = static_cast<int>(s_rankingColours.size()) - 1;
  // Place 0 needs its own case, as the clamp below would turn its index -1 into 0 and give it the
  // first colour. Place 1 uses index 0, place 3 index 2, and place 7 is clamped from 6 to 3.
  if (rankInt == 0) return s_rankingColours[last];
  return s_rankingColours[std::clamp(rankInt - 1, 0, last)];
}

// The place is ignored: the sprite already on the tab is returned, so places differ by tint alone.
std::shared_ptr<Platform::Sprite> WidgetChallengeLeaderboardEntry::BackingForRank(int) const {
  Platform::UI::Image* backing = rankTabBacking.Get();
  return backing ? backing->sprite() : nullptr;
}

void WidgetChallengeLeaderboardEntry::Setup(const SC::Challenge& challenge, const SC::ChallengeScore& record,
                                            int displayRank) {
  m_userId = record.UserId();
  if (Platform::UI::Text* rank = rankText.Get())
    rank->SetText(record.NumAttempts() != 0 ? std::to_string(displayRank) : std::string("-"));
  if (Platform::UI::Image* backing = rankTabBacking.Get()) {
    backing->SetSprite(BackingForRank(displayRank));
    backing->SetColor(ColourForRank(displayRank));
  }
  if (Platform::UI::Text* name = nameText.Get()) name->SetText(record.UserName());
  if (Platform::UI::Image* avatar = avatarImage.Get())
    if (QuillarcSdk* root = QuillarcSdk::Instance()) avatar->SetSprite(root->GetAvatarSprite(record.UserAvatarUrl()));
  if (Platform::UI::Text* score = scoreText.Get()) {
    score->gameObject().SetActive(true);
    auto system = ChallengeSystem();
    // A dash stands for a score not yet played, which keeps it distinct from a real 0. Without a
    // challenge system to format it, the plain number is shown.
    score->SetText(record.NumAttempts() < 1 ? std::string("-")
                   : system                 ? system->FormatScore(challenge.ScoreFormatterIdentifier(), record.Score())
                                            : std::to_string(record.Score()));
  }
  if (WidgetChallengeAttempts* attempts = attemptsIndicator.Get()) {
    attempts->SetActive(true);
    // The ticks stop at ten: a count past 32 bits is shown as the most there are, not wrapped.
    const auto counted = [](std::int64_t count) {
      // Negative counts become 0. A bare cast would turn 4294967297 into 1 and show a single tick;
      // clamped, it fills the row.
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, std::numeric_limits<std::int32_t>::max()));
    };
    attempts->Setup(counted(record.NumAttempts()), challenge.UnlimitedAttempts(), counted(challenge.MaxAttempts()));
  }
  Show(challengeStarterIndicator, false);
}

}  // namespace Quillarc::UI::Challenges
