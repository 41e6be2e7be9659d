#pragma once
// The placement of a text on a text face of a perspective: origin, height vector (up the
// characters, as long as the text is high), width vector (along the line) and line spacing, as
// the text element gives them for its drawing, kept unchanged so that the face can redraw its
// text.

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

class PTexte {
public:
    // Origin and vectors zero.
    PTexte() = default;

    void Init(const XPoint3& origine, const XVecteur3& hauteur, const XVecteur3& largeur,
              double interligne) {
        fOrigine = origine;
        fHauteur = hauteur;
        fLargeur = largeur;
        fInterligne = interligne;
    }
    void Init(const PTexte& other) { *this = other; }
    // All four fields zero.
    void Init() { *this = PTexte(); }

    const XPoint3& GetOrigine() const { return fOrigine; }
    const XVecteur3& GetHauteur() const { return fHauteur; }
    const XVecteur3& GetLargeur() const { return fLargeur; }
    double GetInterligne() const { return fInterligne; }

private:
    XPoint3 fOrigine;
    XVecteur3 fHauteur;
    XVecteur3 fLargeur;
    double fInterligne = 0;
};
