#include "quillarc/root/ChallengeShortcuts.hpp"

#include "platform/engine/core/EngineLocal.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc {

namespace {
const Platform::EngineLocal<CreateChallengeFlowState> s_flow;
}

CreateChallengeFlowState& CreateChallengeFlowState::Instance() { return s_flow.Get(); }

void CreateChallengeFlowState::SetDefaultOptions() {
  attempts = 3;
  durationDays = 1;
  participants.clear();
  using Framework::Systems::Authentication::IAuthenticationSystem;
  QuillarcSdk* root = QuillarcSdk::Instance();
  auto auth = root ? root->SystemRegistry().GetSystemWithInterface<IAuthenticationSystem>() : nullptr;
  if (auto account = auth ? auth->CurrentActiveAccount() : nullptr) participants.push_back(account->Id());
}

}  // namespace Quillarc
