#include "platform/engine/localization/LocalizationTable.hpp"

#include <map>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/assets/JsonFields.hpp"
#include "platform/engine/assets/Resources.hpp"

namespace Platform {

AERORIG_JSON_FIELDS(LocalizationLanguage, name, code, rightToLeft);

namespace {

std::shared_ptr<const LocalizationTable> Refuse(std::string* error, const std::string& message) {
  if (error)
    *error = message;
  else
    Console::LogError("[Localization] " + message);
  return nullptr;
}

}  // namespace

std::shared_ptr<const LocalizationTable> LocalizationTable::Load(std::string_view assetName,
                                                                 std::string* error) {
  std::string reason;
  auto json = Resources::LoadJson(assetName, &reason);
  if (!json) return Refuse(error, reason);
  auto table = FromJson(*json, std::string(assetName), &reason);
  if (!table) return Refuse(error, "asset \"" + std::string(assetName) + "\": " + reason);
  return table;
}

std::shared_ptr<const LocalizationTable> LocalizationTable::FromJson(const nlohmann::json& json,
                                                                     std::string name, std::string* error) {
  auto table = std::make_shared<LocalizationTable>();
  table->m_name = std::move(name);
  try {
    JsonFields::RequireObject(json);
    JsonFields::Read(json, "languages", table->m_languages);
    for (std::size_t i = 0; i < table->m_languages.size(); ++i) {
      const LocalizationLanguage& language = table->m_languages[i];
      if (language.name.empty() || language.code.empty())
        throw JsonFieldError("languages", "every language needs a name and a code");
      for (std::size_t k = 0; k < i; ++k)
        if (table->m_languages[k].name == language.name || table->m_languages[k].code == language.code)
          throw JsonFieldError("languages",
                               "\"" + language.name + "\" (" + language.code + ") is listed twice");
    }
    auto terms = json.find("terms");
    if (terms != json.end()) {
      JsonFields::InField("terms", [&] {
        if (!terms->is_array())
          throw JsonFieldError("", std::string("expected an array, found ") + terms->type_name());
        for (const auto& entry : *terms) {
          JsonFields::RequireObject(entry);
          std::string term;
          std::map<std::string, std::string> texts;
          JsonFields::Read(entry, "term", term);
          JsonFields::Read(entry, "texts", texts);
          if (term.empty()) throw JsonFieldError("term", "a term needs a name");
          if (!table->m_termIndex.emplace(term, static_cast<int>(table->m_terms.size())).second)
            throw JsonFieldError("term", "\"" + term + "\" is listed twice");
          std::vector<std::string> row(table->m_languages.size());
          for (auto& [code, text] : texts) {
            bool known = false;
            for (std::size_t l = 0; l < table->m_languages.size(); ++l)
              if (table->m_languages[l].code == code) {
                row[l] = std::move(text);
                known = true;
              }
            if (!known)
              throw JsonFieldError("texts",
                                   "\"" + term + "\" has a text in the unlisted language \"" + code + "\"");
          }
          table->m_terms.push_back(std::move(term));
          table->m_texts.push_back(std::move(row));
        }
      });
    }
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  return table;
}

int LocalizationTable::FindLanguage(std::string_view nameOrCode) const {
  for (std::size_t i = 0; i < m_languages.size(); ++i)
    if (m_languages[i].name == nameOrCode || m_languages[i].code == nameOrCode) return static_cast<int>(i);
  return -1;
}

int LocalizationTable::FindTerm(std::string_view term) const {
  auto it = m_termIndex.find(std::string(term));
  return it == m_termIndex.end() ? -1 : it->second;
}

const std::string* LocalizationTable::Text(std::size_t term, std::size_t language) const {
  if (term >= m_texts.size() || language >= m_texts[term].size()) return nullptr;
  const std::string& text = m_texts[term][language];
  return text.empty() ? nullptr : &text;
}

}  // namespace Platform
