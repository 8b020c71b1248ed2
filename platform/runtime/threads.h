// Threads that run on their own: the one door through which the program makes them, so that a
// test can have the system refuse one, as a system out of threads or memory would.
#pragma once

#include <functional>

namespace gw {

// Runs Body on a new thread that nobody joins; false, raising nothing, when the system could not
// make one (no thread, no memory for it): Body is then never run, and is freed on the calling
// thread. Safe in a destructor.
bool StartDetachedThread(std::function<void()> Body);

// Asked before every thread StartDetachedThread makes: false refuses it as the system would.
// nullptr (the default) makes every thread that the system can.
using TThreadGate = std::function<bool()>;
void SetThreadGate(TThreadGate Gate);

}  // namespace gw
