#pragma once
// The tools that work on the library a placed object refers to, with one click:
//   FoncPermuteAcc (1706, 1707)  the 3D accessory under the cursor takes the next library of the
//                                document's list (the previous one with Option): among those of
//                                the same folder (1706) or among all (1707);
//   FoncPermuteHui (1755, 1756)  the same for the door frame of the opening under the cursor,
//                                refitted to its opening;
//   FoncOpenAcc (1708), FoncOpenHui (1757), FoncOpenAcc2D (2106)
//                                open the library document of the 3D accessory, door frame or 2D
//                                accessory under the cursor in its own window.
// A swap walks the list in its sorted order; it takes no undo snapshot and leaves the history.

#include "tools/accessoires/OutilHuisserie.h"

class BddListe;

// The identifier of the entry after (or, backwards, before) id in the sorted order of the list;
// with sameFolder only entries whose file is in the same folder as id's count (id itself when
// no other one is). An id not in the list starts from the end of the order. 0 for an empty list.
uint32_t BibliothequeSuivante(BddListe& liste, uint32_t id, bool sameFolder, bool backwards);

class FoncPermuteAcc : public FonctionT {
public:
    static constexpr int16_t kMessageSansAccessoire = 409;
    explicit FoncPermuteAcc(int16_t number);
    void Reticule(XPoint3& point) override;
    int16_t Do() override;

protected:
    // The element around p within the snap radius carrying the flags and passing the tool's
    // filter (3D accessories, or 2D accessories for 2106); 0 for none.
    uint32_t Chercher(const XPoint3& p, uint32_t flags);

    uint32_t fCible = 0;
};

class FoncPermuteHui : public FoncEffaceOuv {
public:
    explicit FoncPermuteHui(int16_t number);
    int16_t Do() override;
};

class FoncOpenAcc : public FoncPermuteAcc {
public:
    explicit FoncOpenAcc(int16_t number);
    // The accessory under the cursor becomes the target; away from any, the last one stays.
    void Reticule(XPoint3& point) override;
    int16_t Do() override;
};

class FoncOpenHui : public FoncEffaceOuv {
public:
    explicit FoncOpenHui(int16_t number);
    int16_t Do() override;
};

// The open tool of 2D accessories: FoncOpenAcc picking 2D accessories (its number, 2106, chooses
// the filter, the list and the message) and keeping its target after a click.
class FoncOpenAcc2D : public FoncOpenAcc {
public:
    static constexpr int16_t kMessageSansAccessoire2D = 421;
    explicit FoncOpenAcc2D(int16_t number);
};

void EnregistrerOutilsBibliotheques();
void OublierOutilsBibliotheques();
