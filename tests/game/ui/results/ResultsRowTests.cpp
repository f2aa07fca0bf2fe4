// A results row as a player reads it: the name on one line in its own column, never into the
// time beside it, however long the name.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/ui/UITestSupport.hpp"
#include "game/ui/results/LeaderboardUI.hpp"
#include "game/ui/results/NewLeaderboardElement.hpp"
#include "game/ui/results/ResultsTemplates.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"

namespace UITests {
namespace {

using Platform::UI::RectTransform;

struct Span {
  float left, right;
};

// Corner 0 gives the left edge and corner 2, diagonally opposite, the right. Both are world
// positions, so two texts with different parents can be compared directly, which their local
// rectangles would not allow.
Span Across(const Platform::UI::Text& text) {
  std::array<Platform::Vector3, 4> corners;
  RectTransform::Of(text.gameObject()).GetWorldCorners(corners);
  return {corners[0].x, corners[2].x};
}

class ResultsRowTest : public EngineTest {};

TEST_F(ResultsRowTest, ANameStaysOnOneLineInsideItsColumnBeforeTheTime) {
  Platform::GameObject& canvas = Platform::GameObject::Create("Canvas");
  canvas.AddComponent<Platform::UI::Canvas>();
  SKV::UI::LeaderboardUI& list = SKV::UI::BuildLeaderboard(canvas, 0);
  // The row is a copy of the list's own template placed under the canvas, so the columns measured
  // are the ones the builder laid out.
  Platform::GameObject* made = Platform::Object::Instantiate(list.rowTemplate, &canvas.transform());
  ASSERT_NE(made, nullptr);
  auto* row = made->GetComponent<SKV::UI::NewLeaderboardElement>();
  ASSERT_NE(row, nullptr);
  Platform::UI::Text& name = *row->_name;
  Platform::UI::Text& time = *row->_time;
  // One time serves all the names, so only the name changes between passes.
  time.SetText(SKV::UI::NewLeaderboardElement::GetRaceTimeString(65.25f));
  for (const std::string shown : {"You", "Pilot1", "WWWWWWWWWWWWWWWW", "AerorigRacer(Clone)"}) {
    SCOPED_TRACE(shown);
    name.SetText(shown);
    // The text has changed, so a frame runs before the line count and the corners are read.
    Tick();
    EXPECT_EQ(name.lineCount(), 1);
    EXPECT_FALSE(name.isTextOverflowing());
    // Strictly less: columns that merely touch fail too.
    EXPECT_LT(Across(name).right, Across(time).left) << "the name's column ends before the time's";
  }
}

}  // namespace
}  // namespace UITests
