// The configurator's last word on a failure: whatever escapes the program's body is reported on
// the error stream and ends the program with a non-zero code, never in std::terminate.
#pragma once

#include "platform/runtime/exceptions.h"
#include "platform/runtime/unicode.h"

#include <cstdio>
#include <exception>

namespace gw {

// Runs Body, which gives the exit code. An exception out of it (the library's, the standard
// library's - no memory, a working folder gone - or any other) is written to Err as
// "configurator: <message>" and gives 1.
template <class TBody>
int RunReportingFailure(TBody&& Body, std::FILE* Err)
{
    try {
        return Body();
    } catch (const Exception& e) {
        std::fprintf(Err, "configurator: %s\n", StringToUtf8(e.Message()).c_str());
    } catch (const std::exception& e) {
        std::fprintf(Err, "configurator: %s\n", e.what());
    } catch (...) {
        std::fprintf(Err, "configurator: unknown error\n");
    }
    return 1;
}

}  // namespace gw
