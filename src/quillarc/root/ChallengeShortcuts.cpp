/*
 * Keeps one raw flow-state pointer per engine, without owning it. Find gives null before the first
 * use, so Installed tests its result before dereferencing.
 */
#include "quillarc/root/ChallengeShortcuts.hpp"

#include "platform/engine/core/EngineLocal.hpp"

namespace Quillarc {

namespace {
const Platform::EngineLocal<ICreateChallengeFlowState*> s_installed;
}

ICreateChallengeFlowState* ICreateChallengeFlowState::Installed() {
  ICreateChallengeFlowState* const* installed = s_installed.Find();
  return installed ? *installed : nullptr;
}

void ICreateChallengeFlowState::Install(ICreateChallengeFlowState* state) { s_installed.Get() = state; }

}  // namespace Quillarc
