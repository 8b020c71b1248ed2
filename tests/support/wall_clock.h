// A wall clock fixed for a test: Now() and Date() answer its moment while it lives, and the test
// moves it on by hand (past midnight, to another year).
#pragma once

#include "platform/runtime/clock.h"

namespace gw::test {

class FixedWallClock final : public TWallClockSource {
public:
    explicit FixedWallClock(TDateTime At) : m_now(At) { SetWallClockSource(this); }
    ~FixedWallClock() override { SetWallClockSource(nullptr); }
    FixedWallClock(const FixedWallClock&) = delete;
    FixedWallClock& operator=(const FixedWallClock&) = delete;

    TDateTime Now() override { return m_now; }
    void Set(TDateTime At) { m_now = At; }

private:
    TDateTime m_now;
};

}  // namespace gw::test
