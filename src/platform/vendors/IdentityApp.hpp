#pragma once
// An app of the identity SDK and the two handles the services layer takes from it: the
// authentication handle (who is signed in, and when that changes) and the cloud-function
// handle (callable functions by name). Headless, both work in process: a test or the
// embedded back-end's adapter signs users in and answers function calls.
//
// Callbacks come on the calling thread's context (the main thread's queue in the game) on
// its next drain, never inside the call, as the SDK's own continuations do.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Event.hpp"

namespace Platform {

struct IdentityAppOptions {
  std::string apiKey;
  std::string appId;
  std::string databaseUrl;
  std::string messageSenderId;
  std::string projectId;
  std::string storageBucket;
};

struct IdentityUser {
  std::string userId;
  std::string idToken;
};

class IdentityAuth {
 public:
  // The signed-in user, or none.
  const std::optional<IdentityUser>& CurrentUser() const noexcept { return m_user; }
  // Raised with this handle after every sign-in and sign-out.
  Event<IdentityAuth&>& StateChanged() noexcept { return m_stateChanged; }
  void SignIn(IdentityUser user);
  void SignOut();
  // The current user's token (empty without a user); forceRefresh is recorded only.
  void GetIdToken(bool forceRefresh, std::function<void(std::string token)> done);
  int tokenRequests() const noexcept { return m_tokenRequests; }
  int forcedTokenRequests() const noexcept { return m_forcedTokenRequests; }

 private:
  std::optional<IdentityUser> m_user;
  Event<IdentityAuth&> m_stateChanged;
  int m_tokenRequests = 0;
  int m_forcedTokenRequests = 0;
};

// The outcome of one cloud-function call: the reply's data, or the SDK's error text.
struct IdentityFunctionResult {
  bool ok = false;
  nlohmann::json data;
  std::string error;
};

class IdentityFunctions {
 public:
  using Handler = std::function<IdentityFunctionResult(const nlohmann::json& payload)>;
  using Callback = std::function<void(IdentityFunctionResult result)>;

  explicit IdentityFunctions(std::string projectId) : m_projectId(std::move(projectId)) {}
  const std::string& projectId() const noexcept { return m_projectId; }
  // Calls the named function; an unknown name fails with "NOT_FOUND".
  void Call(const std::string& name, nlohmann::json payload, Callback done);
  void SetHandler(std::string name, Handler handler) { m_handlers[std::move(name)] = std::move(handler); }
  // Every call so far: name and payload, in order.
  const std::vector<std::pair<std::string, nlohmann::json>>& calls() const noexcept { return m_calls; }

 private:
  std::string m_projectId;
  std::map<std::string, Handler, std::less<>> m_handlers;
  std::vector<std::pair<std::string, nlohmann::json>> m_calls;
};

struct IdentityApp {
  std::string name;
  IdentityAppOptions options;
  std::shared_ptr<IdentityAuth> auth = std::make_shared<IdentityAuth>();
  std::shared_ptr<IdentityFunctions> functions = std::make_shared<IdentityFunctions>(options.projectId);
};

}  // namespace Platform
