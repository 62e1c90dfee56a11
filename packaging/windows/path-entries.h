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
constexpr std::size_t max_length = 32766;

// Whether two characters are one to Windows' file names: whatever their
// case. Given by the caller, which knows the system's case table.
using same_char = bool (*)(wchar_t, wchar_t);

// Whether <entry> names <folder>, as Windows compares folders: whatever
// the case, with or without one last backslash.
inline bool names_folder(const std::wstring& entry, const std::wstring& folder, same_char same)
{
    std::wstring::size_type entry_length = entry.size();
    std::wstring::size_type folder_length = folder.size();
    if (entry_length > 1 && entry[entry_length - 1] == L'\\') {
        --entry_length;
    }
    if (folder_length > 1 && folder[folder_length - 1] == L'\\') {
        --folder_length;
    }
    if (entry_length != folder_length || entry_length == 0) {
        return false;
    }
    for (std::wstring::size_type i = 0; i < entry_length; ++i) {
        if (!same(entry[i], folder[i])) {
            return false;
        }
    }
    return true;
}

// Where the entry that names <folder> starts in <path>, the last one where
// there are several; npos where none does. <end> is where it ends.
inline std::wstring::size_type find_entry(const std::wstring& path, const std::wstring& folder, same_char same,
                                          std::wstring::size_type& end)
{
    std::wstring::size_type found = std::wstring::npos;
    std::wstring::size_type start = 0;
    for (;;) {
        std::wstring::size_type stop = path.find(L';', start);
        std::wstring::size_type length = (stop == std::wstring::npos ? path.size() : stop) - start;
        if (names_folder(path.substr(start, length), folder, same)) {
            found = start;
            end = start + length;
        }
        if (stop == std::wstring::npos) {
            return found;
        }
        start = stop + 1;
    }
}

enum class added { appended, on_it_already, too_long };

// Appends <folder> to <path> as an entry of its own, unless an entry names
// it already. A value that ends in a separator keeps one at its end, so
// that removing the entry again gives back every character.
inline added add(std::wstring& path, const std::wstring& folder, same_char same)
{
    std::wstring::size_type end = 0;
    if (find_entry(path, folder, same, end) != std::wstring::npos) {
        return added::on_it_already;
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
    if (result.size() > max_length) {
        return added::too_long;
    }
    path = result;
    return added::appended;
}

// Takes the last entry that names <folder> out of <path>, with one of the
// separators beside it: the one before it, or where it is first, the one
// after it. Returns whether there was one.
inline bool remove(std::wstring& path, const std::wstring& folder, same_char same)
{
    std::wstring::size_type end = 0;
    std::wstring::size_type start = find_entry(path, folder, same, end);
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
