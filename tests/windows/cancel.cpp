// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// cancel <program> [<argument>...]
//
// Runs <program>, a wizard with a Cancel button, and cancels it as a user
// would: clicks Cancel on its window, then Yes where it asks whether to
// quit. Exits with <program>'s status, or 125 when it cannot do what it is
// asked (no window within a minute among them). The arguments reach
// <program> as they are given, unquoted.
#include <windows.h>

#include <cstdio>
#include <string>

#include "command-line.h"

namespace {

constexpr int couldNotRun = 125;

// The first visible top-level window of the process that has a button
// with the given ID: Yes before Cancel, so that a question is answered.
HWND findButton(DWORD process, int id)
{
    struct Query {
        DWORD process;
        int id;
        HWND button;
    } query{process, id, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            Query& found = *reinterpret_cast<Query*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != found.process || IsWindowVisible(window) == 0) {
                return TRUE;
            }
            HWND button = GetDlgItem(window, found.id);
            if (button != nullptr && IsWindowEnabled(button) != 0) {
                found.button = button;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&query));
    return query.button;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fputs("usage: cancel <program> [<argument>...]\n", stderr);
        return couldNotRun;
    }
    std::wstring command = commandLine(1, argc, argv);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process) ==
        0) {
        std::fprintf(stderr, "cancel: cannot run %ls (error %lu)\n", argv[1], GetLastError());
        return couldNotRun;
    }
    bool clicked = false;
    // A tenth of a second at a time, for a minute at most.
    for (int tick = 0; WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT; ++tick) {
        HWND button = findButton(process.dwProcessId, IDYES);
        if (button == nullptr) {
            button = findButton(process.dwProcessId, IDCANCEL);
        }
        if (button != nullptr) {
            PostMessageW(button, BM_CLICK, 0, 0);
            clicked = true;
        } else if (!clicked && tick >= 600) {
            std::fputs("cancel: no window with a Cancel button within a minute\n", stderr);
            TerminateProcess(process.hProcess, couldNotRun);
        }
    }
    DWORD status = couldNotRun;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
