// SPDX-FileCopyrightText: 2026 The data-report authors
// SPDX-License-Identifier: MIT

#include "Data.h"

Data::Data()
    : dzien(0)
    , miesiac(0)
    , rok(0)
{
}

// The parameters carry the names of the fields they fill, by design.
#ifdef __GNUC__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#endif
Data::Data(int dzien, int miesiac, int rok)
{
    this->dzien = dzien;
    this->miesiac = miesiac;
    this->rok = rok;
}
#ifdef __GNUC__
#pragma GCC diagnostic pop
#endif

int Data::podajDzien()
{
    return dzien;
}

void Data::ustawDzien(int nowyDzien)
{
    dzien = nowyDzien;
}

int Data::podajMiesiac()
{
    return miesiac;
}

void Data::ustawMiesiac(int nowyMiesiac)
{
    miesiac = nowyMiesiac;
}

int Data::podajRok()
{
    return rok;
}

void Data::ustawRok(int nowyRok)
{
    rok = nowyRok;
}
