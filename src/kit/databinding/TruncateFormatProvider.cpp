#include "kit/databinding/TruncateFormatProvider.hpp"

#include <charconv>
#include <cmath>
#include <span>

#include "kit/databinding/DataConversion.hpp"
#include "kit/databinding/FormatException.hpp"
#include "quillarc/framework/CompositeFormat.hpp"

namespace Tessarine::DataBinding {

namespace {

[[noreturn]] void ThrowInvalidFormat(std::string_view format) {
  throw FormatException("The format of '" + std::string(format) + "' is invalid.");
}

// Cuts the shortest decimal text of the value after `decimals` digits of its fraction.
template <typename F>
double Truncate(F value, int decimals) {
  char buffer[512];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  if (auto point = text.find('.'); point != std::string_view::npos) {
    std::size_t keep = decimals <= 0 ? point : point + 1 + static_cast<std::size_t>(decimals);
    if (keep < text.size()) text = text.substr(0, keep);
  }
  double truncated = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), truncated);
  return truncated;
}

}  // namespace

void TruncateFormatProvider::AppendFormat(std::string& out, std::string_view format, const BoxedValue& argument) {
  const Quillarc::Framework::FormatArg arg(&argument, [](std::string& text, const void* value, std::string_view item) {
    Format(text, item, *static_cast<const BoxedValue*>(value));
  });
  Quillarc::Framework::AppendComposite(out, format, std::span<const Quillarc::Framework::FormatArg>(&arg, 1));
}

void TruncateFormatProvider::Format(std::string& out, std::string_view format, const BoxedValue& argument) {
  ValueKind kind = argument.Kind();
  if (format.empty() || format[0] != 'T' || (kind != ValueKind::Float && kind != ValueKind::Double)) {
    HandleOtherFormats(out, format, argument);
    return;
  }
  std::int32_t decimals = 0;
  if (!DataConversion::TryParseInt(format.substr(1), decimals)) ThrowInvalidFormat(format);
  double value = kind == ValueKind::Float ? argument.AsFloat() : argument.AsDouble();
  if (!std::isfinite(value)) {
    Quillarc::Framework::AppendFloating(out, value, false, {});
    return;
  }
  double truncated = kind == ValueKind::Float ? Truncate(argument.AsFloat(), decimals) : Truncate(value, decimals);
  Quillarc::Framework::AppendFloating(out, truncated, false, {});
}

void TruncateFormatProvider::HandleOtherFormats(std::string& out, std::string_view format, const BoxedValue& argument) {
  argument.AppendText(out, format);
}

}  // namespace Tessarine::DataBinding
