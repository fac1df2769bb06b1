#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Corvane {
namespace TEST {

// A program the test starts, its standard output read through a pipe, its
// standard error the test's. Started with fork() and exec, not QProcess: Qt
// starts a child with vfork semantics (clone with CLONE_VM), which the thread
// sanitizer does not intercept; the child then runs the sanitizer's own code
// on the parent's memory and thread state, and the parent's later reports
// are false. fork() it knows. Everything the child needs is made before the
// fork, so that between fork and exec it calls nothing but the system.
// Threads: the test's.
class ChildProcess {
public:
    typedef std::map<std::string, std::string> Environment;

    // `program` is a path or a name looked up in PATH; `overrides` set or
    // replace variables of the test's environment.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const Environment& overrides = Environment())
    {
        const std::string path = resolve(program);
        std::vector<std::string> argv{path};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const std::vector<std::string> envp = environmentWith(overrides);
        std::vector<char*> argvPointers = pointersTo(argv);
        std::vector<char*> envpPointers = pointersTo(envp);
        int output[2];
        if (::pipe2(output, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipe: " << std::strerror(errno);
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::execve(path.c_str(), argvPointers.data(), envpPointers.data());
            ::_exit(127);
        }
        ::close(output[1]);
        m_output = output[0];
        if (m_pid < 0) {
            ADD_FAILURE() << "no child: " << std::strerror(errno);
        }
    }

    // Kills the program if it still runs, and reaps it.
    ~ChildProcess()
    {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
        if (m_output >= 0) {
            ::close(m_output);
        }
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }

    void signal(int number)
    {
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, number);
        }
    }

    // Reads its output until it holds `text`, the program closes it, or
    // `timeoutMs` pass without a byte; whether it holds the text.
    bool waitForOutput(const std::string& text, int timeoutMs)
    {
        while (m_said.find(text) == std::string::npos) {
            if (!readSome(timeoutMs)) {
                return false;
            }
        }
        return true;
    }

    // Everything it writes until it closes its output.
    const std::string& readAll(int timeoutMs)
    {
        while (readSome(timeoutMs)) {
        }
        return m_said;
    }

    // Its exit code once it has ended; -1 when a signal ended it.
    int wait()
    {
        if (m_pid <= 0 || m_reaped) {
            return m_exitCode;
        }
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_reaped = true;
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_exitCode;
    }

private:
    bool readSome(int timeoutMs)
    {
        if (m_output < 0) {
            return false;
        }
        pollfd ready{m_output, POLLIN, 0};
        int polled;
        while ((polled = ::poll(&ready, 1, timeoutMs)) < 0 && errno == EINTR) {
        }
        if (polled <= 0) {
            return false;
        }
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(m_output, buffer, sizeof buffer)) < 0 && errno == EINTR) {
        }
        if (got <= 0) {
            ::close(m_output);
            m_output = -1;
            return false;
        }
        m_said.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    static std::string resolve(const std::string& program)
    {
        if (program.find('/') != std::string::npos) {
            return program;
        }
        const char* path = std::getenv("PATH");
        std::string folders = path ? path : "/usr/bin:/bin";
        std::size_t start = 0;
        while (start <= folders.size()) {
            const std::size_t end = std::min(folders.find(':', start), folders.size());
            const std::string candidate = folders.substr(start, end - start) + "/" + program;
            if (::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
            start = end + 1;
        }
        return program;
    }

    static std::vector<std::string> environmentWith(const Environment& overrides)
    {
        std::vector<std::string> variables;
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable(*entry);
            if (overrides.count(variable.substr(0, variable.find('='))) == 0) {
                variables.push_back(variable);
            }
        }
        for (const auto& [name, value] : overrides) {
            variables.push_back(name + "=" + value);
        }
        return variables;
    }

    static std::vector<char*> pointersTo(const std::vector<std::string>& strings)
    {
        std::vector<char*> pointers;
        for (const std::string& text : strings) {
            pointers.push_back(const_cast<char*>(text.c_str()));
        }
        pointers.push_back(nullptr);
        return pointers;
    }

    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_said;
    bool m_reaped = false;
    int m_exitCode = -1;
};

}  // namespace TEST
}  // namespace Corvane
