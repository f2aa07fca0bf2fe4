/*
 * Reads a remote procedure's answer in two ways. EnvelopeReader walks the body once, copying out
 * just the id and payload strings; when it meets anything it does not handle it gives up, and
 * ReadRpcAnswer starts again from the whole body with ParseAnswer. The reader therefore never
 * reports an error itself: false means "let the library decide", not "bad input".
 */
#include "platform/backend/RpcAnswer.hpp"

#include <cstring>
#include <optional>
#include <string_view>

#include "platform/backend/HttpCaller.hpp"
#include "platform/net/JsonRead.hpp"

namespace Platform::Backend {

namespace {

// Reads an object whose members are all ASCII strings, as servers write the envelope; none
// for anything else (another value, a byte past ASCII, a repeated name, bad JSON), which the
// library then reads and judges.
class EnvelopeReader {
 public:
  explicit EnvelopeReader(std::string_view text) : m_text(text) {}

  // On false, id and payload may already be partly filled, so the caller must not use them. An
  // empty text fails at the first Take and so goes to the library path.
  bool Read(std::optional<std::string>& id, std::optional<std::string>& payload) {
    SkipSpace();
    if (!Take('{')) return false;
    SkipSpace();
    if (Take('}')) return AtEnd();
    for (;;) {
      std::string name, value;
      if (!String(name)) return false;
      SkipSpace();
      if (!Take(':')) return false;
      SkipSpace();
      if (!String(value)) return false;
      // Members with other names are still parsed, to get past them, but their values are dropped.
      std::optional<std::string>* slot = name == "payload" ? &payload : name == "id" ? &id : nullptr;
      if (slot) {
        // A second "id" or "payload" is left to the library, which decides which one counts.
        if (*slot) return false;
        *slot = std::move(value);
      }
      SkipSpace();
      if (Take('}')) return AtEnd();
      if (!Take(',')) return false;
      SkipSpace();
    }
  }

 private:
  bool AtEnd() {
    SkipSpace();
    // Text after the closing brace makes the read fail.
    return m_at == m_text.size();
  }

  void SkipSpace() {
    while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n' || m_text[m_at] == '\r'))
      ++m_at;
  }

  bool Take(char c) {
    if (m_at >= m_text.size() || m_text[m_at] != c) return false;
    ++m_at;
    return true;
  }

  // Takes unsigned char because a plain char may be signed, and bytes from 0x80 up would then
  // compare as negative.
  static bool Plain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

  // Copies whole runs of plain characters at once and handles only escapes singly: a\"b is the run
  // a, one quote, then the run b. A raw control character or a byte past ASCII ends the run and
  // fails the read.
  bool String(std::string& out) {
    if (!Take('"')) return false;
    for (;;) {
      std::size_t run = m_at;
      while (run < m_text.size() && Plain(static_cast<unsigned char>(m_text[run]))) ++run;
      out.append(m_text.data() + m_at, run - m_at);
      m_at = run;
      if (m_at >= m_text.size()) return false;
      const char c = m_text[m_at++];
      if (c == '"') return true;
      if (c != '\\' || m_at >= m_text.size()) return false;
      switch (m_text[m_at++]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          // Past ASCII the library writes the UTF-8 and checks the surrogates.
          auto unit = Hex4();
          if (!unit || *unit >= 0x80) return false;
          out += static_cast<char>(*unit);
          break;
        }
        default: return false;
      }
    }
  }

  std::optional<unsigned> Hex4() {
    // m_at never passes the end of the text, so this subtraction cannot wrap.
    if (m_text.size() - m_at < 4) return std::nullopt;
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = m_text[m_at++];
      value <<= 4;
      if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') value |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
      else return std::nullopt;
    }
    return value;
  }

  // A view only: the body must outlive the reader.
  std::string_view m_text;
  std::size_t m_at = 0;
};

}  // namespace

ApiRpc ReadRpcAnswer(const std::string& body, const std::string& id) {
  ApiRpc rpc;
  std::optional<std::string> ownId, payload;
  if (EnvelopeReader(body).Read(ownId, payload)) {
    rpc.id = ownId.value_or(std::string());
    rpc.payload = std::move(payload).value_or(std::string());
  } else {
    nlohmann::json parsed = ParseAnswer(body);
    rpc.id = Net::Json::String(parsed, "id");
    rpc.payload = Net::Json::Text(parsed, "payload");
  }
  // An "id" that is present but empty is replaced too.
  if (rpc.id.empty()) rpc.id = id;
  return rpc;
}

}  // namespace Platform::Backend
