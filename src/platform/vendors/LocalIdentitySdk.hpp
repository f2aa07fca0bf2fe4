#pragma once
// The in-process identity SDK: its dependency check answers with a settable status on the
// main thread's next drain (the calling thread's context; at once when there is none), and
// it counts how often its default app was reached; the apps it makes work in process.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/vendors/IdentitySdk.hpp"

namespace Platform {

class LocalIdentitySdk final : public IIdentitySdk {
 public:
  void CheckDependencies(CheckCallback onChecked) override;
  IdentityApp& DefaultApp() override;
  IdentityApp& CreateApp(std::string name, IdentityAppOptions options) override;
  // The app made under that name, or null.
  IdentityApp* FindApp(const std::string& name);

  // What the next checks answer; Available at first.
  void SetDependencyStatus(IdentityDependencyStatus status) noexcept { m_status = status; }
  int checkCount() const noexcept { return m_checks; }
  bool defaultAppCreated() const noexcept { return m_app.has_value(); }
  int defaultAppUses() const noexcept { return m_appUses; }

 private:
  IdentityDependencyStatus m_status = IdentityDependencyStatus::Available;
  std::optional<IdentityApp> m_app;
  std::map<std::string, std::unique_ptr<IdentityApp>, std::less<>> m_apps;
  int m_checks = 0;
  int m_appUses = 0;
};

}  // namespace Platform
