#pragma once
// What the two vertex tools of contours share (the move 1610 and the insert 1611): a first click
// picks a contour or a room (one that keeps a construction history is refused with message 157)
// and a place on it, a vertex or a side; while the mouse moves, the path from the vertex before
// that place through the cursor to the vertex after it shows what the second click will do; the
// second click makes the change and the tool goes back to its pick. The tool stays active.

#include "tools/commun/Fonction.h"

#include <cstdint>

class Contour;

class FoncContourSommet : public FonctionT {
public:
    // First click: the contour and its place (-1 when there is no contour to edit or no place on
    // it); second: the change, the tool back to its pick.
    int16_t Do() override;
    // Once the place is picked: the path through the cursor.
    void Reticule(XPoint3& point) override;

    uint32_t GetContour() const { return fContour; }

protected:
    explicit FoncContourSommet(int16_t number);

    // The place on the contour nearest to p; below 0 when there is none.
    virtual int16_t Choisir(Contour& contour, XPoint3& p) = 0;
    // The change at p of the contour's place picked; 0 when done (the tool's answer).
    virtual int16_t Modifier(uint32_t contour, int16_t place, const XPoint3& p) = 0;
    // The vertices the path joins through the cursor for the place on a contour of n vertices;
    // false when the place is not on it.
    virtual bool Voisins(uint32_t n, int16_t place, uint32_t& avant, uint32_t& apres) const = 0;

    uint32_t fContour = 0;
    int16_t fPlace = 0;

private:
    void Recommencer();
};
