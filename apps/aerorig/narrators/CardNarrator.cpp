/*
 * Plays a card story as a state machine: it claims the daily reward, opens the pack that comes
 * with it, runs the opening sequence on screen, then may step through the collection and crush a
 * card, reporting through m_say. Frame moves the story on by polling, while the card system's two
 * callbacks carry it from Claiming to Opening and from Opening to Gathering. They share m_step,
 * and each callback drops answers that arrive in another step. Play wires the lambdas that speak
 * during the sequence; Finish tears that sequence down and goes on to the collection or straight
 * to Close.
 */
#include "narrators/CardNarrator.hpp"

#include <algorithm>
#include <cstdio>

#include "narrators/PackOpeningHints.hpp"
#include "game/cards/Cards.hpp"
#include "game/cards/collection/CardCollectionScreen.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "platform/engine/core/Object.hpp"
#include "game/cards/unlock/CardDisplayTemplate.hpp"
#include "game/cards/unlock/CardsUI_UnlockUI.hpp"
#include "game/cards/unlock/ScriptedPackOpening.hpp"
#include "game/cards/view/CardScenePicture.hpp"
#include "game/cards/view/CardsRendering.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/net/Url.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Aerorig {

namespace Cards = Quillarc::Framework::Systems::Cards;

namespace {

// An absent map and an empty one both read as "nothing"; a map with 50 of "gold" and 2 of "dust"
// reads as "50 gold, 2 dust", in the map's own order.
std::string Counts(const std::optional<Quillarc::Framework::Systems::Rewards::ClaimedRewardResponse::CountMap>& counts) {
  std::string text;
  if (counts)
    for (const auto& [id, count] : *counts) text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + id;
  return text.empty() ? "nothing" : text;
}

// A picture the back-end serves from its static folder on this machine.
bool FromBackendStatic(const std::string& address) {
  // An address that does not parse counts as not from the back-end. The host is compared as text,
  // so "localhost" would not match either.
  const auto url = Platform::Net::Url::Parse(address);
  return url && url->host == "127.0.0.1" && url->target.starts_with("/static/");
}

// Which of the pack's and the cards' pictures arrived through the download queue and the
// texture cache, and whether every one of them came from the back-end.
std::string DownloadedPictures(const CardCollection::CardsUI_UnlockAnimation& sequence,
                               const CardCollection::ItemPtr& pack) {
  using CardCollection::Cards;
  // The three counters are independent: an address from elsewhere is counted in elsewhere whether
  // or not its picture arrived, so the closing words judge the addresses, not the arrivals.
  int wanted = 0, arrived = 0, elsewhere = 0;
  auto count = [&](const CardCollection::ItemPtr& item, const char* key, const std::shared_ptr<Platform::Material>& material,
                   const char* property) {
    if (!item) return;
    // A missing or empty address means the item asks for no picture, so it must not raise wanted;
    // otherwise the line would report a picture as outstanding that was never requested.
    const auto address = item->StringProperties.find(key);
    if (address == item->StringProperties.end() || address->second.empty()) return;
    ++wanted;
    if (!FromBackendStatic(address->second)) ++elsewhere;
    // A texture set on the material's property is taken as the sign that the picture arrived.
    if (material && material->GetTexture(property)) ++arrived;
  };
  count(pack, Cards::StringProperty_Pack_Texture, sequence.PackMaterial(), "_T_BaseColor");
  count(pack, Cards::StringProperty_Pack_Mask, sequence.PackMaterial(), "_T_Masks");
  // Taken before the cards are counted, so the cards' share can be had by subtraction: 2 here and
  // 37 at the end leaves 35 card layers.
  const int packArrived = arrived;
  using Layer = std::pair<const char*, CardCollection::TextureType>;
  // Each pair ties the item property that holds an address to the texture type whose material
  // property should show it. A pair that does not match would count a picture under the wrong
  // layer. Five cards with all seven layers want 35 pictures.
  static const Layer kLayers[] = {{Cards::StringProperty_Image, CardCollection::TextureType::Hero},
                                  {Cards::StringProperty_Card_Back, CardCollection::TextureType::Background},
                                  {Cards::StringProperty_Card_CardBack, CardCollection::TextureType::Back},
                                  {Cards::StringProperty_Card_Border, CardCollection::TextureType::Border},
                                  {Cards::StringProperty_Card_Foreground, CardCollection::TextureType::Front},
                                  {Cards::StringProperty_Card_Logo, CardCollection::TextureType::Logo},
                                  {Cards::StringProperty_Card_Panel, CardCollection::TextureType::Panel}};
  int cards = 0;
  for (const auto& card : sequence.SpawnedCards()) {
    // Slots without a spawned card or without an item are left out of the card total as well as
    // the picture counts.
    if (!card || !card->Card()) continue;
    ++cards;
    for (const auto& [key, type] : kLayers)
      count(card->Card(), key, card->SharedMat(), CardCollection::CardsUI_3DCard::MaterialProperty(type));
  }
  return "pictures: " + std::to_string(arrived) + " of " + std::to_string(wanted) + " arrived through the download queue (the pack's " +
         std::to_string(packArrived) + ", " + std::to_string(arrived - packArrived) + " image layers over " + std::to_string(cards) +
         " cards), " + (elsewhere == 0 ? "all from the back-end's static files" : std::to_string(elsewhere) + " from elsewhere");
}

// Where the run leaves the player once the deck has settled: the collection button under the
// deck, and the next pack when one is owned.
std::string DeckEnding(const CardCollection::CardsUI_UnlockUI& panel) {
  std::string line = "the deck settles";
  // A button that exists but is inactive is treated like a missing one, since the player could not
  // see it.
  if (const Platform::UI::Button* collection = panel.GoToCollectionButton(); collection && collection->gameObject().activeSelf()) {
    char at[32];
    // The height is rounded to a whole number, so -212.4 is told as "-212".
    std::snprintf(at, sizeof at, "%.0f", Platform::UI::RectTransform::Of(collection->gameObject()).anchoredPosition().y);
    line += "; the collection button waits below it (" + std::string(at) + ")";
  }
  const Platform::UI::Button* next = panel.GoToNextPackButton();
  const Platform::UI::Text* left = panel.CardPacksRemainingText();
  // Both the button and its text must be showing; if either is hidden the line says that no pack
  // is left.
  if (next && next->gameObject().activeSelf() && left && left->gameObject().activeSelf())
    line += "; next pack: \"" + left->text() + "\"";
  else
    line += "; no pack left to open";
  return line;
}

}  // namespace

// The card system was given a bare pointer to this narrator, so the pointer has to be withdrawn
// while the system still lives. If the system went first, the weak pointer is empty and there is
// nothing to withdraw.
CardNarrator::~CardNarrator() {
  if (auto cards = m_cards.lock()) cards->RemoveListener(this);
}

// The tests run in order and read m_step afresh, so one call can carry the story through several
// steps: Gather may move to Playing, and Finish may move to Collection, and the next test already
// sees it.
void CardNarrator::Frame() {
  if (m_step == Step::Gathering) Gather();
  if (m_step == Step::Playing && m_fingers && m_fingers->Finished()) Finish();
  if (m_step == Step::Collection && m_actionDone) Close();
  if (m_step != Step::Waiting) return;
  auto cards = m_cards.lock();
  // The listener is registered only when the system is newly found. While the story waits, a
  // system that has gone away is looked up and registered with again.
  if (!cards) {
    cards = Quillarc::QuillarcSdk::FindSystem<Cards::ICardSystem>();
    if (!cards) return;
    m_cards = cards;
    cards->AddListener(this);
  }
  // Both the status and the rules must be there, since the pack count is read from the rules.
  // Until then each frame simply tries again without a word.
  if (cards->Status() != Quillarc::Framework::Systems::SystemStatus::Available || !cards->CardSystemConfig()) return;
  const std::size_t packs = cards->CardSystemConfig()->PacksOpenConfig.Packs.size();
  m_say("cards: the card rules arrived with " + std::to_string(packs) + (packs == 1 ? " pack" : " packs") +
        "; the daily reward is claimed");
  // The pointer passed as context comes back with the answer and marks it as this narrator's
  // claim. A claim that cannot start ends the story at once.
  m_step = cards->ClaimDailyRewardAsync(std::any(this)) ? Step::Claiming : Step::Done;
}

void CardNarrator::OnClaimDailyRewardComplete(Cards::ClaimDailyRewardError error, const std::optional<std::string>&,
                                              Cards::ClaimedRewardPtr reward, const std::any& context) {
  // The cast throws if the context holds another type or is empty, so the step and has_value are
  // tested first. The type named must be exactly the CardNarrator pointer that Frame put in.
  if (m_step != Step::Claiming || !context.has_value() || std::any_cast<CardNarrator*>(context) != this) return;
  if (error != Cards::ClaimDailyRewardError::None || !reward) {
    m_say("cards: no daily reward (" + Platform::EnumName(error) + ")");
    m_step = Step::Done;
    return;
  }
  m_say("cards: the daily reward gives " + Counts(reward->RewardedCurrenciesAndItems()));
  auto cards = m_cards.lock();
  const auto& instances = reward->RewardedItemInstanceIds();
  // A reward of currency alone has been told by now, and with no item instance to open the story
  // ends without another line.
  if (!cards || !instances || instances->empty()) {
    m_step = Step::Done;
    return;
  }
  // The reward's instances are keyed by their random ids: the pack is the one whose item the
  // catalogue files under packs, wherever it falls among them.
  const auto inventory = CardCollection::Cards::Instance().Services().Inventory();
  const auto* definitions = inventory ? inventory->GetItemDefinitions() : nullptr;
  // Without a catalogue no item can be recognised as a pack, so the search below finds nothing and
  // the story ends with the "no pack" line.
  const auto isPack = [definitions](const std::string& itemId) {
    if (!definitions) return false;
    const auto found = definitions->find(itemId);
    return found != definitions->end() && found->second && found->second->Category == CardCollection::Cards::Category_CardPack;
  };
  // The first pack found is the one opened. Its instance id is needed to open it and its item id
  // to find its looks later in Play, so both are kept.
  for (const auto& [instance, itemId] : *instances) {
    if (!isPack(itemId)) continue;
    m_packInstance = instance;
    m_packItem = itemId;
    break;
  }
  if (m_packInstance.empty()) {
    m_say("cards: the daily reward holds no pack to open");
    m_step = Step::Done;
    return;
  }
  // m_packInstance must be set before this call, because OnOpenPackComplete compares the answer's
  // id with it.
  m_step = cards->OpenCardPackAsync(m_packInstance) ? Step::Opening : Step::Done;
}

void CardNarrator::OnOpenPackComplete(bool success, const std::string& packInstanceId, Cards::ClaimedRewardPtr response) {
  // An opening of some other pack, or one that answers outside the Opening step, must not touch
  // the story.
  if (m_step != Step::Opening || packInstanceId != m_packInstance) return;
  // Done is set first so that each early return below leaves the story ended; only a pack with
  // cards goes on to Gathering.
  m_step = Step::Done;
  if (!success || !response) {
    m_say("cards: the pack did not open");
    return;
  }
  const auto& cards = response->RewardedItemInstanceIds();
  if (!cards || cards->empty()) {
    m_say("cards: the pack opens empty");
    return;
  }
  // Only the instance ids are kept. The items themselves are looked up by Gather once the
  // inventory knows them.
  for (const auto& [instance, itemId] : *cards) m_granted.push_back(instance);
  m_say("cards: the pack opens and its cards join the collection");
  m_say("cards: " + std::to_string(m_granted.size()) + " cards wait in the pack; the player swipes across its top");
  // The granted cards reach the inventory with its next refresh.
  if (auto inventory = CardCollection::Cards::Instance().Services().Inventory()) inventory->RefreshAsync();
  m_step = Step::Gathering;
}

// Which cards, and how many, the back-end draws: the lines name them as the seed drew them.
void CardNarrator::Gather() {
  // Frame calls this again and again during Gathering. The list is rebuilt from nothing each time,
  // so a card found on an earlier frame is not counted twice.
  auto inventory = CardCollection::Cards::Instance().Services().Inventory();
  std::vector<CardCollection::ItemPtr> cards;
  for (const std::string& instance : m_granted)
    if (auto item = inventory ? inventory->GetOwnedInventoryItemInstance(instance) : nullptr;
        item && item->Category == CardCollection::Cards::Category_Card)
      cards.push_back(item);
  // Goes on once each granted instance is found as a card, or on the 600th short call. With 5
  // granted and 4 found, the first 599 calls return and the 600th plays the 4. A granted instance
  // that is not a card also keeps the list short, so the full wait is spent.
  if (cards.size() < m_granted.size() && ++m_gatherFrames < 600) return;
  // The back-end lists them by instance id, which is random: laid out by card, the seed's
  // draw reads the same on every run.
  std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
  // At least one instance was granted, so an empty list here means that the wait ran out.
  if (cards.empty()) {
    m_say("cards: the pack's cards never reached the inventory");
    m_step = Step::Done;
    return;
  }
  Play(std::move(cards));
}

// Results, CardPack and IsInSDK are reached through static accessors rather than passed to the
// screen, so they are filled before PushScreen brings the panel up.
void CardNarrator::Play(std::vector<CardCollection::ItemPtr> cards) {
  using CardCollection::CardsUI_UnlockAnimation;
  using CardCollection::CardsUI_UnlockUI;
  // The list is moved away here; code further down takes the count from Results, not from the
  // parameter.
  CardsUI_UnlockAnimation::Results() = std::move(cards);
  // The opened pack is gone from the inventory; its looks are its definition's.
  const auto* definitions = CardCollection::Cards::Instance().Services().Inventory()->GetItemDefinitions();
  CardCollection::ItemPtr pack;
  if (definitions)
    if (auto found = definitions->find(m_packItem); found != definitions->end()) pack = found->second;
  if (!pack) {
    auto bare = std::make_shared<Quillarc::Framework::Systems::Inventory::InventoryItem>();
    bare->Id = m_packItem;
    bare->Category = CardCollection::Cards::Category_CardPack;
    pack = std::move(bare);
  }
  CardsUI_UnlockUI::CardPack() = pack;
  CardsUI_UnlockUI::IsInSDK() = false;
  auto& fingers = Platform::GameObject::Create("CardsFingers").AddComponent<CardCollection::ScriptedPackOpening>();
  fingers.LeaveToCollection();
  m_toCollection = false;
  // The event belongs to the class, not to the panel, so closing the panel does not end this
  // subscription. The handle is kept for Finish to remove, and m_leaveHeard tells whether there is
  // one to remove.
  m_leave = CardsUI_UnlockAnimation::OnLeaveButtonPressed().Add([this](bool collection) { m_toCollection = collection; });
  m_leaveHeard = true;
  // m_panel is still unset when this lambda is added; it is read each time a step is told, and the
  // null checks cover a step that comes without a panel or a sequence.
  fingers.OnStep.Add([this](const std::string& step) {
    if (step == "spread") {
      m_say("cards: the cards spread; each is turned with a tap");
      if (const CardCollection::CardsUI_UnlockAnimation* sequence = m_panel ? m_panel->Sequence() : nullptr)
        m_say("cards: " + DownloadedPictures(*sequence, CardCollection::CardsUI_UnlockUI::CardPack()));
    }
    if (step == "deck")
      if (const CardCollection::CardsUI_UnlockAnimation* sequence = m_panel ? m_panel->Sequence() : nullptr) {
        m_say("cards: " + PackOpeningHints(*sequence));
        m_say("cards: " + DeckEnding(*m_panel));
      }
    if (step != "end") Picture(step);
  });
  // Stored before the screen is pushed, because the failure path below calls Finish, which
  // destroys the fingers' object through this reference.
  m_fingers = &fingers;
  // The pack opens on the services overlay, over the hub.
  Quillarc::ScreenManager* screens = Quillarc::ScreenManager::Instance();
  auto* panel = screens ? dynamic_cast<CardsUI_UnlockUI*>(screens->PushScreen(Quillarc::ScreenType::Cards_UnlockPack)) : nullptr;
  if (!panel) {
    m_say("cards: the pack opening has no screen to open on");
    Finish();
    return;
  }
  m_panel = panel;
  fingers.SetPanel(panel);
  std::string shows = "cards: the pack opening opens over the hub";
  if (const auto* view = panel->UnlockView(); view && view->texture())
    shows += ", showing what its camera draws into a " + std::to_string(view->texture()->width()) + " x " +
             std::to_string(view->texture()->height()) + " texture";
  m_say(shows);
  // The count is copied into the lambda, so it stays the same for the whole sequence. The index
  // starts at zero: index 0 of 5 is told as "card 1 of 5".
  const std::size_t total = CardsUI_UnlockAnimation::Results().size();
  if (CardsUI_UnlockAnimation* sequence = panel->Sequence())
    sequence->OnCardTurned.Add([this, total](int index, const CardCollection::ItemPtr& card) {
      m_say("cards: card " + std::to_string(index + 1) + " of " + std::to_string(total) + " turns face up: " + card->Name +
            " (" + CardCollection::Cards::GetCardRarity(card).value_or("no rarity") + ")");
    });
  m_step = Step::Playing;
}

void CardNarrator::Picture(const std::string& step) {
  // An empty folder path means that no pictures are wanted.
  if (m_pictures.empty() || !m_panel || !m_panel->Sequence()) return;
  CardCollection::CardScenePicture picture(640, 360);
  picture.Draw(*m_panel->Sequence());
  char name[64];
  // The number is that of the next picture, and it rises only after a successful write. With two
  // written, the step "deck" gives "cards-03-deck.png", and a failed write leaves 03 free for the
  // next step.
  std::snprintf(name, sizeof name, "cards-%02d-", m_picturesWritten + 1);
  std::string file = name + step + ".png";
  for (char& c : file)
    if (c == ' ') c = '-';
  if (picture.Write(m_pictures / file)) ++m_picturesWritten;
}

// The collection screen's row, one card per rarity, the highest first: the player steps
// through it, reading what each card offers, and crushes the common card in front.
void CardNarrator::ShowCollection() {
  const Platform::Template* screen = SKV::UI::UITemplates::Find("CardCollectionScreen");
  Platform::GameObject* object = screen ? Platform::Object::Instantiate(*screen) : nullptr;
  m_collection = object ? object->GetComponent<CardCollection::CardCollectionScreen>() : nullptr;
  CardCollection::CardsRendering* row = CardCollection::CardsRendering::Instance();
  // Finish has already set Done, so returning from here leaves the story ended; an object made
  // without the expected component is destroyed rather than left behind.
  if (!m_collection || !row) {
    m_say("cards: the collection has no screen to show");
    if (object) Platform::GameObject::Destroy(*object);
    return;
  }
  m_collection->Show();
  const std::int32_t last = row->LastEnabledIndex();
  // A negative index means that the row has no card to step to.
  if (last < 0) return Close();
  if (!m_pictures.empty()) {
    CardCollection::CardScenePicture flat(640, 360);
    if (flat.DrawCardRow(*row) && flat.Write(m_pictures / "cards-row.png")) ++m_picturesWritten;
  }
  std::string rarities;
  for (std::int32_t i = 0; i <= last; ++i) {
    // The first card is in front from the start, so Next is pressed only from the second round on:
    // a last index of 3 gives four cards and three presses. The texts are read after the press, so
    // they belong to the new card.
    if (i > 0) m_collection->NextButton()->Press();
    rarities += (rarities.empty() ? "" : ", ") + row->GetCurrentRarity() + " " + m_collection->CardText();
    m_say("cards: collection screen, " + m_collection->CardText() + ": " + m_collection->OffersText());
    if (!m_pictures.empty()) {
      CardCollection::CardScenePicture seen(640, 360);
      seen.Draw(*row);
      if (seen.Write(m_pictures / ("cards-row-" + std::to_string(i + 1) + ".png"))) ++m_picturesWritten;
    }
  }
  m_say("cards: the collection's row shows one card per rarity, the player stepping through them: " + rarities);
  Platform::UI::Button* crush = m_collection->CrushButton();
  if (!crush || !crush->gameObject().activeSelf()) {
    m_say("cards: the player leaves the collection");
    return Close();
  }
  m_say("-- the player crushes " + m_collection->CardText());
  // Cleared before the handler is added and the button pressed, so an outcome told during the
  // press itself is kept.
  m_actionDone = false;
  // The handler only raises a flag and leaves closing to Frame, so the screen is not destroyed
  // from inside its own event.
  m_collection->OnActionDone.Add([this](const std::string& outcome) {
    m_say("cards: " + outcome);
    m_actionDone = true;
  });
  crush->Press();
  m_step = Step::Collection;
}

void CardNarrator::Close() {
  m_step = Step::Done;
  // The collection is unset when the player never went there or its screen could not be made; then
  // only the picture count is told.
  if (m_collection) {
    std::size_t owned = 0;
    // Counted afresh from the inventory, not carried over from Finish, since a card may have been
    // crushed in between.
    if (auto inventory = CardCollection::Cards::Instance().Services().Inventory())
      for (const auto& [instance, item] : inventory->InventoryItems())
        if (item && item->Category == CardCollection::Cards::Category_Card) ++owned;
    m_say("cards: the player closes the collection, which holds " + std::to_string(owned) + " cards");
    m_collection->CloseButton()->Press();
    Platform::GameObject::Destroy(m_collection->gameObject());
  }
  if (!m_pictures.empty())
    m_say("cards: " + std::to_string(m_picturesWritten) + " pictures of the pack opening in " + m_pictures.string());
}

// Done is set first and may be replaced: ShowCollection moves on to Collection when it presses the
// crush button. Play also calls this when no screen opened, so the panel may be unset.
void CardNarrator::Finish() {
  m_step = Step::Done;
  auto inventory = CardCollection::Cards::Instance().Services().Inventory();
  std::vector<CardCollection::ItemPtr> owned;
  if (inventory)
    for (const auto& [instance, item] : inventory->InventoryItems())
      if (item && item->Category == CardCollection::Cards::Category_Card) owned.push_back(item);
  std::string line = "cards: the collection holds " + std::to_string(owned.size()) + " cards";
  if (auto counts = CardCollection::Cards::TryGetCopiesCountOfEachRarity(&owned)) {
    std::string each;
    for (const auto& [rarity, count] : *counts) each += (each.empty() ? "" : ", ") + std::to_string(count) + " " + rarity;
    line += " (" + each + ")";
  }
  m_say(line);
  // Once the handler is removed nothing changes m_toCollection any more, so the choice read below
  // is the one the player made.
  if (m_leaveHeard) CardCollection::CardsUI_UnlockAnimation::OnLeaveButtonPressed().Remove(m_leave);
  m_leaveHeard = false;
  if (m_panel) m_panel->CloseUnlockScreen("");
  if (m_fingers) Platform::GameObject::Destroy(m_fingers->gameObject());
  if (m_toCollection) {
    m_say("-- the player goes to the collection");
    ShowCollection();
  } else {
    Close();
  }
}

}  // namespace Aerorig
