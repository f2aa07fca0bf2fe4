/*
 * Declares a service that hands out two kinds of cancellable operation, one to update and one to
 * sync, and the result object that carries property names and the custom map. The service keeps
 * the session manager and the client as shared pointers, and each operation takes its own pair in
 * its constructor, so an operation can outlive the service. The network-facing work belongs to
 * each operation's ExecuteAsync, not to the service methods. Availability is a stored status that
 * Status() only reports.
 */
#pragma once
// The live-operations service's user properties, "SatoriUserProperty": an update writes the
// player's default and custom properties and reads back which custom ones the service now
// holds; a sync only reads them. Available while there is a live-operations session, the one
// present when the service is made included. Operations are handed out unstarted.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "quillarc/auth/userproperty/UserPropertyContracts.hpp"
#include "quillarc/connection/sessions/SatoriSessionManager.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::UserProperty {

using namespace Framework::Services::UserProperty;

// Has no setters, so its contents stay fixed after construction. The accessors return references
// into the object; a reader must keep the result alive while using them.
class SatoriUserPropertyResults final : public IUserPropertyResults {
 public:
  SatoriUserPropertyResults(std::vector<std::string> set, std::vector<std::string> failed, PropertyMap custom)
      : m_set(std::move(set)), m_failed(std::move(failed)), m_custom(std::move(custom)) {}
  const std::vector<std::string>& SetProperties() const override { return m_set; }
  const std::vector<std::string>& FailedProperties() const override { return m_failed; }
  const PropertyMap& CustomProperties() const override { return m_custom; }

 private:
  std::vector<std::string> m_set, m_failed;
  PropertyMap m_custom;
};

// What a sync read: the custom properties, nothing set or failed.
using SatoriUserPropertySyncResults = SatoriUserPropertyResults;

class SatoriUserPropertyUpdateOperationCancellable final : public UserPropertyUpdateOperationCancellable {
 public:
  SatoriUserPropertyUpdateOperationCancellable(std::shared_ptr<SatoriSessionManager> sessions,
                                               std::shared_ptr<Platform::LiveOps::ILiveOpsClient> client,
                                               std::optional<PropertyMap> defaultProperties,
                                               PropertyMap customProperties, bool recompute)
      : _satoriSessionManager(std::move(sessions)),
        m_client(std::move(client)),
        _defaultProperties(std::move(defaultProperties)),
        _customProperties(std::move(customProperties)),
        _recompute(recompute) {}

 protected:
  // Everything this needs was moved into the members at construction, so later changes to the
  // caller's maps don't reach it.
  Framework::Task<ResultPtr> ExecuteAsync() override;
  // Receives the exception as a pointer, so an implementation has to rethrow it to tell one kind
  // from another.
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  std::shared_ptr<SatoriSessionManager> _satoriSessionManager;
  std::shared_ptr<Platform::LiveOps::ILiveOpsClient> m_client;
  // No value and an empty map are different states here; code that reads this must check for a
  // value first.
  std::optional<PropertyMap> _defaultProperties;
  PropertyMap _customProperties;
  bool _recompute;
};

class SatoriUserPropertySyncOperationCancellable final : public UserPropertySyncOperationCancellable {
 public:
  SatoriUserPropertySyncOperationCancellable(std::shared_ptr<SatoriSessionManager> sessions,
                                             std::shared_ptr<Platform::LiveOps::ILiveOpsClient> client)
      : _satoriSessionManager(std::move(sessions)), m_client(std::move(client)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  std::shared_ptr<SatoriSessionManager> _satoriSessionManager;
  std::shared_ptr<Platform::LiveOps::ILiveOpsClient> m_client;
};

class SatoriUserPropertyService final : public IUserPropertyService {
 public:
  SatoriUserPropertyService(Framework::Services::IServiceProvider* provider,
                            std::shared_ptr<SatoriSessionManager> sessions,
                            std::shared_ptr<Platform::LiveOps::ILiveOpsClient> client);
  ~SatoriUserPropertyService() override;

  std::shared_ptr<UserPropertyUpdateOperationCancellable> UpdateUserPropertiesAsync(
      std::optional<PropertyMap> defaultProperties, PropertyMap customProperties, bool recompute) override;
  std::shared_ptr<UserPropertySyncOperationCancellable> SyncUserPropertiesAsync() override;

  std::string Name() const override { return "SatoriUserProperty"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::UserProperty; }
  Framework::Services::ServiceStatus Status() const override { return _status; }
  Framework::Services::IServiceProvider* Provider() const override { return m_provider; }
  // Succeeds without doing anything, so a true result says nothing about a session being present;
  // Status() answers that.
  bool Initialise() override { return true; }
  void Shutdown() override;
  // This hook and the three after it do nothing, so _status doesn't change by being polled from
  // here.
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  // A plain pointer that doesn't keep the provider alive; it must stay valid for as long as
  // callers may use Provider().
  Framework::Services::IServiceProvider* m_provider;
  Framework::Services::ServiceStatus _status = Framework::Services::ServiceStatus::Unavailable;
  std::shared_ptr<SatoriSessionManager> _satoriSessionManager;
  std::shared_ptr<Platform::LiveOps::ILiveOpsClient> m_client;
  Platform::EventHandle m_sessionHandle;
  // The number itself carries no meaning here. A weak pointer made from this expires when the last
  // shared copy goes, which lets a late callback find out that the service is gone. Being declared
  // last, it is destroyed before the other members.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::UserProperty
