#pragma once
// Localization: the engine service that answers "this term, in the player's language". It
// holds the language sources (LocalizationTable) in search order, the global one first
// (the asset "localization/Languages", loaded when the service is made), and the current
// language, which starts as the global source's default (its first language).
//
// A term's text is its current-language text in the first source that has the term; a source
// whose text for it is missing or empty falls back to its default language's text; the next
// source is asked only when none of that is there. GetTranslation falls back further to the
// term's own name, for callers that show something rather than nothing.
//
// Changing the language raises OnLocalize, so shown texts can be refreshed.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/localization/LocalizationTable.hpp"

namespace Platform {

class Localization final : public EngineService {
 public:
  static constexpr std::string_view kGlobalSource = "localization/Languages";

  explicit Localization(Engine& engine);

  // The engine's, made (with the global source) on first use.
  static Localization& Of(Engine& engine);
  // The current engine's; throws std::logic_error without one.
  static Localization& Current();

  // --- sources ----------------------------------------------------------------------------
  // Adds a source after those already there (a source already added is not added twice).
  void AddSource(std::shared_ptr<const LocalizationTable> source);
  bool LoadSource(std::string_view assetName);
  void RemoveSource(const LocalizationTable& source);
  const std::vector<std::shared_ptr<const LocalizationTable>>& sources() const noexcept { return m_sources; }

  // --- language ---------------------------------------------------------------------------
  // The current language's name ("English") and code ("en"); empty when no source has any.
  const std::string& currentLanguage() const noexcept { return m_language.name; }
  const std::string& currentLanguageCode() const noexcept { return m_language.code; }
  bool isRightToLeft() const noexcept { return m_language.rightToLeft; }
  // By name or code; false (logged) for a language that no source lists. Raises OnLocalize
  // when the language changes.
  bool SetCurrentLanguage(std::string_view nameOrCode);
  // Every language of the sources, in source order, by name, each once.
  std::vector<std::string> GetAllLanguages() const;
  Event<>& OnLocalize() noexcept { return m_onLocalize; }

  // --- lookups ----------------------------------------------------------------------------
  std::optional<std::string> TryGetTranslation(std::string_view term) const;
  // The translation, else the term itself.
  std::string GetTranslation(std::string_view term) const;
  // The term at a position of the global source's list (the game's numbered terms).
  std::optional<std::string> TryGetTranslation(std::size_t termIndex) const;
  // The name of the term at that position, or null.
  const std::string* TermName(std::size_t termIndex) const;

 private:
  const std::string* Lookup(const LocalizationTable& source, std::size_t term) const;

  std::vector<std::shared_ptr<const LocalizationTable>> m_sources;
  LocalizationLanguage m_language;
  Event<> m_onLocalize;
};

}  // namespace Platform
