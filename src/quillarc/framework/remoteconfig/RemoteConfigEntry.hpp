#pragma once
// One remote configuration value by key. A missing value (none) stands for a key the host
// did not know; the readers then answer the caller's default. Numbers are read with the
// invariant culture: a configuration is machine-written, whatever the device's language.

#include <optional>
#include <string>
#include <vector>

namespace Quillarc::Framework::Services::RemoteConfig {

class IRemoteConfigEntry {
 public:
  virtual ~IRemoteConfigEntry() = default;
  virtual const std::string& Key() const = 0;
  virtual bool IsNull() const = 0;
  // Each reader answers true and writes the value, or false and leaves the value as it was.
  virtual bool TryGetBool(bool& value, bool defaultValue = false) const = 0;
  virtual bool TryGetString(std::string& value, const std::string& defaultValue = {}) const = 0;
  virtual bool TryGetStringArray(std::vector<std::string>& value,
                                 const std::optional<std::vector<std::string>>& defaultValue = std::nullopt) const = 0;
  virtual bool TryGetNumber(double& value, double defaultValue = 0.0) const = 0;
  virtual bool TryGetNumberArray(std::vector<double>& value,
                                 const std::optional<std::vector<double>>& defaultValue = std::nullopt) const = 0;
};

class RemoteConfigEntry final : public IRemoteConfigEntry {
 public:
  RemoteConfigEntry(std::string key, std::optional<std::string> value)
      : m_key(std::move(key)), m_value(std::move(value)) {}

  const std::string& Key() const override { return m_key; }
  bool IsNull() const override { return !m_value.has_value(); }
  const std::optional<std::string>& RawValue() const noexcept { return m_value; }

  bool TryGetBool(bool& value, bool defaultValue = false) const override;
  bool TryGetString(std::string& value, const std::string& defaultValue = {}) const override;
  bool TryGetStringArray(std::vector<std::string>& value,
                         const std::optional<std::vector<std::string>>& defaultValue = std::nullopt) const override;
  bool TryGetNumber(double& value, double defaultValue = 0.0) const override;
  bool TryGetNumberArray(std::vector<double>& value,
                         const std::optional<std::vector<double>>& defaultValue = std::nullopt) const override;

  bool operator==(const RemoteConfigEntry& other) const { return m_key == other.m_key && m_value == other.m_value; }

 private:
  std::string m_key;
  std::optional<std::string> m_value;
};

using RemoteConfigEntries = std::vector<RemoteConfigEntry>;

// The invariant-culture number form: sign, digits with "," group separators, one ".",
// an exponent, white space around. None for anything else.
std::optional<double> ParseInvariantNumber(const std::string& text);

}  // namespace Quillarc::Framework::Services::RemoteConfig
