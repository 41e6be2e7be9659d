#pragma once
// A segment of two points carrying two marks, used for the edges of hiding volumes: the useful
// mark, and the reveal mark set on the edges of an opening's hole volume that bound a reveal.

#include "foundation/XPoint3.h"

#include <cstdint>

class BipO {
public:
    BipO() = default;

    // Copies both points and both marks.
    void Init(const BipO& b) { *this = b; }
    // Sets both points; both marks become 1.
    void Init(const XPoint3& deb, const XPoint3& fin);

    const XPoint3& GetDeb() const { return fDeb; }
    const XPoint3& GetFin() const { return fFin; }

    bool EstUtile() const { return fUtile != 0; }
    void UnSet() { fUtile = 0; }
    bool EstTableau() const { return fTableau != 0; }
    void SetTableau(uint8_t mark) { fTableau = mark; }
    void UnSetTableau() { fTableau = 0; }

private:
    XPoint3 fDeb;
    XPoint3 fFin;
    uint8_t fUtile = 0;
    uint8_t fTableau = 0;
};
