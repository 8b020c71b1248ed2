// The program's clocks: a monotonic millisecond tick count and Sleep, which a test back end
// can replace with virtual time, and the wall clock (local date and time), which a test can fix.
#pragma once

#include "platform/runtime/types.h"

namespace gw {

class TClockSource {
public:
    virtual ~TClockSource() = default;
    // Milliseconds from an arbitrary start; wraps around like the system's 32-bit count.
    virtual Cardinal TickCount() = 0;
    virtual void Sleep(Cardinal Milliseconds) = 0;
};

// Installs a clock (not owned); nullptr restores the real one.
void SetClockSource(TClockSource* Source);
TClockSource* ClockSource();

Cardinal GetTickCount();
void Sleep(Cardinal Milliseconds);

// The local date and time that Now() and Date() answer. Whatever takes a date from the
// calendar (a file name carrying the day, a date written into a generated file) reads it
// through Now() or Date(), so that a test can put the program on any day and move it on.
class TWallClockSource {
public:
    virtual ~TWallClockSource() = default;
    // Days since 1899-12-30, the fraction the time of day (a TDateTime).
    virtual TDateTime Now() = 0;
};

// Installs a wall clock (not owned); nullptr restores the system's.
void SetWallClockSource(TWallClockSource* Source);
TWallClockSource* WallClockSource();

}  // namespace gw
