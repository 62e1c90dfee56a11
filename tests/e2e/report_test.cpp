// Runs the built program as a child process, exactly as a user or a script
// meets it, and checks the bytes it writes, standard error and the status.
//
//   data_report_e2e [gtest flags] [--eol=lf|crlf] [--locale-hint=TEXT] -- COMMAND...
//
// COMMAND launches the program: its path, or a launcher such as Wine and the
// path of the Windows build. --eol is the line end the platform writes;
// --locale-hint says how to install a locale that a skipped case lacks.

#include "child_process.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Target {
    std::vector<std::string> command;
    std::string eol = "\n";
    std::string localeHint = "your system's locale tools";  // how to add a missing locale
};

Target& target()
{
    static Target t;
    return t;
}

// The report, line by line, each with the platform's line end.
std::vector<std::string> expectedLines()
{
    std::vector<std::string> lines{"Podany dzien: 14", "Podany miesiac: 10", "Podany rok: 2012"};
    for (std::string& line : lines) {
        line += target().eol;
    }
    return lines;
}

std::string expectedReport()
{
    std::string report;
    for (const std::string& line : expectedLines()) {
        report += line;
    }
    return report;
}

child::Outcome runProgram(const child::Launch& launch = child::Launch())
{
    if (target().command.empty()) {
        ADD_FAILURE() << "no program given: pass -- COMMAND after the test flags";
        return child::Outcome();
    }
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

std::string readAll(int fd)
{
    std::string content;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) {
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}

// ---- What every platform must show ----

TEST(Report, PrintsTheThreeLinesAndNothingElse)
{
    expectCleanReport(runProgram());
}

TEST(Report, FileHoldsExactlyTheReport)
{
    // Where the system keeps temporary files, or else the test's own
    // directory (CTest runs it in the build tree).
    const char* directory = std::getenv("TMPDIR");
    std::string path = directory != nullptr && *directory != '\0' ? directory : ".";
    path += "/data-report-e2e-XXXXXX";
    Fd file(mkstemp(path.data()));
    ASSERT_GE(file.fd, 0) << path;
    unlink(path.c_str());

    child::Launch launch;
    launch.output = child::Output::Descriptor;
    launch.outputFd = file.fd;
    expectSuccess(runProgram(launch));

    ASSERT_EQ(lseek(file.fd, 0, SEEK_SET), 0);
    EXPECT_EQ(readAll(file.fd), expectedReport());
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
    const char* name;
    bool replace;
    std::vector<std::string> entries;
    const char* locale = nullptr;  // must be installed for the case to mean anything
};

bool localeInstalled(const char* name)
{
    const locale_t found = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(nullptr));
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
    const char* locale = GetParam().locale;
    if (locale != nullptr && !localeInstalled(locale)) {
        GTEST_SKIP() << "locale " << locale << " is not installed; add it with: " << target().localeHint;
    }
    child::Launch launch;
    launch.replaceEnvironment = true;
    launch.environment = GetParam().replace ? GetParam().entries : child::environmentWith(GetParam().entries);
    expectCleanReport(runProgram(launch));
}

INSTANTIATE_TEST_SUITE_P(
    Report,
    ReportEnvironment,
    testing::Values(
        EnvironmentCase{"PolishLocale", false, {"LC_ALL=pl_PL.UTF-8", "LANG=pl_PL.UTF-8"}, "pl_PL.UTF-8"},
        // de_DE groups thousands: 2012 would become 2.012 if the locale leaked in.
        EnvironmentCase{
            "GermanLocale", false, {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8", "LC_NUMERIC=de_DE.UTF-8"}, "de_DE.UTF-8"},
        EnvironmentCase{"UnusualTimeZones", false, {"TZ=Pacific/Kiritimati", "LC_TIME=C.UTF-8"}},
        EnvironmentCase{"NegativeTimeZone", false, {"TZ=UTC+12"}},
        EnvironmentCase{"Empty", true, {}}),
    testing::PrintToStringParamName());

// ---- Each line is written, and flushed, on its own ----

TEST(ReportPipe, EachLineArrivesAsItsOwnWrite)
{
    // On a SOCK_SEQPACKET socket every write is one message, so the message
    // boundaries show exactly where the program flushed.
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
    Fd reader(pair[0]);
    Fd writer(pair[1]);

    child::Launch launch;
    launch.output = child::Output::Descriptor;
    launch.outputFd = writer.fd;
    const child::Outcome outcome = runProgram(launch);
    writer.reset();

    std::vector<std::string> messages;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = recv(reader.fd, buffer, sizeof buffer, 0)) > 0) {
        messages.emplace_back(buffer, static_cast<std::size_t>(n));
    }

    expectSuccess(outcome);
    EXPECT_EQ(messages, expectedLines());
}

// ---- A report that could not be written is a failure ----

struct WriteFailureCase {
    const char* name;
    const char* device;  // nullptr: standard output not open at all
};

void PrintTo(const WriteFailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReportWriteFailure : public testing::TestWithParam<WriteFailureCase>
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
        launch.output = child::Output::Closed;
    }
    const child::Outcome outcome = runProgram(launch);

    expectExit(outcome, 1);
    EXPECT_EQ(outcome.err, "Blad: nie udalo sie zapisac standardowego wyjscia" + target().eol);
}

INSTANTIATE_TEST_SUITE_P(
    Report,
    ReportWriteFailure,
    testing::Values(WriteFailureCase{"FullDisk", "/dev/full"}, WriteFailureCase{"ClosedOutput", nullptr}),
    testing::PrintToStringParamName());

bool parseTarget(int argc, char** argv)
{
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        const std::string localeHintFlag = "--locale-hint=";
        if (arg.compare(0, localeHintFlag.size(), localeHintFlag) == 0) {
            target().localeHint = arg.substr(localeHintFlag.size());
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
        std::cerr << "usage: data_report_e2e [gtest flags] [--eol=lf|crlf] [--locale-hint=TEXT] -- COMMAND...\n";
        return 2;
    }
    return RUN_ALL_TESTS();
}
