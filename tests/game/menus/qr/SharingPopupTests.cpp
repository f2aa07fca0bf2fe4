/*
 * Checks which title the sharing popup shows for each kind of link, and that its share button
 * sends nothing while it has no link. The fixture installs a recording share sheet before booting
 * the interface, so a share would be recorded as a request. One test configures the popup directly
 * and syncs it; the other presses the friends popup's buttons and reads the resulting kind and
 * title.
 */
#include "game/menus/qr/SharingPopup.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/social/FriendsPopup.hpp"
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
  // The current sheet outlives the fixture, so it is cleared here to keep a later test from
  // sharing through this one's recorder.
  ~SharingPopupTest() override { Platform::ShareSheet::SetCurrent(nullptr); }

  // Built before the constructor's body runs, so it already exists when it is made current there.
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

// The friends popup's two sharing buttons open the sharing popup on their own kind of link,
// whichever it showed last.
TEST_F(SharingPopupTest, TheFriendsPopupOpensItOnThePartysOrTheFriendLink) {
  ASSERT_NE(popup, nullptr);
  auto* friends = ui->GetPopup<SKV::UI::FriendsPopup>(SKV::Managers::UIPopups::Social);
  ASSERT_NE(friends, nullptr);
  struct Case {
    Platform::UI::Button* button;
    SharingPopup::ShareType shown;
    const char* title;
  };
  // Party comes twice, with Friends between, so the last case fails if the popup keeps the kind it
  // showed before.
  for (const Case& c : {Case{friends->_btnSharePartyLink.Get(), SharingPopup::ShareType::Party, "SHARE PARTY"},
                        Case{friends->_btnAddFriends.Get(), SharingPopup::ShareType::Friends, "ADD FRIENDS"},
                        Case{friends->_btnSharePartyLink.Get(), SharingPopup::ShareType::Party, "SHARE PARTY"}}) {
    ASSERT_NE(c.button, nullptr);
    ui->ShowPopup(SKV::Managers::UIPopups::Social);
    c.button->onClick().Invoke();
    EXPECT_TRUE(ui->QueryPopupIsOpen(SKV::Managers::UIPopups::SharingPopup)) << c.title;
    EXPECT_EQ(popup->Type, c.shown) << c.title;
    EXPECT_EQ(popup->_txtTitle->text(), c.title);
    // Closing here keeps the next case's open check from passing on this case's popup.
    ui->CloseAllPopups();
  }
}

}  // namespace
}  // namespace UITests
