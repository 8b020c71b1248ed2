// The launcher of the update program: start, then poll the exit every 10 ms up to the limit.
#include "core/start_program.h"

#include "platform/net/process.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/scope.h"
#include "platform/runtime/threads.h"

#include <condition_variable>
#include <mutex>

namespace gw {

namespace {

// What a program's watcher shares with the launcher: the program once started (none when it
// could not be), then its end and exit code.
struct TWatch {
    std::mutex Lock;
    std::condition_variable Given;
    bool Handed = false;
    std::unique_ptr<TProcess> Process;
    std::atomic<int32_t> ExitCode{TProcess::STILL_ACTIVE};
    std::atomic<bool> Ended{false};
};

// The watcher's thread: waits to be handed the program, then for its end, reaps it and tells.
void Watch(TWatch& W)
{
    std::unique_ptr<TProcess> process;
    {
        std::unique_lock<std::mutex> hold(W.Lock);
        W.Given.wait(hold, [&W] { return W.Handed; });
        process = std::move(W.Process);
    }
    if (!process) return;
    process->WaitForEnd();
    W.ExitCode.store(process->ExitCode());
    W.Ended.store(true);
}

void Hand_Over(TWatch& W, std::unique_ptr<TProcess> Process)
{
    {
        std::lock_guard<std::mutex> hold(W.Lock);
        W.Process = std::move(Process);
        W.Handed = true;
    }
    W.Given.notify_one();
}

// Starts the program and hands it to the watcher; the watcher is handed nothing (and ends) when
// it could not be started.
void Start_Watched(TWatch& W, const String& NomeSW, bool tipo)
{
    auto process = std::make_unique<TProcess>();
    bool started = false;
    TScopeExit hand([&] { Hand_Over(W, started ? std::move(process) : std::unique_ptr<TProcess>()); });
    process->Start(NomeSW, String(), tipo);
    started = true;
}

}  // namespace

TStartOutcome Start_Program(const String& NomeSW, const String& Parameter, bool tipo, Cardinal LimitMs)
{
    TStartOutcome outcome;
    if (!Parameter.empty()) {
        outcome.Reason = u"Cannot start \"" + NomeSW + u"\" with parameters";
        return outcome;
    }
    // The watcher is made before the program starts: a program that outlives the wait must still
    // be followed to its end, or nothing could hold off a second one beside it. Without a watcher
    // nothing is started at all.
    auto watch = std::make_shared<TWatch>();
    if (!StartDetachedThread([watch] { Watch(*watch); })) {
        outcome.Reason = u"Cannot start \"" + NomeSW + u"\": no thread could be made to follow it to its end";
        return outcome;
    }
    try {
        Start_Watched(*watch, NomeSW, tipo);
    } catch (const EProcessError& E) {
        outcome.Reason = E.Message();
        return outcome;
    }
    const Cardinal start = GetTickCount();
    while (!watch->Ended.load()) {
        // Unsigned difference: a wrap of the tick count does no harm.
        if (GetTickCount() - start >= LimitMs) {
            outcome.Result = TStartResult::srTimedOut;
            outcome.Ended = std::shared_ptr<const std::atomic<bool>>(watch, &watch->Ended);
            return outcome;
        }
        Sleep(Start_Program_Poll_Ms);
    }
    outcome.Result = TStartResult::srEnded;
    outcome.ExitCode = watch->ExitCode.load();
    return outcome;
}

}  // namespace gw
