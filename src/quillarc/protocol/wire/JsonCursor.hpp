#pragma once
// A pull reader over one JSON text: the message readers walk the text once and store what
// they find straight into the message, without building a document first. It checks the
// text as strictly as a full parser (grammar, UTF-8, escapes, a single top-level value) and
// raises JsonException at the first fault. Values it is told to skip are checked the same
// way, without recursion, so no nesting depth can exhaust the stack.

#include <array>
#include <bit>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quillarc::Wire {

namespace Detail {

// Bytes that end a plain stretch of a string: the quote, the backslash, control characters
// and the start of a multi-byte sequence.
inline constexpr auto kStringSpecial = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = true;
  for (int c = 0x80; c < 0x100; ++c) table[c] = true;
  table['"'] = table['\\'] = true;
  return table;
}();

// Eight bytes at a time where the machine is little-endian: the lowest flagged byte of the
// word is the first special one (a borrow only ever runs on from a byte already flagged).
inline const char* PlainRun(const char* at, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    while (end - at >= 8) {
      std::uint64_t word;
      std::memcpy(&word, at, 8);
      const std::uint64_t quote = word ^ (kOnes * '"'), backslash = word ^ (kOnes * '\\');
      const std::uint64_t special = (word | ((word - kOnes * 0x20) & ~word) | ((quote - kOnes) & ~quote) |
                                     ((backslash - kOnes) & ~backslash)) &
                                    kHigh;
      if (special != 0) return at + (std::countr_zero(special) >> 3);
      at += 8;
    }
  }
  while (at < end && !kStringSpecial[static_cast<unsigned char>(*at)]) ++at;
  return at;
}

}  // namespace Detail

class JsonCursor {
 public:
  enum class Kind { Object, Array, String, Number, Boolean, Null };

  explicit JsonCursor(std::string_view text) : m_at(text.data()), m_end(text.data() + text.size()) {}

  // The kind of the value that comes next.
  [[gnu::always_inline]] Kind Peek() {
    SkipSpace();
    if (m_at != m_end) switch (*m_at) {
        case '{':
          return Kind::Object;
        case '[':
          return Kind::Array;
        case '"':
          return Kind::String;
        case 't':
        case 'f':
          return Kind::Boolean;
        case 'n':
          return Kind::Null;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
          return Kind::Number;
        default:
          break;
      }
    return PeekSlow();
  }
  // Consumes a null and answers true, or leaves any other value in place (a fault there is
  // left for the read that follows).
  bool TryNull() {
    SkipSpace();
    if (m_at == m_end || *m_at != 'n') return false;
    SkipNull();
    return true;
  }

  // Objects: BeginObject, then NextMember until it answers false, reading or skipping each
  // member's value in between. `first` starts true and is kept by the caller.
  void BeginObject() {
    if (Peek() != Kind::Object) FailKind("an object");
    ++m_at;
  }
  // The key stays valid until the cursor moves on. `expected`, when given, is the key that
  // most likely comes next, written without escapes: when the text holds exactly it, it is
  // taken without scanning and `key` is `expected` itself (the same characters in memory).
  bool NextMember(bool& first, std::string_view& key, std::string_view expected = {}) {
    char c = Next();
    if (c == '}') return false;
    if (!first) {
      if (c != ',') FailAt("Expected ',' or '}'");
      c = Next();
    }
    first = false;
    if (c != '"') FailAt("Expected a member name");
    if (!expected.empty() && static_cast<std::size_t>(m_end - m_at) > expected.size() &&
        m_at[expected.size()] == '"' && std::memcmp(m_at, expected.data(), expected.size()) == 0) {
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
      m_at = start - 1;
      ScanKey(key);
    }
    Expect(':');
    return true;
  }
  void BeginArray() {
    if (Peek() != Kind::Array) FailKind("an array");
    ++m_at;
  }
  bool NextElement(bool& first) {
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
    if (m_at < m_end && *m_at == ']') Fail("An element must follow ','");
    return true;
  }

  void ReadString(std::string& out);
  bool ReadBool();
  // A number's text as written; `integral` when it has no fraction or exponent part.
  std::string_view ReadNumber(bool& integral);
  std::int64_t ReadInteger();  // a whole number that fits 64 bits (3.0 and 1e3 count)
  double ReadDouble();         // a finite number
  void SkipValue();

  // Only white space may follow the value.
  void Finish();

  [[noreturn]] void FailKind(const char* expected);
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  [[gnu::always_inline]] void SkipSpace() {
    while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t')) ++m_at;
  }
  Kind PeekSlow();
  void SkipNull();
  [[gnu::always_inline]] char Next() {
    SkipSpace();
    if (m_at == m_end) Fail("Unexpected end of the text");
    return *m_at++;
  }
  void Expect(char c) {
    if (Next() != c) FailAt(c == ':' ? "Expected ':'" : "Unexpected character");
  }
  // Fails at the character just taken.
  [[noreturn]] void FailAt(const char* what);
  void ScanKey(std::string_view& key);
  // Leaves the string's text, unescaped, in `out` (appended).
  void ScanString(std::string& out);
  // The same from inside the string, after its opening quote.
  void ScanStringRest(std::string& out);
  void SkipString();
  void SkipLiteral(std::string_view word);
  // Steps over a number; true when it has no fraction or exponent part.
  bool ScanNumber();

  const char* m_at;
  const char* m_end;
  const char* m_begin = m_at;
  std::string m_key;  // an escaped key, unescaped
};

}  // namespace Quillarc::Wire
