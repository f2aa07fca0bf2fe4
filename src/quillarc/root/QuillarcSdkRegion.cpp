// The root's country lookup, device language and translations.

#include <map>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/localization/Localization.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/web/WebRequest.hpp"
#include "platform/vendors/DeviceLocale.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc {

namespace {

struct CountryLookupSetting {
  std::mutex lock;
  std::string url;     // the cloud function's address, path "GeoIPLookup"
  std::string secret;  // a 24-character Base64 access secret
};

CountryLookupSetting& CountryLookup() {
  static CountryLookupSetting setting;
  return setting;
}

// The reply: {"country": {"iso_code": "DE"}}; empty text for anything else.
std::string IsoCode(const std::string& body) {
  const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
  if (!reply.is_object()) return std::string();
  auto country = reply.find("country");
  if (country == reply.end() || !country->is_object()) return std::string();
  auto code = country->find("iso_code");
  return code != country->end() && code->is_string() ? code->get<std::string>() : std::string();
}

}  // namespace

void QuillarcSdk::SetCountryLookup(std::string url, std::string secret) {
  CountryLookupSetting& setting = CountryLookup();
  std::lock_guard lock(setting.lock);
  setting.url = std::move(url);
  setting.secret = std::move(secret);
}

void QuillarcSdk::OnStartCountryCode() {
  if (Platform::Preferences::HasKey("country")) {
    m_countryCode = Platform::Preferences::GetString("country");
    return;
  }
  StartCoroutine(GetCountryCodeCloud());
}

Platform::Routine QuillarcSdk::GetCountryCodeCloud() {
  Platform::WebRequestData request;
  {
    CountryLookupSetting& setting = CountryLookup();
    std::lock_guard lock(setting.lock);
    request.url = setting.url;
    // In a header: an address ends up in server and proxy logs, a header does not.
    request.headers.emplace_back("X-Lookup-Secret", setting.secret);
  }
  std::shared_ptr<Platform::WebRequestOperation> operation = Platform::WebRequest::Send(std::move(request));
  co_await operation;
  const Platform::WebResponse& response = operation->response();
  const std::string code = operation->succeeded() ? IsoCode(response.body) : std::string();
  if (!code.empty()) {
    m_countryCode = code;
    Platform::Preferences::SetString("country", code);
    Platform::Preferences::Save();
    co_return;
  }
  // Not retried in this run; the next run asks again, the preference still being absent.
  Platform::Console::LogError("Error getting country code: " + (response.completed ? response.body : response.error));
}

std::string QuillarcSdk::GetSystemLanguage() {
  const Platform::DeviceLocale& locale = Platform::DeviceLocale::Current();
  if (locale.language != "zh") return locale.language;
  if (locale.script == "Hant") return "zh_tw";
  if (locale.script == "Hans") return "zh_cn";
  return "zh";
}

Platform::LocalizedString QuillarcSdk::getLanguageNameFromCode(const std::string& code) {
  static const std::map<std::string, std::string, std::less<>> kNames{
      {"zh_tw", "Language_names/Chinese (Traditional)"}, {"zh_cn", "Language_names/Chinese (Simplified)"},
      {"en", "Language_names/English"},                  {"ko", "Language_names/Korean"},
      {"pl", "Language_names/Polish"},                   {"es", "Language_names/Spanish"},
      {"it", "Language_names/Italian"},                  {"ru", "Language_names/Russian"},
      {"fr", "Language_names/French"},                   {"de", "Language_names/German"},
      {"ar", "Language_names/Arabic"},                   {"ja", "Language_names/Japanese"},
      {"pt_pt", "Language_names/Portuguese"}};
  auto found = kNames.find(code);
  return found == kNames.end() ? Platform::LocalizedString() : Platform::LocalizedString(found->second);
}

std::string QuillarcSdk::GetTranslationIfAvailable(const std::string& term) {
  if (term.empty()) return std::string();
  return Platform::LocalizedString(term).TryTranslation().value_or(term);
}

std::string QuillarcSdk::GetTranslation(const std::string& term) {
  if (auto translation = Platform::LocalizedString(term).TryTranslation()) return *translation;
  return OnStringNotFound(term);
}

std::string QuillarcSdk::OnStringNotFound(const std::string& term) {
  if (term.empty()) return std::string();
  Platform::Console::LogWarning("Missing String: " + term);
  return "STRING_NOT_FOUND";
}

std::string QuillarcSdk::GetFormattedTranslation(const std::string& term,
                                                 const std::vector<std::optional<std::string>>& parameters) {
  const std::string format = Platform::LocalizedString(term).TryTranslation().value_or(term);
  std::vector<std::string> values;
  for (const auto& parameter : parameters) values.push_back(parameter ? GetTranslationIfAvailable(*parameter) : std::string());
  // A placeholder past the parameters, or an unbalanced brace, is a malformed format.
  std::string out;
  std::string problem;
  for (std::size_t i = 0; i < format.size() && problem.empty(); ++i) {
    const char c = format[i];
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
    } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      ++i;
    } else if (c == '{') {
      const std::size_t close = format.find('}', i);
      const std::string inside = close == std::string::npos ? std::string() : format.substr(i + 1, close - i - 1);
      const std::string index = inside.substr(0, inside.find_first_of(",:"));
      if (close == std::string::npos || index.empty() || index.find_first_not_of("0123456789") != std::string::npos) {
        problem = "Input string was not in a correct format.";
      } else if (std::stoul(index) >= values.size()) {
        problem = "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
      } else {
        out += values[std::stoul(index)];
        i = close;
      }
    } else if (c == '}') {
      problem = "Input string was not in a correct format.";
    } else {
      out += c;
    }
  }
  if (problem.empty()) return out;
  Platform::Console::LogError("failure formatting: " + format);
  Platform::Console::LogError(" " + problem);
  return format;
}

}  // namespace Quillarc
