/*
 * Writes a boxed value through a composite format, where an item such as "T2" cuts a float or
 * double after two decimals without rounding. AppendFormat hands the value over as the single
 * argument, and the composite formatter calls back into Format for its text. Format then either
 * truncates or leaves the work to the value's own formatting.
 */
#include "kit/databinding/TruncateFormatProvider.hpp"

#include <charconv>
#include <cmath>
#include <span>

#include "kit/databinding/DataConversion.hpp"
#include "kit/databinding/FormatException.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"

namespace Tessarine::DataBinding {

namespace {

[[noreturn]] void ThrowInvalidFormat(std::string_view format) {
  throw FormatException("The format of '" + std::string(format) + "' is invalid.");
}

// Appends the value's shortest decimal text cut after `decimals` digits of its fraction,
// as a double's default text.
template <typename F>
void AppendTruncated(std::string& out, F value, int decimals) {
  // In fixed notation the largest double has 309 digits before the point and the smallest needs
  // 324 after it, so 512 characters hold both.
  char buffer[512];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  if (auto point = text.find('.'); point != std::string_view::npos) {
    // "1.999" with 2 decimals keeps 4 characters, "1.99"; with zero or fewer the point goes too,
    // leaving "1".
    std::size_t keep = decimals <= 0 ? point : point + 1 + static_cast<std::size_t>(decimals);
    if (keep < text.size()) text = text.substr(0, keep);
  }
  // Only text with a point loses its zeros, so "100" stays whole while "2.0" becomes "2".
  if (text.find('.') != std::string_view::npos) {
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
  }
  // With up to 15 significant digits and an exponent from -4 to 14, the cut text is the
  // double's default text already; anything else goes through the double.
  std::string_view digits = text.substr(text[0] == '-' ? 1 : 0);
  std::size_t point = digits.find('.');
  std::string_view whole = digits.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
  std::size_t first = fraction.find_first_not_of('0');
  // A text of zeros alone, such as "-0" from -0.001 cut to 2 decimals, has no leading digit to
  // count from and takes the path through the double.
  if (whole != "0" || first != std::string_view::npos) {
    // "123.45" has exponent 2 and 5 significant digits; "0.00012" has exponent -4 and 2 digits,
    // which still passes, while "0.000012" has exponent -5 and does not.
    int exponent = whole != "0" ? static_cast<int>(whole.size()) - 1 : -static_cast<int>(first) - 1;
    std::size_t significant = whole != "0" ? whole.size() + fraction.size() : fraction.size() - first;
    if (significant <= 15 && exponent >= -4 && exponent < 15) {
      out += text;
      return;
    }
  }
  double truncated = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), truncated);
  Quillarc::Framework::AppendFloating(out, truncated, false, {});
}

}  // namespace

void TruncateFormatProvider::AppendFormat(std::string& out, std::string_view format, const BoxedValue& argument) {
  // The lambda captures nothing and gets the value back through the untyped pointer, so the
  // argument must outlive the call below.
  const Quillarc::Framework::FormatArg arg(&argument, [](std::string& text, const void* value, std::string_view item) {
    Format(text, item, *static_cast<const BoxedValue*>(value));
  });
  Quillarc::Framework::AppendComposite(out, format, std::span<const Quillarc::Framework::FormatArg>(&arg, 1));
}

void TruncateFormatProvider::Format(std::string& out, std::string_view format, const BoxedValue& argument) {
  ValueKind kind = argument.Kind();
  // The test is case-sensitive, and an integer with "T2" also goes to its own formatting.
  if (format.empty() || format[0] != 'T' || (kind != ValueKind::Float && kind != ValueKind::Double)) {
    HandleOtherFormats(out, format, argument);
    return;
  }
  std::int32_t decimals = 0;
  // Parsed before the value is looked at, so a bad suffix such as "Tx" throws for NaN and infinity
  // as well.
  if (!DataConversion::TryParseInt(format.substr(1), decimals)) ThrowInvalidFormat(format);
  double value = kind == ValueKind::Float ? argument.AsFloat() : argument.AsDouble();
  if (!std::isfinite(value)) {
    Quillarc::Framework::AppendFloating(out, value, false, {});
    return;
  }
  // A float is cut from its own shortest digits: 0.1f widened to double would read
  // 0.10000000149..., and "T9" would then show 0.100000001.
  if (kind == ValueKind::Float)
    AppendTruncated(out, argument.AsFloat(), decimals);
  else
    AppendTruncated(out, value, decimals);
}

void TruncateFormatProvider::HandleOtherFormats(std::string& out, std::string_view format, const BoxedValue& argument) {
  argument.AppendText(out, format);
}

}  // namespace Tessarine::DataBinding
