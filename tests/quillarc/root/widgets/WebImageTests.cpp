#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/SoftShadow.hpp"
#include "quillarc/economy/CurrenciesConfig.hpp"
#include "quillarc/economy/EconomyStandIns.hpp"
#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/economy/inventory/IInventorySystem.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/RootTestSupport.hpp"
#include "quillarc/root/StandInServices.hpp"
#include "quillarc/root/widgets/ItemPictures.hpp"
#include "quillarc/root/widgets/ItemUtils.hpp"
#include "quillarc/services/downloads/TextureManager.hpp"
#include "quillarc/root/widgets/WebImage.hpp"

using namespace Quillarc;

namespace {

// A texture cache whose downloads finish when the test says so.
class ManualTextureCache : public TextureManager {
 public:
  // Every call with a URL is logged and adds a reference, even when the entry exists, so tests can
  // count both repeated requests and holders. Callers asking for the same URL share one entry,
  // whose texture stays unset until Finish. An empty URL returns null and leaves no trace.
  std::shared_ptr<CacheTexture> BackgroundDownloadTexture(const std::string& url, DownloadPriority, bool neverUnload,
                                                          bool) override {
    if (url.empty()) return nullptr;
    requests.push_back(url);
    auto& entry = entries[url];
    if (!entry) {
      entry = std::make_shared<CacheTexture>();
      entry->m_url = url;
    }
    ++entry->m_referenceCount;
    neverUnloadFlags.push_back(neverUnload);
    return entry;
  }
  // Dropping to zero references keeps the entry and its texture, so a later request for the same
  // URL finds the picture ready. There is no floor at zero: one release too many shows up as -1.
  // Unknown URLs are ignored.
  void DecrementReferenceCount(const std::string& url) override {
    if (auto found = entries.find(url); found != entries.end()) --found->second->m_referenceCount;
  }
  void FreeCacheEntry(const std::string& url) override { entries.erase(url); }
  // The URL must have been requested before, because at() throws for an unknown key. Everyone
  // holding the shared entry sees the texture from then on. The default 800 x 400 gives the ratio
  // of 2 on which the resize tests rely.
  void Finish(const std::string& url, int width = 800, int height = 400) {
    entries.at(url)->m_texture = std::make_shared<Platform::Texture2D>(url, width, height);
  }
  // Returns 0 both for a URL that was never requested and for one whose references have all been
  // released.
  int References(const std::string& url) const {
    auto found = entries.find(url);
    return found == entries.end() ? 0 : found->second->m_referenceCount;
  }

  std::map<std::string, std::shared_ptr<CacheTexture>> entries;
  std::vector<std::string> requests;
  std::vector<bool> neverUnloadFlags;
};

class WebPictures : public RootTests::RootTest {
 protected:
  // The cache component lives in the engine, and this class keeps only a plain pointer to it. The
  // pointer is of no use once the engine is reset or the cache object is destroyed.
  WebPictures() { cache = &Platform::GameObject::Create("Cache").AddComponent<ManualTextureCache>(); }
  ~WebPictures() override { engine.reset(); }

  // Shadow and loadingIcon are overwritten on every call, so they belong to the picture made last;
  // a test that needs those of an earlier picture must save them first. The 100 x 100 size is the
  // starting size that the resize test expects to see unchanged while there is no texture.
  template <typename T>
  T& Picture(const char* name = "Picture") {
    Platform::GameObject& object = Platform::GameObject::Create(name);
    Platform::UI::RectTransform::Of(object).SetSizeDelta({100, 100});
    shadow = &object.AddComponent<Platform::UI::SoftShadow>();
    loadingIcon = &Platform::GameObject::Create("Spinner");
    auto& picture = object.AddComponent<T>();
    picture.SetLoadingIcon(loadingIcon);
    return picture;
  }
  // Runs frames for about that many seconds.
  void Wait(float seconds) { Tick(static_cast<int>(seconds * 60.0f + 0.5f)); }

  ManualTextureCache* cache = nullptr;
  Platform::UI::SoftShadow* shadow = nullptr;
  Platform::GameObject* loadingIcon = nullptr;
};

}  // namespace

TEST_F(WebPictures, ACachedPictureShowsInTheSameCallAndTheSameUrlStartsNothing) {
  // The test makes the first request itself, so the entry already holds a texture when the picture
  // asks for it. That is what allows the checks after SetURL to run without a single frame in
  // between.
  cache->BackgroundDownloadTexture("https://cdn.example/a.png", DownloadPriority::Low, false, true);
  cache->Finish("https://cdn.example/a.png");
  auto& image = Picture<WebImage>();
  image.SetURL("https://cdn.example/a.png");
  EXPECT_TRUE(image.IsTextureReady());
  EXPECT_EQ(image.color(), (Platform::Color{1, 1, 1, 1})) << "no fade for a picture already there";
  EXPECT_TRUE(shadow->enabled());
  EXPECT_FALSE(loadingIcon->activeSelf());
  ASSERT_NE(image.sprite(), nullptr);
  EXPECT_FLOAT_EQ(image.sprite()->rect().width, 800.0f);
  EXPECT_TRUE(image.preserveAspect());

  const std::size_t requests = cache->requests.size();
  image.SetURL("https://cdn.example/a.png");
  Tick(3);
  EXPECT_EQ(cache->requests.size(), requests);
}

// A download that takes half a second or more fades in over 0.5 to 1 s; a quicker one shows at once.
TEST_F(WebPictures, TheFadeDependsOnHowLongTheDownloadTook) {
  struct Case {
    float loadSeconds;
    bool fades;
  };
  for (const Case& c : {Case{0.3f, false}, Case{0.48f, false}, Case{0.5f, true}, Case{1.5f, true}}) {
    SCOPED_TRACE(c.loadSeconds);
    // The seconds become part of the URL, for example 0.300000.png, so no case finds the picture
    // that an earlier one finished.
    const std::string url = "https://cdn.example/" + std::to_string(c.loadSeconds) + ".png";
    auto& image = Picture<WebImage>();
    image.SetURL(url);
    EXPECT_TRUE(image.PendingTexture());
    EXPECT_EQ(image.color().a, 0.0f) << "transparent while loading";
    EXPECT_TRUE(loadingIcon->activeSelf());
    EXPECT_FALSE(shadow->enabled());
    // The texture arrives just before the time under test and is noticed just after it: for 0.5
    // the first frame ends at 0.499 s and the next at 0.501 s, past the limit. For 0.48 it is
    // noticed at 0.481 s, still too early for a fade.
    Tick(1, c.loadSeconds - 0.001f);
    cache->Finish(url);
    Tick(1, 0.002f);  // the frame that notices it
    EXPECT_FALSE(image.PendingTexture());
    EXPECT_FALSE(loadingIcon->activeSelf());
    if (c.fades) {
      EXPECT_LT(image.color().a, 1.0f);
      // After 0.4 s even the shortest fade of 0.5 s is still running. Another 0.7 s makes 1.1 s in
      // all, more than the longest fade of 1 s, so full opacity is certain by then.
      Wait(0.4f);
      EXPECT_LT(image.color().a, 1.0f) << "the fade lasts at least half a second";
      Wait(0.7f);
    }
    EXPECT_EQ(image.color(), (Platform::Color{1, 1, 1, 1}));
    EXPECT_TRUE(shadow->enabled());
    Platform::Object::Destroy(image.gameObject());
    Tick();
  }
}

TEST_F(WebPictures, ChangingTheUrlReleasesThePreviousPictureOnce) {
  auto& image = Picture<WebImage>();
  image.SetURL("https://cdn.example/a.png");
  cache->Finish("https://cdn.example/a.png");
  Tick();
  EXPECT_EQ(cache->References("https://cdn.example/a.png"), 1);
  image.SetURL("https://cdn.example/b.png");
  Tick(2);
  // Exactly 0 matters here: the cache would count down to -1 if the old picture were released
  // twice.
  EXPECT_EQ(cache->References("https://cdn.example/a.png"), 0);
  EXPECT_EQ(cache->References("https://cdn.example/b.png"), 1);
  // Checked without running a frame, so the reference has to be given back during the deactivation
  // itself.
  image.gameObject().SetActive(false);
  EXPECT_EQ(cache->References("https://cdn.example/b.png"), 0) << "disabling lets go of the picture";
}

TEST_F(WebPictures, AFailedDownloadStaysPendingUntilAnotherUrlIsSet) {
  auto& image = Picture<WebImage>();
  image.SetURL("https://cdn.example/broken.png");
  // The test cache reports no errors; a failed download is simply one that is never finished. The
  // picture therefore keeps its loading state until a new URL replaces the old one.
  Wait(2.0f);  // it never arrives
  EXPECT_TRUE(image.PendingTexture());
  EXPECT_EQ(image.color().a, 0.0f);
  EXPECT_TRUE(loadingIcon->activeSelf());
  image.SetURL("https://cdn.example/ok.png");
  cache->Finish("https://cdn.example/ok.png");
  Tick();
  EXPECT_TRUE(image.IsTextureReady());
}

TEST_F(WebPictures, WithoutACacheOrWithAnEmptyUrlThePictureIsCleared) {
  auto& image = Picture<WebImage>();
  image.SetURL("https://cdn.example/a.png");
  cache->Finish("https://cdn.example/a.png");
  Tick();
  ASSERT_NE(image.sprite(), nullptr);
  // Clearing takes effect inside the call: no frame runs before the sprite, the pending state and
  // the loading icon are checked.
  image.SetURL("");
  EXPECT_FALSE(image.PendingTexture());
  EXPECT_EQ(image.sprite(), nullptr);
  EXPECT_FALSE(loadingIcon->activeSelf());

  auto& raw = Picture<WebRawImage>("Raw");
  // Destroyed at once, so that no cache exists when the URL is set. The cache pointer must not be
  // used after this line.
  Platform::Object::DestroyImmediate(cache->gameObject());
  raw.SetURL("https://cdn.example/c.png");
  Tick(2);
  EXPECT_FALSE(raw.PendingTexture());
  EXPECT_EQ(raw.texture(), nullptr);
}

TEST_F(WebPictures, ARawImageStartsOnTheNextFrameAndDownloadsAgainAfterBeingDisabled) {
  auto& raw = Picture<WebRawImage>();
  Tick();
  raw.SetURL("https://cdn.example/r.png");
  EXPECT_TRUE(cache->requests.empty()) << "only stored";
  // WebImage asks the cache within SetURL, but the raw image only stores the URL there and sends
  // its request in the following frame.
  Tick();
  ASSERT_EQ(cache->requests.size(), 1u);
  cache->Finish("https://cdn.example/r.png");
  Tick(2);
  EXPECT_TRUE(raw.IsTextureReady());

  // Disabling drops the texture and the reference but keeps the URL, so enabling the object again
  // leads to a second request. The cache still holds the finished entry at zero references, so a
  // single frame is enough for the picture to be back.
  raw.gameObject().SetActive(false);
  EXPECT_EQ(raw.texture(), nullptr);
  EXPECT_EQ(cache->References("https://cdn.example/r.png"), 0);
  raw.gameObject().SetActive(true);
  Tick();
  EXPECT_EQ(cache->requests.size(), 2u);
  EXPECT_TRUE(raw.IsTextureReady()) << "cached now, so shown at once";
}

TEST_F(WebPictures, FittingAPictureToItsReferenceBox) {
  using Fit = WebRawImage::ResizeFitMethod;
  struct Case {
    Fit method;
    Platform::Vector2 expected;
  };
  // An 800 x 400 picture in a 100 x 100 box.
  for (const Case& c : {Case{Fit::FitInsideReference, {100, 50}}, Case{Fit::EnvelopeReference, {200, 100}},
                        Case{Fit::FitToHeight, {200, 100}}, Case{Fit::FitToWidth, {100, 50}},
                        Case{Fit::None, {100, 100}}, Case{Fit::IgnoreParam, {100, 100}}}) {
    SCOPED_TRACE(Platform::EnumName(c.method));
    // The first argument is width divided by height, 800 / 400 = 2. Fitting inside takes the full
    // width of 100 and a height of 100 / 2 = 50; enveloping takes the full height of 100 and a
    // width of 100 * 2 = 200. None and IgnoreParam return the box as it is.
    EXPECT_EQ(WebRawImage::FittedSize(2.0f, {100, 100}, c.method), c.expected);
  }
  // A tall picture in a wide box: inside fits the height, envelope the width.
  EXPECT_EQ(WebRawImage::FittedSize(0.5f, {200, 100}, Fit::FitInsideReference), (Platform::Vector2{50, 100}));
  // Here the ratio is 0.5, so the full width of 200 needs a height of 200 / 0.5 = 400, while
  // fitting inside takes the height of 100 and a width of 100 * 0.5 = 50.
  EXPECT_EQ(WebRawImage::FittedSize(0.5f, {200, 100}, Fit::EnvelopeReference), (Platform::Vector2{200, 400}));
}

TEST_F(WebPictures, ResizeParametersAreKeptUntilThereIsAPictureToResize) {
  auto& raw = Picture<WebRawImage>();
  Tick();
  auto& rectangle = Platform::UI::RectTransform::Of(raw.gameObject());
  raw.SetResizeParameters({100, 100}, WebRawImage::ResizeFitMethod::EnvelopeReference, true);
  EXPECT_EQ(rectangle.sizeDelta(), (Platform::Vector2{100, 100})) << "no texture yet: only stored";
  // IgnoreParam leaves the stored method alone, so EnvelopeReference from the call before still
  // applies. For the 2:1 picture in a 100 x 100 box it gives 200 x 100; FitInsideReference would
  // give 100 x 50.
  raw.SetResizeParameters({100, 100}, WebRawImage::ResizeFitMethod::IgnoreParam, false);

  raw.SetURL("https://cdn.example/wide.png");
  Tick();
  cache->Finish("https://cdn.example/wide.png");
  Tick(3);
  EXPECT_EQ(rectangle.sizeDelta(), (Platform::Vector2{200, 100})) << "the method set before stays";
  EXPECT_EQ(rectangle.anchorMin(), (Platform::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(rectangle.pivot(), (Platform::Vector2{0.5f, 0.5f}));
  EXPECT_EQ(rectangle.anchoredPosition(), (Platform::Vector2{0, 0}));
}

// ---------------------------------------------------------------- item pictures

namespace {

// A picture source under the test's control: it counts lookups, can be switched to unavailable and
// keeps its listeners where a test can inspect them.
class InventoryPictures : public IItemPictureSource {
 public:
  // There are three outcomes. False means no answer yet and leaves url untouched; true with an
  // empty url means the item has no picture; true with a url means it has one. The count is
  // written into the url, so helmet with 5 ends in ?n=5 and shows which count the adapter passed
  // on.
  bool GetItemSprite(const std::string& itemId, const Economy::CurrenciesConfig*, int count, std::string& url,
                     bool) override {
    ++lookups;
    if (!available) return false;
    auto found = pictures.find(itemId);
    url = found == pictures.end() ? "" : found->second + "?n=" + std::to_string(count);
    return true;
  }
  void AddListener(IInventorySystemListener& listener) override { listeners.push_back(&listener); }
  void RemoveListener(IInventorySystemListener& listener) override { std::erase(listeners, &listener); }
  void BecomeAvailable() {
    available = true;
    // Loops over a copy, because a listener that got its answer removes itself during the
    // callback, and erasing from the vector being walked would invalidate the loop.
    for (auto* listener : std::vector(listeners)) listener->OnStatusChanged(Quillarc::Framework::Systems::SystemStatus::Available);
  }

  bool available = true;
  int lookups = 0;
  std::map<std::string, std::string> pictures{{"helmet", "https://cdn.example/helmet.png"}};
  std::vector<IInventorySystemListener*> listeners;
};

class ItemPictureTests : public WebPictures {
 protected:
  ItemPictureTests() { IItemPictureSource::SetCurrent(&inventory); }
  // Runs before the base destructor resets the engine. The current source is kept per engine, so
  // it has to be cleared while that engine still exists and before the inventory member is gone.
  ~ItemPictureTests() override { IItemPictureSource::SetCurrent(nullptr); }

  // The object is inactive while the fields are filled in, so the adapter wakes up only at the
  // final SetActive(true), with its image and fallback in place. Converting the fallback sprite
  // happens during that wake-up and would otherwise find nothing to convert.
  ItemToRawWebImage& Adapter(std::shared_ptr<Platform::Sprite> fallback = nullptr) {
    auto& raw = Picture<WebRawImage>();
    Platform::GameObject& object = raw.gameObject();
    object.SetActive(false);
    auto& adapter = object.AddComponent<ItemToRawWebImage>();
    adapter._webImage = &raw;
    adapter._loadingIcon = loadingIcon;
    adapter._fallbackMissingItemSprite = std::move(fallback);
    object.SetActive(true);
    return adapter;
  }
  // Fills an 8 x 8 sheet, 64 pixels, with one colour, so any pixel of a converted texture tells
  // which sprite it came from. The width of 4.7 is fractional on purpose, to show how the size is
  // cut to whole pixels.
  static std::shared_ptr<Platform::Sprite> SpriteOf(const std::string& name, Platform::Color32 colour) {
    auto sheet = std::make_shared<Platform::Texture2D>(name + "-sheet", 8, 8);
    std::vector<Platform::Color32> pixels(64, colour);
    sheet->SetPixels32(pixels);
    auto sprite = Platform::Sprite::Create(sheet, Platform::Rect{2, 2, 4.7f, 3});
    sprite->SetName(name);
    return sprite;
  }

  InventoryPictures inventory;
};

}  // namespace

TEST_F(ItemPictureTests, AnEmptyIdIsIgnoredAndACountAloneDoesNotRefresh) {
  ItemToRawWebImage& adapter = Adapter();
  // Without an item id there is nothing to look up, so the count is only remembered; it appears as
  // n=5 once the id is set. After that, a different count alone does cause a new lookup, as the
  // last step shows.
  adapter.SetCount(5);
  adapter.SetItemId("");
  EXPECT_EQ(inventory.lookups, 0);
  adapter.SetItemId("helmet");
  EXPECT_EQ(inventory.lookups, 1);
  EXPECT_EQ(adapter.WebImage()->URL(), "https://cdn.example/helmet.png?n=5");
  adapter.SetItemId("helmet");
  adapter.SetCount(5);
  EXPECT_EQ(inventory.lookups, 1) << "nothing changed";
  adapter.SetCount(2);
  EXPECT_EQ(adapter.WebImage()->URL(), "https://cdn.example/helmet.png?n=2");
}

TEST_F(ItemPictureTests, WhileTheInventoryIsUnavailableTheLoadingIconShowsUntilItArrives) {
  inventory.available = false;
  ItemToRawWebImage& adapter = Adapter();
  // Switched off first, so that finding it on below proves the adapter did it.
  loadingIcon->SetActive(false);
  adapter.SetItemId("helmet");
  EXPECT_FALSE(adapter.WebImage()->enabled());
  EXPECT_TRUE(loadingIcon->activeSelf());
  ASSERT_EQ(inventory.listeners.size(), 1u);
  // The waiting adapter repeats its lookup inside this notification, so the results are visible
  // without a frame. No count was set, and the url shows the default of 1.
  inventory.BecomeAvailable();
  EXPECT_TRUE(adapter.WebImage()->enabled());
  EXPECT_EQ(adapter.WebImage()->URL(), "https://cdn.example/helmet.png?n=1");
  EXPECT_TRUE(inventory.listeners.empty()) << "it listens only while waiting";

  // Puts the adapter back into waiting with a new id, so that disabling it has a listener to
  // remove.
  inventory.available = false;
  adapter.SetItemId("visor");
  adapter.gameObject().SetActive(false);
  EXPECT_TRUE(inventory.listeners.empty()) << "disabled: no longer listening";
}

// Every fallback sprite gets its own picture, not the first one made.
TEST_F(ItemPictureTests, EachFallbackSpriteHasItsOwnMissingItemPicture) {
  auto red = SpriteOf("red", {255, 0, 0, 255});
  auto blue = SpriteOf("blue", {0, 0, 255, 255});
  ItemToRawWebImage& first = Adapter(red);
  ItemToRawWebImage& second = Adapter(blue);
  // The source answers true with an empty url for this id. That means a missing picture, not a
  // wait, and so the fallback is shown.
  first.SetItemId("unknown-item");
  second.SetItemId("unknown-item");
  auto firstTexture = std::dynamic_pointer_cast<Platform::Texture2D>(first.WebImage()->texture());
  auto secondTexture = std::dynamic_pointer_cast<Platform::Texture2D>(second.WebImage()->texture());
  ASSERT_TRUE(firstTexture && secondTexture);
  EXPECT_EQ(firstTexture->width(), 4) << "the sprite's rectangle, truncated to whole pixels";
  EXPECT_EQ(firstTexture->height(), 3);
  EXPECT_EQ(firstTexture->GetPixel32(0, 0).r, 255);
  EXPECT_EQ(secondTexture->GetPixel32(0, 0).b, 255);
  EXPECT_EQ(ItemToRawWebImage::FallbackTextureFor(red), firstTexture) << "made once per sprite";
}

TEST_F(ItemPictureTests, AFallbackThatCannotBeReadIsReportedAndTheImageHides) {
  // This sprite is made from a name and a size alone, without a sheet of pixels to copy. The
  // failure is logged once while Adapter activates the object, before any item id is set; with no
  // usable fallback, a missing item then hides the image.
  auto unreadable = Platform::Sprite::Create("no-pixels", {16, 16});
  ItemToRawWebImage& adapter = Adapter(unreadable);
  EXPECT_EQ(Logged("[ItemToRawImage-Awake] Failed to convert no-pixels to a fallback texture. Exception:\n"), 1u);
  adapter.SetItemId("unknown-item");
  EXPECT_FALSE(adapter.WebImage()->enabled());
}

// ---------------------------------------------------------------- the services' item lookup

namespace {

namespace Inventory = Framework::Systems::Inventory;
namespace Wallet = Framework::Systems::Economy;
using Framework::Systems::SystemStatus;

// An inventory system whose definitions and status are set by the test. The definitions can be
// read only while the status is Available; otherwise callers get null, which is not the same as an
// empty map.
class Codex : public EconomyTests::InventoryDefaults<
                  RootTests::StandInSystem<Inventory::IInventorySystem, Inventory::IInventorySystemListener>> {
 public:
  Codex() : InventoryDefaults("InventorySystem", Framework::Systems::SystemType::Inventory) {}
  const Inventory::ItemDefinitionMap* GetItemDefinitions() const override {
    return status == SystemStatus::Available ? &definitions : nullptr;
  }
  // Defining an id a second time replaces the item. The map stores pointers to const items, so a
  // definition is changed by replacing it, not by editing it.
  void Define(const std::string& id, std::map<std::string, std::string> properties) {
    Inventory::InventoryItem item;
    item.Id = id;
    item.StringProperties = std::move(properties);
    definitions[id] = std::make_shared<const Inventory::InventoryItem>(std::move(item));
  }
  // The status changes before the listeners hear of it, so one that asks for the definitions
  // during the callback already receives them.
  void BecomeAvailable() {
    status = SystemStatus::Available;
    Listeners().Dispatch<&Inventory::IInventorySystemListener::OnStatusChanged>(status);
  }

  std::map<std::string, std::shared_ptr<const Inventory::InventoryItem>> definitions;
};

class Store : public EconomyTests::EconomyDefaults<
                  RootTests::StandInSystem<Framework::Systems::IEconomySystem, Wallet::IEconomySystemListener>> {
 public:
  Store() : EconomyDefaults("EconomySystem", Framework::Systems::SystemType::Economy) {}
  // Passing nullopt makes a store item with no property table at all, which differs from a table
  // without an image entry. The lookup has to cope with both.
  void Sell(const std::string& id, std::optional<Quillarc::Economy::OrderedMap<std::string>> properties) {
    store.Set(id, std::make_shared<const Wallet::EconomyStoreItem>(id, id, "", "", nullptr, nullptr, false,
                                                                   std::move(properties)));
  }
};

class ItemLookup : public WebPictures {
 protected:
  ItemLookup() {
    // The counts are chosen for the nearest-count cases: gems have icons at 1, 50 and 500, with a
    // thumbnail only at 50, and coins have 10 and 20, which are equally far from 15.
    Economy::CurrencyData gems;
    gems.Identifier = "gems";
    gems.IconsPerCount = {{1, "https://cdn.example/gem-1.png", ""},
                          {50, "https://cdn.example/gem-50.png", "https://cdn.example/gem-50-small.png"},
                          {500, "https://cdn.example/gem-500.png", ""}};
    Economy::CurrencyData coins;
    coins.Identifier = "coins";
    coins.IconsPerCount = {{10, "https://cdn.example/coin-a.png", ""}, {20, "https://cdn.example/coin-b.png", ""}};
    currencies._gemCurrencyData = {gems, coins};
    currencies.OnEnable();
    codex->Define("helmet", {{"image", "https://cdn.example/helmet.png"}});
    codex->Define("visor", {{"colour", "blue"}});
    store->Sell("Pack_Gold", Quillarc::Economy::OrderedMap<std::string>{{"image", "https://cdn.example/gold.png"}});
    store->Sell("Pack_Bare", std::nullopt);
  }
  // Separate from the constructor, so that a test can change a system's status before the root
  // starts. The factories hand out the fixture's own shared objects, so later changes to codex or
  // store reach the running services. Without systems the catalogue stays empty.
  void StartRoot(bool withSystems = true) {
    ServiceCatalogue catalogue;
    if (withSystems) {
      catalogue.systems["InventorySystem"] = [this](QuillarcSdk&) { return codex; };
      catalogue.systems["EconomySystem"] = [this](QuillarcSdk&) { return store; };
    }
    Platform::GameObject::Create("QuillarcSdk").AddComponent<QuillarcSdk>(catalogue);
    Tick();
  }

  Economy::CurrenciesConfig currencies;
  std::shared_ptr<Codex> codex = std::make_shared<Codex>();
  std::shared_ptr<Store> store = std::make_shared<Store>();
};

}  // namespace

TEST_F(ItemLookup, ACurrencyShowsThePictureOfTheNearestCount) {
  StartRoot();
  codex->status = SystemStatus::Unavailable;  // currencies do not wait for the inventory
  // Besides the distances noted in the rows, 10000 shows that a count far above the largest entry
  // still gets that entry, and GEMS shows that the case of the id does not matter.
  struct Case {
    const char* id;
    int count;
    bool thumbnail;
    const char* url;
  } cases[] = {
      {"gems", 30, false, "https://cdn.example/gem-50.png"},  // 20 away against 29
      {"gems", 25, false, "https://cdn.example/gem-1.png"},   // 24 away against 25
      {"gems", 10000, false, "https://cdn.example/gem-500.png"},
      {"gems", 40, true, "https://cdn.example/gem-50-small.png"},
      {"gems", 1, true, "https://cdn.example/gem-1.png"},  // no thumbnail: the picture itself
      {"GEMS", 1, false, "https://cdn.example/gem-1.png"},
      {"coins", 15, false, "https://cdn.example/coin-a.png"},  // equally near: the first
  };
  for (const Case& c : cases) {
    std::string url;
    EXPECT_TRUE(ItemUtils::Instance().GetItemSprite(c.id, &currencies, c.count, url, c.thumbnail)) << c.id << c.count;
    EXPECT_EQ(url, c.url) << c.id << " " << c.count;
  }
  // An unknown currency gives no value at all instead of an empty url, so a caller can tell it
  // from a currency that merely lacks a picture.
  EXPECT_EQ(currencies.GetCurrencyIconURL("tickets", 1, false), std::nullopt);
}

TEST_F(ItemLookup, ItemsComeFromTheCodexThenTheStoreAndWaitOnlyForTheInventory) {
  StartRoot();
  struct Case {
    const char* id;
    bool answered;
    const char* url;
  } cases[] = {
      {"helmet", true, "https://cdn.example/helmet.png"},
      {"visor", true, ""},  // defined without a picture
      {"Pack_Gold", true, "https://cdn.example/gold.png"},
      {"Pack_Bare", true, ""},  // a store item without properties
      {"unknown", true, ""},
  };
  for (const Case& c : cases) {
    // Starts with text in it to prove that the lookup overwrites url even when it finds no
    // picture; otherwise a caller reusing its string would show the previous item.
    std::string url = "left over";
    EXPECT_EQ(ItemUtils::Instance().GetItemSprite(c.id, &currencies, 1, url, false), c.answered) << c.id;
    EXPECT_EQ(url, c.url) << c.id;
  }
  // The helmet was found a moment ago and its definition is still there, but without an available
  // inventory the answer is false, so the caller knows to wait instead of treating the item as
  // missing.
  codex->status = SystemStatus::Unavailable;
  std::string url;
  EXPECT_FALSE(ItemUtils::Instance().GetItemSprite("helmet", &currencies, 1, url, false));
  EXPECT_EQ(url, "");
}

TEST_F(ItemLookup, WithoutAnInventorySystemItemsStayUnanswered) {
  // A system that does not exist counts as one that is not ready, so the item stays unanswered.
  // The currency is still found, because its icons come from the config passed in.
  StartRoot(/*withSystems=*/false);
  std::string url;
  EXPECT_FALSE(ItemUtils::Instance().GetItemSprite("helmet", &currencies, 1, url, false));
  EXPECT_TRUE(ItemUtils::Instance().GetItemSprite("gems", &currencies, 1, url, false));
  EXPECT_EQ(url, "https://cdn.example/gem-1.png");
}

// The adapter on the services' own lookup: it waits for the inventory, then its picture
// comes through the texture cache.
TEST_F(ItemLookup, ARawItemPictureWaitsForTheInventoryThenDownloadsThroughTheCache) {
  // Set before the root starts, so the adapter's first lookup is certain to find the inventory
  // unavailable.
  codex->status = SystemStatus::Unavailable;
  StartRoot();
  // This fixture sets no source of its own, so the default one, ItemUtils, has to be in use for
  // the rest of the test to mean anything.
  ASSERT_EQ(IItemPictureSource::Current(), &ItemUtils::Instance());
  auto& raw = Picture<WebRawImage>();
  Platform::GameObject& object = raw.gameObject();
  object.SetActive(false);
  auto& adapter = object.AddComponent<ItemToRawWebImage>();
  adapter._webImage = &raw;
  object.SetActive(true);

  adapter.SetItemId("helmet");
  EXPECT_FALSE(raw.enabled());
  EXPECT_TRUE(cache->requests.empty());

  codex->BecomeAvailable();
  // The notification gives the raw image its URL, but the image sends its request only in the next
  // frame, hence this one.
  Tick();
  EXPECT_TRUE(raw.enabled());
  EXPECT_EQ(raw.URL(), "https://cdn.example/helmet.png");
  ASSERT_EQ(cache->requests, std::vector<std::string>{"https://cdn.example/helmet.png"});
  cache->Finish("https://cdn.example/helmet.png");
  Tick(3);
  EXPECT_TRUE(raw.IsTextureReady());

  // Once answered it no longer listens: another change of status asks nothing more.
  codex->status = SystemStatus::Unavailable;
  codex->BecomeAvailable();
  Tick();
  EXPECT_EQ(cache->requests.size(), 1u);
}

namespace {

// The scopes decide which engine is current, and every call to Current or SetCurrent acts on that
// one alone. The test sets a source in the first engine, finds a different default in the second,
// then returns to the first, where the set source is still in place.
TEST(ItemPictureSources, EachDeviceHasItsOwnSourceAndItsOwnItemUtils) {
  Platform::Engine first, second;
  IItemPictureSource* firstDefault = nullptr;
  struct Source final : IItemPictureSource {
    bool GetItemSprite(const std::string&, const Economy::CurrenciesConfig*, int,
                       std::string&, bool) override {
      return true;
    }
    void AddListener(IInventorySystemListener&) override {}
    void RemoveListener(IInventorySystemListener&) override {}
  } set;
  {
    Platform::EngineScope in(first);
    firstDefault = IItemPictureSource::Current();
    IItemPictureSource::SetCurrent(&set);
    EXPECT_EQ(IItemPictureSource::Current(), &set);
  }
  {
    Platform::EngineScope in(second);
    EXPECT_NE(IItemPictureSource::Current(), &set) << "the source one device set is not another's";
    EXPECT_NE(IItemPictureSource::Current(), firstDefault) << "nor are its remembered services";
    EXPECT_EQ(IItemPictureSource::Current(), &ItemUtils::Instance());
  }
  // This scope has no braces and lasts to the end of the test. Setting null brings back the same
  // default object as at the start, not a new one, and drops the pointer to the local source
  // before that goes out of scope.
  Platform::EngineScope in(first);
  EXPECT_EQ(IItemPictureSource::Current(), &set);
  IItemPictureSource::SetCurrent(nullptr);
  EXPECT_EQ(IItemPictureSource::Current(), firstDefault);
}

}  // namespace
