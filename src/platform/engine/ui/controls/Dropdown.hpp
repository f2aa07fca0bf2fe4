#pragma once
// Dropdown: a choice among options (each a text and an optional image). The caption text
// and image show the chosen option; a click opens the list (Show), choosing an item sets
// the value and closes it. onValueChanged fires on every change of the value except
// through SetValueWithoutNotify. With a placeholder graphic the value may be -1 (nothing
// chosen, the placeholder shown).
//
// The open list is built under the root canvas, above everything else: a full-screen
// "Blocker" that closes the list when tapped, and a "Dropdown List" below the dropdown,
// as wide as it, with one item per option ("Item <n>: <text>", each a toggle, on for the
// chosen one, with a child text "Item Label" and, for an option with an image, a child
// image "Item Image"), each as high as the dropdown.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Selectable.hpp"
#include "platform/engine/rendering/Sprite.hpp"

namespace Platform::UI {

class Graphic;
class Image;
class Text;
class Toggle;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
  };

  const std::vector<OptionData>& options() const noexcept { return m_options; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& options);
  void AddOptions(const std::vector<OptionData>& options);
  void ClearOptions();

  int value() const noexcept { return m_value; }
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  Event<int>& onValueChanged() noexcept { return m_onValueChanged; }

  Text* captionText() const noexcept { return m_captionText.Get(); }
  void SetCaptionText(Text* text);
  Image* captionImage() const noexcept { return m_captionImage.Get(); }
  void SetCaptionImage(Image* image);
  Graphic* placeholder() const noexcept { return m_placeholder.Get(); }
  void SetPlaceholder(Graphic* graphic);
  float alphaFadeSpeed() const noexcept { return m_alphaFadeSpeed; }
  void SetAlphaFadeSpeed(float speed) noexcept { m_alphaFadeSpeed = speed; }

  void RefreshShownValue();
  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(m_list); }
  // The open list's items, in option order (empty while closed).
  std::vector<Toggle*> items() const;

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnDisable() override;
  void OnDestroy() override { Hide(); }

 private:
  void Set(int value, bool sendCallback);
  void OnSelectItem(int index);

  std::vector<OptionData> m_options;
  int m_value = 0;
  Event<int> m_onValueChanged;
  Ref<Text> m_captionText;
  Ref<Image> m_captionImage;
  Ref<Graphic> m_placeholder;
  float m_alphaFadeSpeed = 0.15f;
  Ref<GameObject> m_list;
  Ref<GameObject> m_blocker;
  std::vector<Ref<Toggle>> m_items;
};

}  // namespace Platform::UI
