// The launcher of the update program: start, then poll the exit every 10 ms up to the limit.
#include "core/start_program.h"

#include "platform/net/process.h"
#include "platform/runtime/clock.h"

#include <system_error>
#include <thread>

namespace gw {

namespace {

// A program still running goes on alone: a thread of its own waits for it, reaps it and then
// raises the flag. Without that thread the process object reaps it, and nothing is told.
std::shared_ptr<const std::atomic<bool>> Follow_To_The_End(std::unique_ptr<TProcess> Process)
{
    auto ended = std::make_shared<std::atomic<bool>>(false);
    try {
        std::thread([process = std::move(Process), ended] {
            process->WaitForEnd();
            ended->store(true);
        }).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    return ended;
}

}  // namespace

TStartOutcome Start_Program(const String& NomeSW, const String& Parameter, bool tipo, Cardinal LimitMs)
{
    TStartOutcome outcome;
    if (!Parameter.empty()) {
        outcome.Reason = u"Cannot start \"" + NomeSW + u"\" with parameters";
        return outcome;
    }
    auto process = std::make_unique<TProcess>();
    try {
        process->Start(NomeSW, String(), tipo);
    } catch (const EProcessError& E) {
        outcome.Reason = E.Message();
        return outcome;
    }
    const Cardinal start = GetTickCount();
    while (!process->HasEnded()) {
        // Unsigned difference: a wrap of the tick count does no harm.
        if (GetTickCount() - start >= LimitMs) {
            outcome.Result = TStartResult::srTimedOut;
            outcome.Ended = Follow_To_The_End(std::move(process));
            return outcome;
        }
        Sleep(Start_Program_Poll_Ms);
    }
    outcome.Result = TStartResult::srEnded;
    outcome.ExitCode = process->ExitCode();
    return outcome;
}

}  // namespace gw
