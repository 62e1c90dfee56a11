// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// For the Windows test tools that start a program with arguments of their
// own command line.
#ifndef DATA_REPORT_COMMAND_LINE_H
#define DATA_REPORT_COMMAND_LINE_H

#include <string>

// The command line that starts argv[first], quoted, with the arguments
// after it as they are given, unquoted: an NSIS installer's /D= and _?=
// must be.
inline std::wstring commandLine(int first, int argc, wchar_t** argv)
{
    std::wstring command = L"\"" + std::wstring(argv[first]) + L"\"";
    for (int i = first + 1; i < argc; ++i) {
        command += L' ';
        command += argv[i];
    }
    return command;
}

#endif
