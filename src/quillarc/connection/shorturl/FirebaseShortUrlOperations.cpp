#include "quillarc/connection/shorturl/FirebaseShortUrlOperations.hpp"

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Providers::Firebase::Services::ShortUrl {

using Framework::Task;
using Framework::Services::ShortUrl::ExpandUrlResult;
using Framework::Services::ShortUrl::ShortUrlError;
using Framework::Services::ShortUrl::ShrinkUrlResult;

namespace {

Task<nlohmann::json> CallAsync(const std::shared_ptr<const FirebaseIdentitySettings>& settings, std::string name,
                               nlohmann::json payload) {
  auto client = settings && settings->client ? settings->client() : nullptr;
  if (!client) throw Framework::InvalidOperationException("Function " + name + " failed.");
  co_return co_await client->CallFunctionAsync(std::move(name), std::move(payload));
}

template <typename Json>
std::string Text(const Json& value) {
  if (value.is_null()) throw Framework::Exception("A value of the reply is absent.");
  return value.is_string() ? value.template get<std::string>() : value.dump();
}

// The reply's member; throws when there is none.
const nlohmann::json& Member(const nlohmann::json& reply, const char* name) {
  auto found = reply.find(name);
  if (found == reply.end()) throw Framework::Exception(std::string("The reply has no \"") + name + "\".");
  return *found;
}

template <typename TResult>
std::shared_ptr<const TResult> Refused(const nlohmann::json& reply) {
  auto part = [&](const char* name) {
    auto found = reply.find(name);
    return found == reply.end() || found->is_null() ? std::string() : Text(*found);
  };
  return std::make_shared<const TResult>(ShortUrlError::Error, "Error " + part("code") + ": " + part("message"));
}

template <typename TResult>
std::shared_ptr<const TResult> FromException(Framework::LogContext owner, const char* what,
                                             std::exception_ptr exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const Framework::OperationCanceledException&) {
    return std::make_shared<const TResult>(ShortUrlError::Cancelled, "Operation cancelled by SDK");
  } catch (...) {
  }
  Framework::Log::Error(owner, std::string(what) + " failed due to exception: {0}", Framework::ExceptionText(exception));
  return std::make_shared<const TResult>(ShortUrlError::Error, Framework::ExceptionMessage(exception));
}

}  // namespace

FirebaseShortUrlExpandOperationCancellable::FirebaseShortUrlExpandOperationCancellable(
    std::shared_ptr<const FirebaseIdentitySettings> settings, const std::string& shortUrl)
    : m_settings(std::move(settings)) {
  auto slash = shortUrl.rfind('/');
  _key = slash == std::string::npos ? shortUrl : shortUrl.substr(slash + 1);
  const std::string prefix = SHORT_URL_DEBUG_PREFIX;
  for (auto at = _key.find(prefix); at != std::string::npos; at = _key.find(prefix, at)) _key.erase(at, prefix.size());
}

FirebaseShortUrlExpandOperationCancellable::ResultPtr FirebaseShortUrlExpandOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  return FromException<ResultType>(this, "Expand Url", exception);
}

Task<FirebaseShortUrlExpandOperationCancellable::ResultPtr> FirebaseShortUrlExpandOperationCancellable::ExecuteAsync() {
  nlohmann::json request = nlohmann::json::object();
  request["pwd"] = m_settings ? m_settings->shortLinkExpandPassword : std::string();
  request["key"] = _key;
  nlohmann::json reply = co_await CallAsync(m_settings, "expandUrl", std::move(request));
  if (!reply.is_object()) throw Framework::Exception("The reply of expandUrl is not a map.");
  if (Text(Member(reply, "response")) != "ok") co_return Refused<ResultType>(reply);
  ExpandUrlResult result;
  result.Key = _key;
  result.Url = Text(Member(reply, "url"));
  const nlohmann::json& meta = Member(reply, "meta");
  if (!meta.is_object()) throw Framework::Exception("The reply's \"meta\" is not a map.");
  for (const auto& [key, value] : meta.items()) result.Meta[key] = Text(value);
  co_return std::make_shared<const ResultType>(std::move(result));
}

FirebaseShortUrlShrinkOperationCancellable::FirebaseShortUrlShrinkOperationCancellable(
    std::shared_ptr<const FirebaseIdentitySettings> settings, std::optional<std::string> url,
    std::optional<std::map<std::string, std::string>> meta)
    : m_settings(std::move(settings)) {
  _data["pwd"] = m_settings ? m_settings->shortLinkShrinkPassword : std::string();
  _data["url"] = url ? nlohmann::ordered_json(*url) : nlohmann::ordered_json();
  _data["reuse"] = true;
  _data["meta"] = meta ? nlohmann::ordered_json(*meta) : nlohmann::ordered_json();
}

FirebaseShortUrlShrinkOperationCancellable::ResultPtr FirebaseShortUrlShrinkOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  return FromException<ResultType>(this, "Shrink Url", exception);
}

Task<FirebaseShortUrlShrinkOperationCancellable::ResultPtr> FirebaseShortUrlShrinkOperationCancellable::ExecuteAsync() {
  nlohmann::json reply = co_await CallAsync(m_settings, "shrinkUrl", nlohmann::json(_data));
  if (!reply.is_object()) throw Framework::Exception("The reply of shrinkUrl is not a map.");
  if (Text(Member(reply, "response")) != "ok") co_return Refused<ResultType>(reply);
  ShrinkUrlResult result;
  result.UrlFull = Text(_data["url"]);
  result.Url = Text(Member(reply, "url"));
  co_return std::make_shared<const ResultType>(std::move(result));
}

}  // namespace Quillarc::Providers::Firebase::Services::ShortUrl
