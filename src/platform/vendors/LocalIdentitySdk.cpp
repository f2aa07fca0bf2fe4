#include "platform/vendors/LocalIdentitySdk.hpp"

#include <utility>

#include "platform/tasks/SynchronizationContext.hpp"

namespace Platform {

void LocalIdentitySdk::CheckDependencies(CheckCallback onChecked) {
  ++m_checks;
  if (!onChecked) return;
  IdentityDependencyStatus status = m_status;
  if (SynchronizationContext* context = SynchronizationContext::Current())
    context->Post([onChecked = std::move(onChecked), status] { onChecked(status); });
  else
    onChecked(status);
}

IdentityApp& LocalIdentitySdk::DefaultApp() {
  ++m_appUses;
  if (!m_app) {
    m_app.emplace();
    m_app->name = "default";
  }
  return *m_app;
}

IdentityApp& LocalIdentitySdk::CreateApp(std::string name, IdentityAppOptions options) {
  auto app = std::make_unique<IdentityApp>();
  app->name = name;
  app->functions = std::make_shared<IdentityFunctions>(options.projectId);
  app->options = std::move(options);
  IdentityApp& made = *app;
  m_apps[std::move(name)] = std::move(app);
  return made;
}

IdentityApp* LocalIdentitySdk::FindApp(const std::string& name) {
  auto found = m_apps.find(name);
  return found == m_apps.end() ? nullptr : found->second.get();
}

}  // namespace Platform
