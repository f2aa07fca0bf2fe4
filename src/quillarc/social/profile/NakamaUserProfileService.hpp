#pragma once
// The back-end provider's profile service: public and private profiles, profile updates and
// gamer tags over the back-end's profile procedures. Available while the back-end's socket is
// connected; every request hands back its operation already started.

#include "quillarc/auth/profiles/IUserProfileService.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::UserProfile {

class NakamaUserProfileService final : public Framework::Services::UserProfile::IUserProfileService {
 public:
  explicit NakamaUserProfileService(HeroicLabsServiceProvider* provider) : _provider(provider) {}

  std::shared_ptr<Framework::Services::UserProfile::GetPublicUserProfilesOperation> GetPublic(
      std::vector<std::string> userIds) override;
  std::shared_ptr<Framework::Services::UserProfile::GetPrivateUserProfileOperation> GetPrivate() override;
  std::shared_ptr<Framework::Services::UserProfile::UpdateUserProfileOperation> UpdateProfile(
      Framework::Services::UserProfile::UpdateUserProfileArgs args) override;
  std::shared_ptr<Framework::Services::UserProfile::FindUserIdByGamerTagOperation> FindUserIdByGamerTag(
      std::string gamerTag) override;
  std::shared_ptr<Framework::Services::UserProfile::GenerateRandomGamerTagsOperation> GenerateRandomGamerTags(
      std::int32_t count) override;

  std::string Name() const override { return "NakamaUserProfileService"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::UserProfile; }
  Framework::Services::ServiceStatus Status() const override;
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override;
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  HeroicLabsServiceProvider* _provider;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::UserProfile
