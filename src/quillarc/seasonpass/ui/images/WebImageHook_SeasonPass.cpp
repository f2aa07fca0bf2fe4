/*
 * Points an image at the address that the current season pass lists under one asset id, and
 * decides beforehand whether the cached file for it must go. OnEnable and the season pass callback
 * both lead to Refresh, which looks up the asset, compares it with the entry stored in the
 * preferences, and then sets the address. The stored entry is shared by hooks with the same asset
 * id, because the key is built from that id alone.
 */
#include "quillarc/seasonpass/ui/images/WebImageHook_SeasonPass.hpp"

#include <nlohmann/json.hpp>

#include <vector>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/downloads/DownloadManager.hpp"

namespace Quillarc::UI::SeasonPass {

namespace {

void DeleteFromCache(const std::string& url) {
  if (DownloadManager* downloads = DownloadManager::Instance()) downloads->DeleteFromCache(url);
}

}  // namespace

// An ordered_json keeps the insertion order, where the plain json type would sort the keys by
// name. Refresh reads back Data and Version only.
std::string SeasonPassAssetRecord::ToJson(const SP::SeasonPassAsset& asset) {
  nlohmann::ordered_json record;
  record["Type"] = asset.Type;
  record["Data"] = asset.Data;
  record["Version"] = asset.Version;
  return record.dump();
}

template <typename TImage>
TImage* SeasonPassWebImageHook<TImage>::Image() {
  // An image set in the editor wins; otherwise the component is looked up on first use and kept.
  if (!_image) _image = GetComponent<TImage>();
  return _image.Get();
}

template <typename TImage>
void SeasonPassWebImageHook<TImage>::SetAddress(TImage& image, const std::string& url) {
  image.SetURL(url);
}

template <typename TImage>
std::string SeasonPassWebImageHook<TImage>::ObjectPath() const {
  // Walks from this object up to the root, then joins the names in reverse, so a warning reads
  // root first, like "Canvas > Panel > Banner".
  std::vector<std::string> names;
  for (const Platform::Transform* t = &transform(); t; t = t->parent()) names.push_back(t->gameObject().GetName());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : " > ") + *it;
  return path;
}

template <typename TImage>
void SeasonPassWebImageHook<TImage>::Awake() {
  if (TImage* image = Image()) image->SetLoadingIcon(_loadingIcon.Get());
}

template <typename TImage>
void SeasonPassWebImageHook<TImage>::OnEnable() {
  m_system = QuillarcSdk::FindSystem<SP::ISeasonPassSystemV2>();
  if (m_system) m_system->AddListener(this);
  // The pass may have been loaded or replaced while the hook was disabled and not listening, so it
  // is read once here instead of waiting for the next callback.
  Refresh(m_system ? m_system->CurrentSeasonPass() : nullptr);
}

template <typename TImage>
void SeasonPassWebImageHook<TImage>::OnDisable() {
  if (m_system) m_system->RemoveListener(this);
  m_system.reset();
}

template <typename TImage>
void SeasonPassWebImageHook<TImage>::OnGetCurrentSeasonPass(bool, const std::shared_ptr<const SP::SeasonPassDataV2>& seasonPass) {
  // Passes are compared by pointer: the same object again is skipped, while a missing pass always
  // refreshes, so the old season's picture does not stay.
  if (!seasonPass || seasonPass != _seasonPass) Refresh(seasonPass);
}

template <typename TImage>
void SeasonPassWebImageHook<TImage>::Refresh(std::shared_ptr<const SP::SeasonPassDataV2> pass) {
  _seasonPass = std::move(pass);
  if (_assetId.empty()) {
    Platform::Console::LogWarning(std::string(LogName()) + " Missing Asset ID for " + ObjectPath(), this);
    return;
  }
  TImage* image = Image();
  if (!image) return;
  const SP::SeasonPassAsset* asset = _seasonPass && _seasonPass->Config ? _seasonPass->Config->Assets.Get(_assetId) : nullptr;
  if (asset && asset->Type == "Url") {
    BeforeLoad(*image);
    const std::string key = SeasonPassAssetRecord::Key(_assetId);
    const std::string entry = SeasonPassAssetRecord::ToJson(*asset);
    bool known = false;
    if (Platform::Preferences::HasKey(key)) {
      const std::string stored = Platform::Preferences::GetString(key);
      // Text that does not parse, or a value that is not an object, throws and leaves known false,
      // so the entry is handled like a first sighting. A stored JSON null only gets the new entry
      // written and deletes nothing.
      try {
        const nlohmann::json last = nlohmann::json::parse(stored);
        if (last.is_null()) {
          Platform::Preferences::SetString(key, entry);
        } else {
          const std::string data = last.value("Data", std::string());
          const std::int32_t version = last.value("Version", 0);
          // A new address or version: the old file is not this season's picture any more.
          if (data != asset->Data || version != asset->Version) {
            // The file is dropped under the stored address, not the new one. With the same address
            // and version 3 becoming 4, both are equal and the picture is fetched again.
            DeleteFromCache(data);
            Platform::Preferences::SetString(key, entry);
          }
        }
        known = true;
      } catch (const std::exception& error) {
        Framework::Log::Error("WebImageHook_SeasonPass", "Json Deserialize Failed (" + stored + "): " + error.what());
      }
    }
    // Seen for the first time (or unreadable): always fetched fresh.
    if (!known) {
      DeleteFromCache(asset->Data);
      Platform::Preferences::SetString(key, entry);
    }
    // This comes after the cache check, since a load started earlier could still pick up the old
    // file.
    SetAddress(*image, asset->Data);
    return;
  }
  if (asset)
    Platform::Console::LogWarning(std::string(LogName()) + " Asset ID for " + ObjectPath() + " is not a URL", this);
  SetAddress(*image, "");
}

// The template bodies live in this source file and the header declares both instances extern, so
// linking depends on these two lines.
template class SeasonPassWebImageHook<WebImage>;
template class SeasonPassWebImageHook<WebRawImage>;

}  // namespace Quillarc::UI::SeasonPass
