// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

#include "Data.h"

#include <gtest/gtest.h>

#include <climits>
#include <type_traits>

namespace {

// The interface that callers compile against, pinned at build time: getters
// that are not const and setters that return nothing. A const getter or a
// chained setter changes what callers may write, so it breaks this build.
using Getter = int (Data::*)();
using Setter = void (Data::*)(int);
static_assert(std::is_same<decltype(&Data::podajDzien), Getter>::value, "podajDzien must be int() without const");
static_assert(std::is_same<decltype(&Data::podajMiesiac), Getter>::value, "podajMiesiac must be int() without const");
static_assert(std::is_same<decltype(&Data::podajRok), Getter>::value, "podajRok must be int() without const");
static_assert(std::is_same<decltype(&Data::ustawDzien), Setter>::value, "ustawDzien must be void(int)");
static_assert(std::is_same<decltype(&Data::ustawMiesiac), Setter>::value, "ustawMiesiac must be void(int)");
static_assert(std::is_same<decltype(&Data::ustawRok), Setter>::value, "ustawRok must be void(int)");
static_assert(std::is_default_constructible<Data>::value, "Data() must exist");
static_assert(std::is_constructible<Data, int, int, int>::value, "Data(day, month, year) must exist");

struct Parts {
    int dzien;
    int miesiac;
    int rok;
};

bool operator==(const Parts& a, const Parts& b)
{
    return a.dzien == b.dzien && a.miesiac == b.miesiac && a.rok == b.rok;
}

std::ostream& operator<<(std::ostream& out, const Parts& p)
{
    return out << "{dzien " << p.dzien << ", miesiac " << p.miesiac << ", rok " << p.rok << "}";
}

Parts partsOf(Data& d)
{
    return Parts{d.podajDzien(), d.podajMiesiac(), d.podajRok()};
}

TEST(Data, DefaultConstructedIsAllZero)
{
    Data d;
    EXPECT_EQ(partsOf(d), (Parts{0, 0, 0}));
}

TEST(Data, ConstructorTakesDayMonthYearInThatOrder)
{
    Data d(14, 10, 2012);
    EXPECT_EQ(partsOf(d), (Parts{14, 10, 2012}));
}

// Each setter, and the parts it should leave as they were.
struct SetterCase {
    const char* name;
    void (Data::*set)(int);
    Parts expected;  // after setting 99 on Data(1, 2, 3)
};

// Named, so that GoogleTest does not print the case's raw bytes.
void PrintTo(const SetterCase& c, std::ostream* out)
{
    *out << c.name;
}

class DataSetter : public testing::TestWithParam<SetterCase>
{};

TEST_P(DataSetter, ChangesOnlyItsOwnPart)
{
    Data d(1, 2, 3);
    (d.*GetParam().set)(99);
    EXPECT_EQ(partsOf(d), GetParam().expected);
}

TEST_P(DataSetter, SecondSetWins)
{
    Data d(1, 2, 3);
    (d.*GetParam().set)(50);
    (d.*GetParam().set)(99);
    EXPECT_EQ(partsOf(d), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Data,
    DataSetter,
    testing::Values(
        SetterCase{"ustawDzien", &Data::ustawDzien, Parts{99, 2, 3}},
        SetterCase{"ustawMiesiac", &Data::ustawMiesiac, Parts{1, 99, 3}},
        SetterCase{"ustawRok", &Data::ustawRok, Parts{1, 2, 99}}),
    testing::PrintToStringParamName());

TEST(Data, CopiesAndAssignmentsAreIndependent)
{
    Data source(14, 10, 2012);

    Data copy(source);
    EXPECT_EQ(partsOf(copy), (Parts{14, 10, 2012}));
    copy.ustawDzien(1);
    copy.ustawMiesiac(2);
    copy.ustawRok(3);

    Data assigned;
    assigned = source;
    EXPECT_EQ(partsOf(assigned), (Parts{14, 10, 2012}));
    assigned.ustawRok(1999);

    EXPECT_EQ(partsOf(source), (Parts{14, 10, 2012}));
    EXPECT_EQ(partsOf(copy), (Parts{1, 2, 3}));
}

// Values outside any calendar, and the ends of int, are kept as given.
class DataValue : public testing::TestWithParam<int>
{};

TEST_P(DataValue, ComesBackUnchangedInEveryPart)
{
    const int v = GetParam();

    Data built(v, v, v);
    EXPECT_EQ(partsOf(built), (Parts{v, v, v}));

    // Start from other values, so a setter that stored nothing would show.
    Data set(v ^ 1, v ^ 2, v ^ 4);
    set.ustawDzien(v);
    set.ustawMiesiac(v);
    set.ustawRok(v);
    EXPECT_EQ(partsOf(set), (Parts{v, v, v}));
}

INSTANTIATE_TEST_SUITE_P(Data, DataValue, testing::Values(0, 31, 32, 12, 13, -1, -2012, INT_MIN, INT_MAX));

}  // namespace
