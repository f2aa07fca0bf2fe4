// The share links' QR codes: drawn by the generator, held up to the camera stand-in in a
// noisy, tilted picture and read back by the scanner once per opening; a code off the middle
// of the picture is not read; a refused permission leads to the settings page; what a scanned
// text may open; and the scan button of the sharing popup leading, through the message
// manager's scanner, to the deep-link system.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/core/FakeServices.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/qr/Bundle_VersionCode.hpp"
#include "game/menus/qr/QRCodeGenerator.hpp"
#include "game/menus/qr/QRCodeScanner.hpp"
#include "game/menus/qr/SharingPopup.hpp"
#include "game/party/MessageManager.hpp"
#include "game/party/QRLinkGate.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/popups/ConfirmationDialoguePopup.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/device/PackageManager.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/ui/GUI.hpp"
#include "game/menus/ButtonAnimation.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/RawImage.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/device/Permissions.hpp"
#include "platform/engine/device/WebCamTexture.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace UITests {
namespace {

using Platform::Color32;
using Platform::Permissions;
using SKV::QRCodeGenerator;
using SKV::QRCodeScanner;

// Serves as the scanned text and as the cached party link. It begins with the prefix that
// ScannedLinks returns as its own, which is why scanning it opens at once; with another host here
// the player would be asked first.
constexpr const char* kLink = "https://aerorig.example/shareParty?secret=4f1c2b7a-party&version=1.4.2";

// A camera picture of the code: the generator's light modules over a dark backing, turned by
// `tiltDegrees` about the point (cx, cy), with every channel shaken by up to `noise`.
std::shared_ptr<Platform::Texture2D> CameraFrame(const Platform::Texture2D& code, int width, int height, float cx,
                                                 float cy, float tiltDegrees, int noise, unsigned seed) {
  // The seed makes the noise the same on each run with the same standard library, so a picture
  // that can be read stays readable.
  std::mt19937 random(seed);
  // `noise` must not be negative, as the range would be upside down. With 0 the shake is always 0
  // and the picture is exact.
  std::uniform_int_distribution<int> shake(-noise, noise);
  const float t = tiltDegrees * 3.14159265f / 180.0f, c = std::cos(t), s = std::sin(t);
  const int side = code.width();
  std::vector<Color32> pixels(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Works backwards, from each pixel of the picture to the point of the code it shows, so the
      // turned code has no holes. With a 256-pixel code, no tilt and the centre at (640, 360),
      // pixel x = 512 gives u = 0 and x = 767 gives u = 255; x = 768 gives 256, outside the code,
      // and gets the backing.
      const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
      const int u = static_cast<int>(std::lround(c * dx + s * dy + side / 2.0f));
      const int v = static_cast<int>(std::lround(-s * dx + c * dy + side / 2.0f));
      int level = 40;  // the popup's dark backing
      if (u >= 0 && v >= 0 && u < side && v < side) {
        const Color32 p = code.GetPixel32(u, v);
        // Blends the code over the backing by its alpha: a module with alpha 255 gives 40 + 215 =
        // 255, and the transparent ground with alpha 0 stays at 40. The dark modules of the code
        // are therefore the backing showing through.
        level = 40 + (p.a * (p.r - 40)) / 255;
      }
      // Clamped before the cast, because 255 + 24 = 279 would wrap round to 23 in eight bits and
      // turn a light pixel dark. Each channel draws its own shake.
      const auto channel = [&](int value) { return static_cast<std::uint8_t>(std::clamp(value + shake(random), 0, 255)); };
      pixels[static_cast<std::size_t>(y * width + x)] = {channel(level), channel(level), channel(level), 255};
    }
  auto frame = std::make_shared<Platform::Texture2D>("CameraFrame", width, height);
  frame->SetPixels32(pixels);
  return frame;
}

class QRCodeTest : public InterfaceTest {
 protected:
  // The fatal ASSERT macros cannot be used in a constructor, so a missing template or component
  // leaves `scanner` null here and SetUp reports it before the test body runs.
  QRCodeTest() {
    Boot();
    QRCodeScanner::Register();
    const Platform::Template* original = SKV::UI::UITemplates::Find(QRCodeScanner::kTemplateName);
    Platform::GameObject* object = original ? Platform::Object::Instantiate(*original) : nullptr;
    scanner = object ? object->GetComponent<QRCodeScanner>() : nullptr;
    if (scanner) {
      scanner->Load();
      // Added once and kept over several openings, so `scans` counts the reports of the whole
      // test.
      scanner->OnScanSuccess.Add([this](const std::string& text) { scans.push_back(text); });
    }
  }
  void SetUp() override { ASSERT_NE(scanner, nullptr); }

  // Draws the code on first use and keeps the sprite, so the returned texture stays valid as long
  // as the fixture holds it.
  const Platform::Texture2D& Code() {
    if (!code) code = QRCodeGenerator().GenerateQRCodeSprite(kLink, 256);
    return *code->texture();
  }
  // Adds a camera that shows this one picture. The feed is handed back so that a test can change
  // it before the scanner opens; a test that never calls this has no camera.
  Platform::CameraFeed& HoldUp(std::shared_ptr<Platform::Texture2D> frame) {
    Platform::CameraFeed& camera = Platform::WebCamTexture::AddCamera({"back"});
    camera.Show({std::move(frame)});
    return camera;
  }

  QRCodeScanner* scanner = nullptr;
  std::shared_ptr<Platform::Sprite> code;
  std::vector<std::string> scans;
};

// The ground is white as well and differs from the modules only in its alpha, so the three counts
// are split on alpha. No pixel may lie in between, which rules out soft edges.
TEST(QRCodeGenerator, DrawsWhiteModulesOnATransparentGround) {
  const std::shared_ptr<Platform::Sprite> sprite = QRCodeGenerator().GenerateQRCodeSprite(kLink, 256);
  ASSERT_NE(sprite, nullptr);
  const Platform::Texture2D& texture = *sprite->texture();
  ASSERT_EQ(texture.width(), 256);
  ASSERT_EQ(texture.height(), 256);
  int modules = 0, ground = 0, other = 0;
  for (const Color32& p : texture.GetPixels32()) {
    if (p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255) ++modules;
    else if (p.r == 255 && p.g == 255 && p.b == 255 && p.a == 0) ++ground;
    else ++other;
  }
  EXPECT_GT(modules, 0);
  EXPECT_GT(ground, modules);  // the quiet zone alone is a large share
  EXPECT_EQ(other, 0);
  // The smallest QR code is 21 modules wide, so 20 pixels cannot give each module even one. The
  // answer is a null sprite, not an exception.
  EXPECT_EQ(QRCodeGenerator().GenerateQRCodeSprite(kLink, 20), nullptr) << "too small for its modules";
}

TEST_F(QRCodeTest, ReadsALinkBackFromANoisyTiltedCameraPictureOncePerOpening) {
  Permissions::Grant(Permissions::Camera);
  // A picture that is hard in two ways at once: turned by 12 degrees and each channel shaken by up
  // to 24. It is centred, so its place is not what is being tried.
  HoldUp(CameraFrame(Code(), 1280, 720, 640.0f, 360.0f, 12.0f, 24, 7));
  ASSERT_TRUE(scanner->TryOpenCamera());
  ASSERT_TRUE(scanner->IsOpen());
  ASSERT_TRUE(TickUntil([&] { return !scans.empty(); }, 30));
  EXPECT_EQ(scans.front(), kLink);
  Tick(30);  // the code is still in view, attempts go on decoding it until the scanner closes
  // Thirty more frames with the same code in view add no second report.
  EXPECT_EQ(scans.size(), 1u);
  EXPECT_TRUE(TickUntil([&] { return !scanner->IsOpen(); }, 120)) << "closes after its tick";

  // The camera still shows the same code, so the second report can only come from the new opening
  // having cleared the scanner's memory of the first.
  ASSERT_TRUE(scanner->TryOpenCamera());
  ASSERT_TRUE(TickUntil([&] { return scans.size() == 2; }, 30)) << "a new opening reports again";
}

TEST_F(QRCodeTest, ACodeOutsideTheMiddleOfThePictureIsNotRead) {
  Permissions::Grant(Permissions::Camera);
  // Centred on (180, 170) the code covers x from 52 to 307 and y from 42 to 297, so it is whole
  // and inside the picture. With no tilt and no noise either, its place is the only reason for not
  // reading it.
  HoldUp(CameraFrame(Code(), 1280, 720, 180.0f, 170.0f, 0.0f, 0, 1));
  ASSERT_TRUE(scanner->TryOpenCamera());
  // The same 30 frames within which the other tests read a centred code.
  Tick(30);
  EXPECT_TRUE(scans.empty());
}

TEST_F(QRCodeTest, AQuarterTurnedCameraFillsTheScreenWithItsSidesSwapped) {
  Permissions::Grant(Permissions::Camera);
  Platform::CameraFeed& camera = HoldUp(CameraFrame(Code(), 1280, 720, 640.0f, 360.0f, 0.0f, 0, 1));
  // Set before the camera opens, as a device reports it when its sensor sits a quarter turn from
  // the screen.
  camera.videoRotationAngle = 90;
  ASSERT_TRUE(scanner->TryOpenCamera());
  Tick(2);
  const Platform::Vector2 size = Platform::UI::RectTransform::Of(scanner->_rawImage->gameObject()).sizeDelta();
  // Turned by a quarter, the image's own width runs along the screen's height, so the two sizes
  // have to be swapped for it to fill the screen.
  EXPECT_FLOAT_EQ(size.x, static_cast<float>(Platform::Screen::height()));
  EXPECT_FLOAT_EQ(size.y, static_cast<float>(Platform::Screen::width()));
}

// The camera is shown: in the raw image, or, without one, drawn over the screen as large as
// it fits, frame after frame.
TEST_F(QRCodeTest, TheCameraIsShownInTheRawImageOrDrawnOverTheScreen) {
  Permissions::Grant(Permissions::Camera);
  HoldUp(CameraFrame(Code(), 1280, 720, 640.0f, 360.0f, 0.0f, 0, 1));
  ASSERT_TRUE(scanner->TryOpenCamera());
  Tick(2);
  ASSERT_NE(scanner->CameraTexture(), nullptr);
  EXPECT_EQ(scanner->_rawImage->texture(), scanner->CameraTexture()->texture());
  // The two ways of showing the camera exclude each other; drawing it over the screen as well
  // would show it twice.
  EXPECT_TRUE(Platform::GUI::ThisFrame().empty()) << "the raw image shows it";

  // Takes the raw image away while the camera is open, so the scanner has to notice the loss and
  // change to drawing by itself.
  Platform::Object::Destroy(scanner->_rawImage->gameObject());
  Tick(2);
  const std::vector<Platform::GUI::TextureDraw> drawn = Platform::GUI::ThisFrame();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].texture, scanner->CameraTexture()->texture());
  const float w = static_cast<float>(Platform::Screen::width()), h = static_cast<float>(Platform::Screen::height());
  // `position` is the area offered, the whole screen, while `shown` is the part the picture really
  // covers after it was scaled to fit.
  EXPECT_EQ(drawn[0].position, (Platform::Rect{0.0f, 0.0f, w, h})) << "over the whole screen";
  // Scaled to fit: the frame's own shape, touching two opposite sides of the screen.
  EXPECT_NEAR(drawn[0].shown.width / drawn[0].shown.height, 1280.0f / 720.0f, 1e-3f);
  // Which pair of sides is touched depends on the screen's shape, so either will do, within half a
  // pixel.
  EXPECT_TRUE(std::fabs(drawn[0].shown.width - w) < 0.5f || std::fabs(drawn[0].shown.height - h) < 0.5f);
  Tick();
  // The list holds one frame's draws, so it stays at one entry and does not grow while the camera
  // is open.
  EXPECT_EQ(Platform::GUI::ThisFrame().size(), 1u) << "drawn again each frame";
  scanner->CloseCamera();
  Tick();
  EXPECT_TRUE(Platform::GUI::ThisFrame().empty()) << "closed, nothing is drawn";
}

// The success shows with the tweens' overshoot: the tick grows past its size before it
// settles, and the close button shrinks back a little before it goes.
TEST_F(QRCodeTest, TheSuccessTickOvershootsAsItGrowsAndTheCloseButtonPullsBackAsItGoes) {
  Permissions::Grant(Permissions::Camera);
  HoldUp(CameraFrame(Code(), 1280, 720, 640.0f, 360.0f, 0.0f, 0, 1));
  ASSERT_TRUE(scanner->TryOpenCamera());
  ASSERT_TRUE(TickUntil([&] { return !scans.empty(); }, 30));
  ASSERT_TRUE(scanner->SuccessAnimationRunning());
  // An overshoot lasts only a few frames and is gone by the end, so the largest size of each is
  // kept frame by frame and the end size is checked apart.
  float largestTick = 0.0f, largestClose = 0.0f;
  for (int i = 0; i < 30; ++i) {
    Tick();
    largestTick = std::max(largestTick, scanner->_successIcon->transform().localScale().x);
    largestClose = std::max(largestClose, scanner->_closeBtn->transform().localScale().x);
  }
  EXPECT_GT(largestTick, 1.02f) << "out-back: past 1";
  EXPECT_NEAR(scanner->_successIcon->transform().localScale().x, 1.0f, 1e-4f);
  EXPECT_GT(largestClose, 1.02f) << "in-back: above 1 before it falls";
  EXPECT_NEAR(scanner->_closeBtn->transform().localScale().x, 0.0f, 1e-4f);
  // The button must stop taking presses when it shrinks away, while the scanner itself is still
  // open.
  EXPECT_FALSE(scanner->_closeBtn->button()->IsInteractable());
  EXPECT_TRUE(scanner->IsOpen()) << "the tick shows a while";
  EXPECT_TRUE(TickUntil([&] { return !scanner->IsOpen(); }, 90));
}

// A listener that throws is not swallowed with the frames that cannot be read: it is told of,
// and the others still hear the scan.
TEST_F(QRCodeTest, AScanListenerThatFailsIsToldOfAndTheScanStillCompletes) {
  Permissions::Grant(Permissions::Camera);
  HoldUp(CameraFrame(Code(), 1280, 720, 640.0f, 360.0f, 0.0f, 0, 1));
  // Joins the fixture's own recording listener on the same event, so one scan reaches one listener
  // that works and one that throws.
  scanner->OnScanSuccess.Add([](const std::string&) { throw std::runtime_error("the link handler broke"); });
  ASSERT_TRUE(scanner->TryOpenCamera());
  ASSERT_TRUE(TickUntil([&] { return !scans.empty(); }, 30));
  // The text of the exception has to reach the log as an error. The scan then goes on as usual,
  // with the success animation and the closing.
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "the link handler broke"));
  EXPECT_TRUE(scanner->SuccessAnimationRunning());
  EXPECT_TRUE(TickUntil([&] { return !scanner->IsOpen(); }, 120));
}

// Needs only an engine with a package name and a version code, so it runs without the fixture.
// When the package information cannot be had, the call throws and does not return a number that
// could pass for a version.
TEST(Bundle_VersionCode, ReadsTheAppsOwnPackageInfo) {
  Platform::Engine engine;
  engine.Boot();
  Platform::Application::SetIdentifier("com.tessarine.aerorigracer");
  Platform::PackageManager::SetVersionCode(142);
  EXPECT_EQ(SKV::Bundle_VersionCode::GetBundleVersionCode_android(), 142);
  Platform::PackageManager::SetUnavailable(true);
  EXPECT_THROW(SKV::Bundle_VersionCode::GetBundleVersionCode_android(), std::runtime_error) << "as the bridge fails";
}

TEST_F(QRCodeTest, WithoutACameraTheScannerStaysClosed) {
  // The permission is granted, so the missing camera is the only thing left to stop the opening.
  Permissions::Grant(Permissions::Camera);
  scanner->TryOpenCamera();
  EXPECT_FALSE(scanner->IsOpen());
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "[Camera] No camera device found"));
}

// A player who was asked before and refused is sent to the app's settings page, once they agree.
TEST_F(QRCodeTest, ARefusedPermissionLeadsToTheSettingsPage) {
  // The reverse case: a camera is there, and no permission is granted.
  HoldUp(CameraFrame(Code(), 640, 480, 320.0f, 240.0f, 0.0f, 0, 1));
  // Returns false at once; the question to the player comes some frames later, which the ticks
  // below allow for.
  EXPECT_FALSE(scanner->TryOpenCamera());
  EXPECT_FALSE(scanner->IsOpen());
  Tick(30);
  ASSERT_TRUE(ui->QueryPopupIsOpen(SKV::Managers::UIPopups::ConfirmationDialogue));
  // Still 0 with the dialogue open: showing the question must not leave the game, only accepting
  // it may.
  EXPECT_EQ(Permissions::AppSettingsOpened(), 0);
  auto* dialogue = ui->GetPopup<SKV::UI::ConfirmationDialoguePopup>(SKV::Managers::UIPopups::ConfirmationDialogue);
  ASSERT_NE(dialogue, nullptr);
  dialogue->Accept();
  EXPECT_EQ(Permissions::AppSettingsOpened(), 1);
  EXPECT_TRUE(scans.empty());
}

TEST(QRLinkGate, OpensOnlyTheGamesOwnLinksAndAsksForOthers) {
  SKV::QRLinkGate gate;
  gate.ownLinkPrefixes = {"aerorig://", "https://links.aerorig.example"};
  using V = SKV::QRLinkGate::Verdict;
  // A prefix counts only where the host ends with it: "/x7Kq" or "?c=1" may follow, but
  // ".evil.test" goes on with the host name and "@evil.test" makes the part before it a user name,
  // so both belong to another host and are asked about. Upper and lower case in the scheme do not
  // matter. Plain words, a javascript text, a link with a space in it and an empty text are
  // refused without a question.
  const struct {
    const char* text;
    V verdict;
  } cases[] = {
      {"aerorig://shareParty?secret=abc", V::Open},
      {"AERORIG://viewItem?id=ship", V::Open},
      {"https://links.aerorig.example/x7Kq", V::Open},
      {"https://links.aerorig.example?c=1", V::Open},
      {"https://links.aerorig.example.evil.test/x7Kq", V::Ask},
      {"https://links.aerorig.example@evil.test/", V::Ask},
      {"https://elsewhere.test/page", V::Ask},
      {"intent://scan#Intent;end", V::Ask},
      {"just some words", V::Refuse},
      {"javascript:alert(1)", V::Refuse},
      {"https://links.aerorig.example/a b", V::Refuse},
      {"", V::Refuse},
  };
  for (const auto& c : cases) EXPECT_EQ(gate.Judge(c.text), c.verdict) << c.text;

  std::vector<std::string> opened, asked;
  std::function<void()> accept;
  const auto open = [&](const std::string& link) { opened.push_back(link); };
  // Keeps the callback and does not run it, so the test decides when the player agrees and can
  // look at `opened` before that.
  const auto ask = [&](const std::string& link, std::function<void()> onAccept) {
    asked.push_back(link);
    accept = std::move(onAccept);
  };
  gate.Handle("https://elsewhere.test/page", open, ask);
  EXPECT_TRUE(opened.empty()) << "nothing opens before the player agrees";
  ASSERT_EQ(asked.size(), 1u);
  // Agreeing opens the link that was asked about, unchanged and once.
  accept();
  EXPECT_EQ(opened, std::vector<std::string>{"https://elsewhere.test/page"});
}

// The deep-link system the scanned links go to; the game's own links begin as kLink does.
class ScannedLinks final : public GameCoreTests::FakeListenedSystem<Quillarc::Framework::Systems::DeepLink::IDeepLinkSystem,
                                                                    Quillarc::Framework::Systems::DeepLink::IDeepLinkSystemListener> {
 public:
  ScannedLinks() : FakeListenedSystem("DeepLinkSystem", Quillarc::Framework::Systems::SystemType::DeepLink) {}
  std::string LaunchedUrl() const override { return {}; }
  void CallbackReferral(const std::string&) override {}
  std::string CompileAppCampaignDeeplink(const std::string&, const std::string&, const std::string&,
                                         const std::optional<LinkParameters>&) override {
    return {};
  }
  std::string CompileHubDeeplink(const std::string&, const std::string&, const std::optional<LinkParameters>&) override {
    return {};
  }
  void ShrinkUrl(const std::string&, std::any, std::optional<std::map<std::string, std::string>>) override {}
  void ExpandUrl(const std::string&, std::any) override {}
  std::string GetUrlParam(const std::string&, const std::string&) override { return {}; }
  // Answers with the start of kLink, which makes it one of the game's own links; the other scanned
  // texts of these tests do not begin like this.
  std::vector<std::string> OwnLinkPrefixes() const override { return {"https://aerorig.example"}; }
  void HideSKOverlay() override {}
  void OpenUrl(const std::string& url, bool storeOverlayCheck) override {
    opened.push_back(url);
    // A count and not a flag, so a test can tell that the check was asked for on each opening.
    if (storeOverlayCheck) ++storeChecks;
  }
  std::vector<std::string> opened;
  int storeChecks = 0;
};

// Hears each scanned text from the message manager, including those that are never opened, so a
// test can wait for the scan itself and judge apart what came of it.
class ScanListener final : public SKV::Managers::IMessageManagerListener {
 public:
  void OnQrCodeScan(const std::string& link) override { scans.push_back(link); }
  std::vector<std::string> scans;
};

class ScanFromTheSharingPopup : public InterfaceTest {
 protected:
  // The link system and the registrations come before Boot, because the message manager and the
  // popup are fetched right after it. Both may be null here, and SetUp reports that.
  ScanFromTheSharingPopup() {
    Platform::GameObject::Create("QuillarcSdk").AddComponent<Quillarc::QuillarcSdk>(
        [this](Quillarc::QuillarcSdk& root) { root.RegisterAndInitialiseSystem(links); });
    QRCodeScanner::Register();
    QRCodeGenerator::Register();
    SKV::UI::SharingPopup::Register();
    SKV::Managers::MessageManager::Register();
    Boot();
    messages = SKV::GameManager::Get<SKV::Managers::MessageManager>();
    popup = ui->GetPopup<SKV::UI::SharingPopup>(SKV::Managers::UIPopups::SharingPopup);
    if (messages) messages->AddListener(&listener);
  }
  // The listener is a member and dies before the base class does, so it has to be taken off the
  // manager first or the manager would keep a pointer to a dead object.
  ~ScanFromTheSharingPopup() override {
    if (messages) messages->RemoveListener(&listener);
  }
  void SetUp() override {
    ASSERT_NE(messages, nullptr);
    ASSERT_NE(messages->QrCodeScanner(), nullptr) << "the message manager puts the scanner into the interface";
    ASSERT_NE(popup, nullptr);
    Permissions::Grant(Permissions::Camera);
    // One camera for the whole test; each scan changes the picture it shows.
    camera = &Platform::WebCamTexture::AddCamera({"back"});
  }

  // The player presses scan with a code of `text` in front of the camera, and the scanner
  // reads it and closes.
  void Scan(const std::string& text) {
    const std::shared_ptr<Platform::Sprite> code = QRCodeGenerator().GenerateQRCodeSprite(text, 256);
    ASSERT_NE(code, nullptr);
    // In the 640 by 480 picture the code covers x from 192 to 447 and y from 112 to 367, in the
    // middle, where the scanner looks.
    camera->Show({CameraFrame(*code->texture(), 640, 480, 320.0f, 240.0f, 0.0f, 0, 1)});
    // The listener's list grows over several scans, so a new one is known by the count having
    // risen and not by the list being filled.
    const std::size_t before = listener.scans.size();
    popup->_btnScan->onClick().Invoke();
    ASSERT_TRUE(messages->QrCodeScanner()->IsOpen());
    ASSERT_TRUE(TickUntil([&] { return listener.scans.size() > before; }, 30));
    EXPECT_EQ(listener.scans.back(), text);
    // Waits for the scanner to close by itself, so that the next press of the button is a real new
    // opening.
    ASSERT_TRUE(TickUntil([&] { return !messages->QrCodeScanner()->IsOpen(); }, 120));
  }
  bool Asking() const { return ui->QueryPopupIsOpen(SKV::Managers::UIPopups::ConfirmationDialogue); }

  std::shared_ptr<ScannedLinks> links = std::make_shared<ScannedLinks>();
  SKV::Managers::MessageManager* messages = nullptr;
  SKV::UI::SharingPopup* popup = nullptr;
  ScanListener listener;
  Platform::CameraFeed* camera = nullptr;
};

TEST_F(ScanFromTheSharingPopup, TheGamesOwnLinkOpensAtOnceAnotherOnlyOnceThePlayerAgreesAndWordsNever) {
  Scan(kLink);
  EXPECT_EQ(links->opened, std::vector<std::string>{kLink});
  EXPECT_EQ(links->storeChecks, 1) << "opened with the store-overlay check";
  EXPECT_FALSE(Asking());

  Scan("https://elsewhere.test/prize");
  EXPECT_EQ(links->opened.size(), 1u) << "nothing opens before the player agrees";
  ASSERT_TRUE(Asking());
  auto* dialogue = ui->GetPopup<SKV::UI::ConfirmationDialoguePopup>(SKV::Managers::UIPopups::ConfirmationDialogue);
  ASSERT_NE(dialogue, nullptr);
  dialogue->Accept();
  EXPECT_EQ(links->opened.back(), "https://elsewhere.test/prize");
  // Gives the accepted dialogue time to go, so the last check of Asking() speaks of the third scan
  // and not of this one.
  Tick(30);

  Scan("free coins at the counter");
  // Still the two links from before: the words were heard by the listener but neither opened nor
  // asked about.
  EXPECT_EQ(links->opened.size(), 2u);
  EXPECT_FALSE(Asking());
}

// The sharing popup shows the message manager's code of the cached link of its kind: the
// generator's 256-pixel picture of exactly that link, and nothing while none is cached.
TEST_F(ScanFromTheSharingPopup, TheSharingPopupShowsTheMessageManagersCodeOfTheCachedLinkOfItsKind) {
  // A missing sprite on either side counts as different, so two nulls do not pass as equal. With
  // equal widths and equal pixel lists the heights are equal too.
  const auto samePicture = [](const std::shared_ptr<Platform::Sprite>& a, const std::shared_ptr<Platform::Sprite>& b) {
    return a && b && a->texture()->width() == b->texture()->width() &&
           a->texture()->GetPixels32() == b->texture()->GetPixels32();
  };
  // Starts with a real sprite on purpose: the failed call below has to clear it, which a null at
  // the start could not show.
  std::shared_ptr<Platform::Sprite> sprite = QRCodeGenerator().GenerateQRCodeSprite(kLink, 256);
  EXPECT_FALSE(messages->GetQRCodePartyUrl(sprite));
  EXPECT_EQ(sprite, nullptr);
  EXPECT_FALSE(messages->GetQRCodeFriendUrl(sprite));
  popup->Configure(SKV::UI::SharingPopup::ShareType::Party);
  // Configure chooses the kind of link and Sync puts its code into the image, so both come before
  // each look at the popup.
  popup->Sync();
  EXPECT_EQ(popup->_imgQRCode->sprite(), nullptr) << "no link, no code";

  // The two links differ, so their codes do too, and a mix-up of the kinds would show in the
  // comparisons.
  const std::string party = kLink, friendLink = std::string(kLink) + "?friend=1";
  messages->Links().SetPartyURL(party);
  messages->Links().SetFriendURL(friendLink);
  ASSERT_TRUE(messages->GetQRCodePartyUrl(sprite));
  EXPECT_EQ(sprite->texture()->width(), SKV::Managers::MessageManager::kQRCodeSize);
  EXPECT_EQ(sprite->texture()->height(), SKV::Managers::MessageManager::kQRCodeSize);
  EXPECT_TRUE(samePicture(sprite, QRCodeGenerator().GenerateQRCodeSprite(party, 256)));
  std::shared_ptr<Platform::Sprite> friendCode;
  ASSERT_TRUE(messages->GetQRCodeFriendUrl(friendCode));
  EXPECT_TRUE(samePicture(friendCode, messages->GetQRCodeSprite(friendLink)));
  EXPECT_FALSE(samePicture(friendCode, sprite)) << "each kind draws its own link";

  // The popup is still set to Party from before, so this Sync alone has to pick up the link that
  // was cached since the last one.
  popup->Sync();
  EXPECT_TRUE(samePicture(popup->_imgQRCode->sprite(), sprite));
  popup->Configure(SKV::UI::SharingPopup::ShareType::Friends);
  popup->Sync();
  // The same image now shows the friend code, so the change of kind replaced the party code
  // instead of keeping it.
  EXPECT_TRUE(samePicture(popup->_imgQRCode->sprite(), friendCode));
}

}  // namespace
}  // namespace UITests
