#pragma once
// LocalizationTable: one language source: its languages and an ordered list of terms with a
// text per language. Order matters: code that names terms by number (the game's term
// enumeration) counts them from 0 in the file's order.
//
// JSON form (assets/localization/<name>.json); the first language is the source's default:
//   {"languages": [{"name": "English", "code": "en"},
//                  {"name": "Arabic", "code": "ar", "rightToLeft": true}],
//    "terms": [{"term": "Tooltip Title", "texts": {"en": "Tooltip Title", "ar": "..."}}]}
// Texts are keyed by language code; an empty or missing text means "no translation".

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform {

struct LocalizationLanguage {
  std::string name;
  std::string code;
  bool rightToLeft = false;
};

class LocalizationTable {
 public:
  // The asset "localization/<name>" as a table; null with the reason in *error (else logged).
  static std::shared_ptr<const LocalizationTable> Load(std::string_view assetName,
                                                       std::string* error = nullptr);
  static std::shared_ptr<const LocalizationTable> FromJson(const nlohmann::json& json, std::string name,
                                                           std::string* error = nullptr);

  const std::string& name() const noexcept { return m_name; }
  const std::vector<LocalizationLanguage>& languages() const noexcept { return m_languages; }
  // By name ("English") or code ("en"); -1 when the source does not have it.
  int FindLanguage(std::string_view nameOrCode) const;

  std::size_t termCount() const noexcept { return m_terms.size(); }
  const std::string& TermName(std::size_t index) const { return m_terms.at(index); }
  int FindTerm(std::string_view term) const;
  // The term's text in the language, or null when it has none there.
  const std::string* Text(std::size_t term, std::size_t language) const;

 private:
  std::string m_name;
  std::vector<LocalizationLanguage> m_languages;
  std::vector<std::string> m_terms;
  std::vector<std::vector<std::string>> m_texts;  // [term][language]
  std::unordered_map<std::string, int> m_termIndex;
};

}  // namespace Platform
