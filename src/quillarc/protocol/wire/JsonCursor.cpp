/*
 * Holds the long paths of the JSON reader: the inline methods in the header take compact, common
 * text directly and fall back to the slow versions here. The methods share one position, m_at,
 * which moves forward through the caller's text apart from short steps back to put a character
 * back or point an error at it. Peek picks the kind of the next value, and a read or skip method
 * then consumes it. Faults found here end in Fail, which throws with the byte offset of m_at.
 * After the outermost value the caller runs Finish, since the value readers stop right behind what
 * they took.
 */
#include "quillarc/protocol/wire/JsonCursor.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "platform/engine/core/TextEncoding.hpp"
#include "quillarc/protocol/wire/WireExceptions.hpp"

namespace Quillarc::Wire {

namespace {

const char* KindName(JsonCursor::Kind kind) {
  switch (kind) {
    case JsonCursor::Kind::Object:
      return "object";
    case JsonCursor::Kind::Array:
      return "array";
    case JsonCursor::Kind::String:
      return "string";
    case JsonCursor::Kind::Number:
      return "number";
    case JsonCursor::Kind::Boolean:
      return "boolean";
    case JsonCursor::Kind::Null:
      return "null";
  }
  // Reached only by a value outside the enumeration, since each named kind has returned by now.
  return "value";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length of the well-formed UTF-8 sequence at `p` (lead byte at least 0x80), or 0.
std::size_t Utf8Sequence(const unsigned char* p, const unsigned char* end) {
  std::size_t length = 0;
  UChar32 code;
  // U8_NEXT moves `length` past the sequence and sets a negative code when the bytes are
  // ill-formed or cut short by `end`.
  U8_NEXT(p, length, static_cast<std::size_t>(end - p), code);
  return code < 0 ? 0 : length;
}

}  // namespace

// Next has already stepped past the bad character, so the position goes back one for the offset to
// name it. Call it only after a character was taken.
void JsonCursor::FailAt(const char* what) {
  --m_at;
  Fail(what);
}

bool JsonCursor::NextMemberSlow(bool& first, std::string_view& key, std::string_view expected) {
  char c = Next();
  if (c == '}') return false;
  // A later member needs its comma first, and a name must follow that comma, so {"a":1,} fails at
  // the closing brace.
  if (!first) {
    if (c != ',') FailAt("Expected ',' or '}'");
    c = Next();
  }
  first = false;
  if (c != '"') FailAt("Expected a member name");
  // The position is just behind the opening quote here. The length test comes first so that the
  // byte where the closing quote should be can be read; that quote keeps a longer key with the
  // same beginning from matching.
  if (!expected.empty() && static_cast<std::size_t>(m_end - m_at) > expected.size() &&
      m_at[expected.size()] == '"' && Detail::SameBytes(m_at, expected.data(), expected.size())) {
    key = expected;
    m_at += expected.size() + 1;
    Expect(':');
    return true;
  }
  // Keys are short and rarely escaped: a view into the text when they need no unescaping.
  const char* start = m_at;
  m_at = Detail::PlainRun(m_at, m_end);
  if (m_at < m_end && *m_at == '"') {
    key = std::string_view(start, static_cast<std::size_t>(m_at - start));
    ++m_at;
  } else {
    // The run stopped at an escape, a multi-byte character or a fault. Go back to the opening
    // quote, because ScanString steps over it itself.
    m_at = start - 1;
    ScanKey(key);
  }
  Expect(':');
  return true;
}

// On the first call nothing but a closing bracket is consumed; if the text ends here the answer is
// still true, and the read of the element reports it.
bool JsonCursor::NextElementSlow(bool& first) {
  if (first) {
    first = false;
    SkipSpace();
    if (m_at < m_end && *m_at == ']') {
      ++m_at;
      return false;
    }
    return true;
  }
  char c = Next();
  if (c == ']') return false;
  if (c != ',') FailAt("Expected ',' or ']'");
  SkipSpace();
  // Without this check [1,] would be taken for an array with another element. The bracket is not
  // consumed yet, so Fail already has the right offset.
  if (m_at < m_end && *m_at == ']') Fail("An element must follow ','");
  return true;
}

// The view points into m_key, which the next escaped key or skipped string overwrites.
void JsonCursor::ScanKey(std::string_view& key) {
  m_key.clear();
  ScanString(m_key);
  key = m_key;
}

void JsonCursor::Fail(const std::string& what) const {
  throw JsonException(what + " at offset " + std::to_string(m_at - m_begin) + ".");
}

// Peek also moves past white space, so the offset is that of the value. If no value can start
// there, Peek throws its own error first.
void JsonCursor::FailKind(const char* expected) {
  Fail(std::string("Expected ") + expected + ", found " + KindName(Peek()));
}

JsonCursor::Kind JsonCursor::PeekSlow() {
  if (m_at == m_end) Fail("Unexpected end of the text");
  Fail("Unexpected character");
}

void JsonCursor::SkipNull() { SkipLiteral("null"); }

void JsonCursor::ScanString(std::string& out) {
  ++m_at;  // the opening quote
  ScanStringRest(out);
}

// Each round copies a plain run, then handles the one byte that stopped it: the closing quote, a
// fault, a multi-byte sequence or an escape. Text is appended, so whatever the caller already put
// in `out` stays.
void JsonCursor::ScanStringRest(std::string& out) {
  for (;;) {
    const char* run = m_at;
    m_at = Detail::PlainRun(m_at, m_end);
    out.append(run, static_cast<std::size_t>(m_at - run));
    if (m_at == m_end) Fail("Unterminated string");
    unsigned char c = static_cast<unsigned char>(*m_at);
    if (c == '"') {
      ++m_at;
      return;
    }
    if (c < 0x20) Fail("Control character in a string");
    if (c >= 0x80) {
      std::size_t length = Utf8Sequence(reinterpret_cast<const unsigned char*>(m_at),
                                        reinterpret_cast<const unsigned char*>(m_end));
      if (length == 0) Fail("Invalid UTF-8 in a string");
      out.append(m_at, length);
      m_at += length;
      continue;
    }
    // A backslash.
    if (++m_at == m_end) Fail("Unterminated string");
    char e = *m_at++;
    switch (e) {
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      case '/':
        out += '/';
        break;
      case 'b':
        out += '\b';
        break;
      case 'f':
        out += '\f';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'u': {
        auto readHex = [&] {
          if (m_end - m_at < 4) Fail("Truncated \\u escape");
          std::uint32_t value = 0;
          for (int i = 0; i < 4; ++i) {
            int digit = HexDigit(m_at[i]);
            if (digit < 0) Fail("Invalid \\u escape");
            value = value * 16 + static_cast<std::uint32_t>(digit);
          }
          m_at += 4;
          return value;
        };
        std::uint32_t code = readHex();
        // A low half may only come second, so one found here has no partner.
        if (code >= 0xDC00 && code <= 0xDFFF) Fail("Unpaired surrogate in a string");
        if (code >= 0xD800 && code <= 0xDBFF) {
          if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u') Fail("Unpaired surrogate in a string");
          m_at += 2;
          std::uint32_t low = readHex();
          if (low < 0xDC00 || low > 0xDFFF) Fail("Unpaired surrogate in a string");
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        Platform::UI::TextEncoding::Append(out, code);
        break;
      }
      default:
        // The escape letter was already consumed; step back so the offset points at it.
        --m_at;
        Fail("Invalid escape in a string");
    }
  }
}

void JsonCursor::SkipString() {
  // Checked as strictly as a string that is read; the text is thrown away.
  m_key.clear();
  // m_key serves as scratch space, so a key view made by ScanKey does not survive a skip.
  ScanString(m_key);
}

void JsonCursor::ReadString(std::string& out) {
  if (Peek() != Kind::String) FailKind("a string");
  // Most texts need no unescaping: taken in one piece, else the rest goes on from there.
  const char* start = m_at + 1;
  m_at = Detail::PlainRun(start, m_end);
  // Assigning drops the old contents of `out`, which ScanStringRest, only appending, would keep.
  out.assign(start, static_cast<std::size_t>(m_at - start));
  if (m_at < m_end && *m_at == '"') {
    ++m_at;
    return;
  }
  ScanStringRest(out);
}

// Only the word itself is compared: in "nullx" the x stays for the next read to reject. On a
// mismatch the position has not moved.
void JsonCursor::SkipLiteral(std::string_view word) {
  if (static_cast<std::size_t>(m_end - m_at) < word.size() || std::string_view(m_at, word.size()) != word)
    Fail("Invalid literal");
  m_at += word.size();
}

bool JsonCursor::ReadBool() {
  if (Peek() != Kind::Boolean) FailKind("true or false");
  if (*m_at == 't') {
    SkipLiteral("true");
    return true;
  }
  SkipLiteral("false");
  return false;
}

// The caller must have seen Kind::Number from Peek, as the first byte is read without an end
// check.
bool JsonCursor::ScanNumber() {
  auto digit = [&] { return m_at < m_end && *m_at >= '0' && *m_at <= '9'; };
  bool integral = true;
  if (*m_at == '-') ++m_at;
  if (!digit()) Fail("Invalid number");
  // A leading zero stands alone: 01 stops behind the 0, and the 1 is left for the next read to
  // refuse.
  if (*m_at == '0')
    ++m_at;
  else
    while (digit()) ++m_at;
  if (m_at < m_end && *m_at == '.') {
    integral = false;
    ++m_at;
    if (!digit()) Fail("Invalid number");
    while (digit()) ++m_at;
  }
  if (m_at < m_end && (*m_at == 'e' || *m_at == 'E')) {
    integral = false;
    ++m_at;
    if (m_at < m_end && (*m_at == '+' || *m_at == '-')) ++m_at;
    if (!digit()) Fail("Invalid number");
    while (digit()) ++m_at;
  }
  return integral;
}

// The view points into the source text. Peek runs before `start` is taken so that leading white
// space stays out of it.
std::string_view JsonCursor::ReadNumber(bool& integral) {
  if (Peek() != Kind::Number) FailKind("a number");
  const char* start = m_at;
  integral = ScanNumber();
  return std::string_view(start, static_cast<std::size_t>(m_at - start));
}

std::int64_t JsonCursor::ReadIntegerText() {
  bool integral = false;
  std::string_view text = ReadNumber(integral);
  // Plain digits are converted as an integer, since a double cannot hold every 64-bit value
  // exactly.
  if (integral) {
    std::int64_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size())
      Fail("Number " + std::string(text) + " does not fit a 64-bit integer");
    return value;
  }
  double value = 0;
  // The limits below are -2^63, which fits, and 2^63, which does not, hence < on one side and >=
  // on the other. They must hold before the cast, which is undefined for values out of range.
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // A whole number written with a fraction or an exponent (3.0, 1e3) still counts.
  if (result.ec != std::errc{} || !std::isfinite(value) || value != std::trunc(value) ||
      value < -9.2233720368547758e18 || value >= 9.2233720368547758e18)
    Fail("Number " + std::string(text) + " is not a whole number that fits 64 bits");
  return static_cast<std::int64_t>(value);
}

double JsonCursor::ReadDouble() {
  bool integral = false;
  std::string_view text = ReadNumber(integral);
  double value = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero, as a full parser reads it; overflow has no finite value.
    if (text.find_first_of("eE") != std::string_view::npos && text[text.find_first_of("eE") + 1] == '-')
      return 0.0;
    Fail("Number " + std::string(text) + " does not fit a 64-bit float");
  }
  if (result.ec != std::errc{} || !std::isfinite(value))
    Fail("Number " + std::string(text) + " is not finite");
  return value;
}

// The outer loop reads one value and the inner loop deals with what follows it. For {"a":[1,2]}
// the stack grows to '{' '[', the comma leads back to the outer loop for 2, then ']' and '}' each
// pop one and the empty stack ends the skip.
void JsonCursor::SkipValue() {
  // Containers open on a stack of their kinds; a member key must come after '{' and ','.
  std::vector<char> open;
  for (;;) {
    // A value.
    switch (Peek()) {
      case Kind::Object: {
        ++m_at;
        // An empty container is a finished value and is never pushed. Otherwise the character is
        // put back, as it begins the first key.
        if (Next() == '}') break;
        --m_at;
        open.push_back('{');
        if (Peek() != Kind::String) Fail("Expected a member name");
        SkipString();
        Expect(':');
        continue;
      }
      case Kind::Array: {
        ++m_at;
        if (Next() == ']') break;
        --m_at;
        open.push_back('[');
        continue;
      }
      case Kind::String:
        SkipString();
        break;
      case Kind::Number:
        ScanNumber();
        break;
      case Kind::Boolean:
        SkipLiteral(*m_at == 't' ? "true" : "false");
        break;
      case Kind::Null:
        SkipLiteral("null");
        break;
    }
    // After a value: close containers or go on to the next element.
    for (;;) {
      // Nothing is open, so the value asked for is complete; what follows it belongs to the
      // caller.
      if (open.empty()) return;
      char c = Next();
      if (c == ',') {
        if (open.back() == '{') {
          if (Peek() != Kind::String) Fail("Expected a member name");
          SkipString();
          Expect(':');
        }
        break;
      }
      // The closer must match the innermost container, so [1} is refused.
      if ((c == '}' && open.back() == '{') || (c == ']' && open.back() == '[')) {
        open.pop_back();
        continue;
      }
      --m_at;
      Fail("Expected ',' or the end of a container");
    }
  }
}

void JsonCursor::Finish() {
  SkipSpace();
  if (m_at != m_end) Fail("Unexpected text after the value");
}

}  // namespace Quillarc::Wire
