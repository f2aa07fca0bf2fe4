#include "quillarc/framework/remoteconfig/RemoteConfigEntry.hpp"

#include <cctype>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Framework::Services::RemoteConfig {

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// None for text that is not JSON, an array, or an array with an element of another kind;
// a JSON null gives an empty optional inside (no array, but no warning either).
template <typename T>
std::optional<std::optional<std::vector<T>>> ParseArray(const std::string& text) {
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  if (parsed.is_null()) return std::optional<std::vector<T>>();
  if (!parsed.is_array()) return std::nullopt;
  std::vector<T> values;
  values.reserve(parsed.size());
  for (const auto& element : parsed) {
    if constexpr (std::is_same_v<T, std::string>) {
      if (!element.is_string()) return std::nullopt;
      values.push_back(element.get<std::string>());
    } else {
      if (!element.is_number()) return std::nullopt;
      values.push_back(element.get<double>());
    }
  }
  return std::optional<std::vector<T>>(std::move(values));
}

template <typename T>
bool ReadArray(const RemoteConfigEntry& entry, std::vector<T>& value, const std::optional<std::vector<T>>& defaultValue,
               const char* kindWarning) {
  if (entry.IsNull()) {
    value = defaultValue ? *defaultValue : std::vector<T>{};
    return true;
  }
  auto parsed = ParseArray<T>(*entry.RawValue());
  if (!parsed) {
    Log::Warn("RemoteConfigEntry", entry.Key() + kindWarning);
    return false;
  }
  if (!*parsed) return false;
  value = std::move(**parsed);
  return true;
}

}  // namespace

std::optional<double> ParseInvariantNumber(const std::string& raw) {
  const std::string text = Trimmed(raw);
  // Group separators are allowed only among the digits before the decimal point.
  std::string plain;
  plain.reserve(text.size());
  bool inInteger = true;
  bool sawDigit = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ',') {
      if (!inInteger || !sawDigit || i + 1 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i + 1])))
        return std::nullopt;
      continue;
    }
    if (c == '.' || c == 'e' || c == 'E') inInteger = false;
    if (std::isdigit(static_cast<unsigned char>(c))) sawDigit = true;
    plain.push_back(c);
  }
  if (plain.empty()) return std::nullopt;
  const char* begin = plain.data();
  if (*begin == '+') ++begin;
  if (*begin == '+' || *begin == ' ') return std::nullopt;
  double number = 0.0;
  const auto [end, error] = std::from_chars(begin, plain.data() + plain.size(), number, std::chars_format::general);
  if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

bool RemoteConfigEntry::TryGetBool(bool& value, bool defaultValue) const {
  if (!m_value) {
    value = defaultValue;
    return true;
  }
  const std::string text = Lowered(Trimmed(*m_value));
  if (text != "true" && text != "false") return false;
  value = text == "true";
  return true;
}

bool RemoteConfigEntry::TryGetString(std::string& value, const std::string& defaultValue) const {
  value = m_value ? *m_value : defaultValue;
  return true;
}

bool RemoteConfigEntry::TryGetStringArray(std::vector<std::string>& value,
                                          const std::optional<std::vector<std::string>>& defaultValue) const {
  return ReadArray(*this, value, defaultValue, " remote config flag isn't of type String Array");
}

bool RemoteConfigEntry::TryGetNumber(double& value, double defaultValue) const {
  if (!m_value) {
    value = defaultValue;
    return true;
  }
  const std::optional<double> number = ParseInvariantNumber(*m_value);
  if (!number) return false;
  value = *number;
  return true;
}

bool RemoteConfigEntry::TryGetNumberArray(std::vector<double>& value,
                                          const std::optional<std::vector<double>>& defaultValue) const {
  return ReadArray(*this, value, defaultValue, " remote config flag isn't of type Number Array");
}

}  // namespace Quillarc::Framework::Services::RemoteConfig
