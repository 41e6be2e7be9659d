#pragma once
// The circle and arc tools. Each builds a circle (Cercle) from its clicks through a construction
// history whose number is the command, so that the circle follows the points and elements it
// was built on; the circle settings give its line type, thickness and colour and the numbers the
// command needs (radius, start and end angles). Each circle is one undo step; the rubber band
// shows the circle the last click would make.
//
// This class serves the three-click commands: 1302, the circle through the three clicks, and
// 1307, the arc from the first click through the third to the second (three points on one line
// give no circle: refused with a message); 1312, the arc about the first click from the second
// towards the third, and 1313, the same at the settings' radius. FoncCrCercle1Pt,
// FoncCrCercle2Pt, FoncCrCercleTang1 and FoncCrCercleTang2 derive from it.

#include "tools/commun/Fonction.h"
#include "tools/commun/OutilsTrace.h"

#include <cstdint>
#include <initializer_list>

class Cercle;

class FoncCrCercle : public FonctionT {
public:
    explicit FoncCrCercle(int16_t number);

    // The line from the first click, then the circle for the point.
    void Reticule(XPoint3& point) override;
    // The last click: the circle. 1 (message 5) when it cannot be built; 0 with a message of
    // its own when three points lie on one line.
    int16_t Do() override;

    // The circle for the constrained point given as the last click (the click in Do, the moving
    // point in the rubber band): built with its history, regenerated, still locked in the base
    // and not added; null when it cannot be built.
    virtual Cercle* CalculNewCercle(const PntC& last);

    // Three points on one line (within the rounding of their coordinates).
    static bool Alignes(const XPoint3& a, const XPoint3& b, const XPoint3& c);

protected:
    // A circle of that history function from the constrained points and parameters given, in
    // history order, with the settings' attributes; as CalculNewCercle answers.
    Cercle* Calcul(uint32_t function, std::initializer_list<PntC> points,
                   std::initializer_list<double> params);
    // The work-plane normal as a constrained point of the vector kind.
    PntC Normale() const;
    // Adds the circle as a new operation and draws it. 0.
    int16_t Ajouter(Cercle* cercle);

    // Set by CalculNewCercle when three points given lie on one line.
    bool fAlignes = false;
};
