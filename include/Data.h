#ifndef DATA_H
#define DATA_H

// A calendar date kept as three independent numbers: day, month and year.
// Any int is stored as given; nothing is checked or normalised.
class Data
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
