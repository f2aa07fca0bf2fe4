/*
 * Resolves display texts in two ways: by a term's number, straight in the game's own table, or by
 * a term's name, through the engine's localisation. Both pass through one TermTable per engine,
 * which finds or loads the table when it is made and remembers the index of the current language.
 * Lookups by number compare the remembered language code with the engine's first, so a language
 * switch is picked up without a call to UpdateLangIndex.
 */
#include "game/core/managers/LocalizationLookUp.hpp"

#include <memory>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/localization/Localization.hpp"

namespace SKV {

namespace {

// Each device has its own language, so the table and the index live in its engine.
class TermTable final : public Platform::EngineService {
 public:
  explicit TermTable(Platform::Engine& engine) : m_localization(Platform::Localization::Of(engine)) {
    m_source = Find();
    // The asset is loaded only when the engine does not list the table yet; the second Find then
    // picks it up from the engine's sources. If that fails too, m_source stays null.
    if (!m_source && m_localization.LoadSource(LocalizationLookUp::kSourceAsset)) m_source = Find();
    Update();
  }

  static TermTable& Current() {
    Platform::Engine& engine = Platform::Engine::Require();
    if (auto* table = engine.GetService<TermTable>()) return *table;
    return engine.AddService<TermTable>(engine);
  }

  // The language may have changed since the last lookup.
  int LangIndex() {
    if (m_language != m_localization.currentLanguageCode()) Update();
    return m_langIndex;
  }

  // Without a table the index is -1. Get relies on this: it gives up on a negative index before it
  // touches Source(), which is null in that case.
  void Update() {
    m_language = m_localization.currentLanguageCode();
    m_langIndex = m_source ? IndexOfCurrentLanguage(*m_source) : -1;
  }

  const Platform::LocalizationTable* Source() const noexcept { return m_source.get(); }

 private:
  std::shared_ptr<const Platform::LocalizationTable> Find() const {
    for (const auto& source : m_localization.sources())
      if (source->name() == LocalizationLookUp::kSourceName || source->name() == LocalizationLookUp::kSourceAsset)
        return source;
    return nullptr;
  }

  // "pt-BR" and "pt_BR" both give "pt"; a code without a separator comes back whole.
  static std::string_view Base(std::string_view code) { return code.substr(0, code.find_first_of("-_")); }

  // A language of the same base ("en" for "en-GB") counts when the exact one is missing.
  int IndexOfCurrentLanguage(const Platform::LocalizationTable& source) const {
    const std::string& code = m_localization.currentLanguageCode();
    if (code.empty()) return -1;
    // The order matters: exact code, then language name, then shared base. With "en-GB" set and a
    // table of "fr" and "en-US", the first two can miss and the base "en" picks index 1.
    if (const int exact = source.FindLanguage(code); exact >= 0) return exact;
    if (const int byName = source.FindLanguage(m_localization.currentLanguage()); byName >= 0) return byName;
    const auto& languages = source.languages();
    for (std::size_t i = 0; i < languages.size(); ++i)
      if (Base(languages[i].code) == Base(code)) return static_cast<int>(i);
    return -1;
  }

  Platform::Localization& m_localization;
  std::shared_ptr<const Platform::LocalizationTable> m_source;
  std::string m_language;
  int m_langIndex = -1;
};

}  // namespace

std::string LocalizationLookUp::Get(Term term) {
  TermTable& table = TermTable::Current();
  const int language = table.LangIndex();
  if (language < 0) {
    Platform::Console::LogError("LocalizationLookUp: Current language not found or not set in the LanguageSource.");
    return {};
  }
  const auto index = static_cast<std::int32_t>(term);
  const Platform::LocalizationTable* source = table.Source();
  // The count comes from the loaded table, so a Term beyond its end is logged and gives an empty
  // text instead of an invalid read.
  if (index < 0 || static_cast<std::size_t>(index) >= source->termCount()) {
    Platform::Console::LogError("LocalizationLookUp: Term index out of range: " + std::to_string(index));
    return {};
  }
  const auto at = static_cast<std::size_t>(index);
  // A term not yet translated reads in the table's first language rather than as nothing.
  if (const std::string* text = source->Text(at, static_cast<std::size_t>(language))) return *text;
  if (const std::string* text = source->Text(at, 0)) return *text;
  return {};
}

std::optional<std::string> LocalizationLookUp::Find(std::string_view termName) {
  Platform::Engine* engine = Platform::Engine::Current();
  // Checked before TermTable::Current, which requires an engine.
  if (!engine || termName.empty()) return std::nullopt;
  TermTable::Current();  // the game's table joins the engine's sources on first use
  return Platform::Localization::Of(*engine).TryGetTranslation(termName);
}

// Works the index out again even when the language code is unchanged, which LangIndex would skip.
void LocalizationLookUp::UpdateLangIndex() { TermTable::Current().Update(); }

int LocalizationLookUp::LangIndex() { return TermTable::Current().LangIndex(); }

}  // namespace SKV
