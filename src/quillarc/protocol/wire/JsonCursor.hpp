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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Sixteen bytes at a time where the machine has SSE2 (a signed compare below 0x20 flags the
// control characters and, as negative bytes, the multi-byte ones too), then eight at a time
// where it is little-endian: the lowest flagged byte of the word is the first special one (a
// borrow only ever runs on from a byte already flagged).
inline const char* PlainRun(const char* at, const char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), space = _mm_set1_epi8(0x20);
  while (end - at >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i special =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                     _mm_cmplt_epi8(bytes, space));
    if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(special)))
      return at + std::countr_zero(mask);
    at += 16;
  }
#endif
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

// Whether the `size` bytes at `a` and `b` are the same: a key's few words compared in place,
// where a call to memcmp would cost more than the comparison.
[[gnu::always_inline]] inline bool SameBytes(const char* a, const char* b, std::size_t size) {
  auto word = [](const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
  };
  auto half = [](const char* p) {
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
  };
  if (size >= 8) {
    for (std::size_t i = 0; i + 8 < size; i += 8)
      if (word(a + i) != word(b + i)) return false;
    return word(a + size - 8) == word(b + size - 8);
  }
  if (size >= 4) return half(a) == half(b) && half(a + size - 4) == half(b + size - 4);
  for (std::size_t i = 0; i < size; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

inline bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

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
  [[gnu::always_inline]] bool TryNull() {
    SkipSpace();
    if (m_at == m_end || *m_at != 'n') return false;
    SkipNull();
    return true;
  }

  // Objects: BeginObject, then NextMember until it answers false, reading or skipping each
  // member's value in between. `first` starts true and is kept by the caller.
  [[gnu::always_inline]] void BeginObject() {
    if (Peek() != Kind::Object) FailKind("an object");
    ++m_at;
  }
  // The key stays valid until the cursor moves on. `expected`, when given, is the key that
  // most likely comes next, written without escapes: when the text holds exactly it, it is
  // taken without scanning and `key` is `expected` itself (the same characters in memory).
  [[gnu::always_inline]] bool NextMember(bool& first, std::string_view& key, std::string_view expected = {}) {
    // The server writes compact text: the end of the object, or the separator, the expected
    // key and the colon side by side, are taken at once. Anything else goes the long way,
    // which reads it the same.
    if (m_at != m_end) {
      if (*m_at == '}') {
        ++m_at;
        return false;
      }
      if (!expected.empty()) {
        const char* quote = m_at + (first ? 0 : 1);
        const std::size_t size = expected.size();
        if (static_cast<std::size_t>(m_end - quote) > size + 2 && (first || *m_at == ',') &&
            quote[0] == '"' && quote[size + 1] == '"' && quote[size + 2] == ':' &&
            Detail::SameBytes(quote + 1, expected.data(), size)) {
          first = false;
          key = expected;
          m_at = quote + size + 3;
          return true;
        }
      }
    }
    return NextMemberSlow(first, key, expected);
  }
  [[gnu::always_inline]] void BeginArray() {
    if (Peek() != Kind::Array) FailKind("an array");
    ++m_at;
  }
  [[gnu::always_inline]] bool NextElement(bool& first) {
    // Compact text: the end of the array, the first element, or a comma with the next
    // element straight after it.
    if (m_at != m_end) {
      if (*m_at == ']') {
        ++m_at;
        return false;
      }
      if (first) {
        if (!Detail::IsSpace(*m_at)) {
          first = false;
          return true;
        }
      } else if (*m_at == ',' && m_end - m_at >= 2 && m_at[1] != ']' && !Detail::IsSpace(m_at[1])) {
        ++m_at;
        return true;
      }
    }
    return NextElementSlow(first);
  }

  void ReadString(std::string& out);
  // A string with nothing to unescape or check (no backslash, control or multi-byte
  // character), as a view into the text; false, with nothing taken, for any other value,
  // which ReadString then reads.
  [[gnu::always_inline]] bool ReadPlainString(std::string_view& out) {
    SkipSpace();
    if (m_at == m_end || *m_at != '"') return false;
    const char* start = m_at + 1;
    const char* stop = Detail::PlainRun(start, m_end);
    if (stop == m_end || *stop != '"') return false;
    out = std::string_view(start, static_cast<std::size_t>(stop - start));
    m_at = stop + 1;
    return true;
  }
  bool ReadBool();
  // A number's text as written; `integral` when it has no fraction or exponent part.
  std::string_view ReadNumber(bool& integral);
  // A whole number that fits 64 bits (3.0 and 1e3 count).
  std::int64_t ReadInteger() {
    // Most are short and plain: up to 17 digits without a leading zero, a fraction or an
    // exponent are summed as they are scanned. The rest, and every fault, go the long way.
    SkipSpace();
    const char* at = m_at;
    const bool negative = at != m_end && *at == '-';
    if (negative) ++at;
    const char* digits = at;
    std::int64_t value = 0;
    while (at != m_end && at - digits < 17 && static_cast<unsigned>(*at - '0') < 10)
      value = value * 10 + (*at++ - '0');
    const std::ptrdiff_t count = at - digits;
    if (count != 0 && (count == 1 || *digits != '0') &&
        (at == m_end || (*at != '.' && *at != 'e' && *at != 'E' && static_cast<unsigned>(*at - '0') >= 10))) {
      m_at = at;
      return negative ? -value : value;
    }
    return ReadIntegerText();
  }
  double ReadDouble();  // a finite number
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
  bool NextMemberSlow(bool& first, std::string_view& key, std::string_view expected);
  bool NextElementSlow(bool& first);
  std::int64_t ReadIntegerText();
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
