#ifndef DATA_TESTS_CHILD_PROCESS_H
#define DATA_TESTS_CHILD_PROCESS_H

#include <string>
#include <vector>

// Runs a program as a real child process with chosen standard streams and
// environment, and collects what it wrote and how it ended.
namespace child {

enum class Input {
    Empty,      // /dev/null
    EndOfFile,  // a pipe whose writer has already gone
    Closed,     // descriptor 0 not open at all
    Silent,     // a pipe that stays open and never delivers a byte
};

struct Launch {
    std::vector<std::string> arguments;
    bool replaceEnvironment = false;
    std::vector<std::string> environment;  // used when replaceEnvironment
    Input input = Input::Empty;
    int outputFd = -1;  // -1: standard output is captured through a pipe
    bool closeOutput = false;
};

struct Outcome {
    std::string out;
    std::string err;
    int exitCode = -1;  // -1 unless the child exited normally
    int signal = 0;     // the signal that ended it, if one did
    bool timedOut = false;
};

Outcome run(const std::vector<std::string>& command, const Launch& launch);

// This process's own environment, with NAME=value entries put in place.
std::vector<std::string> environmentWith(const std::vector<std::string>& overrides);

}  // namespace child

#endif
