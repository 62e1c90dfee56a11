#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <system_error>

namespace child {
namespace {

// Wine starts slowly on a cold prefix; a hang is still caught well before
// CTest's own limit.
constexpr std::chrono::seconds timeLimit{60};

[[noreturn]] void fail(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

void check(int result, const char* what)
{
    if (result != 0) {
        errno = result;
        fail(what);
    }
}

struct Pipe {
    int read = -1;
    int write = -1;

    Pipe()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            fail("pipe2");
        }
        read = fds[0];
        write = fds[1];
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    void closeRead()
    {
        if (read >= 0) {
            close(read);
            read = -1;
        }
    }
    void closeWrite()
    {
        if (write >= 0) {
            close(write);
            write = -1;
        }
    }
};

class FileActions
{
public:
    FileActions() { check(posix_spawn_file_actions_init(&actions), "posix_spawn_file_actions_init"); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }

    void open(int fd, const char* path, int flags)
    {
        check(posix_spawn_file_actions_addopen(&actions, fd, path, flags, 0), "addopen");
    }
    void dup2(int from, int to) { check(posix_spawn_file_actions_adddup2(&actions, from, to), "adddup2"); }
    void close(int fd) { check(posix_spawn_file_actions_addclose(&actions, fd), "addclose"); }
    const posix_spawn_file_actions_t* get() const { return &actions; }

private:
    posix_spawn_file_actions_t actions{};
};

void setNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        fail("fcntl");
    }
}

std::vector<char*> pointersTo(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (const std::string& s : strings) {
        pointers.push_back(const_cast<char*>(s.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Reads what is there without waiting; returns false at end of file.
bool drain(int fd, std::string& into)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            return false;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN) {
            return true;
        } else {
            fail("read");
        }
    }
}

}  // namespace

Outcome run(const std::vector<std::string>& command, const Launch& launch)
{
    if (command.empty()) {
        throw std::invalid_argument("no command to run");
    }

    FileActions actions;

    Pipe input;
    switch (launch.input) {
    case Input::Empty:
        actions.open(0, "/dev/null", O_RDONLY);
        break;
    case Input::EndOfFile:
    case Input::Silent:
        actions.dup2(input.read, 0);
        break;
    case Input::Closed:
        actions.close(0);
        break;
    }

    Pipe output;
    switch (launch.output) {
    case Output::Captured:
        actions.dup2(output.write, 1);
        break;
    case Output::Descriptor:
        if (launch.outputFd < 0) {
            throw std::invalid_argument("Output::Descriptor without a descriptor");
        }
        actions.dup2(launch.outputFd, 1);
        break;
    case Output::Closed:
        actions.close(1);
        break;
    }

    Pipe error;
    actions.dup2(error.write, 2);

    std::vector<std::string> argv = command;
    argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argPointers = pointersTo(argv);
    std::vector<char*> envPointers = pointersTo(launch.environment);
    char** envp = launch.replaceEnvironment ? envPointers.data() : environ;

    pid_t pid = 0;
    check(posix_spawn(&pid, argPointers[0], actions.get(), nullptr, argPointers.data(), envp), "posix_spawn");

    input.closeRead();
    if (launch.input == Input::EndOfFile) {
        input.closeWrite();
    }
    output.closeWrite();
    error.closeWrite();
    setNonBlocking(output.read);
    setNonBlocking(error.read);

    Outcome outcome;
    int status = 0;
    bool exited = false;
    bool outOpen = true;
    bool errOpen = true;
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;

    // Collect until both streams end, or until the child has exited: helpers
    // it leaves behind (Wine's server) may hold the pipes open long after.
    while (outOpen || errOpen) {
        pollfd fds[] = {{output.read, POLLIN, 0}, {error.read, POLLIN, 0}};
        if (poll(fds, 2, 50) < 0 && errno != EINTR) {
            fail("poll");
        }
        if (outOpen) {
            outOpen = drain(output.read, outcome.out);
        }
        if (errOpen) {
            errOpen = drain(error.read, outcome.err);
        }
        if (exited) {
            break;
        }
        const pid_t waited = waitpid(pid, &status, WNOHANG);
        if (waited < 0 && errno != EINTR) {
            fail("waitpid");
        }
        if (waited == pid) {
            exited = true;  // one more pass collects what it wrote last
        } else if (std::chrono::steady_clock::now() > deadline) {
            if (kill(pid, SIGKILL) != 0) {
                fail("kill");
            }
            outcome.timedOut = true;
            break;
        }
    }
    if (!exited) {
        pid_t waited = 0;
        while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {}
        if (waited < 0) {
            fail("waitpid");
        }
    }

    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

void PrintTo(Input input, std::ostream* out)
{
    switch (input) {
    case Input::Empty:
        *out << "Empty";
        return;
    case Input::EndOfFile:
        *out << "EndOfFile";
        return;
    case Input::Closed:
        *out << "Closed";
        return;
    case Input::Silent:
        *out << "OpenButSilent";
        return;
    }
    *out << "Unknown";
}

std::vector<std::string> environmentWith(const std::vector<std::string>& overrides)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string current = *entry;
        const std::string name = current.substr(0, current.find('='));
        bool replaced = false;
        for (const std::string& o : overrides) {
            replaced = replaced || o.compare(0, name.size() + 1, name + "=") == 0;
        }
        if (!replaced) {
            result.push_back(current);
        }
    }
    result.insert(result.end(), overrides.begin(), overrides.end());
    return result;
}

}  // namespace child
