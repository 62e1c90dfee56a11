// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// Runs the built program as a child process, exactly as a user or a script
// meets it, and checks the bytes it writes, standard error and the status.
//
//   data_report_e2e [gtest flags] --report=FILE --diagnostic=FILE
//                   [--eol=lf|crlf] [--broken-pipe=signal|error]
//                   [--no-closed-output=REASON] [--output-in-memory=REASON]
//                   [--retry-silent-failure=REASON] [--launcher-error=TEXT]
//                   [--locale-hint=TEXT] -- COMMAND...
//
// COMMAND launches the program: its path, or a launcher such as Wine and the
// path of the Windows build. The files hold, with LF line ends, the report
// the program must print and the line it must write to standard error when
// it cannot (tests/expected-report.txt, tests/expected-diagnostic.txt).
// --eol is the line end the platform writes, and
// --broken-pipe what a write without a reader does there: raise SIGPIPE, or
// fail like any other write. --no-closed-output skips, with REASON, the case
// that needs standard output closed, where the launcher cannot pass that on;
// --output-in-memory skips, with REASON, the cases that need the program's
// own writes to reach the descriptor (each flush seen, a write that fails),
// where the launcher collects its output and writes it afterwards;
// --retry-silent-failure runs a case's program once more, saying so with
// REASON on standard error, when it ended with status 1 and wrote nothing,
// which the program never does and a launcher that started no program does;
// --launcher-error runs it once more too when it failed with nothing written
// but a standard error that begins with TEXT, the launcher's own words for
// a start that failed (Wine's "wine client error");
// --locale-hint says how to install a locale that a skipped case lacks.

#include "child_process.h"
#include "locales.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Target {
    std::vector<std::string> command;
    std::vector<std::string> reportLines;  // without their line ends
    std::string diagnostic;                // without its line end
    std::string eol = "\n";
    std::string localeHint = "your system's locale tools";  // how to add a missing locale
    bool brokenPipeSignals = true;                          // a write to a pipe without a reader raises SIGPIPE
    std::string noClosedOutput;      // why the program cannot be given a closed stdout, if it cannot
    std::string outputInMemory;      // why the program's own writes cannot be seen, if they cannot
    std::string retrySilentFailure;  // why a silent status 1 is run once more, if it is
    std::string launcherError;       // how the launcher's own failure to start begins, if it says so
};

Target& target()
{
    static Target t;
    return t;
}

// The report, line by line, each with the platform's line end.
std::vector<std::string> expectedLines()
{
    std::vector<std::string> lines = target().reportLines;
    for (std::string& line : lines) {
        line += target().eol;
    }
    return lines;
}

// The lines of a file, which must be whole lines ending in LF.
bool readLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    const std::string text = content.str();
    if (!file || text.empty() || text.back() != '\n' || text.find('\r') != std::string::npos) {
        return false;
    }
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return true;
}

std::string expectedReport()
{
    std::string report;
    for (const std::string& line : expectedLines()) {
        report += line;
    }
    return report;
}

// Status 1 with nothing on either stream, nor in a file given as standard
// output: the program always says why it fails, so it never ran.
bool silentFailure(const child::Outcome& outcome, const child::Launch& launch)
{
    struct stat file {};
    const bool fileWritten = launch.output == child::Output::Descriptor && fstat(launch.outputFd, &file) == 0 &&
                             S_ISREG(file.st_mode) && file.st_size != 0;
    return outcome.exitCode == 1 && outcome.out.empty() && outcome.err.empty() && !fileWritten;
}

// A failure with nothing written but the launcher's own words, which the
// program never writes.
bool launcherFailure(const child::Outcome& outcome, const child::Launch& launch)
{
    const std::string& words = target().launcherError;
    if (words.empty() || outcome.exitCode == 0 || outcome.err.compare(0, words.size(), words) != 0) {
        return false;
    }
    // Else as silent as a launcher that started nothing.
    child::Outcome silent = outcome;
    silent.exitCode = 1;
    silent.err.clear();
    return silentFailure(silent, launch);
}

child::Outcome runProgram(const child::Launch& launch = child::Launch())
{
    if (target().command.empty()) {
        ADD_FAILURE() << "no program given: pass -- COMMAND after the test flags";
        return child::Outcome();
    }
    child::Outcome outcome = child::run(target().command, launch);
    if (launcherFailure(outcome, launch)) {
        std::cerr << "data_report_e2e: the launcher failed to start the program [" << outcome.err
                  << "]: running the case once more\n";
        return child::run(target().command, launch);
    }
    if (target().retrySilentFailure.empty() || !silentFailure(outcome, launch)) {
        return outcome;
    }
    std::cerr << "data_report_e2e: status 1 with nothing written (" << target().retrySilentFailure
              << "): running the case once more\n";
    return child::run(target().command, launch);
}

void expectExit(const child::Outcome& outcome, int exitCode)
{
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.signal, 0) << "the program was killed by a signal";
    EXPECT_EQ(outcome.exitCode, exitCode);
}

// Exit status 0 and nothing on standard error.
void expectSuccess(const child::Outcome& outcome)
{
    expectExit(outcome, 0);
    EXPECT_EQ(outcome.err, "");
}

void expectCleanReport(const child::Outcome& outcome)
{
    expectSuccess(outcome);
    EXPECT_EQ(outcome.out, expectedReport());
}

// A descriptor that closes itself, so a failed check leaks nothing.
struct Fd {
    int fd;
    explicit Fd(int value)
        : fd(value)
    {
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    void reset()
    {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
};

// ---- What every platform must show ----

TEST(Report, PrintsTheThreeLinesAndNothingElse)
{
    expectCleanReport(runProgram());
}

// A file of its own, gone from the directory at once: where the system keeps
// temporary files, or else the test's own directory (CTest runs it in the
// build tree).
int scratchFile()
{
    const char* directory = std::getenv("TMPDIR");
    std::string path = directory != nullptr && *directory != '\0' ? directory : ".";
    path += "/data-report-e2e-XXXXXX";
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0) {
        unlink(path.c_str());
    }
    return fd;
}

// What the file behind fd holds, from its start.
std::string contentOf(int fd)
{
    if (lseek(fd, 0, SEEK_SET) != 0) {
        ADD_FAILURE() << "lseek: " << std::strerror(errno);
        return std::string();
    }
    return child::readAll(fd);
}

// Standard output on a scratch file, which takes at most fileSizeLimit
// bytes (-1: any number); written is what it holds afterwards.
child::Outcome runIntoFile(std::string& written, long long fileSizeLimit = -1)
{
    Fd file(scratchFile());
    if (file.fd < 0) {
        ADD_FAILURE() << "no scratch file: " << std::strerror(errno);
        return child::Outcome();
    }
    child::Launch launch;
    launch.output = child::Output::Descriptor;
    launch.outputFd = file.fd;
    launch.fileSizeLimit = fileSizeLimit;
    child::Outcome outcome = runProgram(launch);
    written = contentOf(file.fd);
    return outcome;
}

TEST(Report, FileHoldsExactlyTheReport)
{
    std::string written;
    expectSuccess(runIntoFile(written));
    EXPECT_EQ(written, expectedReport());
}

struct ArgumentsCase {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const ArgumentsCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReportArguments : public testing::TestWithParam<ArgumentsCase>
{};

TEST_P(ReportArguments, AreIgnored)
{
    child::Launch launch;
    launch.arguments = GetParam().arguments;
    expectCleanReport(runProgram(launch));
}

INSTANTIATE_TEST_SUITE_P(
    Report,
    ReportArguments,
    testing::Values(
        ArgumentsCase{"Help", {"--help"}},
        ArgumentsCase{"Options", {"-h", "--version", "/?"}},
        ArgumentsCase{"AnotherDate", {"1", "2", "2013"}},
        ArgumentsCase{"OddBytes", {"", " ", "dzie\xc5\x84 miesi\xc4\x85\x63", "a\tb\nc"}},
        ArgumentsCase{"Many", std::vector<std::string>(200, "arg")}),
    testing::PrintToStringParamName());

// ---- Standard input is never read ----

class ReportInput : public testing::TestWithParam<child::Input>
{};

TEST_P(ReportInput, HasNoEffect)
{
    child::Launch launch;
    launch.input = GetParam();
    expectCleanReport(runProgram(launch));
}

INSTANTIATE_TEST_SUITE_P(
    Report,
    ReportInput,
    testing::Values(child::Input::Empty, child::Input::EndOfFile, child::Input::Closed, child::Input::Silent),
    testing::PrintToStringParamName());

// ---- Locale, time zone and the environment change nothing ----

struct EnvironmentCase {
    std::string name;
    bool replace;
    std::vector<std::string> entries;
    std::string locale;  // if not empty, must be installed for the case to mean anything
};

// The usual cases, and one for each locale that the build names: the
// locale for everything, numbers included.
std::vector<EnvironmentCase> environmentCases()
{
    std::vector<EnvironmentCase> cases{
        EnvironmentCase{"UnusualTimeZones", false, {"TZ=Pacific/Kiritimati", "LC_TIME=C.UTF-8"}, {}},
        EnvironmentCase{"NegativeTimeZone", false, {"TZ=UTC+12"}, {}},
        EnvironmentCase{"Empty", true, {}, {}},
    };
    for (const std::string locale : {DATA_E2E_LOCALES}) {
        std::string name = "Locale_" + locale;
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        }
        cases.push_back(
            EnvironmentCase{name, false, {"LC_ALL=" + locale, "LANG=" + locale, "LC_NUMERIC=" + locale}, locale});
    }
    return cases;
}

bool localeInstalled(const std::string& name)
{
    const locale_t found = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (found == static_cast<locale_t>(nullptr)) {
        return false;
    }
    freelocale(found);
    return true;
}

void PrintTo(const EnvironmentCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReportEnvironment : public testing::TestWithParam<EnvironmentCase>
{};

TEST_P(ReportEnvironment, LeavesTheOutputUnchanged)
{
    // glibc falls back to C for a locale it lacks, which would pass even a
    // program that takes on the user's locale.
    const std::string& locale = GetParam().locale;
    if (!locale.empty() && !localeInstalled(locale)) {
        GTEST_SKIP() << "locale " << locale << " is not installed; add it with: " << target().localeHint;
    }
    child::Launch launch;
    launch.replaceEnvironment = true;
    launch.environment = GetParam().replace ? GetParam().entries : child::environmentWith(GetParam().entries);
    expectCleanReport(runProgram(launch));
}

INSTANTIATE_TEST_SUITE_P(
    Report, ReportEnvironment, testing::ValuesIn(environmentCases()), testing::PrintToStringParamName());

// ---- What only the program's own writes show ----

// The cases that watch the program's writes reach its descriptor: skipped
// where the launcher keeps the output and writes it once the program ends.
template <typename Base> class WatchesWrites : public Base
{
protected:
    void SetUp() override
    {
        if (!target().outputInMemory.empty()) {
            GTEST_SKIP() << target().outputInMemory;
        }
    }
};

class ReportPipe : public WatchesWrites<testing::Test>
{};

// ---- Each line is written, and flushed, on its own ----

TEST_F(ReportPipe, EachLineArrivesAsItsOwnWrite)
{
    // On a datagram socket every write is one message, so the message
    // boundaries show exactly where the program flushed. Once the program
    // has ended, all it wrote is queued.
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, pair), 0);
    Fd reader(pair[0]);
    Fd writer(pair[1]);

    child::Launch launch;
    launch.output = child::Output::Descriptor;
    launch.outputFd = writer.fd;
    const child::Outcome outcome = runProgram(launch);
    writer.reset();

    expectSuccess(outcome);
    EXPECT_EQ(child::queuedMessages(reader.fd), expectedLines());
}

// ---- A report that could not be written is a failure ----

std::string diagnostic()
{
    return target().diagnostic + target().eol;
}

struct WriteFailureCase {
    const char* name;
    const char* device;  // nullptr: standard output not open at all
};

void PrintTo(const WriteFailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReportWriteFailure : public WatchesWrites<testing::TestWithParam<WriteFailureCase>>
{};

TEST_P(ReportWriteFailure, ExitsWithOneAndSaysSoOnStandardError)
{
    const char* device = GetParam().device;
    Fd output(device != nullptr ? open(device, O_WRONLY | O_CLOEXEC) : -1);
    child::Launch launch;
    if (device != nullptr) {
        ASSERT_GE(output.fd, 0) << device;
        launch.output = child::Output::Descriptor;
        launch.outputFd = output.fd;
    } else {
        if (!target().noClosedOutput.empty()) {
            GTEST_SKIP() << target().noClosedOutput;
        }
        launch.output = child::Output::Closed;
    }
    const child::Outcome outcome = runProgram(launch);

    expectExit(outcome, 1);
    EXPECT_EQ(outcome.err, diagnostic());
}

INSTANTIATE_TEST_SUITE_P(
    Report,
    ReportWriteFailure,
    testing::Values(WriteFailureCase{"FullDisk", "/dev/full"}, WriteFailureCase{"ClosedOutput", nullptr}),
    testing::PrintToStringParamName());

// ---- ... and so is one that is cut off part way ----

// A disk that fills up after some bytes of the report: a file that takes
// the bytes before a point in one line, and then no more.
enum class Cut {
    Inside,         // half of the line's text
    BeforeLineEnd,  // all of its text, none of its line end
    AfterLine,      // the whole line, its line end included
};

constexpr std::size_t lastLine = std::string::npos;

struct CutCase {
    const char* name;
    std::size_t line;  // from 0, or lastLine
    Cut cut;
};

void PrintTo(const CutCase& c, std::ostream* out)
{
    *out << c.name;
}

std::size_t bytesBefore(const CutCase& c)
{
    const std::vector<std::string> lines = expectedLines();
    const std::size_t line = c.line == lastLine ? lines.size() - 1 : c.line;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < line; ++i) {
        bytes += lines[i].size();
    }
    const std::size_t text = target().reportLines[line].size();
    switch (c.cut) {
    case Cut::Inside:
        return bytes + text / 2;
    case Cut::BeforeLineEnd:
        return bytes + text;
    case Cut::AfterLine:
        break;
    }
    return bytes + lines[line].size();
}

class ReportCutOff : public WatchesWrites<testing::TestWithParam<CutCase>>
{};

TEST_P(ReportCutOff, ExitsWithOneAndSaysSoOnStandardError)
{
    const std::size_t limit = bytesBefore(GetParam());
    std::string written;
    const child::Outcome outcome = runIntoFile(written, static_cast<long long>(limit));

    expectExit(outcome, 1);
    EXPECT_EQ(outcome.err, diagnostic());
    EXPECT_LE(written.size(), limit);
    EXPECT_EQ(written, expectedReport().substr(0, written.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Report,
    ReportCutOff,
    testing::Values(
        CutCase{"InsideFirstLine", 0, Cut::Inside},
        CutCase{"AfterFirstLine", 0, Cut::AfterLine},
        CutCase{"InsideSecondLine", 1, Cut::Inside},
        CutCase{"AfterSecondLine", 1, Cut::AfterLine},
        CutCase{"InsideLastLine", lastLine, Cut::Inside},
        CutCase{"BeforeTheLastLineEnd", lastLine, Cut::BeforeLineEnd}),
    testing::PrintToStringParamName());

// The limit itself must not fail a report that fits.
TEST(ReportFileSizeLimit, FileThatTakesExactlyTheReportIsEnough)
{
    std::string written;
    expectSuccess(runIntoFile(written, static_cast<long long>(expectedReport().size())));
    EXPECT_EQ(written, expectedReport());
}

// ---- A reader that has gone ----

TEST_F(ReportPipe, ReaderThatHasGoneEndsTheProgramAsThePlatformDoes)
{
    child::Launch launch;
    launch.output = child::Output::BrokenPipe;
    const child::Outcome outcome = runProgram(launch);

    if (target().brokenPipeSignals) {
        // As any Unix filter: killed by SIGPIPE, with nothing to say.
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(outcome.signal, SIGPIPE);
        EXPECT_EQ(outcome.err, "");
    } else {
        // Windows has no SIGPIPE: the write fails, like any other.
        expectExit(outcome, 1);
        EXPECT_EQ(outcome.err, diagnostic());
    }
}

bool parseTarget(int argc, char** argv)
{
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        const std::string reportFlag = "--report=";
        const std::string diagnosticFlag = "--diagnostic=";
        const std::string localeHintFlag = "--locale-hint=";
        const std::string noClosedOutputFlag = "--no-closed-output=";
        const std::string outputInMemoryFlag = "--output-in-memory=";
        const std::string retryFlag = "--retry-silent-failure=";
        const std::string launcherErrorFlag = "--launcher-error=";
        if (arg.compare(0, reportFlag.size(), reportFlag) == 0) {
            const std::string path = arg.substr(reportFlag.size());
            if (!readLines(path, target().reportLines)) {
                std::cerr << "cannot read a report of whole LF lines from " << path << "\n";
                return false;
            }
        } else if (arg.compare(0, diagnosticFlag.size(), diagnosticFlag) == 0) {
            const std::string path = arg.substr(diagnosticFlag.size());
            std::vector<std::string> lines;
            if (!readLines(path, lines) || lines.size() != 1) {
                std::cerr << "cannot read one LF line from " << path << "\n";
                return false;
            }
            target().diagnostic = lines.front();
        } else if (arg.compare(0, outputInMemoryFlag.size(), outputInMemoryFlag) == 0) {
            target().outputInMemory = arg.substr(outputInMemoryFlag.size());
        } else if (arg.compare(0, retryFlag.size(), retryFlag) == 0) {
            target().retrySilentFailure = arg.substr(retryFlag.size());
        } else if (arg.compare(0, launcherErrorFlag.size(), launcherErrorFlag) == 0) {
            target().launcherError = arg.substr(launcherErrorFlag.size());
        } else if (arg.compare(0, localeHintFlag.size(), localeHintFlag) == 0) {
            target().localeHint = arg.substr(localeHintFlag.size());
        } else if (arg.compare(0, noClosedOutputFlag.size(), noClosedOutputFlag) == 0) {
            target().noClosedOutput = arg.substr(noClosedOutputFlag.size());
        } else if (arg == "--broken-pipe=signal") {
            target().brokenPipeSignals = true;
        } else if (arg == "--broken-pipe=error") {
            target().brokenPipeSignals = false;
        } else if (arg == "--eol=lf") {
            target().eol = "\n";
        } else if (arg == "--eol=crlf") {
            target().eol = "\r\n";
        } else {
            std::cerr << "unknown argument: " << arg << "\n";
            return false;
        }
    }
    target().command.assign(argv + i, argv + argc);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!parseTarget(argc, argv)) {
        std::cerr << "usage: data_report_e2e [gtest flags] --report=FILE --diagnostic=FILE [--eol=lf|crlf]"
                     " [--broken-pipe=signal|error] [--no-closed-output=REASON] [--output-in-memory=REASON]"
                     " [--retry-silent-failure=REASON] [--launcher-error=TEXT] [--locale-hint=TEXT]"
                     " -- COMMAND...\n";
        return 2;
    }
    // Listing the cases, as CTest's discovery does, needs no report.
    if ((target().reportLines.empty() || target().diagnostic.empty()) && !GTEST_FLAG_GET(list_tests)) {
        std::cerr << "no report or diagnostic given: pass --report=FILE --diagnostic=FILE\n";
        return 2;
    }
    return RUN_ALL_TESTS();
}
