#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Services::Storage {

// Why a stored value could not be read, written or removed.
AERORIG_ENUM(StorageError, std::int32_t, (None, 0), (NotFound, 1), (PermissionDenied, 2), (Unavailable, 3),
             (Corrupted, 4), (SerializationFailed, 5), (EncryptionFailed, 6), (DecryptionFailed, 7),
             (KeyManagementFailed, 8), (Cancelled, 9), (InvalidArgument, 10), (Unknown, 11));

}  // namespace Quillarc::Framework::Services::Storage
