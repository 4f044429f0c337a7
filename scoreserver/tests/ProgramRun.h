// Runs a program to its end and keeps what it printed, for tests of the real command lines.
#pragma once

#include <string>
#include <vector>

namespace scores::testing {

struct ProgramOutput {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

ProgramOutput runProgram(const std::vector<std::string>& arguments);

}  // namespace scores::testing
