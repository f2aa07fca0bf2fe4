/*
 * Turns a format string and type-erased arguments into log text. AppendComposite walks the string,
 * copies plain text and hands each placeholder to its argument, which appends straight to the
 * output and may come back through AppendSigned, AppendUnsigned or AppendFloating. Those three
 * parse the format text themselves; integers go on to AppendInteger, while floating-point values
 * are mostly split into digits and a decimal exponent and laid out again. No state is kept between
 * calls: everything is appended to the caller's string, so helpers that edit text need the
 * position where their own part begins.
 */
#include "quillarc/framework/logging/CompositeFormat.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/engine/core/TextEncoding.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Framework {

namespace {

// A standard numeric format: one letter and an optional precision. Anything else is custom,
// which this formatter does not speak, so it prints the general form.
struct NumberFormat {
  char letter = 'G';  // upper case
  // Selects the case of hex digits and of the exponent letter; D, F and N ignore it.
  bool lower = false;
  int precision = -1;  // -1 when not given
};

// The result is filled in only after the whole text has parsed, so a bad tail drops the letter
// too: "F2x" yields plain G, not F.
NumberFormat ParseNumberFormat(std::string_view format) {
  NumberFormat result;
  if (format.empty()) return result;
  char c = format[0];
  bool isLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (!isLetter) return result;
  // Kept apart from 0 because callers treat them differently: "F" means two decimals, "F0" means
  // none.
  int precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char d : format.substr(1)) {
      // The bound is tested before the multiplication, so precision stays at or below 999999 and
      // cannot overflow an int.
      if (d < '0' || d > '9' || precision > 99999) return result;
      precision = precision * 10 + (d - '0');
    }
  }
  result.lower = c >= 'a';
  result.letter = static_cast<char>(result.lower ? c - 'a' + 'A' : c);
  result.precision = precision;
  return result;
}

// Pads with zeros up to minDigits but never shortens: 7 with 3 gives "007", 1234 with 3 stays
// "1234". A minDigits of -1 (no precision given) adds nothing. A 64-bit value has at most 20
// digits, so the buffer suffices.
void AppendDecimalDigits(std::string& out, std::uint64_t magnitude, int minDigits) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  auto length = static_cast<int>(end - buffer);
  for (int i = length; i < minDigits; ++i) out += '0';
  out.append(buffer, end);
}

// Inserts "," between groups of three in the integer digits that start at `from`.
void GroupThousands(std::string& out, std::size_t from) {
  std::size_t end = out.find('.', from);
  if (end == std::string::npos) end = out.size();
  // Works from right to left, so an insertion never shifts a position still to be visited:
  // "1234567" becomes "1234,567", then "1,234,567". Stopping at from + 3 avoids a leading comma
  // before a full group of three.
  for (std::size_t i = end; i > from + 3; i -= 3) out.insert(i - 3, 1, ',');
}

void AppendFixedDecimals(std::string& out, int decimals) {
  if (decimals <= 0) return;
  out += '.';
  out.append(static_cast<std::size_t>(decimals), '0');
}

void AppendInteger(std::string& out, bool negative, std::uint64_t magnitude, std::uint64_t bits,
                   std::string_view format) {
  NumberFormat f = ParseNumberFormat(format);
  switch (f.letter) {
    case 'D':
      if (negative) out += '-';
      AppendDecimalDigits(out, magnitude, f.precision);
      return;
    // Hex prints the bit pattern, not sign and magnitude, so negative is ignored here: a one-byte
    // -1 arrives as 0xFF and prints "FF".
    case 'X': {
      char buffer[20];
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
      for (int i = static_cast<int>(end - buffer); i < f.precision; ++i) out += '0';
      for (char* p = buffer; p != end; ++p)
        out += (!f.lower && *p >= 'a') ? static_cast<char>(*p - 'a' + 'A') : *p;
      return;
    }
    case 'N':
    case 'F': {
      if (negative) out += '-';
      std::size_t start = out.size();
      AppendDecimalDigits(out, magnitude, 1);
      if (f.letter == 'N') GroupThousands(out, start);
      // An integer has no fraction, so the decimals are only zeros: 1234 with "N" gives
      // "1,234.00".
      AppendFixedDecimals(out, f.precision < 0 ? 2 : f.precision);
      return;
    }
    case 'E': {
      // Goes through a double, so magnitudes above 2^53 may be rounded before their digits are
      // taken.
      double value = static_cast<double>(magnitude);
      AppendFloating(out, negative ? -value : value, false, format);
      return;
    }
    default:
      // G ignores its precision for integers, and unknown letters land here as well: 1234 with
      // "G2" still prints "1234".
      if (negative) out += '-';
      AppendDecimalDigits(out, magnitude, 1);
      return;
  }
}

// Shortest or rounded scientific digits of a finite value: digits without sign or point,
// trailing zeros removed, and the decimal exponent of the first digit.
struct Digits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// A positive significant rounds to that many digits; 0 asks for the shortest text that reads back
// the same. For a float that search must run on the float itself, since 0.1f widened to double
// would need many more digits. Example: 1500 gives digits "15" and exponent 3. The value must be
// finite, because the parsing below relies on an exponent being there.
Digits ScientificDigits(double value, bool single, int significant) {
  char buffer[64];
  std::to_chars_result r;
  if (significant > 0)
    r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, significant - 1);
  else if (single)
    r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                      std::chars_format::scientific);
  else
    r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
  Digits d;
  if (!text.empty() && text[0] == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  auto e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  // from_chars accepts a minus but not a plus, so "e+" is skipped whole while "e-" keeps its sign.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), d.exponent);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits) {
  out += letter;
  out += exponent < 0 ? '-' : '+';
  AppendDecimalDigits(out, static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), minDigits);
}

// The general form: fixed notation unless the exponent is large or very negative.
void AppendGeneral(std::string& out, const Digits& d, int maxDigits, bool lower) {
  if (d.negative) out += '-';
  // The number of digits before the decimal point. 12.5 has digits "125" and scale 2; 0.00015 has
  // scale -3 and is the smallest magnitude still written in fixed form, while 0.000015 becomes
  // "1.5E-05".
  int scale = d.exponent + 1;
  if (scale > maxDigits || scale < -3) {
    out += d.digits[0];
    if (d.digits.size() > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    AppendExponent(out, d.exponent, lower ? 'e' : 'E', 2);
  } else if (scale <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-scale), '0');
    out += d.digits;
  } else if (static_cast<std::size_t>(scale) >= d.digits.size()) {
    out += d.digits;
    // Puts back the trailing zeros that ScientificDigits removed: "15" with scale 4 becomes
    // "1500".
    out.append(static_cast<std::size_t>(scale) - d.digits.size(), '0');
  } else {
    out.append(d.digits, 0, static_cast<std::size_t>(scale));
    out += '.';
    out.append(d.digits, static_cast<std::size_t>(scale));
  }
}

}  // namespace

void AppendSigned(std::string& out, std::int64_t value, int bytes, std::string_view format) {
  bool negative = value < 0;
  // Negating in unsigned arithmetic keeps the most negative value well defined: its magnitude 2^63
  // does not fit in an int64.
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::uint64_t bits = static_cast<std::uint64_t>(value);
  // The check for 8 bytes is also needed because shifting a 64-bit value by 64 is undefined.
  if (bytes < 8) bits &= (std::uint64_t{1} << (bytes * 8)) - 1;  // hex shows the type's own width
  AppendInteger(out, negative, magnitude, bits, format);
}

void AppendUnsigned(std::string& out, std::uint64_t value, std::string_view format) {
  AppendInteger(out, false, value, value, format);
}

void AppendFloating(std::string& out, double value, bool single, std::string_view format) {
  // Must come before any digit work: NaN and infinity have no digits or exponent to split.
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  NumberFormat f = ParseNumberFormat(format);
  char buffer[400];
  switch (f.letter) {
    case 'F':
    case 'N': {
      int decimals = f.precision < 0 ? 2 : f.precision;
      auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
      // Fails when the requested decimals do not fit the buffer; the value then takes the shortest
      // general form below.
      if (r.ec != std::errc{}) break;
      // Steps over the minus sign, negative zero's included, so grouping does not count it as a
      // digit: -123456 would otherwise become "-,123,456".
      std::size_t start = out.size() + (value < 0 || std::signbit(value) ? 1 : 0);
      out.append(buffer, r.ptr);
      if (f.letter == 'N') GroupThousands(out, start);
      return;
    }
    case 'E': {
      int decimals = f.precision < 0 ? 6 : f.precision;
      // One digit stands before the point, hence decimals + 1.
      Digits d = ScientificDigits(value, false, decimals + 1);
      if (d.negative) out += '-';
      out += d.digits[0];
      if (decimals > 0) {
        out += '.';
        std::string rest = d.digits.substr(1);
        // Restores zeros that were trimmed: 1500 with "E2" has digits "15", so the rest "5" grows
        // to "50" and the result is "1.50E+003".
        rest.resize(static_cast<std::size_t>(decimals), '0');
        out += rest;
      }
      AppendExponent(out, d.exponent, f.lower ? 'e' : 'E', 3);
      return;
    }
    case 'G':
      // "G0" is treated like "G" and takes the shortest form.
      if (f.precision > 0) {
        AppendGeneral(out, ScientificDigits(value, single, f.precision), f.precision, f.lower);
        return;
      }
      break;
    default:
      break;
  }
  Digits d = ScientificDigits(value, single, 0);
  int minimum = single ? 7 : 15;
  // The limit grows with the digit count, so a 16-digit double such as 1234567890123456 prints in
  // full, while 1E+15, with a single digit, exceeds the minimum of 15 and turns scientific.
  AppendGeneral(out, d, std::max(static_cast<int>(d.digits.size()), minimum), f.letter == 'G' && f.lower);
}

namespace Detail {

void AppendException(std::string& out, const std::exception_ptr& error) {
  if (error) out += ExceptionText(error);
}

void AppendClassName(std::string& out, const std::type_info& type) {
  out += DottedName(DemangledTypeName(type));
}

}  // namespace Detail

namespace {

std::size_t CodePoints(std::string_view text) { return Platform::UI::TextEncoding::Length(text); }

// Parses "index[,alignment][:format]" between braces. False when it is not a placeholder.
bool ParsePlaceholder(std::string_view body, std::size_t& index, int& alignment, std::string_view& format) {
  // The index must come first, without leading spaces. Spaces are allowed after it and around the
  // alignment: "0 , -5" gives index 0 and alignment -5. On false the output parameters may be
  // partly written, so callers must not use them.
  std::size_t i = 0;
  auto skipSpaces = [&] {
    while (i < body.size() && body[i] == ' ') ++i;
  };
  if (i >= body.size() || body[i] < '0' || body[i] > '9') return false;
  index = 0;
  while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
    index = index * 10 + static_cast<std::size_t>(body[i] - '0');
    // Caps the index while digits are still being read, so a long run of them cannot overflow.
    if (index > 1000000) return false;
    ++i;
  }
  skipSpaces();
  alignment = 0;
  if (i < body.size() && body[i] == ',') {
    ++i;
    skipSpaces();
    bool left = false;
    if (i < body.size() && body[i] == '-') {
      left = true;
      ++i;
    }
    if (i >= body.size() || body[i] < '0' || body[i] > '9') return false;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
      alignment = alignment * 10 + (body[i] - '0');
      if (alignment > 100000) return false;
      ++i;
    }
    if (left) alignment = -alignment;
    skipSpaces();
  }
  format = {};
  if (i < body.size() && body[i] == ':') {
    // Everything after the colon is format text, spaces included, and is not checked here.
    format = body.substr(i + 1);
    i = body.size();
  }
  return i == body.size();
}

}  // namespace

void AppendComposite(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  std::size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    // A lone closing brace prints as itself, just as a doubled one prints once.
    if (c == '}') {
      out += '}';
      i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
      continue;
    }
    if (c != '{') {
      auto next = format.find_first_of("{}", i);
      if (next == std::string_view::npos) next = format.size();
      out.append(format, i, next - i);
      i = next;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // The first closing brace ends the placeholder, so format text cannot contain one: "{0:F2}}}"
    // is a placeholder followed by an escaped brace.
    auto close = format.find('}', i + 1);
    if (close == std::string_view::npos) {
      out.append(format, i);
      return;
    }
    std::size_t index = 0;
    int alignment = 0;
    std::string_view formatText;
    // An index beyond the arguments is handled like a malformed placeholder: with one argument,
    // "{3}" is copied as written.
    if (!ParsePlaceholder(format.substr(i + 1, close - i - 1), index, alignment, formatText) ||
        index >= args.size()) {
      out.append(format, i, close + 1 - i);
      i = close + 1;
      continue;
    }
    // Remembers where the argument's text begins, so it can be measured and padded in place
    // without a temporary string.
    std::size_t start = out.size();
    args[index].AppendTo(out, formatText);
    std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    std::size_t length = CodePoints(std::string_view(out).substr(start));
    if (length < width) {
      // Positive alignment pads on the left, negative on the right: 42 gives "   42" for "{0,5}"
      // and "42   " for "{0,-5}". Longer text is never cut.
      if (alignment > 0)
        out.insert(start, width - length, ' ');
      else
        out.append(width - length, ' ');
    }
    i = close + 1;
  }
}

}  // namespace Quillarc::Framework
