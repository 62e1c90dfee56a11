// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <system_error>

namespace child {
namespace {

using Clock = std::chrono::steady_clock;

// Reads errno as it stands, so call it straight after the failed call, before anything else can
// change errno.
[[noreturn]] void fail(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// The posix_spawn functions return their error number instead of setting errno; it is copied there
// so that fail can report it.
void check(int result, const char* what)
{
    if (result != 0) {
        errno = result;
        fail(what);
    }
}

// Owns both ends. -1 marks an end as closed, so run can close one early and the destructor closes
// only what is left.
struct Pipe {
    int read = -1;
    int write = -1;

    Pipe()
    {
        int fds[2];
        // Close-on-exec keeps these descriptors out of the child, which gets only the copies dup2
        // puts on 0, 1 and 2. Otherwise it would hold the write end of its own standard input and
        // never see end of file.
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

// A list of descriptor changes that the child carries out in the order they were added. Nothing
// happens in this process, so a descriptor named here must stay open until posix_spawn has
// returned.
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

// A process group of its own, so that a timeout can kill whatever the
// program started too; every signal at its default action and none blocked,
// except those in keep, whose disposition this process passes on.
class Attributes
{
public:
    explicit Attributes(int keep)
    {
        check(posix_spawnattr_init(&attributes), "posix_spawnattr_init");
        sigset_t defaults;
        sigfillset(&defaults);
        // An ignored signal stays ignored across exec unless it is in this set. Leaving keep out
        // lets the child inherit the ignored SIGXFSZ; 0 keeps nothing.
        if (keep != 0) {
            sigdelset(&defaults, keep);
        }
        sigset_t none;
        sigemptyset(&none);
        check(posix_spawnattr_setsigdefault(&attributes, &defaults), "posix_spawnattr_setsigdefault");
        check(posix_spawnattr_setsigmask(&attributes, &none), "posix_spawnattr_setsigmask");
        // Group 0 means a new group numbered like the child's pid, which is what lets killAndWait
        // signal -pid.
        check(posix_spawnattr_setpgroup(&attributes, 0), "posix_spawnattr_setpgroup");
        const short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP;
        check(posix_spawnattr_setflags(&attributes, flags), "posix_spawnattr_setflags");
    }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
    ~Attributes() { posix_spawnattr_destroy(&attributes); }
    const posix_spawnattr_t* get() const { return &attributes; }

private:
    posix_spawnattr_t attributes{};
};

// What a child inherits at spawn and posix_spawn cannot set: a file size
// limit, and SIGXFSZ ignored so that the write past it fails instead of
// killing the child. Both are this process's own until the guard ends.
class InheritedFileSizeLimit
{
public:
    // A negative size makes the guard do nothing. Otherwise the old limit and action are both
    // saved before they are replaced, as the destructor puts them back.
    explicit InheritedFileSizeLimit(long long bytes)
        : active(bytes >= 0)
    {
        if (!active) {
            return;
        }
        if (getrlimit(RLIMIT_FSIZE, &saved) != 0) {
            fail("getrlimit");
        }
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        if (sigaction(SIGXFSZ, &ignore, &savedAction) != 0) {
            fail("sigaction");
        }
        // Only the soft limit is lowered. The hard limit stays, since an unprivileged process
        // could not raise it again afterwards.
        rlimit lowered = saved;
        lowered.rlim_cur = static_cast<rlim_t>(bytes);
        if (setrlimit(RLIMIT_FSIZE, &lowered) != 0) {
            // A constructor that throws gets no destructor call, so the signal action is restored
            // by hand here. errno is saved first because sigaction may overwrite it.
            const int error = errno;
            sigaction(SIGXFSZ, &savedAction, nullptr);
            errno = error;
            fail("setrlimit");
        }
    }
    InheritedFileSizeLimit(const InheritedFileSizeLimit&) = delete;
    InheritedFileSizeLimit& operator=(const InheritedFileSizeLimit&) = delete;
    ~InheritedFileSizeLimit()
    {
        if (active) {
            // The limit goes back before the signal action, so SIGXFSZ is still ignored for as
            // long as the lowered limit holds.
            setrlimit(RLIMIT_FSIZE, &saved);
            sigaction(SIGXFSZ, &savedAction, nullptr);
        }
    }

private:
    bool active;
    rlimit saved{};
    struct sigaction savedAction {};
};

// Owns a running child: unless it has been reaped, its process group is
// killed and the child reaped when the owner goes, on every path.
class ChildProcess
{
public:
    explicit ChildProcess(pid_t id)
        : pid(id)
    {
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess()
    {
        if (pid > 0) {
            int status = 0;
            killAndWait(status);
        }
    }

    // True once the child has ended, with its status.
    bool ended(int& status)
    {
        // With WNOHANG, waitpid gives 0 while the child runs and its pid once it has ended. Don't
        // call this again after it has returned true: pid is then -1, which waitpid takes to mean
        // any child.
        pid_t waited = 0;
        while ((waited = waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {}
        if (waited < 0) {
            fail("waitpid");
        }
        if (waited == pid) {
            // After reaping, the system may reuse the number, so it is forgotten here and the
            // destructor signals nobody.
            pid = -1;
            return true;
        }
        return false;
    }

    // A child that ended by itself just before the kill still yields its own status, not SIGKILL.
    int killAndReap()
    {
        int status = 0;
        if (killAndWait(status) < 0) {
            fail("waitpid");
        }
        return status;
    }

private:
    // Kills the child's group, which is its own (POSIX_SPAWN_SETPGROUP), so
    // that this reaches anything it started as well, and reaps the child;
    // waitpid's result.
    pid_t killAndWait(int& status)
    {
        // The child has not been reaped yet, so its number cannot have passed to another process.
        // SIGKILL cannot be caught or ignored, so the wait below needs no time limit.
        kill(-pid, SIGKILL);
        pid_t waited = 0;
        while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {}
        pid = -1;
        return waited;
    }

    pid_t pid;
};

// F_SETFL replaces all the status flags, hence the read of the old ones first. The two ends of a
// pipe have separate flags, so the child's writes still block as usual.
void setNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        fail("fcntl");
    }
}

// Builds the null-terminated array that exec expects: two strings give three pointers. They point
// into strings, which must outlive the result and stay unchanged.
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

// Never negative, because poll takes a negative timeout as waiting forever. Part of a millisecond
// is dropped, so 0.4 ms left gives 0 and poll returns at once.
int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

Outcome run(const std::vector<std::string>& command, const Launch& launch)
{
    if (command.empty()) {
        throw std::invalid_argument("no command to run");
    }

    FileActions actions;

    // Made for every kind of input, though only EndOfFile and Silent use it. For Silent the write
    // end stays open here until run returns, so the child sees neither a byte nor an end.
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
    case Output::BrokenPipe:
        // Closed before the spawn, so that even the child's first write finds no reader. It also
        // leaves output.read at -1, which keeps the loop below from reading it.
        output.closeRead();
        actions.dup2(output.write, 1);
        break;
    }

    Pipe error;
    actions.dup2(error.write, 2);

    std::vector<std::string> argv = command;
    argv.insert(argv.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argPointers = pointersTo(argv);
    std::vector<char*> envPointers = pointersTo(launch.environment);
    char** envp = launch.replaceEnvironment ? envPointers.data() : environ;

    const bool limited = launch.fileSizeLimit >= 0;
    const Attributes attributes(limited ? SIGXFSZ : 0);
    pid_t pid = 0;
    {
        // The block ends the guard right after the spawn, so this process's own writes are limited
        // only that long. A failed spawn throws through it and restores the settings too.
        const InheritedFileSizeLimit limit(launch.fileSizeLimit);
        check(
            posix_spawn(&pid, argPointers[0], actions.get(), attributes.get(), argPointers.data(), envp),
            "posix_spawn");
    }
    // Takes ownership at once: if anything below throws, the child is killed and reaped.
    ChildProcess process(pid);

    // The child has its copies now. A pipe reports its end only when every write end is closed, so
    // keeping ours would hold the loop below open.
    input.closeRead();
    if (launch.input == Input::EndOfFile) {
        input.closeWrite();
    }
    output.closeWrite();
    error.closeWrite();

    Outcome outcome;
    // False only for BrokenPipe. With Descriptor or Closed the child does not have this pipe, so
    // the first drain finds its end.
    bool outOpen = output.read >= 0;
    bool errOpen = true;
    if (outOpen) {
        setNonBlocking(output.read);
    }
    setNonBlocking(error.read);
    int status = 0;
    bool exited = false;
    const auto deadline = Clock::now() + timeLimit;

    // Collect until both streams end, or until the child has exited: helpers
    // it leaves behind (Wine's server) may hold the pipes open long after.
    while (outOpen || errOpen) {
        // poll skips a negative descriptor. Its result is not needed to choose a stream, as both
        // are non-blocking; the 50 ms only bound the delay before the child and the deadline are
        // checked again.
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
        // Checked after draining and before asking about the child. If it writes a last line after
        // the drain and exits, ended sets exited, the next pass reads that line, and only then
        // does the loop stop.
        if (exited) {
            break;
        }
        if (process.ended(status)) {
            exited = true;  // one more pass collects what it wrote last
        } else if (Clock::now() > deadline) {
            outcome.timedOut = true;
            break;
        }
    }
    // Reached with the child still running when it closed both streams early or ran out of time.
    // The first case goes on waiting until the same deadline; the second kills it unless it has
    // just ended.
    while (!exited) {
        if (process.ended(status)) {
            exited = true;
        } else if (outcome.timedOut || Clock::now() > deadline) {
            outcome.timedOut = true;
            status = process.killAndReap();
            exited = true;
        } else {
            // With no descriptors, poll is simply a 10 ms sleep.
            poll(nullptr, 0, 10);
        }
    }

    // Exit status 1 gives exitCode 1 and signal 0; a child killed at the deadline gives exitCode
    // -1 and signal SIGKILL.
    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

// These words become part of the parameterised test names, so they must be unique and hold only
// letters, digits or underscores.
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

// Drops each inherited entry that an override names, then appends all the overrides, so a variable
// not set before is added.
std::vector<std::string> environmentWith(const std::vector<std::string>& overrides)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string current = *entry;
        const std::string name = current.substr(0, current.find('='));
        bool replaced = false;
        for (const std::string& o : overrides) {
            // The equals sign is part of the comparison, so LANGUAGE=pl does not replace LANG: its
            // first five characters are LANGU, not LANG=.
            replaced = replaced || o.compare(0, name.size() + 1, name + "=") == 0;
        }
        if (!replaced) {
            result.push_back(current);
        }
    }
    result.insert(result.end(), overrides.begin(), overrides.end());
    return result;
}

std::string readAll(int fd)
{
    std::string content;
    // One deadline for the whole read, not renewed by each chunk. Once it has passed, poll gets 0
    // and reading goes on only while data is ready.
    const auto deadline = Clock::now() + timeLimit;
    char buffer[4096];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, millisecondsUntil(deadline));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled < 0) {
            fail("poll");
        }
        if (polled == 0) {
            throw std::runtime_error("nothing to read, and no end, within the time limit");
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) {
            return content;
        }
        if (n < 0 && errno != EINTR) {
            fail("read");
        }
        if (n > 0) {
            content.append(buffer, static_cast<std::size_t>(n));
        }
    }
}

// Each recv takes one datagram, so message boundaries survive. An empty one gives 0, matches no
// branch and is skipped; on a stream socket 0 would mean the end and the loop would not stop, so
// fd must be a datagram socket.
std::vector<std::string> queuedMessages(int fd)
{
    std::vector<std::string> messages;
    char buffer[4096];
    for (;;) {
        const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            messages.emplace_back(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return messages;
        } else if (n < 0 && errno != EINTR) {
            fail("recv");
        }
    }
}

}  // namespace child
