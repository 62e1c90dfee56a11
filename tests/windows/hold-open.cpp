// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// hold-open <file> <program> [<argument>...]
//
// Runs <program> while <file> is open here for reading and shared with
// readers only, as a program that uses the file holds it: no one can write,
// rename or delete it until <program> has ended. Exits with <program>'s
// status, or 125 when it cannot do what it is asked. The arguments reach
// <program> as they are given, unquoted: an NSIS installer's /D= must be.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr int could_not_run = 125;

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fputs("usage: hold-open <file> <program> [<argument>...]\n", stderr);
        return could_not_run;
    }
    HANDLE file =
        CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold-open: cannot open %ls (error %lu)\n", argv[1], GetLastError());
        return could_not_run;
    }
    std::wstring command = L"\"" + std::wstring(argv[2]) + L"\"";
    for (int i = 3; i < argc; ++i) {
        command += L' ';
        command += argv[i];
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process) ==
        0) {
        std::fprintf(stderr, "hold-open: cannot run %ls (error %lu)\n", argv[2], GetLastError());
        CloseHandle(file);
        return could_not_run;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = could_not_run;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(file);
    return static_cast<int>(status);
}
