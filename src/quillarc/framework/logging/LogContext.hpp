#pragma once
// The bracketed caller of a log line: a text is used as it stands, any other object gives
// its class's short name ("SystemRegistry"), a null pointer gives an empty context.
//
//   Log::Info(this, "...");           // the class of *this (its dynamic class)
//   Log::Info("ListenerHandler", "..."); // a fixed text
//
// It holds only a view or a type, so building one is free; the name is worked out only
// when the line passes the threshold.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Quillarc::Framework {

class LogContext {
 public:
  LogContext() = default;
  LogContext(std::nullptr_t) {}
  LogContext(const char* text) : m_text(text ? std::string_view(text) : std::string_view()) {}
  LogContext(std::string_view text) : m_text(text) {}
  LogContext(const std::string& text) : m_text(text) {}

  template <typename T>
  requires std::is_class_v<T> LogContext(const T* object) : m_type(object ? &typeid(*object) : nullptr) {}

  template <typename T>
  requires(std::is_class_v<T> && !std::is_convertible_v<const T&, std::string_view>)
      LogContext(const T& object)
      : m_type(&typeid(object)) {}

  template <typename T>
  LogContext(const std::shared_ptr<T>& object) : LogContext(object.get()) {}

  // Appends the context part of the line.
  void AppendTo(std::string& out) const;

 private:
  std::string_view m_text;
  const std::type_info* m_type = nullptr;
};

}  // namespace Quillarc::Framework
