// The real clocks and the switch to installed (virtual or fixed) ones.
#include "platform/runtime/clock.h"

#include "platform/runtime/datetime.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace gw {

namespace {

class TSystemClock final : public TClockSource {
public:
    Cardinal TickCount() override
    {
        // The steady clock doesn't jump when the system time is set. Its starting point is
        // unspecified, so only differences between two counts mean anything.
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<Cardinal>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void Sleep(Cardinal Milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds)); }
};

// The system's local time, to the millisecond.
class TSystemWallClock final : public TWallClockSource {
public:
    TDateTime Now() override
    {
        // Seconds and milliseconds both come from this one reading; two readings could straddle a
        // second and disagree.
        const auto now = std::chrono::system_clock::now();
        const std::time_t secs = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        // Fills the caller's own struct, where localtime would share one between threads.
        localtime_r(&secs, &local);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 give January 2024. A leap
        // second, 60, is held at 59, and the negative remainder of a time before 1970 becomes 0.
        return EncodeDate(static_cast<Word>(local.tm_year + 1900), static_cast<Word>(local.tm_mon + 1),
                          static_cast<Word>(local.tm_mday)) +
            EncodeTime(static_cast<Word>(local.tm_hour), static_cast<Word>(local.tm_min),
                       static_cast<Word>(std::min(local.tm_sec, 59)), static_cast<Word>(ms < 0 ? 0 : ms));
    }
};

TSystemClock g_system;
// Never null: it starts at the system clock and SetClockSource turns null back into it, so callers
// use it unchecked.
std::atomic<TClockSource*> g_source{&g_system};
TSystemWallClock g_systemWall;
std::atomic<TWallClockSource*> g_wallSource{&g_systemWall};

}  // namespace

// The source isn't owned: it must outlive its installation and any call still running in it, such
// as a Sleep begun before the switch.
void SetClockSource(TClockSource* Source) { g_source = Source != nullptr ? Source : &g_system; }

TClockSource* ClockSource() { return g_source.load(); }

Cardinal GetTickCount() { return g_source.load()->TickCount(); }

void Sleep(Cardinal Milliseconds) { g_source.load()->Sleep(Milliseconds); }

void SetWallClockSource(TWallClockSource* Source) { g_wallSource = Source != nullptr ? Source : &g_systemWall; }

TWallClockSource* WallClockSource() { return g_wallSource.load(); }

}  // namespace gw
