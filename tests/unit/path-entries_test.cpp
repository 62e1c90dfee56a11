// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

// The Windows installer's PATH edits, on the host: every character of a
// value of any length kept, and the user's own entries left alone.
#include "path-entries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Windows folds more than ASCII; these cases need no more.
bool sameAscii(wchar_t a, wchar_t b)
{
    auto upper = [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; };
    return upper(a) == upper(b);
}

const std::wstring bin = L"C:\\Users\\u\\AppData\\Local\\Programs\\data-report\\bin";

struct Case {
    const wchar_t* name;
    std::wstring before;
    std::wstring after;  // with bin added
};

class PathEntries : public testing::TestWithParam<Case>
{};

// Added, then taken out again: the new value is the old one, a separator
// and the whole folder, and the removal gives every character back.
TEST_P(PathEntries, AddsTheWholeFolderAndRemovesItAgain)
{
    std::wstring path = GetParam().before;
    ASSERT_EQ(path_entries::add(path, bin, sameAscii), path_entries::Added::Appended);
    EXPECT_EQ(path, GetParam().after);
    ASSERT_TRUE(path_entries::remove(path, bin, sameAscii));
    EXPECT_EQ(path, GetParam().before);
}

// Past NSIS's 1,023 characters, and up to what Windows allows.
std::wstring longEntries(std::wstring::size_type length)
{
    std::wstring path;
    while (path.size() < length) {
        path += L"C:\\Tools\\t" + std::to_wstring(path.size()) + L";";
    }
    path.resize(length, L'x');
    if (path[path.size() - 1] == L';') {
        path[path.size() - 1] = L'y';
    }
    return path;
}

INSTANTIATE_TEST_SUITE_P(
    Values,
    PathEntries,
    testing::Values(
        Case{L"empty", L"", bin},
        Case{L"one", L"C:\\Tools", L"C:\\Tools;" + bin},
        Case{L"separator_last", L"C:\\Tools;", L"C:\\Tools;" + bin + L";"},
        Case{L"only_a_separator", L";", L";" + bin + L";"},
        Case{L"empty_entries", L"C:\\a;;C:\\b", L"C:\\a;;C:\\b;" + bin},
        Case{L"expandable", L"%USERPROFILE%\\bin", L"%USERPROFILE%\\bin;" + bin},
        Case{L"l1022", longEntries(1022), longEntries(1022) + L";" + bin},
        Case{L"l1023", longEntries(1023), longEntries(1023) + L";" + bin},
        Case{L"l1024", longEntries(1024), longEntries(1024) + L";" + bin},
        Case{L"l5000", longEntries(5000), longEntries(5000) + L";" + bin},
        Case{
            L"at_the_limit",
            longEntries(path_entries::maxLength - bin.size() - 1),
            longEntries(path_entries::maxLength - bin.size() - 1) + L";" + bin}),
    [](const testing::TestParamInfo<Case>& param) {
        const std::wstring name = param.param.name;
        return std::string(name.begin(), name.end());
    });

TEST(PathEntriesAdd, LeavesAnEntryThatNamesTheFolderAlready)
{
    for (const std::wstring& path :
         {bin,
          L"C:\\Tools;" + bin,
          std::wstring(L"C:\\USERS\\U\\APPDATA\\LOCAL\\PROGRAMS\\DATA-REPORT\\BIN;C:\\Tools"),
          L"C:\\Tools;" + bin + L"\\;D:\\"}) {
        std::wstring edited = path;
        EXPECT_EQ(path_entries::add(edited, bin, sameAscii), path_entries::Added::OnItAlready);
        EXPECT_EQ(edited, path);
    }
}

TEST(PathEntriesAdd, RefusesAValuePastWhatWindowsAllows)
{
    const std::wstring full = longEntries(path_entries::maxLength - bin.size());
    std::wstring path = full;
    EXPECT_EQ(path_entries::add(path, bin, sameAscii), path_entries::Added::TooLong);
    EXPECT_EQ(path, full);
}

TEST(PathEntriesAdd, TakesNoPartOfAnEntryForTheFolder)
{
    // A longer folder that starts with bin's name, and bin as part of one.
    std::wstring path = bin + L"2;X" + bin;
    EXPECT_EQ(path_entries::add(path, bin, sameAscii), path_entries::Added::Appended);
    EXPECT_EQ(path, bin + L"2;X" + bin + L";" + bin);
}

TEST(PathEntriesRemove, TakesOutTheLastEntryOnlyAndKeepsWhatCameAfter)
{
    std::wstring path = L"C:\\Tools;" + bin + L";D:\\later";
    ASSERT_TRUE(path_entries::remove(path, bin, sameAscii));
    EXPECT_EQ(path, L"C:\\Tools;D:\\later");

    path = bin + L";D:\\later";
    ASSERT_TRUE(path_entries::remove(path, bin, sameAscii));
    EXPECT_EQ(path, L"D:\\later");
}

TEST(PathEntriesRemove, LeavesAPathWithoutTheFolder)
{
    for (const std::wstring& path : {std::wstring(), std::wstring(L"C:\\Tools;"), bin + L"2", L"X" + bin}) {
        std::wstring edited = path;
        EXPECT_FALSE(path_entries::remove(edited, bin, sameAscii));
        EXPECT_EQ(edited, path);
    }
}

}  // namespace
