// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// The edits that the installer makes to the user's PATH, on the value as
// the registry holds it: entries separated by ";", of any length. Free of
// Windows, so that they are tested on any host; user-path.cpp reads and
// writes the registry around them.
#ifndef DATA_REPORT_PATH_ENTRIES_H
#define DATA_REPORT_PATH_ENTRIES_H

#include <cstddef>
#include <string>

namespace path_entries {

// The most characters that a value may have: an environment variable
// holds 32,767 with its terminating null.
constexpr std::size_t maxLength = 32766;

// Whether two characters are one to Windows' file names: whatever their
// case. Given by the caller, which knows the system's case table.
using SameChar = bool (*)(wchar_t, wchar_t);

// Whether <entry> names <folder>, as Windows compares folders: whatever
// the case, with or without one last backslash.
inline bool namesFolder(const std::wstring& entry, const std::wstring& folder, SameChar same)
{
    std::wstring::size_type entryLength = entry.size();
    std::wstring::size_type folderLength = folder.size();
    if (entryLength > 1 && entry[entryLength - 1] == L'\\') {
        --entryLength;
    }
    if (folderLength > 1 && folder[folderLength - 1] == L'\\') {
        --folderLength;
    }
    if (entryLength != folderLength || entryLength == 0) {
        return false;
    }
    for (std::wstring::size_type i = 0; i < entryLength; ++i) {
        if (!same(entry[i], folder[i])) {
            return false;
        }
    }
    return true;
}

// Where the entry that names <folder> starts in <path>, the last one where
// there are several; npos where none does. <end> is where it ends.
inline std::wstring::size_type
findEntry(const std::wstring& path, const std::wstring& folder, SameChar same, std::wstring::size_type& end)
{
    std::wstring::size_type found = std::wstring::npos;
    std::wstring::size_type start = 0;
    for (;;) {
        std::wstring::size_type stop = path.find(L';', start);
        std::wstring::size_type length = (stop == std::wstring::npos ? path.size() : stop) - start;
        if (namesFolder(path.substr(start, length), folder, same)) {
            found = start;
            end = start + length;
        }
        if (stop == std::wstring::npos) {
            return found;
        }
        start = stop + 1;
    }
}

enum class Added { Appended, OnItAlready, TooLong };

// Appends <folder> to <path> as an entry of its own, unless an entry names
// it already. A value that ends in a separator keeps one at its end, so
// that removing the entry again gives back every character.
inline Added add(std::wstring& path, const std::wstring& folder, SameChar same)
{
    std::wstring::size_type end = 0;
    if (findEntry(path, folder, same, end) != std::wstring::npos) {
        return Added::OnItAlready;
    }
    std::wstring result = path;
    if (result.empty()) {
        result = folder;
    } else if (result[result.size() - 1] == L';') {
        result += folder;
        result += L';';
    } else {
        result += L';';
        result += folder;
    }
    if (result.size() > maxLength) {
        return Added::TooLong;
    }
    path = result;
    return Added::Appended;
}

// Takes the last entry that names <folder> out of <path>, with one of the
// separators beside it: the one before it, or where it is first, the one
// after it. Returns whether there was one.
inline bool remove(std::wstring& path, const std::wstring& folder, SameChar same)
{
    std::wstring::size_type end = 0;
    std::wstring::size_type start = findEntry(path, folder, same, end);
    if (start == std::wstring::npos) {
        return false;
    }
    if (start > 0) {
        path.erase(start - 1, end - start + 1);
    } else if (end < path.size()) {
        path.erase(start, end - start + 1);
    } else {
        path.clear();
    }
    return true;
}

}  // namespace path_entries

#endif
