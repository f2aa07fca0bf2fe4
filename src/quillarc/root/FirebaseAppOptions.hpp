#pragma once
// One option set of the identity platform's project (the debug or the release project), an
// editor-made asset.

#include <string>

#include "platform/engine/assets/AssetLoader.hpp"

namespace Quillarc {

struct FirebaseAppOptions {
  std::string apiKey;
  std::string apiKeyAndroid;
  std::string apiKeyiOS;
  std::string appId;
  std::string appIdAndroid;
  std::string appIdIos;
  std::string databaseUrl;
  std::string messageSenderId;
  std::string projectId;
  std::string storageBucket;

  const std::string& ApiKey() const { return apiKey.empty() ? apiKeyAndroid : apiKey; }
  const std::string& AppId() const { return appId.empty() ? appIdAndroid : appId; }
};
AERORIG_ASSET(FirebaseAppOptions, apiKey, apiKeyAndroid, apiKeyiOS, appId, appIdAndroid, appIdIos, databaseUrl,
              messageSenderId, projectId, storageBucket);

}  // namespace Quillarc
