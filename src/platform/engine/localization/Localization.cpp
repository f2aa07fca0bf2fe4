#include "platform/engine/localization/Localization.hpp"

#include <algorithm>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/ObjectLifecycle.hpp"

namespace Platform {

Localization::Localization(Engine& /*engine*/) {
  std::string error;
  if (auto global = LocalizationTable::Load(kGlobalSource, &error))
    AddSource(std::move(global));
  else
    Console::LogWarning("[Localization] no global language source: " + error);
}

Localization& Localization::Of(Engine& engine) {
  if (auto* localization = engine.GetService<Localization>()) return *localization;
  return engine.AddService<Localization>(engine);
}

Localization& Localization::Current() { return Of(Engine::Require()); }

void Localization::AddSource(std::shared_ptr<const LocalizationTable> source) {
  if (!source || std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end()) return;
  m_sources.push_back(std::move(source));
  if (m_language.name.empty() && !m_sources.back()->languages().empty())
    m_language = m_sources.back()->languages().front();
}

bool Localization::LoadSource(std::string_view assetName) {
  auto source = LocalizationTable::Load(assetName);
  if (!source) return false;
  AddSource(std::move(source));
  return true;
}

void Localization::RemoveSource(const LocalizationTable& source) {
  std::erase_if(m_sources, [&](const auto& s) { return s.get() == &source; });
}

bool Localization::SetCurrentLanguage(std::string_view nameOrCode) {
  for (const auto& source : m_sources) {
    const int index = source->FindLanguage(nameOrCode);
    if (index < 0) continue;
    const LocalizationLanguage& language = source->languages()[static_cast<std::size_t>(index)];
    if (language.code == m_language.code && language.name == m_language.name) return true;
    m_language = language;
    m_onLocalize.InvokeEach([](std::exception_ptr error) { ObjectLifecycle::LogException(error, nullptr); });
    return true;
  }
  Console::LogWarning("[Localization] no language source has the language \"" + std::string(nameOrCode) +
                      "\"");
  return false;
}

std::vector<std::string> Localization::GetAllLanguages() const {
  std::vector<std::string> names;
  for (const auto& source : m_sources)
    for (const auto& language : source->languages())
      if (std::find(names.begin(), names.end(), language.name) == names.end()) names.push_back(language.name);
  return names;
}

const std::string* Localization::Lookup(const LocalizationTable& source, std::size_t term) const {
  const int language = source.FindLanguage(m_language.code);
  if (language >= 0)
    if (const std::string* text = source.Text(term, static_cast<std::size_t>(language))) return text;
  return source.Text(term, 0);  // the source's default language
}

std::optional<std::string> Localization::TryGetTranslation(std::string_view term) const {
  for (const auto& source : m_sources) {
    const int index = source->FindTerm(term);
    if (index < 0) continue;
    if (const std::string* text = Lookup(*source, static_cast<std::size_t>(index))) return *text;
  }
  return std::nullopt;
}

std::string Localization::GetTranslation(std::string_view term) const {
  auto text = TryGetTranslation(term);
  return text ? *text : std::string(term);
}

std::optional<std::string> Localization::TryGetTranslation(std::size_t termIndex) const {
  if (m_sources.empty() || termIndex >= m_sources.front()->termCount()) return std::nullopt;
  const std::string* text = Lookup(*m_sources.front(), termIndex);
  if (text) return *text;
  return TryGetTranslation(m_sources.front()->TermName(termIndex));  // another source may have it
}

const std::string* Localization::TermName(std::size_t termIndex) const {
  if (m_sources.empty() || termIndex >= m_sources.front()->termCount()) return nullptr;
  return &m_sources.front()->TermName(termIndex);
}

}  // namespace Platform
