/*
 * Sends a support request to the registration app's FAQ callback or to the deep-link system; where
 * the SDK root, the callback or that system is absent, the request does nothing.
 */
#include "quillarc/accounts/screens/CustomerSupportLauncher.hpp"

#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"

namespace Quillarc {

void CustomerSupportLauncher::LaunchCustomerSupport() {
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (!root) return;
  if (root->IsRegistrationApp()) {
    if (root->helpshiftShowFaqsCallback) root->helpshiftShowFaqsCallback();
    return;
  }
  if (auto links = QuillarcSdk::FindSystem<Framework::Systems::DeepLink::IDeepLinkSystem>())
    links->OpenUrl(root->SupportLink(), true);
}

}  // namespace Quillarc
