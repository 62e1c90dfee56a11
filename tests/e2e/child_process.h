#ifndef DATA_TESTS_CHILD_PROCESS_H
#define DATA_TESTS_CHILD_PROCESS_H

#include <iosfwd>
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

enum class Output {
    Captured,    // a pipe, read into Outcome::out
    Descriptor,  // Launch::outputFd, which the caller reads itself
    Closed,      // descriptor 1 not open at all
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
