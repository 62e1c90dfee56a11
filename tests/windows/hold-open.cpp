// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// hold-open <file> <program> [<argument>...]
// hold-open --no-delete <file> <program> [<argument>...]
// hold-open --running <exe> <program> [<argument>...]
// hold-open --mutex <name> <program> [<argument>...]
//
// Runs <program> while something that an installer must respect is held:
// <file> open here for reading and shared with readers only, as a program
// that uses the file holds it (no one can write, rename or delete it), or
// shared with readers and writers but not its deletion, as a tool that
// follows a file does (it can be written, not renamed or deleted); or
// <exe> running, started suspended so that it stays until <program> has
// ended; or the named mutex, as another install holds it. Exits with
// <program>'s status, or 125 when it cannot do what it is asked. The
// arguments reach <program> as they are given, unquoted: an NSIS
// installer's /D= must be.
#include <windows.h>

#include <cstdio>
#include <string>

#include "command-line.h"

namespace {

constexpr int could_not_run = 125;

// Starts <command> with <flags>: 0, or could_not_run where it cannot.
DWORD run(std::wstring command, DWORD flags, PROCESS_INFORMATION& process)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup, &process) ==
        0) {
        std::fprintf(stderr, "hold-open: cannot run %ls (error %lu)\n", command.c_str(), GetLastError());
        return could_not_run;
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    const int first = mode == L"--running" || mode == L"--mutex" || mode == L"--no-delete" ? 2 : 1;
    if (argc < first + 2) {
        std::fputs("usage: hold-open [--no-delete | --running | --mutex] <what> <program> [<argument>...]\n", stderr);
        return could_not_run;
    }
    const wchar_t* what = argv[first];
    HANDLE held = nullptr;
    PROCESS_INFORMATION running{};
    if (mode == L"--running") {
        if (run(L"\"" + std::wstring(what) + L"\"", CREATE_SUSPENDED, running) != 0) {
            return could_not_run;
        }
    } else if (mode == L"--mutex") {
        held = CreateMutexW(nullptr, TRUE, what);
        if (held == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) {
            std::fprintf(stderr, "hold-open: cannot own the mutex %ls (error %lu)\n", what, GetLastError());
            return could_not_run;
        }
    } else {
        const DWORD sharing = mode == L"--no-delete" ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
        held = CreateFileW(what, GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (held == INVALID_HANDLE_VALUE) {
            std::fprintf(stderr, "hold-open: cannot open %ls (error %lu)\n", what, GetLastError());
            return could_not_run;
        }
    }
    const std::wstring command = commandLine(first + 1, argc, argv);
    PROCESS_INFORMATION process{};
    DWORD status = run(command, 0, process);
    if (status == 0) {
        WaitForSingleObject(process.hProcess, INFINITE);
        status = could_not_run;
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (running.hProcess != nullptr) {
        TerminateProcess(running.hProcess, 0);
        WaitForSingleObject(running.hProcess, INFINITE);
        CloseHandle(running.hThread);
        CloseHandle(running.hProcess);
    }
    if (held != nullptr) {
        CloseHandle(held);
    }
    return static_cast<int>(status);
}
