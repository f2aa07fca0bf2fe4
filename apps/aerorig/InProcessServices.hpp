#pragma once
// The service the program runs on until the real one is built: a profile system that answers
// a public-profile request on the next frame with a profile made from the account id. Like the
// back-end's, it answers only a signed-in caller: an account still signing in gets no profile.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Aerorig {

class LocalUserProfileSystem final
    : public Quillarc::Framework::Systems::SystemWithListenerBase<
          Quillarc::Framework::Systems::UserProfile::IUserProfileSystemListener>,
      public Quillarc::Framework::Systems::UserProfile::IUserProfileSystem {
 public:
  // Names the pilot of an account id; by default "Pilot " and the id.
  using PilotNamer = std::function<std::string(const std::string& userId)>;
  // Whether the caller holds a session now; by default always.
  using SignedIn = std::function<bool()>;
  explicit LocalUserProfileSystem(PilotNamer pilotName = {}, SignedIn signedIn = {})
      : m_pilotName(std::move(pilotName)), m_signedIn(std::move(signedIn)) {}

  std::string Name() const override { return "UserProfileSystem"; }
  Quillarc::Framework::Systems::SystemType Type() const override;
  Quillarc::Framework::Systems::SystemStatus Status() const override;
  bool Initialise(Quillarc::Framework::Services::ServiceProviderRegistry&,
                  Quillarc::Framework::Systems::SystemRegistry&) override {
    return true;
  }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  bool GetPublic(std::vector<std::string> userIds, Quillarc::Framework::Systems::UserProfile::ProfileReadPreference,
                 std::any context) override;
  bool GenerateRandomGamerTags(std::int32_t count, std::any context) override;

 private:
  PilotNamer m_pilotName;
  SignedIn m_signedIn;
  // Shutdown of the engine drops answers still queued.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Aerorig
