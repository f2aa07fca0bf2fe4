#pragma once
// The short-link contract the deep-link system asks a provider for: a service that makes
// operations shrinking a long link or expanding a short one, and their result records.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IService.hpp"

namespace Quillarc::Framework::Services::ShortUrl {

AERORIG_ENUM(ShortUrlError, std::int32_t, (Error, 0), (Cancelled, 1));

struct ExpandUrlResult {
  std::string Key;   // the short link's key
  std::string Url;   // the full link
  std::map<std::string, std::string> Meta;
};

struct ShrinkUrlResult {
  std::string UrlFull;  // the long link sent
  std::string Url;      // the short link
};

class ShortUrlExpandOperationCancellable : public AsyncOperationWithValueCancellable<ExpandUrlResult, ShortUrlError> {};
class ShortUrlShrinkOperationCancellable : public AsyncOperationWithValueCancellable<ShrinkUrlResult, ShortUrlError> {};

class IShortUrlService : public virtual IService {
 public:
  // A new operation, not started; none while the service is unavailable.
  virtual std::shared_ptr<ShortUrlShrinkOperationCancellable> ShrinkUrl(
      std::string url, std::optional<std::map<std::string, std::string>> meta) = 0;
  virtual std::shared_ptr<ShortUrlExpandOperationCancellable> ExpandUrl(std::string shortUrl) = 0;
};

}  // namespace Quillarc::Framework::Services::ShortUrl
