/*
 * Reaches the identity platform through the SDK root, looking the client up anew for each call, so
 * nothing here has to follow a changed root or provider. A missing link in that chain ends as a
 * null client, which the function call reports as an error and the user id as an empty string.
 */
#include "quillarc/services/push/IdentityFunctions.hpp"

#include "platform/tasks/Exceptions.hpp"
#include "platform/vendors/identity/IIdentityClient.hpp"
#include "quillarc/connection/identity/FirebaseServiceProvider.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/TessarineFirebaseManager.hpp"

namespace Quillarc::Framework::Systems::PushNotifications {

namespace {

std::shared_ptr<Platform::Identity::IIdentityClient> Client() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (!root) return nullptr;
  auto provider = root->ProviderRegistry().GetProviderWithType<Providers::Firebase::FirebaseServiceProvider>();
  const auto& settings = provider ? provider->Settings() : nullptr;
  return settings && settings->client ? settings->client() : nullptr;
}

}  // namespace

// Being a coroutine, it takes its arguments by value, and the exception below reaches the caller
// through the task when it is awaited.
Task<nlohmann::json> CallIdentityFunctionAsync(std::string name, nlohmann::json data) {
  auto client = Client();
  if (!client) throw InvalidOperationException("No identity client for " + name + ".");
  co_return co_await client->CallFunctionAsync(std::move(name), std::move(data));
}

std::string IdentityUserId() {
  auto client = Client();
  auto user = client ? client->CurrentUser() : nullptr;
  return user ? user->UserId() : std::string();
}

std::string IdentityProjectId() {
  // The default application's project wins; the root's functions are asked only when that one is
  // missing or empty.
  if (auto functions = TessarineFirebaseManager::DefaultFunctions(); functions && !functions->projectId().empty())
    return functions->projectId();
  QuillarcSdk* root = QuillarcSdk::Instance();
  auto functions = root ? root->GetFunctions() : nullptr;
  return functions ? functions->projectId() : std::string();
}

}  // namespace Quillarc::Framework::Systems::PushNotifications
