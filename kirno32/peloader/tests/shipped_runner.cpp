// Says in every run of the shipped-DLL tests how the 32-bit test program was run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shipped_runner.h"

bool UnderEmulator()
{
    const char* runner = std::getenv("KIRNO_SHIPPED_RUNNER");
    return runner != nullptr && std::strcmp(runner, "native") != 0;
}

namespace {

class RunnerReport : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* runner = std::getenv("KIRNO_SHIPPED_RUNNER");
        if (UnderEmulator()) {
            std::printf("kirno32.dll runs under %s (user-mode emulation of a 32-bit x86 process)\n", runner);
        } else {
            std::printf("kirno32.dll runs natively (the kernel runs 32-bit programs)\n");
        }
    }
};

const auto* const report = ::testing::AddGlobalTestEnvironment(new RunnerReport);

}  // namespace
