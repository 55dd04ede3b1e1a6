#include "common/exit_status.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#include "common/errors.h"
#include "common/headless.h"
#include "common/runner.h"

namespace dietrix {
namespace {

TEST(ExitStatus, EveryEndingHasAListedStatusAndOneLine) {
    struct {
        std::function<void()> fail;
        int status;
        std::string message;
    } cases[] = {
        {[] { throw DataFileError("fd", "is a directory"); }, 2, "fd: is a directory"},
        {[] { throw FileWriteError("trim2", "cannot be written: No space left on device"); }, 2,
         "trim2: cannot be written: No space left on device"},
        {[] { throw ProgramNotAvailable("dqmod"); }, 2, "dqmod: program not available"},
        {[] {
             throw std::filesystem::filesystem_error(
                 "cannot make", "out", std::make_error_code(std::errc::permission_denied));
         },
         2, "filesystem error: cannot make: Permission denied [out]"},
        {[] { throw StartError("TERM=dumb: the terminal cannot address the cursor"); }, 1,
         "TERM=dumb: the terminal cannot address the cursor"},
        {[] { throw ScriptError("unknown token <Nope>"); }, 1, "key script: unknown token <Nope>"},
        {[] { throw std::bad_alloc(); }, 3, "internal error: out of memory"},
        {[] { throw std::logic_error("a client holds at most 50 visits"); }, 3,
         "internal error: a client holds at most 50 visits"},
        {[] { throw 42; }, 3, "internal error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.fail();
            FAIL() << "did not throw";
        } catch (...) {
            Ending e = endingFor(std::current_exception());
            EXPECT_EQ(e.status, c.status);
            EXPECT_EQ(e.message, c.message);
        }
    }
}

}  // namespace
}  // namespace dietrix
