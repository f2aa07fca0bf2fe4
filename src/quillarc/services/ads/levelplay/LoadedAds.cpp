/*
 * Sorts loaded views into one typed list per ad kind and finds them again by kind and ad unit id.
 * Both operations switch on the ad type to pick a list, then hand it to a shared template helper.
 */
#include "quillarc/services/ads/levelplay/LoadedAds.hpp"

#include <algorithm>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Framework::Services::Ads {

namespace {

template <typename TView>
std::shared_ptr<IAdView> Find(const std::vector<std::shared_ptr<TView>>& views, const std::string& id) {
  auto found = std::find_if(views.begin(), views.end(), [&](const auto& view) { return view->AdId() == id; });
  return found == views.end() ? nullptr : *found;
}

template <typename TView>
bool AddOnce(std::vector<std::shared_ptr<TView>>& views, const std::shared_ptr<IAdView>& view) {
  // The cast checks the view's real class against the list its Type() chose; a mismatch is refused
  // with false.
  auto typed = std::dynamic_pointer_cast<TView>(view);
  if (!typed) return false;
  // Compares pointers, not ad ids, so two views with one id are both kept and Find returns the
  // earlier. A repeated view still yields true.
  if (std::find(views.begin(), views.end(), typed) == views.end()) views.push_back(std::move(typed));
  return true;
}

}  // namespace

std::shared_ptr<IAdView> LoadedAds::FindType(const std::string& id, AdType type) const {
  switch (type) {
    case AdType::Banner: return Find(Banners, id);
    case AdType::Interstitial: return Find(Interstitials, id);
    case AdType::Rewarded: return Find(Rewarded, id);
  }
  Log::Error("LoadedAds", "LoadedAds.FindType called with unsupported Ad Type '{0}'", Platform::EnumName(type));
  return nullptr;
}

bool LoadedAds::Add(const std::shared_ptr<IAdView>& view) {
  switch (view->Type()) {
    case AdType::Banner: return AddOnce(Banners, view);
    case AdType::Interstitial: return AddOnce(Interstitials, view);
    case AdType::Rewarded: return AddOnce(Rewarded, view);
  }
  return false;
}

}  // namespace Quillarc::Framework::Services::Ads
