/*
 * Holds the descriptive texts and player limits of a template and has no logic beyond storing
 * them. The setters take values as given, so keeping the minimum no greater than the maximum is up
 * to the caller.
 */
#pragma once
// A template from which challenges are created.

#include <cstdint>
#include <string>
#include <utility>

namespace Quillarc::Framework::Systems::Challenges {

class ChallengeDefinition {
 public:
  ChallengeDefinition() = default;
  virtual ~ChallengeDefinition() = default;

  // The text getters return references into this object, so copy the result if it must outlive the
  // object or a later set.
  const std::string& Id() const noexcept { return m_id; }
  void SetId(std::string value) { m_id = std::move(value); }
  const std::string& Name() const noexcept { return m_name; }
  void SetName(std::string value) { m_name = std::move(value); }
  const std::string& Description() const noexcept { return m_description; }
  void SetDescription(std::string value) { m_description = std::move(value); }
  // Absence can only show as an empty string here, whereas Challenge holds an optional category.
  const std::string& Category() const noexcept { return m_category; }
  void SetCategory(std::string value) { m_category = std::move(value); }
  const std::string& TitleImageUrl() const noexcept { return m_titleImageUrl; }
  void SetTitleImageUrl(std::string value) { m_titleImageUrl = std::move(value); }
  std::int32_t MinPlayers() const noexcept { return m_minPlayers; }
  void SetMinPlayers(std::int32_t value) { m_minPlayers = value; }
  std::int32_t MaxPlayers() const noexcept { return m_maxPlayers; }
  void SetMaxPlayers(std::int32_t value) { m_maxPlayers = value; }

 private:
  std::string m_id;
  std::string m_name;
  std::string m_description;
  std::string m_category;
  std::string m_titleImageUrl;
  std::int32_t m_minPlayers = 0;
  std::int32_t m_maxPlayers = 0;
};

}  // namespace Quillarc::Framework::Systems::Challenges
