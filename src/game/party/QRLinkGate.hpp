#pragma once
// What a scanned QR text may open. A code can carry any text; only the game's own links open
// at once (its app links, and the short links its back-end made), anything else that looks
// like a link is shown to the player first and opens only when they agree, and text that is
// no link opens nothing.

#include <functional>
#include <string>
#include <vector>

namespace SKV {

class QRLinkGate {
 public:
  enum class Verdict { Open, Ask, Refuse };

  // The beginnings of the game's own links, scheme and host included ("aerorig://",
  // "https://links.example/").
  std::vector<std::string> ownLinkPrefixes;

  Verdict Judge(const std::string& text) const;
  // Opens an own link with `open`; asks with `ask(question, onAccept)` for another link.
  void Handle(const std::string& text, const std::function<void(const std::string&)>& open,
              const std::function<void(const std::string&, std::function<void()>)>& ask) const;
};

}  // namespace SKV
