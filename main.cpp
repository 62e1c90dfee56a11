// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

#include <iostream>

#include "Data.h"

using namespace std;

int main()
{
    Data d(14, 10, 2012);

    cout << "Podany dzien: " << d.podajDzien() << endl;
    cout << "Podany miesiac: " << d.podajMiesiac() << endl;
    cout << "Podany rok: " << d.podajRok() << endl;

    // A lost report must not pass for success: callers trust the status.
    if (!cout) {
        cerr << "Blad: nie udalo sie zapisac standardowego wyjscia" << endl;
        return 1;
    }
    return 0;
}
