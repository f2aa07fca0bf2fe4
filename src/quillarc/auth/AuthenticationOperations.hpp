#pragma once
// The operations the identity and session services hand the authentication system. Each is
// already started when it is returned, completes once on the main thread and reports a
// failure as a result with its AuthenticationError, never as an exception.

#include <memory>

#include "quillarc/auth/AuthenticationError.hpp"
#include "quillarc/auth/IdentityAssertion.hpp"
#include "quillarc/auth/Session.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"

namespace Quillarc::Framework::Services::Authentication {

using IdentityAssertionOperation =
    AsyncOperationWithValueCancellable<std::shared_ptr<const IdentityAssertion>, AuthenticationError>;
using SessionOperation = AsyncOperationWithValueCancellable<std::shared_ptr<Session>, AuthenticationError>;
using EmailInUseOperation = AsyncOperationWithValueCancellable<bool, AuthenticationError>;
using AuthenticationOperation = AsyncOperationNoValueCancellable<AuthenticationError>;

}  // namespace Quillarc::Framework::Services::Authentication
