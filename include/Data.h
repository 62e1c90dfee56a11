// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

#ifndef DATA_H
#define DATA_H

// A shared build of the library generates data_export.h, which marks what
// the library exports (DATA_SHARED comes with the library). Built from the
// sources alone, or as a static library, nothing needs marking.
#ifdef DATA_SHARED
#include "data_export.h"
#else
#define DATA_EXPORT
#endif

// A calendar date kept as three independent numbers: day, month and year.
// Any int is stored as given; nothing is checked or normalised.
class DATA_EXPORT Data
{
public:
    Data();
    Data(int dzien, int miesiac, int rok);

    int podajDzien();
    void ustawDzien(int nowyDzien);

    int podajMiesiac();
    void ustawMiesiac(int nowyMiesiac);

    int podajRok();
    void ustawRok(int nowyRok);

private:
    int dzien;
    int miesiac;
    int rok;
};

#endif
