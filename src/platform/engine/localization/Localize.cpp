#include "platform/engine/localization/Localize.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/localization/Localization.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/ui/Text.hpp"

namespace Platform {

std::string Localize::Fill(std::string text, const std::map<std::string, std::string, std::less<>>& parameters) {
  for (const auto& [name, value] : parameters) {
    const std::string token = "{[" + name + "]}";
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
      text.replace(at, token.size(), value);
  }
  return text;
}

void Localize::SetTerm(std::string term) {
  m_term = std::move(term);
  OnLocalize();
}

void Localize::OnLocalize() {
  std::string text = LocalizedString(m_term).TryTranslation().value_or(m_term);
  if (const auto* parameters = GetComponent<LocalizationParamsManager>()) text = Fill(std::move(text), parameters->Parameters());
  m_shown = std::move(text);
  if (auto* label = GetComponent<UI::Text>()) label->SetText(m_shown);
}

void Localize::OnEnable() {
  if (Engine* engine = Engine::Current()) {
    Localization& localization = Localization::Of(*engine);
    m_languageChanged = localization.OnLocalize().Add([this] { OnLocalize(); });
  }
  if (!m_term.empty()) OnLocalize();
}

void Localize::OnDisable() {
  if (Engine* engine = Engine::Current()) Localization::Of(*engine).OnLocalize().Remove(m_languageChanged);
  m_languageChanged = {};
}

void LocalizationParamsManager::SetParameterValue(std::string_view name, std::string value) {
  auto found = m_parameters.find(name);
  if (found != m_parameters.end() && found->second == value) return;
  m_parameters.insert_or_assign(std::string(name), std::move(value));
  if (auto* text = GetComponent<Localize>(); text && !text->Term().empty()) text->OnLocalize();
}

std::string LocalizationParamsManager::GetParameterValue(std::string_view name) const {
  auto found = m_parameters.find(name);
  return found == m_parameters.end() ? std::string() : found->second;
}

}  // namespace Platform
