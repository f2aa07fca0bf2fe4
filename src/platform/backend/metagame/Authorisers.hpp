#pragma once
// The callbacks through which the systems get a usable session from their owner's session
// manager. The task may wait (for a sign-in, a renewal) as long as the owner wants; a system
// asks again whenever the session it holds has expired.

#include <functional>
#include <memory>

#include "platform/backend/IClient.hpp"
#include "platform/backend/liveops/ILiveOpsClient.hpp"

namespace Platform::MetaGame {

using BackendAuthoriser =
    std::function<Tasks::Task<std::shared_ptr<Backend::ISession>>(std::shared_ptr<Backend::IClient>)>;
using LiveOpsAuthoriser =
    std::function<Tasks::Task<std::shared_ptr<LiveOps::LiveOpsSession>>(std::shared_ptr<LiveOps::ILiveOpsClient>)>;

}  // namespace Platform::MetaGame
