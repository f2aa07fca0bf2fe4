#include "game/menus/qr/SharingPopup.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/localization/LocalizationManager.hpp"
#include "platform/vendors/RecordingShareSheet.hpp"
#include "platform/vendors/ShareSheet.hpp"

namespace UITests {
namespace {

using SKV::UI::SharingPopup;

class SharingPopupTest : public InterfaceTest {
 protected:
  SharingPopupTest() {
    SharingPopup::Register();
    SKV::Managers::LocalizationManager::Register();
    Platform::ShareSheet::SetCurrent(sheet);
    Boot();
    popup = ui->GetPopup<SharingPopup>(SKV::Managers::UIPopups::SharingPopup);
  }
  ~SharingPopupTest() override { Platform::ShareSheet::SetCurrent(nullptr); }

  std::shared_ptr<Platform::RecordingShareSheet> sheet = std::make_shared<Platform::RecordingShareSheet>();
  SharingPopup* popup = nullptr;
};

TEST_F(SharingPopupTest, TheTitleFollowsTheKindAndWithoutALinkNothingIsShared) {
  ASSERT_NE(popup, nullptr);
  popup->Configure(SharingPopup::ShareType::Party);
  popup->Sync();
  EXPECT_EQ(popup->_txtTitle->text(), "SHARE PARTY");
  popup->Configure(SharingPopup::ShareType::Friends);
  popup->Sync();
  EXPECT_EQ(popup->_txtTitle->text(), "ADD FRIENDS");
  EXPECT_EQ(popup->_imgQRCode->sprite(), nullptr) << "no link to draw";
  popup->_btnShare->onClick().Invoke();
  EXPECT_TRUE(sheet->requests().empty());
}

}  // namespace
}  // namespace UITests
