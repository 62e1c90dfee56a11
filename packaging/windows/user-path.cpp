// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// user-path add <folder>
// user-path remove <folder> [created]
//
// The installer's edits of the user's PATH (HKCU\Environment, Path), which
// NSIS cannot make itself: its strings hold 1,023 characters, and a PATH
// may hold 32,766. The value keeps its type, REG_SZ or REG_EXPAND_SZ; with
// none, add makes one of REG_EXPAND_SZ, as Windows' own dialog does.
// remove with "created", from an install that made the value, deletes it
// once it is empty. After a change, running programs are told.
//
// Exit status, which the installer reads:
//   0  changed: <folder> added to the value, or taken out of it
//   10 add made the value; remove deleted the value that add had made
//   11 nothing to do: an entry names <folder> already (add), or none does
//      (remove)
//   20 PATH cannot be changed: the value is of another type, or would grow
//      past what Windows allows
//   21 the registry refused a read or a write
//   64 not run as above
#include <windows.h>

#include <string>

#include "path-entries.h"

namespace {

enum Status : int {
    Changed = 0,
    Created = 10,
    NothingToDo = 11,
    CannotChange = 20,
    RegistryFailed = 21,
    Usage = 64,
};

const wchar_t environment[] = L"Environment";
const wchar_t valueName[] = L"Path";

// As Windows compares file names: by its own case table, not the locale's.
bool sameChar(wchar_t a, wchar_t b)
{
    return CompareStringOrdinal(&a, 1, &b, 1, TRUE) == CSTR_EQUAL;
}

struct UserPath {
    bool exists = false;
    DWORD type = REG_EXPAND_SZ;
    std::wstring value;
};

// Reads the value whole, however long: its size can change between the
// two calls, so a short read is tried again.
LSTATUS read(HKEY key, UserPath& path)
{
    for (;;) {
        DWORD type = 0;
        DWORD size = 0;
        LSTATUS result = RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size);
        if (result == ERROR_FILE_NOT_FOUND) {
            path.exists = false;
            return ERROR_SUCCESS;
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
        // A string's data need not end in a null, nor be of whole
        // characters: room for both.
        std::wstring data(size / sizeof(wchar_t) + 2, L'\0');
        DWORD readSize = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        result = RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &readSize);
        if (result == ERROR_MORE_DATA) {
            continue;
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
        data.resize(readSize / sizeof(wchar_t));
        while (!data.empty() && data[data.size() - 1] == L'\0') {
            data.resize(data.size() - 1);
        }
        path.exists = true;
        path.type = type;
        path.value = data;
        return ERROR_SUCCESS;
    }
}

LSTATUS write(HKEY key, const UserPath& path)
{
    DWORD size = static_cast<DWORD>((path.value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, valueName, 0, path.type, reinterpret_cast<const BYTE*>(path.value.c_str()), size);
}

void tellRunningPrograms()
{
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(
        HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(environment), SMTO_ABORTIFHUNG, 5000, &ignored);
}

int add(HKEY key, const std::wstring& folder)
{
    UserPath path;
    if (read(key, path) != ERROR_SUCCESS) {
        return RegistryFailed;
    }
    if (path.exists && path.type != REG_SZ && path.type != REG_EXPAND_SZ) {
        return CannotChange;
    }
    switch (path_entries::add(path.value, folder, sameChar)) {
    case path_entries::Added::OnItAlready:
        return NothingToDo;
    case path_entries::Added::TooLong:
        return CannotChange;
    case path_entries::Added::Appended:
        break;
    }
    bool made = !path.exists;
    if (write(key, path) != ERROR_SUCCESS) {
        return RegistryFailed;
    }
    tellRunningPrograms();
    return made ? Created : Changed;
}

int remove(HKEY key, const std::wstring& folder, bool madeByAdd)
{
    UserPath path;
    if (read(key, path) != ERROR_SUCCESS) {
        return RegistryFailed;
    }
    if (!path.exists) {
        return NothingToDo;
    }
    if (path.type != REG_SZ && path.type != REG_EXPAND_SZ) {
        return CannotChange;
    }
    if (!path_entries::remove(path.value, folder, sameChar)) {
        return NothingToDo;
    }
    int result = Changed;
    if (madeByAdd && path.value.empty()) {
        if (RegDeleteValueW(key, valueName) != ERROR_SUCCESS) {
            return RegistryFailed;
        }
        result = Created;
    } else if (write(key, path) != ERROR_SUCCESS) {
        return RegistryFailed;
    }
    tellRunningPrograms();
    return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3 || argc > 4 || argv[2][0] == L'\0') {
        return Usage;
    }
    const std::wstring action = argv[1];
    const std::wstring folder = argv[2];
    const bool madeByAdd = argc == 4 && std::wstring(argv[3]) == L"created";
    if (argc == 4 && (action != L"remove" || !madeByAdd)) {
        return Usage;
    }
    if (action != L"add" && action != L"remove") {
        return Usage;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExW(
            HKEY_CURRENT_USER, environment, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return RegistryFailed;
    }
    int result = action == L"add" ? add(key, folder) : remove(key, folder, madeByAdd);
    RegCloseKey(key);
    return result;
}
