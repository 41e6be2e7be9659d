#pragma once
// A recolouring rule of the light shading: what colour a lit or shaded part of a perspective
// object takes, from its current colour c, its element's colour e and, for the distance rules,
// its distance to the light's source.
//
//   type 0 none         c
//   type 1 element      e
//   type 2 fixed        the rule's colour
//   type 3 average      per component (rule + e) / 2
//   type 4 attenuated   per component e x p / 100
//   type 5 amplified    per component e + (65535 - e) x p / 100
//   type 6 1/x          the rule's colour within the reference distance of the source, beyond it
//                       per component rule x x / ref + c, kept in 16 bits
//   type 7 1/x2         as 6 with the factor x / ref / ref
//
// The arithmetic is done in doubles on the 16-bit components and truncated. The narrower forms
// of GetCouleur serve callers that lack some of the inputs: each answers colour 3 for the types
// it cannot evaluate, and colour 2, with an anomaly, for a type above 7. Colour n is the system
// colour of colour number n (ColorFromClut).

#include "foundation/PVec3.h"
#include "foundation/XPoint3.h"
#include "platform/graphics/RGBColor.h"

#include <cstdint>

class ColorLight {
public:
    enum : int32_t {
        kAucune = 0,
        kObjet = 1,
        kFixe = 2,
        kMoyenne = 3,
        kAttenue = 4,
        kAmplifie = 5,
        kInverse = 6,
        kInverseCarre = 7,
    };

    // Every initialiser: source null, reference distance 100, the percentage (0 for the first
    // three), the type, colour 1.
    void InitNoColor() { InitType(kAucune, 0); }
    void InitObjetFixe() { InitType(kObjet, 0); }
    void InitFixe() { InitType(kFixe, 0); }
    void InitAttenue(int32_t p) { InitType(kAttenue, p); }
    void InitAmplifie(int32_t p) { InitType(kAmplifie, p); }

    // The rule's colour: colour 1, 7 or 0, components included.
    void SetCouleurStd();
    void SetCouleurGris();
    void SetCouleurNoir();
    // Any colour (0x00RRGGBB), components included.
    void SetCouleur(uint32_t couleur);
    // The source and reference distance of the distance rules.
    void SetSource(const PVec3& source, double distance);
    // The type alone (the average and distance rules have no initialiser).
    void SetType(int32_t type) { fType = type; }

    int32_t GetType() const { return fType; }
    int32_t GetPourcentage() const { return fPourcentage; }
    uint32_t GetCouleurRegle() const { return fCouleur; }
    const RGBColor& GetComposantes() const { return fComposantes; }

    // The six forms (p a point, c the current colour, e the element colour).
    uint32_t GetCouleur() const;
    uint32_t GetCouleur(uint32_t c) const;
    uint32_t GetCouleur(uint32_t c, uint32_t e) const;
    uint32_t GetCouleur(const XPoint3& p) const;
    uint32_t GetCouleur(const XPoint3& p, uint32_t c) const;
    uint32_t GetCouleur(const XPoint3& p, uint32_t c, uint32_t e) const;

private:
    void InitType(int32_t type, int32_t p);
    uint32_t Moyenne(uint32_t e) const;
    uint32_t Attenue(uint32_t e) const;
    uint32_t Amplifie(uint32_t e) const;
    // The distance rules at p, with the current colour c.
    uint32_t Distance(const XPoint3& p, uint32_t c, bool carre) const;

    PVec3 fSource;
    double fDistance = 100.0;
    int32_t fPourcentage = 0;
    int32_t fType = kAucune;
    uint32_t fCouleur = 0;
    RGBColor fComposantes;
};
