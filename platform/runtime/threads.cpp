// Detached threads through one door, with a gate a test can close.
#include "platform/runtime/threads.h"

#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace gw {

namespace {

// Made on first use, so a thread started while another unit's statics are still being built finds
// the lock ready.
std::mutex& Gate_Lock()
{
    static std::mutex lock;
    return lock;
}

TThreadGate& Gate()
{
    static TThreadGate gate;
    return gate;
}

bool Gate_Open()
{
    // The lock stays held while the gate runs, so a gate must not itself call StartDetachedThread
    // or SetThreadGate: the mutex is not recursive.
    std::lock_guard<std::mutex> hold(Gate_Lock());
    return !Gate() || Gate()();
}

}  // namespace

bool StartDetachedThread(std::function<void()> Body)
{
    if (!Gate_Open()) return false;
    try {
        std::thread(std::move(Body)).detach();
    } catch (const std::system_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void SetThreadGate(TThreadGate Value)
{
    std::lock_guard<std::mutex> hold(Gate_Lock());
    Gate() = std::move(Value);
}

}  // namespace gw
