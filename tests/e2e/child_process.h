// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

#ifndef DATA_TESTS_CHILD_PROCESS_H
#define DATA_TESTS_CHILD_PROCESS_H

#include <chrono>
#include <iosfwd>
#include <string>
#include <vector>

// Runs a program as a real child process with chosen standard streams and
// environment, and collects what it wrote and how it ended. Every wait is
// bounded, and the child's whole process group is killed and reaped on every
// path out, exceptions included.
namespace child {

// Wine starts slowly on a cold prefix; a hang is still caught well before
// CTest's own limit.
constexpr std::chrono::seconds timeLimit{60};

enum class Input {
    Empty,      // /dev/null
    EndOfFile,  // a pipe whose writer has already gone
    Closed,     // descriptor 0 not open at all
    Silent,     // a pipe that stays open and never delivers a byte
};

enum class Output {
    Captured,    // a pipe, read into Outcome::out
    Descriptor,  // Launch::outputFd, which the caller reads itself
    Closed,      // descriptor 1 not open at all
    BrokenPipe,  // a pipe whose reader has gone before the child starts
};

// Found by GoogleTest through argument-dependent lookup, to name the cases.
void PrintTo(Input input, std::ostream* out);

struct Launch {
    std::vector<std::string> arguments;
    bool replaceEnvironment = false;
    std::vector<std::string> environment;  // used when replaceEnvironment
    Input input = Input::Empty;
    Output output = Output::Captured;
    int outputFd = -1;  // used when output is Output::Descriptor
    // The most bytes the child may write to any file (RLIMIT_FSIZE), with
    // SIGXFSZ ignored so that a write past it fails with EFBIG; -1: no limit.
    long long fileSizeLimit = -1;
};

struct Outcome {
    std::string out;
    std::string err;
    int exitCode = -1;  // -1 unless the child exited normally
    int signal = 0;     // the signal that ended it, if one did
    bool timedOut = false;
};

// The child starts with every signal at its default action and none blocked,
// as from a shell, whatever this process ignores.
Outcome run(const std::vector<std::string>& command, const Launch& launch);

// This process's own environment, with NAME=value entries put in place.
std::vector<std::string> environmentWith(const std::vector<std::string>& overrides);

// Everything a descriptor delivers until its end, or a failure (a read
// error, or nothing for timeLimit).
std::string readAll(int fd);

// The datagrams already queued on a datagram socket, in order, without
// waiting; a failure on a read error. Empty ones carry no bytes and are left
// out: some C libraries (WASI's) make a write of nothing after a flush.
std::vector<std::string> queuedMessages(int fd);

}  // namespace child

#endif
