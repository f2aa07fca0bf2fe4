#pragma once
// Localize: the localised-text component. It shows a term of the localisation tables in the
// player's language on the text of its object, with the named parameters of the object's
// LocalizationParamsManager filled in ("{[NUM_PLAYERS]}" in a translation takes the value of
// "NUM_PLAYERS"). A term no table has is shown as itself, so a missing translation is seen.

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"

namespace Platform {

class Localize final : public Behaviour {
 public:
  const std::string& Term() const noexcept { return m_term; }
  // Stores the term and redraws.
  void SetTerm(std::string term);
  // The term's text with the parameters filled in, as shown.
  const std::string& Shown() const noexcept { return m_shown; }
  void OnLocalize();

  // "{[NAME]}" replaced by the value of NAME, for every parameter given.
  static std::string Fill(std::string text, const std::map<std::string, std::string, std::less<>>& parameters);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string m_term;
  std::string m_shown;
  EventHandle m_languageChanged{};
};

// The named parameters of the localised text beside it; a changed value redraws that text.
class LocalizationParamsManager final : public Behaviour {
 public:
  void SetParameterValue(std::string_view name, std::string value);
  const std::map<std::string, std::string, std::less<>>& Parameters() const noexcept { return m_parameters; }
  // The parameter's value, empty when it is not set.
  std::string GetParameterValue(std::string_view name) const;

 private:
  std::map<std::string, std::string, std::less<>> m_parameters;
};

}  // namespace Platform
