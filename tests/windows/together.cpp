// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// together <program> [<argument>...]
//
// Starts <program> twice, one right after the other, as a user who clicks
// twice or a deployment tool that retries does, waits for both, and prints
// their exit statuses, one line each, in the order they were started.
// Exits with 0, or 125 when it cannot do what it is asked. The arguments
// reach <program> as they are given, unquoted: an NSIS installer's /D=
// must be.
#include <windows.h>

#include <cstdio>
#include <string>

#include "command-line.h"

namespace {

constexpr int could_not_run = 125;

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fputs("usage: together <program> [<argument>...]\n", stderr);
        return could_not_run;
    }
    const std::wstring command = commandLine(1, argc, argv);
    PROCESS_INFORMATION processes[2]{};
    for (PROCESS_INFORMATION& process : processes) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring line = command;
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process) ==
            0) {
            std::fprintf(stderr, "together: cannot run %ls (error %lu)\n", argv[1], GetLastError());
            return could_not_run;
        }
    }
    for (PROCESS_INFORMATION& process : processes) {
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = could_not_run;
        GetExitCodeProcess(process.hProcess, &status);
        std::printf("%lu\n", status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    return 0;
}
