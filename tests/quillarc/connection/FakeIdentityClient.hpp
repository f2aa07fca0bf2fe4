/*
 * Stands in for the identity service in tests, answering from plain fields and hooks without any
 * network. A call first notes its arguments, then answers through a hook if the test set one, and
 * otherwise with a default built from the fields. Default answers are tasks that are already
 * complete; to hold an answer back, a hook returns a task that the test completes later. The
 * default sign-ins store a new current user, which later reads of the current user return. A lock
 * guards that user and the token request lists, while the other fields have none and are meant to
 * be set before an operation starts.
 */
#pragma once
// An identity client whose answers the test writes: the HTTPS functions' replies, the callable
// functions' replies, the user a custom token signs in, ID tokens and deletion. It records
// what it was asked. A held answer waits until the test releases it (from any thread).

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/tasks/Exceptions.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "platform/vendors/identity/IIdentityClient.hpp"

namespace Quillarc::Tests {

namespace Identity = Platform::Identity;

class FakeIdentityUser final : public Identity::IIdentityUser {
 public:
  FakeIdentityUser(std::string id, std::optional<std::string> email) : m_id(std::move(id)), m_email(std::move(email)) {}

  std::string UserId() const override { return m_id; }
  std::optional<std::string> Email() const override { return m_email; }
  // An address counts as verified whenever there is one, so a user with an unverified address
  // cannot be expressed here.
  bool IsEmailVerified() const override { return m_email.has_value(); }
  Framework::Task<std::string> GetIdTokenAsync(bool forceRefresh, Framework::CancellationToken) override {
    // One lock covers both lists, so the entries at the same index belong to the same request.
    std::lock_guard lock(m_mutex);
    tokenRequests.push_back(forceRefresh);
    tokenThreads.push_back(std::this_thread::get_id());
    return Framework::Task<std::string>::FromResult(idToken);
  }
  Framework::Task<void> DeleteAsync(Framework::CancellationToken) override {
    // The count goes up before the hook runs, so a deletion that the hook makes fail is counted
    // too.
    ++deletions;
    if (onDelete) return onDelete();
    return Framework::Task<void>::CompletedTask();
  }

  std::string idToken = "eyJhbGciOiJub25lIn0.eyJleHAiOjYwfQ.sig";  // "exp": 60
  std::vector<bool> tokenRequests;
  std::vector<std::thread::id> tokenThreads;
  int deletions = 0;
  std::function<Framework::Task<void>()> onDelete;

 private:
  std::string m_id;
  std::optional<std::string> m_email;
  std::mutex m_mutex;
};

class FakeIdentityClient final : public Identity::IIdentityClient {
 public:
  struct Post {
    std::string name;
    std::string body;
    Platform::Net::HttpHeaders headers;
  };
  struct Call {
    std::string name;
    nlohmann::json data;
  };

  std::shared_ptr<Identity::IIdentityUser> CurrentUser() const override {
    std::lock_guard lock(m_mutex);
    return user;
  }
  Framework::Task<std::shared_ptr<Identity::IIdentityUser>> SignInWithCustomTokenAsync(
      std::string customToken, Framework::CancellationToken) override {
    customTokens.push_back(customToken);
    // A hook replaces the default entirely, including the change of the current user. A test that
    // needs CurrentUser afterwards has to call SetUser itself.
    if (onCustomToken) return onCustomToken(customToken);
    // The user id is derived from the token, so "custom" signs in "uid-custom". The user is stored
    // before the task is made, so whoever sees the answer also sees the new current user.
    SetUser(std::make_shared<FakeIdentityUser>("uid-" + customToken, signInEmail));
    return Framework::Task<std::shared_ptr<Identity::IIdentityUser>>::FromResult(User());
  }
  Framework::Task<std::shared_ptr<Identity::IIdentityUser>> SignInWithEmailLinkAsync(
      std::string email, std::string link, Framework::CancellationToken) override {
    emailLinks.push_back(link);
    if (onEmailLink) return onEmailLink(email, link);
    SetUser(std::make_shared<FakeIdentityUser>("uid-" + email, email));
    return Framework::Task<std::shared_ptr<Identity::IIdentityUser>>::FromResult(User());
  }
  void SignOut() override { SetUser(nullptr); }

  std::string FunctionUrl(const std::string& name) const override {
    // An empty base gives an empty address and not "/name", which is how a test plays a client
    // without configured functions.
    return functionsUrl.empty() ? std::string() : functionsUrl + "/" + name;
  }
  Framework::Task<nlohmann::json> CallFunctionAsync(std::string name, nlohmann::json data,
                                                    Framework::CancellationToken) override {
    calls.push_back({name, data});
    // A fixed reply wins over onCall, so the hook is reached only for names that are not in
    // callReplies. With neither, the call fails as an unknown function would.
    if (auto found = callReplies.find(name); found != callReplies.end())
      return Framework::Task<nlohmann::json>::FromResult(found->second);
    if (onCall) return onCall(name, data);
    return Framework::Task<nlohmann::json>::FromException(
        std::make_exception_ptr(Identity::FunctionsException("NOT_FOUND", 404, "Function not found")));
  }
  Framework::Task<Platform::Net::HttpResponse> PostFunctionAsync(std::string name, std::string body,
                                                                 Platform::Net::HttpHeaders headers,
                                                                 Framework::CancellationToken) override {
    posts.push_back({name, body, headers});
    // With a hook set, postStatus and postBody are not used.
    if (onPost) return onPost(name, body);
    Platform::Net::HttpResponse response;
    response.status = postStatus;
    response.body = postBody;
    return Framework::Task<Platform::Net::HttpResponse>::FromResult(response);
  }

  void SetUser(std::shared_ptr<FakeIdentityUser> next) {
    std::lock_guard lock(m_mutex);
    user = std::move(next);
  }
  std::shared_ptr<FakeIdentityUser> User() const {
    std::lock_guard lock(m_mutex);
    return user;
  }

  std::string functionsUrl = "https://functions.example/project";
  int postStatus = 200;
  std::string postBody = R"({"token":"custom","uid":"u","expires_in_seconds":3600})";
  // While this is empty, custom tokens sign in users without an address, which the operations
  // treat as guests.
  std::optional<std::string> signInEmail;
  std::map<std::string, nlohmann::json> callReplies;
  std::function<Framework::Task<Platform::Net::HttpResponse>(const std::string&, const std::string&)> onPost;
  std::function<Framework::Task<nlohmann::json>(const std::string&, const nlohmann::json&)> onCall;
  std::function<Framework::Task<std::shared_ptr<Identity::IIdentityUser>>(const std::string&)> onCustomToken;
  std::function<Framework::Task<std::shared_ptr<Identity::IIdentityUser>>(const std::string&, const std::string&)>
      onEmailLink;

  std::vector<Post> posts;
  std::vector<Call> calls;
  std::vector<std::string> customTokens;
  std::vector<std::string> emailLinks;

 private:
  // Mutable because the const readers CurrentUser and User take the lock as well.
  mutable std::mutex m_mutex;
  std::shared_ptr<FakeIdentityUser> user;
};

// T has to be named at the call, since an exception pointer says nothing about the result type.
template <typename T>
Framework::Task<T> Failing(std::exception_ptr error) {
  return Framework::Task<T>::FromException(std::move(error));
}

}  // namespace Quillarc::Tests
