/*
 * Splits a profile request into a shared base and one small class per request kind. The base seals
 * the entry point and the exception path and leaves its subclasses one hook, RunAsync, which
 * receives the client and the session. Each subclass stores its arguments at construction, so an
 * operation holds its whole request before it is started. They all keep a raw pointer to the
 * provider.
 */
#pragma once
// The profile adapter's operations, one per request. Each checks the provider, its session
// manager and the session in that order, then makes its one or two procedure calls; every
// exception becomes the mapped profile error with the exception's message.

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/IClient.hpp"
#include "platform/backend/ISession.hpp"
#include "quillarc/auth/profiles/IUserProfileService.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::UserProfile {

namespace Profiles = Framework::Services::UserProfile;

// What the five share: the preamble, and an exception as a result.
template <typename TBase>
class NakamaUserProfileOperation : public TBase {
 public:
  using typename TBase::ResultPtr;
  using typename TBase::ResultType;

 protected:
  // Accepts a null provider, because that check belongs to the run, where it can be reported as a
  // result.
  NakamaUserProfileOperation(HeroicLabsServiceProvider* provider, const char* logPrefix)
      : _provider(provider), m_logPrefix(logPrefix) {}

  // Final, so a subclass cannot go around the shared checks; it supplies RunAsync instead.
  Framework::Task<ResultPtr> ExecuteAsync() final;
  ResultPtr CreateResultOnException(std::exception_ptr exception) final;
  // Takes both handles by value: a coroutine's parameters live in its frame, so the client and the
  // session outlast a suspension even if the provider drops its own.
  virtual Framework::Task<ResultPtr> RunAsync(std::shared_ptr<Platform::Backend::IClient> client,
                                              std::shared_ptr<Platform::Backend::ISession> session) = 0;
  // Builds a failed result with the message set; an empty text still gives an optional that holds
  // a value.
  ResultPtr Failure(Profiles::UserProfileError error, std::string message) const {
    return std::make_shared<const ResultType>(error, std::optional<std::string>(std::move(message)));
  }

  // Not owned: the provider has to outlive the operation, which can still be running after the
  // call that made it has returned.
  HeroicLabsServiceProvider* _provider;
  // Holds the pointer and not a copy of the text, so it needs static lifetime, as the subclasses'
  // string literals have.
  const char* m_logPrefix;
};

class NakamaGetPublicUserProfilesOperation final
    : public NakamaUserProfileOperation<Profiles::GetPublicUserProfilesOperation> {
 public:
  NakamaGetPublicUserProfilesOperation(HeroicLabsServiceProvider* provider, std::vector<std::string> userIds)
      : NakamaUserProfileOperation(provider, "GetPublicBatch: "), _userIds(std::move(userIds)) {}

 private:
  Framework::Task<ResultPtr> RunAsync(std::shared_ptr<Platform::Backend::IClient> client,
                                      std::shared_ptr<Platform::Backend::ISession> session) override;
  // Owned by the operation, since the caller's list may be gone by the time the request runs.
  std::vector<std::string> _userIds;
};

class NakamaGetPrivateUserProfileOperation final
    : public NakamaUserProfileOperation<Profiles::GetPrivateUserProfileOperation> {
 public:
  explicit NakamaGetPrivateUserProfileOperation(HeroicLabsServiceProvider* provider)
      : NakamaUserProfileOperation(provider, "GetPrivate: ") {}

 private:
  Framework::Task<ResultPtr> RunAsync(std::shared_ptr<Platform::Backend::IClient> client,
                                      std::shared_ptr<Platform::Backend::ISession> session) override;
};

class NakamaUpdateUserProfileOperation final
    : public NakamaUserProfileOperation<Profiles::UpdateUserProfileOperation> {
 public:
  static constexpr const char* AVATAR_DEFAULT_SENTINEL = "!@__DEFAULT__@!";
  NakamaUpdateUserProfileOperation(HeroicLabsServiceProvider* provider,
                                   std::optional<Profiles::UpdateUserProfileArgs> args)
      : NakamaUserProfileOperation(provider, "UpdateProfile: "), _args(std::move(args)) {}

 private:
  Framework::Task<ResultPtr> RunAsync(std::shared_ptr<Platform::Backend::IClient> client,
                                      std::shared_ptr<Platform::Backend::ISession> session) override;
  // Optional in its type, so RunAsync can meet an empty one, although the service passes a value.
  std::optional<Profiles::UpdateUserProfileArgs> _args;
};

class NakamaFindUserIdByGamerTagOperation final
    : public NakamaUserProfileOperation<Profiles::FindUserIdByGamerTagOperation> {
 public:
  NakamaFindUserIdByGamerTagOperation(HeroicLabsServiceProvider* provider, std::optional<std::string> gamerTag)
      : NakamaUserProfileOperation(provider, ""), _gamerTag(std::move(gamerTag)) {}

 private:
  Framework::Task<ResultPtr> RunAsync(std::shared_ptr<Platform::Backend::IClient> client,
                                      std::shared_ptr<Platform::Backend::ISession> session) override;
  std::optional<std::string> _gamerTag;
};

class NakamaGenerateRandomGamerTagsOperation final
    : public NakamaUserProfileOperation<Profiles::GenerateRandomGamerTagsOperation> {
 public:
  NakamaGenerateRandomGamerTagsOperation(HeroicLabsServiceProvider* provider, std::int32_t count)
      : NakamaUserProfileOperation(provider, ""), _count(count) {}

 private:
  Framework::Task<ResultPtr> RunAsync(std::shared_ptr<Platform::Backend::IClient> client,
                                      std::shared_ptr<Platform::Backend::ISession> session) override;
  // Kept as the caller gave it, zero and negative values included.
  std::int32_t _count;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::UserProfile
