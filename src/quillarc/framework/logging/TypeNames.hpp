#pragma once
// Readable names of types, member functions and exceptions for log lines.
//
// Runtime names come from the demangled typeid; compile-time names come from the compiler's
// function signature text, so they cost nothing until a message needs them.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace Quillarc::Framework {

// "Quillarc::Framework::ListenerHandler<Foo::IBar>" as the compiler spells it.
std::string DemangledTypeName(const std::type_info& type);

// The class name without namespaces, enclosing classes or template arguments: "ListenerHandler".
std::string ShortTypeName(const std::type_info& type);

// Strips namespaces and template arguments from a demangled name.
constexpr std::string_view ShortTypeName(std::string_view qualified);

// "Type: message" for an exception of any kind; "unknown exception" when nothing can be told.
std::string ExceptionText(const std::exception_ptr& error);

// "Quillarc::Framework::IFooListener::OnBar" for &IFooListener::OnBar, at compile time.
template <auto Member>
constexpr std::string_view QualifiedMemberName();

// "Quillarc::Framework::Observable<int>" for the type T, at compile time.
template <typename T>
constexpr std::string_view QualifiedTypeName();

// --- details ---------------------------------------------------------------------------------

namespace Detail {

// The text after "Name = " in the compiler's signature of the enclosing template, up to the
// ';' (GCC) or ']' (Clang) that ends it.
constexpr std::string_view SignatureArgument(std::string_view signature, std::string_view key) {
  auto start = signature.find(key);
  if (start == std::string_view::npos) return {};
  start += key.size();
  int depth = 0;
  for (auto i = start; i < signature.size(); ++i) {
    char c = signature[i];
    if (c == '<' || c == '(' || c == '[') ++depth;
    if (c == '>' || c == ')') --depth;
    if (c == ']') {
      if (depth == 0) return signature.substr(start, i - start);
      --depth;
    }
    if (c == ';' && depth == 0) return signature.substr(start, i - start);
  }
  return signature.substr(start);
}

}  // namespace Detail

constexpr std::string_view ShortTypeName(std::string_view qualified) {
  // Drop a trailing template argument list, then everything up to the last "::" outside one.
  if (!qualified.empty() && qualified.back() == '>') {
    int depth = 0;
    for (auto i = qualified.size(); i-- > 0;) {
      if (qualified[i] == '>') ++depth;
      if (qualified[i] == '<' && --depth == 0) {
        qualified = qualified.substr(0, i);
        break;
      }
    }
  }
  int depth = 0;
  for (auto i = qualified.size(); i-- > 0;) {
    char c = qualified[i];
    if (c == '>' || c == ')') ++depth;
    if (c == '<' || c == '(') --depth;
    if (depth == 0 && c == ':' && i > 0 && qualified[i - 1] == ':') return qualified.substr(i + 1);
  }
  return qualified;
}

template <auto Member>
constexpr std::string_view QualifiedMemberName() {
  auto name = Detail::SignatureArgument(__PRETTY_FUNCTION__, "Member = ");
  if (!name.empty() && name.front() == '&') name.remove_prefix(1);
  return name;
}

template <typename T>
constexpr std::string_view QualifiedTypeName() {
  return Detail::SignatureArgument(__PRETTY_FUNCTION__, "T = ");
}

}  // namespace Quillarc::Framework

namespace Quillarc::Framework {

// Interfaces are abstract classes named I + an upper-case letter (IService, IFriendsService):
// the convention stands in for the interface kind that C++ does not have.
template <typename T>
constexpr bool IsInterfaceClass() {
  if constexpr (!std::is_abstract_v<T>) {
    return false;
  } else {
    constexpr std::string_view name = ShortTypeName(QualifiedTypeName<T>());
    return name.size() >= 2 && name[0] == 'I' && name[1] >= 'A' && name[1] <= 'Z';
  }
}

}  // namespace Quillarc::Framework

namespace Quillarc::Framework {

// The exception's own message (what()), without its kind; "unknown exception" when none.
std::string ExceptionMessage(const std::exception_ptr& error);

// "Quillarc.Framework.Log" for "Quillarc::Framework::Log": the dotted form of qualified names.
std::string DottedName(std::string_view qualified);

}  // namespace Quillarc::Framework
