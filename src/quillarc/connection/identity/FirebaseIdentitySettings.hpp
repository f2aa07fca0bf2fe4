#pragma once
// What the identity provider reads of the services root, of the device and of the build's
// settings. The services root fills it in; tests give fixed values.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/vendors/identity/IIdentityClient.hpp"
#include "quillarc/framework/storage/IStorageService.hpp"

namespace Quillarc::Providers::Firebase {

struct FirebaseIdentitySettings {
  // The identity client of the app the bootstrap object made, else the default app's; none
  // before either exists.
  std::function<std::shared_ptr<Platform::Identity::IIdentityClient>()> client;
  // The device's encrypted storage: each device account's sign-in secret is kept there.
  std::shared_ptr<Framework::Services::Storage::IStorageService> storage;

  std::string clientVersion = "2.0.4";
  // The engine's name of the running platform.
  std::function<std::string()> platformName = [] { return std::string("Android"); };

  // What the e-mail code request tells about the build, the device and the game.
  std::function<nlohmann::ordered_json()> buildProperties = [] { return nlohmann::ordered_json::object(); };
  std::function<nlohmann::ordered_json()> runtimeProperties = [] { return nlohmann::ordered_json::object(); };
  std::function<nlohmann::ordered_json()> engineProperties = [] { return nlohmann::ordered_json::object(); };
  std::function<std::string()> systemLanguage = [] { return std::string("en"); };
  std::function<std::string()> vendorId = [] { return std::string(); };
  std::function<std::string()> actionLink = [] { return std::string(); };
  std::function<std::string()> androidPackageName = [] { return std::string(); };
  std::function<std::string()> iosPackageName = [] { return std::string(); };
  std::function<std::string()> gameName = [] { return std::string(); };
  // The service's own registration app completes e-mail links without keeping the account.
  std::function<bool()> isRegistrationApp = [] { return false; };

  // The shared access passwords of the short-link functions; configuration of the deployment,
  // never in source and never logged.
  std::string shortLinkExpandPassword;
  std::string shortLinkShrinkPassword;
};

}  // namespace Quillarc::Providers::Firebase
