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

enum status : int {
    changed = 0,
    created = 10,
    nothing_to_do = 11,
    cannot_change = 20,
    registry_failed = 21,
    usage = 64,
};

const wchar_t environment[] = L"Environment";
const wchar_t value_name[] = L"Path";

// As Windows compares file names: by its own case table, not the locale's.
bool same_char(wchar_t a, wchar_t b)
{
    return CompareStringOrdinal(&a, 1, &b, 1, TRUE) == CSTR_EQUAL;
}

struct user_path {
    bool exists = false;
    DWORD type = REG_EXPAND_SZ;
    std::wstring value;
};

// Reads the value whole, however long: its size can change between the
// two calls, so a short read is tried again.
LSTATUS read(HKEY key, user_path& path)
{
    for (;;) {
        DWORD type = 0;
        DWORD size = 0;
        LSTATUS result = RegQueryValueExW(key, value_name, nullptr, &type, nullptr, &size);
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
        DWORD read_size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        result = RegQueryValueExW(key, value_name, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &read_size);
        if (result == ERROR_MORE_DATA) {
            continue;
        }
        if (result != ERROR_SUCCESS) {
            return result;
        }
        data.resize(read_size / sizeof(wchar_t));
        while (!data.empty() && data[data.size() - 1] == L'\0') {
            data.resize(data.size() - 1);
        }
        path.exists = true;
        path.type = type;
        path.value = data;
        return ERROR_SUCCESS;
    }
}

LSTATUS write(HKEY key, const user_path& path)
{
    DWORD size = static_cast<DWORD>((path.value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, value_name, 0, path.type, reinterpret_cast<const BYTE*>(path.value.c_str()), size);
}

void tell_running_programs()
{
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(environment), SMTO_ABORTIFHUNG,
                        5000, &ignored);
}

int add(HKEY key, const std::wstring& folder)
{
    user_path path;
    if (read(key, path) != ERROR_SUCCESS) {
        return registry_failed;
    }
    if (path.exists && path.type != REG_SZ && path.type != REG_EXPAND_SZ) {
        return cannot_change;
    }
    switch (path_entries::add(path.value, folder, same_char)) {
    case path_entries::added::on_it_already:
        return nothing_to_do;
    case path_entries::added::too_long:
        return cannot_change;
    case path_entries::added::appended:
        break;
    }
    bool made = !path.exists;
    if (write(key, path) != ERROR_SUCCESS) {
        return registry_failed;
    }
    tell_running_programs();
    return made ? created : changed;
}

int remove(HKEY key, const std::wstring& folder, bool made_by_add)
{
    user_path path;
    if (read(key, path) != ERROR_SUCCESS) {
        return registry_failed;
    }
    if (!path.exists) {
        return nothing_to_do;
    }
    if (path.type != REG_SZ && path.type != REG_EXPAND_SZ) {
        return cannot_change;
    }
    if (!path_entries::remove(path.value, folder, same_char)) {
        return nothing_to_do;
    }
    int result = changed;
    if (made_by_add && path.value.empty()) {
        if (RegDeleteValueW(key, value_name) != ERROR_SUCCESS) {
            return registry_failed;
        }
        result = created;
    } else if (write(key, path) != ERROR_SUCCESS) {
        return registry_failed;
    }
    tell_running_programs();
    return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3 || argc > 4 || argv[2][0] == L'\0') {
        return usage;
    }
    const std::wstring action = argv[1];
    const std::wstring folder = argv[2];
    const bool made_by_add = argc == 4 && std::wstring(argv[3]) == L"created";
    if (argc == 4 && (action != L"remove" || !made_by_add)) {
        return usage;
    }
    if (action != L"add" && action != L"remove") {
        return usage;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, environment, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return registry_failed;
    }
    int result = action == L"add" ? add(key, folder) : remove(key, folder, made_by_add);
    RegCloseKey(key);
    return result;
}
