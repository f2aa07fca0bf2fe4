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
  if (!m_app) m_app = IdentityApp{"default"};
  return *m_app;
}

}  // namespace Platform
