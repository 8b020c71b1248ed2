// The program's start-up guard: every failure out of the program's body becomes a message on the
// error stream and a non-zero exit code.
#include "app/start_up.h"

#include "platform/runtime/exceptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace gw::test {
namespace {

struct TRun {
    int Code = 0;
    std::string Written;
};

// Runs Body through the guard with a temporary file as the error stream.
TRun Guarded(const std::function<int()>& Body)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> err(std::tmpfile(), &std::fclose);
    if (!err) throw std::runtime_error("no temporary file");
    TRun run;
    run.Code = RunReportingFailure(Body, err.get());
    std::rewind(err.get());
    char buffer[512];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, err.get())) > 0) run.Written.append(buffer, n);
    return run;
}

TEST(StartUp, EveryFailureOutOfTheProgramIsReportedAndEndsItNonZero)
{
    namespace fs = std::filesystem;
    const fs::filesystem_error folderGone("cannot read the folder", fs::path("/gone"),
                                          std::make_error_code(std::errc::no_such_file_or_directory));
    struct Case {
        const char* What;
        std::function<int()> Body;
        std::string Expected;  // the whole of what is written
    };
    const Case cases[] = {
        {"the library's exception", []() -> int { throw EInvalidOperation(u"Grüße: no such window"); },
         "configurator: Grüße: no such window\n"},
        {"no memory", []() -> int { throw std::bad_alloc(); }, "configurator: std::bad_alloc\n"},
        {"a working folder gone", [&]() -> int { throw folderGone; },
         std::string("configurator: ") + folderGone.what() + "\n"},
        {"something that is no exception class", []() -> int { throw 42; }, "configurator: unknown error\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        const TRun run = Guarded(k.Body);
        EXPECT_EQ(run.Code, 1);
        EXPECT_EQ(run.Written, k.Expected);
    }
}

TEST(StartUp, AProgramThatEndsOnItsOwnKeepsItsCodeAndSaysNothing)
{
    for (int code : {0, 2, 3}) {
        const TRun run = Guarded([code] { return code; });
        EXPECT_EQ(run.Code, code);
        EXPECT_EQ(run.Written, "");
    }
}

}  // namespace
}  // namespace gw::test
