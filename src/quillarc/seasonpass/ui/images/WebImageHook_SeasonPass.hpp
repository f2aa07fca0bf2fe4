#pragma once
// A downloaded picture of the season pass screens named by an asset id of the current pass's
// asset table (banners, backgrounds, decorations that change every season). The hook points
// its image at the asset's address and drops the cached file when the season's entry for
// that id changed its address or version, so a new picture under an old address is fetched
// again. The last entry shown is kept per asset id in the device's preferences.

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "quillarc/root/widgets/WebImage.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace Quillarc::UI::SeasonPass {

namespace SP = ::Quillarc::Framework::Systems::SeasonPass;

// The preference key and record of the asset entry shown last.
struct SeasonPassAssetRecord {
  static constexpr const char* KeyPrefix = "SeasonPassUrlVersion_";
  static std::string Key(const std::string& assetId) { return KeyPrefix + assetId; }
  // {"Type":…,"Data":…,"Version":…} in that order.
  static std::string ToJson(const SP::SeasonPassAsset& asset);
};

// What the two hooks share; TImage is WebImage or WebRawImage.
template <typename TImage>
class SeasonPassWebImageHook : public Platform::Behaviour, public SP::ISeasonPassSystemListener {
 public:
  // The id of the picture in the pass's asset table (the editor's WebImageHookID asset name).
  std::string _assetId;
  Platform::Ref<Platform::GameObject> _loadingIcon;
  Platform::Ref<TImage> _image;

  void Refresh(std::shared_ptr<const SP::SeasonPassDataV2> pass);
  void OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SP::SeasonPassDataV2>& seasonPass) override;
  const std::shared_ptr<const SP::SeasonPassDataV2>& SeasonPass() const { return _seasonPass; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The variant's own words in its warnings, and what it sets before a load.
  virtual const char* LogName() const = 0;
  virtual void BeforeLoad(TImage&) {}
  static void SetAddress(TImage& image, const std::string& url);

 private:
  TImage* Image();
  std::string ObjectPath() const;

  std::shared_ptr<const SP::SeasonPassDataV2> _seasonPass;
  std::shared_ptr<SP::ISeasonPassSystemV2> m_system;
};

class WebImageHook_SeasonPass final : public SeasonPassWebImageHook<WebImage> {
 protected:
  const char* LogName() const override { return "Web Image Hook"; }
};

class WebRawImageHook_SeasonPass final : public SeasonPassWebImageHook<WebRawImage> {
 public:
  bool _resizeTransformOnLoad = true;

 protected:
  const char* LogName() const override { return "Web RawImage Hook"; }
  void BeforeLoad(WebRawImage& image) override {
    if (image.ResizeTransformOnLoad != _resizeTransformOnLoad) image.ResizeTransformOnLoad = _resizeTransformOnLoad;
  }
};

extern template class SeasonPassWebImageHook<WebImage>;
extern template class SeasonPassWebImageHook<WebRawImage>;

}  // namespace Quillarc::UI::SeasonPass
