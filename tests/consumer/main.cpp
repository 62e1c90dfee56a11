// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

#include "Data.h"

#include <iostream>

// Exits 0 only when the installed Data keeps what it is given.
int main()
{
    Data d(14, 10, 2012);
    d.ustawMiesiac(12);
    d.ustawRok(-44);

    Data empty;
    if (d.podajDzien() != 14 || d.podajMiesiac() != 12 || d.podajRok() != -44 || empty.podajRok() != 0) {
        std::cerr << "Data from the installed package lost a value\n";
        return 1;
    }
    std::cout << "installed Data works\n";
    return 0;
}
