#pragma once
// A player-to-player notification sent through the back-end.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc {

class INotificationContent : public IWireMessage {
 public:
  virtual const std::optional<std::string>& Key() const = 0;
  virtual const std::optional<std::string>& Value() const = 0;
};

class NotificationContent final : public Wire::Message<NotificationContent, INotificationContent> {
 public:
  const std::optional<std::string>& Key() const override { return m_key; }
  void SetKey(std::optional<std::string> value) { m_key = std::move(value); }
  const std::optional<std::string>& Value() const override { return m_value; }
  void SetValue(std::optional<std::string> value) { m_value = std::move(value); }

  static const Wire::Fields<NotificationContent> WireFields;

 private:
  std::optional<std::string> m_key;
  std::optional<std::string> m_value;
};

class INotificationPayload : public IWireMessage {
 public:
  virtual const std::optional<std::string>& UserId() const = 0;
  virtual bool Quillarc() const = 0;
  virtual const std::optional<std::string>& TargetUserId() const = 0;
  virtual const std::optional<std::string>& Subject() const = 0;
  virtual Wire::ListView<INotificationContent> Content() const = 0;
  virtual std::int32_t Code() const = 0;
  virtual bool Persistent() const = 0;
};

class NotificationPayload final : public Wire::Message<NotificationPayload, INotificationPayload> {
 public:
  const std::optional<std::string>& UserId() const override { return m_userId; }
  void SetUserId(std::optional<std::string> value) { m_userId = std::move(value); }
  bool Quillarc() const override { return m_quillarc; }
  void SetQuillarc(bool value) { m_quillarc = value; }
  const std::optional<std::string>& TargetUserId() const override { return m_targetUserId; }
  void SetTargetUserId(std::optional<std::string> value) { m_targetUserId = std::move(value); }
  const std::optional<std::string>& Subject() const override { return m_subject; }
  void SetSubject(std::optional<std::string> value) { m_subject = std::move(value); }
  const std::optional<std::vector<::Quillarc::NotificationContent>>& ContentDecoded() const {
    return m_contentDecoded;
  }
  void SetContentDecoded(std::optional<std::vector<::Quillarc::NotificationContent>> value) {
    m_contentDecoded = std::move(value);
  }
  std::int32_t Code() const override { return m_code; }
  void SetCode(std::int32_t value) { m_code = value; }
  bool Persistent() const override { return m_persistent; }
  void SetPersistent(bool value) { m_persistent = value; }

  Wire::ListView<INotificationContent> Content() const override {
    return Wire::ListOf<INotificationContent>(m_contentDecoded);
  }

  static const Wire::Fields<NotificationPayload> WireFields;

 private:
  std::optional<std::string> m_userId;
  bool m_quillarc{};
  std::optional<std::string> m_targetUserId;
  std::optional<std::string> m_subject;
  std::optional<std::vector<::Quillarc::NotificationContent>> m_contentDecoded;
  std::int32_t m_code{};
  bool m_persistent{};
};

}  // namespace Quillarc
