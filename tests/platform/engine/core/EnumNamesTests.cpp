/*
 * Checks enums declared through macros that also give them names: value to name, name to value,
 * the number of entries, and bit operators for flag enums. The enums are picked for their edge
 * cases, such as gaps between values, a shared value, a one-byte type, a long list and an enum
 * nested in a class.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/engine/core/EnumNames.hpp"

namespace EnumNamesTest {

// The values 3 and 4 have no entry, which gives the tests an in-between value that is valid for
// the type but has no name.
AERORIG_ENUM(Level, std::int32_t, (Debug, 0), (Info, 1), (Warning, 2), (Error, 5));
// More entries than the for-each's first few passes reach.
AERORIG_ENUM(Manager, int, (Save, 0), (Settings, 1), (Audio, 2), (State, 3), (Profile, 4), (Input, 5),
             (Ship, 6), (Network, 7), (UI, 8), (Transition, 9), (Onboarding, 10), (Cosmetic, 11));
// Clamp and Once share the value 1, so nothing at run time can tell them apart.
AERORIG_ENUM(Mode, int, (Clamp, 1), (Once, 1), (Loop, 2));
AERORIG_ENUM(Flags, std::uint8_t, (None, 0), (Boost, 1), (Drift, 2), (Brake, 4));
AERORIG_ENUM_FLAGS(Flags);

class Holder {
 public:
  AERORIG_NESTED_ENUM(State, int, (Idle, 0), (Running, 1));
};

}  // namespace EnumNamesTest

using namespace EnumNamesTest;
using Platform::EnumCount;
using Platform::EnumIsDefined;
using Platform::EnumName;
using Platform::EnumParse;

TEST(EnumNames, NamesBothWays) {
  EXPECT_EQ(EnumName(Level::Info), "Info");
  EXPECT_EQ(EnumName(Level::Error), "Error");
  EXPECT_EQ(EnumParse<Level>("Warning"), Level::Warning);
  EXPECT_EQ(EnumParse<Level>("warning"), std::nullopt);  // names are case-sensitive
  EXPECT_EQ(EnumParse<Level>(""), std::nullopt);
  EXPECT_EQ(EnumCount<Level>(), 4u);
  EXPECT_EQ(EnumName(Holder::State::Running), "Running");
  EXPECT_EQ(EnumParse<Holder::State>("Idle"), Holder::State::Idle);
}

TEST(EnumNames, UnknownValueIsPrintedAsItsNumber) {
  EXPECT_EQ(EnumName(static_cast<Level>(3)), "3");
  EXPECT_EQ(EnumName(static_cast<Level>(-7)), "-7");
  EXPECT_EQ(EnumName(static_cast<Flags>(200)), "200");  // a byte enum prints as a number, not a char
  EXPECT_FALSE(EnumIsDefined(static_cast<Level>(3)));
  EXPECT_TRUE(EnumIsDefined(Level::Error));
}

TEST(EnumNames, EveryEntryOfALongEnumHasItsName) {
  ASSERT_EQ(EnumCount<Manager>(), 12u);
  const char* names[] = {"Save", "Settings", "Audio", "State", "Profile", "Input",
                         "Ship", "Network", "UI", "Transition", "Onboarding", "Cosmetic"};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(EnumName(static_cast<Manager>(i)), names[i]);
    EXPECT_EQ(EnumParse<Manager>(names[i]), static_cast<Manager>(i));
  }
}

TEST(EnumNames, SharedValueNamesTheFirstEntry) {
  EXPECT_EQ(EnumName(Mode::Once), "Clamp");
  // The name is still accepted and gives the value 1, which compares equal to Clamp; turning it
  // back into text would give "Clamp".
  EXPECT_EQ(EnumParse<Mode>("Once"), Mode::Clamp);
}

TEST(EnumNames, FlagOperators) {
  // Boost is 1 and Brake is 4, so f is 5. Clearing Boost leaves 4, adding Drift gives 4 + 2 = 6,
  // and as no entry has the value 6 the name is the plain number.
  Flags f = Flags::Boost | Flags::Brake;
  EXPECT_TRUE(HasFlag(f, Flags::Boost));
  EXPECT_FALSE(HasFlag(f, Flags::Drift));
  f &= ~Flags::Boost;
  EXPECT_EQ(f, Flags::Brake);
  f |= Flags::Drift;
  EXPECT_EQ(static_cast<int>(f), 6);
  EXPECT_EQ(EnumName(f), "6");
}
