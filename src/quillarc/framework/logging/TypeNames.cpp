/*
 * Turns runtime types and exceptions into log text; an exception_ptr cannot be inspected directly,
 * so the helpers rethrow it and let the catch clauses tell the kind.
 */
#include "quillarc/framework/logging/TypeNames.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Quillarc::Framework {

std::string DemangledTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler returns a malloc'd buffer, so it must be released with free; if it fails, the
  // raw name is returned.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  if (status == 0 && demangled) return demangled.get();
  return type.name();
}

std::string ShortTypeName(const std::type_info& type) {
  // The view points into the temporary demangled string, so it is copied before that string dies.
  return std::string(ShortTypeName(std::string_view(DemangledTypeName(type))));
}

std::string ExceptionText(const std::exception_ptr& error) {
  if (!error) return "unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return DemangledTypeName(typeid(e)) + ": " + e.what();
  } catch (...) {
    // Not a std::exception: the runtime still knows the thrown type.
    if (const std::type_info* type = abi::__cxa_current_exception_type()) return DemangledTypeName(*type);
    return "unknown exception";
  }
}

std::string DottedName(std::string_view qualified) {
  std::string dotted;
  dotted.reserve(qualified.size());
  for (std::size_t i = 0; i < qualified.size(); ++i) {
    // Only a pair of colons becomes a dot: "A::B:c" gives "A.B:c".
    if (qualified[i] == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
      dotted += '.';
      ++i;
    } else {
      dotted += qualified[i];
    }
  }
  return dotted;
}

std::string ExceptionMessage(const std::exception_ptr& error) {
  if (!error) return "unknown exception";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    // A thrown int carries no message, so its type name, "int", is returned.
    return ExceptionText(std::current_exception());
  }
}

}  // namespace Quillarc::Framework
