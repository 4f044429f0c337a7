// Both output pipes are read together, so a program that fills one never blocks on it.
#include "ProgramRun.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace scores::testing {

ProgramOutput runProgram(const std::vector<std::string>& arguments)
{
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) throw std::runtime_error("pipe failed");
    // The child's standard output and error become the write ends of the two pipes; the parent
    // keeps only the read ends.
    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // The originals are closed after dup2, so once the program exits no write end remains open
        // in the child and the parent's reads reach end of file.
        for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
        // execv takes non-const char*, so the arguments are copied into strings whose buffers can
        // be handed over; argv[0] is both the path executed and the program's first argument.
        std::vector<std::string> copies = arguments;
        std::vector<char*> argv;
        for (std::string& argument : copies) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    ProgramOutput result;
    // Waiting on both read ends without a timeout lets whichever pipe has data be drained first.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* into[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !fds[i].revents) continue;
            char buffer[4096];
            ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            // A read of 0 (end of file) or an error closes that pipe; fd -1 makes poll ignore the
            // entry, and the loop ends when both are closed.
            if (got <= 0) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            } else {
                into[i]->append(buffer, static_cast<std::size_t>(got));
            }
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // result.status keeps its default of -1 when the program was ended by a signal.
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

}  // namespace scores::testing
