#pragma once
// The error of every voice chat result and refused voice chat request.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Services::VoiceChat {

AERORIG_ENUM(VoiceChatError, std::int32_t, (None, 0), (OperationCancelled, 1), (NoMicrophonePermissions, 2),
             (NetworkError, 3), (ClientNotReady, 4), (AlreadyInTargetVoiceChat, 5), (NotInVoiceChat, 6),
             (ExceptionOccurred, 7), (ServiceUnavailable, 8), (ProviderError, 9), (MaxRetriesReached, 10),
             (OperationTimedOut, 11), (TessarineIdNull, 12), (InvalidId, 13), (InvalidArgument, 14), (Unknown, 15),
             (AuthenticationFailed, 16), (RateLimited, 17), (TimedOut, 18));

}  // namespace Quillarc::Framework::Services::VoiceChat
