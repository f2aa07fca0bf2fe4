#pragma once
// A device's push registration, stored for the signed-in player and read for another one.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

class INKPushData : public IWireMessage {
 public:
  virtual const std::optional<std::string>& AppVersion() const = 0;
  virtual bool Debug() const = 0;
  virtual const std::optional<std::string>& Email() const = 0;
  virtual const std::optional<std::string>& GameName() const = 0;
  virtual const std::optional<std::string>& Installer() const = 0;
  virtual const std::optional<std::string>& Language() const = 0;
  virtual const std::optional<std::string>& PushToken() const = 0;
  virtual const std::optional<std::string>& SdkVersion() const = 0;
  virtual const std::optional<std::string>& Uuid() const = 0;
  virtual const std::optional<std::string>& VendorId() const = 0;
  virtual std::int32_t VendorIdScope() const = 0;
};

class NKPushData final : public Wire::Message<NKPushData, INKPushData> {
 public:
  const std::optional<std::string>& AppVersion() const override { return m_appVersion; }
  void SetAppVersion(std::optional<std::string> value) { m_appVersion = std::move(value); }
  bool Debug() const override { return m_debug; }
  void SetDebug(bool value) { m_debug = value; }
  const std::optional<std::string>& Email() const override { return m_email; }
  void SetEmail(std::optional<std::string> value) { m_email = std::move(value); }
  const std::optional<std::string>& GameName() const override { return m_gameName; }
  void SetGameName(std::optional<std::string> value) { m_gameName = std::move(value); }
  const std::optional<std::string>& Installer() const override { return m_installer; }
  void SetInstaller(std::optional<std::string> value) { m_installer = std::move(value); }
  const std::optional<std::string>& Language() const override { return m_language; }
  void SetLanguage(std::optional<std::string> value) { m_language = std::move(value); }
  const std::optional<std::string>& PushToken() const override { return m_pushToken; }
  void SetPushToken(std::optional<std::string> value) { m_pushToken = std::move(value); }
  const std::optional<std::string>& SdkVersion() const override { return m_sdkVersion; }
  void SetSdkVersion(std::optional<std::string> value) { m_sdkVersion = std::move(value); }
  const std::optional<std::string>& Uuid() const override { return m_uuid; }
  void SetUuid(std::optional<std::string> value) { m_uuid = std::move(value); }
  const std::optional<std::string>& VendorId() const override { return m_vendorId; }
  void SetVendorId(std::optional<std::string> value) { m_vendorId = std::move(value); }
  std::int32_t VendorIdScope() const override { return m_vendorIdScope; }
  void SetVendorIdScope(std::int32_t value) { m_vendorIdScope = value; }

  static const Wire::Fields<NKPushData> WireFields;

 private:
  std::optional<std::string> m_appVersion;
  bool m_debug{};
  std::optional<std::string> m_email;
  std::optional<std::string> m_gameName;
  std::optional<std::string> m_installer;
  std::optional<std::string> m_language;
  std::optional<std::string> m_pushToken;
  std::optional<std::string> m_sdkVersion;
  std::optional<std::string> m_uuid;
  std::optional<std::string> m_vendorId;
  std::int32_t m_vendorIdScope{};
};

class IPushNotificationPayload : public IWireMessage {
 public:
  virtual const INKPushData* PushData() const = 0;
};

class PushNotificationPayload final
    : public Wire::Message<PushNotificationPayload, IPushNotificationPayload> {
 public:
  const std::optional<::Quillarc::NKPushData>& PushDataDecoded() const { return m_pushDataDecoded; }
  void SetPushDataDecoded(std::optional<::Quillarc::NKPushData> value) {
    m_pushDataDecoded = std::move(value);
  }

  const INKPushData* PushData() const override { return Wire::NestedOf<INKPushData>(m_pushDataDecoded); }

  static const Wire::Fields<PushNotificationPayload> WireFields;

 private:
  std::optional<::Quillarc::NKPushData> m_pushDataDecoded;
};

class IPushNotificationTokensRequest : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual const std::optional<std::string>& GameName() const = 0;
};

class PushNotificationTokensRequest final
    : public Wire::Message<PushNotificationTokensRequest, IPushNotificationTokensRequest> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  const std::optional<std::string>& GameName() const override { return m_gameName; }
  void SetGameName(std::optional<std::string> value) { m_gameName = std::move(value); }

  static const Wire::Fields<PushNotificationTokensRequest> WireFields;

 private:
  std::optional<std::string> m_userId;
  std::optional<std::string> m_gameName;
};

class IPushNotificationTokensResponse : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Uuid() const = 0;
  virtual const std::optional<std::string>& VendorId() const = 0;
};

class PushNotificationTokensResponse final
    : public Wire::Message<PushNotificationTokensResponse, IPushNotificationTokensResponse> {
 public:
  const std::optional<std::string>& Uuid() const override { return m_uuid; }
  void SetUuid(std::optional<std::string> value) { m_uuid = std::move(value); }
  const std::optional<std::string>& VendorId() const override { return m_vendorId; }
  void SetVendorId(std::optional<std::string> value) { m_vendorId = std::move(value); }

  static const Wire::Fields<PushNotificationTokensResponse> WireFields;

 private:
  std::optional<std::string> m_uuid;
  std::optional<std::string> m_vendorId;
};

}  // namespace Quillarc
