/*
 * Supplies the four lookups as captureless lambdas, so the SDK is searched only when a
 * CardServices getter finds its weak pointer empty or expired.
 */
#include "game/cards/CardServices.hpp"

#include "quillarc/root/QuillarcSdk.hpp"

namespace CardCollection {

CardServices::Lookups CardServices::FromServicesRoot() {
  return {[] { return Quillarc::QuillarcSdk::FindSystem<SeasonPassSystem>(); },
          [] { return Quillarc::QuillarcSdk::FindSystem<EconomySystem>(); },
          [] { return Quillarc::QuillarcSdk::FindSystem<InventorySystem>(); },
          [] { return Quillarc::QuillarcSdk::FindSystem<CardSystem>(); }};
}

}  // namespace CardCollection
