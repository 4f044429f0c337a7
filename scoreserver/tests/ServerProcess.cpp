// Starting wtrq-scores as a child process and reading its port from the first line it prints.
#include "ServerProcess.h"

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace scores::testing {

ServerProcess::ServerProcess(const std::string& program, const std::vector<std::string>& options,
                             const std::vector<std::string>& launcher)
{
    // pipeEnds[1] becomes the child's standard output. The parent reads pipeEnds[0] up to the
    // first newline to learn the port.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> arguments = launcher;
    // The launcher's words come first, so argv[0] is the launcher when one is given. execv does no
    // PATH search, so argv[0] has to be a path.
    arguments.insert(arguments.end(), {program, "--listen", "127.0.0.1:0"});
    arguments.insert(arguments.end(), options.begin(), options.end());
    childPid = ::fork();
    if (childPid < 0) throw std::runtime_error("fork failed");
    // In the child, execv does not return when it succeeds. If it fails, _exit(127) closes the
    // pipe, so the parent's read ends with an empty line.
    if (childPid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    // "wtrq-scores: serving http://127.0.0.1:PORT/teamweb/wtrq/ from ..."
    std::string line;
    char c;
    while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    ::close(pipeEnds[0]);
    auto at = line.find("127.0.0.1:");
    // Without that text the program ended or printed something else. wait() reaps it before the
    // throw.
    if (at == std::string::npos) {
        wait();
        throw std::runtime_error("wtrq-scores did not start: \"" + line + "\"");
    }
    boundPort = static_cast<unsigned short>(std::stoi(line.substr(at + 10)));
}

ServerProcess::~ServerProcess()
{
    // ended is set by wait(), so a child already reaped is not waited for a second time.
    if (!ended) {
        signal(SIGKILL);
        wait();
    }
}

void ServerProcess::signal(int number)
{
    ::kill(childPid, number);
}

int ServerProcess::wait()
{
    int status = 0;
    ::waitpid(childPid, &status, 0);
    ended = true;
    return status;
}

}  // namespace scores::testing
