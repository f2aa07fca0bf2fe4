/*
 * Copies the server's profile messages field by field into the services layer's records, and game
 * records back into messages. Absent text becomes an empty string and an unrecognised tier becomes
 * Unknown, so a record does not tell a missing text from an empty one. A public profile also
 * passes through the tier and game list conversions, while a private one is copied directly.
 */
#include "quillarc/social/profile/NakamaUserProfileConverters.hpp"

#include <cctype>

#include "quillarc/protocol/wire/Int64Text.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::UserProfile {

namespace Sdk = Framework::Services::UserProfile;
using Framework::Services::Tiers::TierType;

Framework::Services::Tiers::TierType NakamaUserProfileConverters::Tier(const std::optional<std::string>& text) {
  std::string name = text.value_or("");
  // The cast to unsigned char matters: std::tolower has undefined behaviour for most negative
  // values, which non-ASCII bytes give where char is signed. GOLD becomes gold and matches below;
  // absent text stays empty and ends as Unknown.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name == "base") return TierType::Base;
  if (name == "silver") return TierType::Silver;
  if (name == "gold") return TierType::Gold;
  return TierType::Unknown;
}

std::vector<Sdk::ProfileGame> NakamaUserProfileConverters::ToSdk(Wire::ListView<IProfileGame> games) {
  std::vector<Sdk::ProfileGame> out;
  out.reserve(games.size());
  for (const IProfileGame& game : games)
    out.push_back({game.GameId().value_or(""), game.Sessions(), game.TimePlayed(), game.LastPlayed()});
  return out;
}

std::optional<Sdk::UserPublicProfile> NakamaUserProfileConverters::ToSdk(const IPublicProfile* profile) {
  // A null message gives no record, whereas a message whose texts are all absent still gives one,
  // with empty strings.
  if (!profile) return std::nullopt;
  return Sdk::UserPublicProfile(profile->UserId().value_or(""), profile->NakamaUserId().value_or(""),
                                profile->DisplayName().value_or(""), profile->GamerTag().value_or(""),
                                profile->AvatarId().value_or(""), Tier(profile->Tier()),
                                ToSdk(profile->InstalledGames()), profile->CreationTimestamp());
}

std::optional<Sdk::UserPrivateProfile> NakamaUserProfileConverters::ToSdk(const IPrivateProfile* profile) {
  if (!profile) return std::nullopt;
  Sdk::UserPrivateProfile out;
  out.UserId = profile->UserId().value_or("");
  out.BackendId = profile->NakamaUserId().value_or("");
  out.Email = profile->Email().value_or("");
  out.Subscribed = profile->Subscribed();
  out.Registered = profile->Registered();
  return out;
}

std::vector<::Quillarc::ProfileGame> NakamaUserProfileConverters::ToGenerated(
    const std::vector<Sdk::ProfileGame>& games) {
  std::vector<::Quillarc::ProfileGame> out;
  for (const auto& game : games) {
    ::Quillarc::ProfileGame wire;
    wire.SetGameId(game.GameId);
    wire.SetSessions(game.Sessions);
    // The two 64-bit values are set as text made by Int64Text; the session count is set directly.
    wire.SetTimePlayedDecoded(Wire::Int64Text(game.TimePlayed));
    wire.SetLastPlayedDecoded(Wire::Int64Text(game.LastPlayed));
    out.push_back(std::move(wire));
  }
  return out;
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::UserProfile
