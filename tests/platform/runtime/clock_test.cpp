// The clocks: real ticks advance, an installed clock source takes over GetTickCount and Sleep,
// and an installed wall clock takes over Now and Date.
#include "platform/runtime/clock.h"

#include "platform/runtime/datetime.h"

#include <cmath>

#include <gtest/gtest.h>

namespace gw {
namespace {

class TFakeClock : public TClockSource {
public:
    Cardinal TickCount() override { return now; }
    void Sleep(Cardinal Milliseconds) override { now += Milliseconds; }
    Cardinal now = 0xFFFFFF00u;
};

TEST(Clock, RealTicksAdvanceBySleeping)
{
    const Cardinal start = GetTickCount();
    Sleep(20);
    const Cardinal elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 20u);
    EXPECT_LT(elapsed, 5000u);
}

TEST(Clock, AnInstalledSourceDrivesTimeUntilRemoved)
{
    TFakeClock fake;
    SetClockSource(&fake);
    EXPECT_EQ(ClockSource(), &fake);
    const Cardinal start = GetTickCount();
    Sleep(1000);  // virtual: returns at once, and wraps like the system count
    EXPECT_EQ(GetTickCount(), 0xFFFFFF00u + 1000u);
    EXPECT_EQ(GetTickCount() - start, 1000u);
    SetClockSource(nullptr);
    EXPECT_NE(ClockSource(), &fake);
}

class TFakeWallClock : public TWallClockSource {
public:
    TDateTime Now() override { return now; }
    TDateTime now = 0;
};

TEST(Clock, AnInstalledWallClockGivesNowAndDateUntilRemoved)
{
    TFakeWallClock fake;
    // 5 March 2024, 23:59:30, then a minute later: the next day.
    fake.now = EncodeDate(2024, 3, 5) + EncodeTime(23, 59, 30, 0);
    SetWallClockSource(&fake);
    EXPECT_EQ(WallClockSource(), &fake);
    EXPECT_EQ(FormatDateTime(u"yyyymmdd hh:nn:ss", Now()), u"20240305 23:59:30");
    EXPECT_EQ(Date(), EncodeDate(2024, 3, 5));
    fake.now += EncodeTime(0, 1, 0, 0);
    EXPECT_EQ(Date(), EncodeDate(2024, 3, 6));
    SetWallClockSource(nullptr);
    EXPECT_NE(WallClockSource(), &fake);
    // The system's clock again: not the fixed day.
    EXPECT_GT(std::fabs(Now() - fake.now), 1.0);
}

}  // namespace
}  // namespace gw
