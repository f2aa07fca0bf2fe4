#pragma once
// One party member's ship on the hub: its display shows no trails and no locked look, and its
// stand faces the camera whenever the hub opens.

#include <memory>

#include "game/core/states/IStateManagerListener.hpp"
#include "game/menus/cosmetics/CosmeticVisuals.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class MenuDisplayShip;
class SpinningModel;

class PartyDisplayShip final : public Platform::Behaviour, public Managers::IStateManagerListener {
 public:
  Platform::Ref<MenuDisplayShip> m_displayShip;
  Platform::Ref<SpinningModel> m_spinningModel;

  MenuDisplayShip* DisplayShip() const { return m_displayShip.Get(); }
  SpinningModel* GetSpinningModel() const { return m_spinningModel.Get(); }
  void LinkShip(std::shared_ptr<ShipCosmeticVisuals> visuals);
  void LinkTrail(std::shared_ptr<TrailCosmeticVisuals> visuals);
  void LinkCharacter(std::shared_ptr<CharacterCosmeticVisuals> visuals);
  void OnStateChanged(EnumValue oldState, EnumValue newState) override;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace SKV
