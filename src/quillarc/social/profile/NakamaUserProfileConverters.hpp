#pragma once
// The server's profile messages as the services layer's profile records, and back.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/auth/UserProfileRecords.hpp"
#include "quillarc/protocol/messages/ProfileMessages.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::UserProfile {

class NakamaUserProfileConverters {
 public:
  // None for none. A 64-bit text that is no number throws.
  static std::optional<Framework::Services::UserProfile::UserPublicProfile> ToSdk(const IPublicProfile* profile);
  static std::optional<Framework::Services::UserProfile::UserPrivateProfile> ToSdk(const IPrivateProfile* profile);
  static std::vector<Framework::Services::UserProfile::ProfileGame> ToSdk(Wire::ListView<IProfileGame> games);
  static std::vector<::Quillarc::ProfileGame> ToGenerated(
      const std::vector<Framework::Services::UserProfile::ProfileGame>& games);
  // The tier's name without regard to case; Unknown for anything else.
  static Framework::Services::Tiers::TierType Tier(const std::optional<std::string>& text);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::UserProfile
