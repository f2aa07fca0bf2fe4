#include "platform/vendors/IdentityApp.hpp"

#include <utility>

#include "platform/tasks/SynchronizationContext.hpp"

namespace Platform {

namespace {

// Later on the caller's context, as the SDK delivers; at once when there is none.
void Deliver(std::function<void()> work) {
  if (SynchronizationContext* context = SynchronizationContext::Current())
    context->Post(std::move(work));
  else
    work();
}

}  // namespace

void IdentityAuth::SignIn(IdentityUser user) {
  m_user = std::move(user);
  m_stateChanged.Invoke(*this);
}

void IdentityAuth::SignOut() {
  m_user.reset();
  m_stateChanged.Invoke(*this);
}

void IdentityAuth::GetIdToken(bool forceRefresh, std::function<void(std::string token)> done) {
  ++m_tokenRequests;
  if (forceRefresh) ++m_forcedTokenRequests;
  if (!done) return;
  std::string token = m_user ? m_user->idToken : std::string();
  Deliver([done = std::move(done), token = std::move(token)] { done(token); });
}

void IdentityFunctions::Call(const std::string& name, nlohmann::json payload, Callback done) {
  m_calls.emplace_back(name, payload);
  IdentityFunctionResult result;
  auto handler = m_handlers.find(name);
  if (handler == m_handlers.end()) {
    result.error = "NOT_FOUND";
  } else {
    try {
      result = handler->second(payload);
    } catch (const std::exception& e) {
      result = {false, {}, std::string("INTERNAL: ") + e.what()};
    }
  }
  if (done) Deliver([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
}

}  // namespace Platform
