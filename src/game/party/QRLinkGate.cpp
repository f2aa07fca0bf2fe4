#include "game/party/QRLinkGate.hpp"

#include <algorithm>
#include <cctype>

namespace SKV {

namespace {
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A scheme of letters, digits, "+", "-" or "." before "://", and no spaces or control
// characters anywhere.
bool LooksLikeLink(const std::string& text) {
  const auto sep = text.find("://");
  if (sep == std::string::npos || sep == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (std::size_t i = 0; i < sep; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return std::none_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}
}  // namespace

QRLinkGate::Verdict QRLinkGate::Judge(const std::string& text) const {
  if (!LooksLikeLink(text)) return Verdict::Refuse;
  const std::string lower = Lower(text);
  for (const std::string& prefix : ownLinkPrefixes) {
    const std::string own = Lower(prefix);
    if (own.empty() || lower.compare(0, own.size(), own) != 0) continue;
    // "https://links.example" must not pass "https://links.example.evil/": the prefix ends
    // the host, or the text goes on with a path, a query or a fragment.
    if (own.back() == '/' || lower.size() == own.size() || std::string("/?#").find(lower[own.size()]) != std::string::npos)
      return Verdict::Open;
  }
  return Verdict::Ask;
}

void QRLinkGate::Handle(const std::string& text, const std::function<void(const std::string&)>& open,
                        const std::function<void(const std::string&, std::function<void()>)>& ask) const {
  switch (Judge(text)) {
    case Verdict::Open:
      if (open) open(text);
      break;
    case Verdict::Ask:
      if (ask) ask(text, [open, text] {
          if (open) open(text);
        });
      break;
    case Verdict::Refuse:
      break;
  }
}

}  // namespace SKV
