/*
 * Evaluates one light-shading rule and answers a packed colour. An initialiser sets the type and
 * resets the source, percentage and colour, so a source, a colour or a bare type has to be set
 * after it. Each GetCouleur form then switches on the type and returns a stored or given colour,
 * or hands over to an arithmetic helper. The helpers work on 16-bit components in doubles and
 * differ on results beyond 65535: the percentage rules hold them at the limit, the distance rules
 * wrap them.
 */
#include "hidden/ColorLight.h"

#include "foundation/BilanPers.h"
#include "foundation/ClutColors.h"
#include "foundation/Helpers.h"

#include <cmath>

namespace {

constexpr const char* kClasse = "ColorLight";

// Per component f(component) of a colour, truncated to an integer component.
template <class F> uint32_t ParComposante(uint32_t couleur, F f) {
    // The range is left to f: its results are stored as they come, so f itself has to clamp or
    // wrap.
    const RGBColor c = BColor2RGBColor(couleur);
    RGBColor r;
    r.red = f(double(c.red));
    r.green = f(double(c.green));
    r.blue = f(double(c.blue));
    return RGBColor2BColor(r);
}

// A component computed in doubles, truncated and kept in 16 bits (the low 16 bits of the
// truncated value, as a 16-bit store keeps them).
uint16_t Garde16(double v) {
    // Converting a double outside the int64 range is undefined, so NaN, infinities and huge values
    // give 0; a reference distance of 0 leads here through its division. Within range, 70000 is
    // kept as 70000 - 65536 = 4464.
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e18) return 0;
    return uint16_t(uint64_t(int64_t(std::trunc(v))) & 0xFFFFu);
}

// A component truncated and held to 0 to 65535 (a percentage beyond 100 saturates).
uint16_t Tronque(double v) {
    // The negated test also catches NaN, which fails every ordered comparison.
    if (!(v > 0)) return 0;
    if (v >= 65535.0) return 65535;
    return uint16_t(v);
}

uint32_t Couleur(int16_t n) {
    return ColorFromClut(n);
}

} // namespace

void ColorLight::InitType(int32_t type, int32_t p) {
    fSource.Init();
    fDistance = 100.0;
    fPourcentage = p;
    fType = type;
    SetCouleurStd();
}

void ColorLight::SetCouleur(uint32_t couleur) {
    // Both forms have to change together: the fixed rule answers the packed value, while the
    // average and distance sums read the components.
    fCouleur = couleur;
    fComposantes = BColor2RGBColor(couleur);
}

void ColorLight::SetCouleurStd() {
    SetCouleur(Couleur(1));
}

void ColorLight::SetCouleurGris() {
    SetCouleur(Couleur(7));
}

void ColorLight::SetCouleurNoir() {
    SetCouleur(Couleur(0));
}

void ColorLight::SetSource(const PVec3& source, double distance) {
    fSource = source;
    fDistance = distance;
}

uint32_t ColorLight::Moyenne(uint32_t e) const {
    const RGBColor regle = fComposantes;
    const RGBColor c = BColor2RGBColor(e);
    RGBColor r;
    r.red = Tronque((double(regle.red) + double(c.red)) / 2);
    r.green = Tronque((double(regle.green) + double(c.green)) / 2);
    r.blue = Tronque((double(regle.blue) + double(c.blue)) / 2);
    return RGBColor2BColor(r);
}

uint32_t ColorLight::Attenue(uint32_t e) const {
    const double p = fPourcentage;
    // With p = 25, a component of 40000 becomes 10000; a negative p gives 0.
    return ParComposante(e, [p](double v) { return Tronque(v * p / 100); });
}

uint32_t ColorLight::Amplifie(uint32_t e) const {
    const double p = fPourcentage;
    // Adds p percent of the gap to full intensity: 40000 with p = 25 gives 40000 + 6383.75, stored
    // as 46383.
    return ParComposante(e, [p](double v) { return Tronque(v + (65535 - v) * p / 100); });
}

uint32_t ColorLight::Distance(const XPoint3& p, uint32_t c, bool carre) const {
    const double x = ::Distance(fSource.GetPoint(), p);
    // Up to and including the reference distance, the current colour plays no part.
    if (x <= fDistance) return fCouleur;
    // With a reference of 100 and x = 150 the factor is 1.5, or 0.015 for carre. A rule component
    // of 10000 over a current one of 5000 then gives 20000, or 5150.
    const double facteur = carre ? x / fDistance / fDistance : x / fDistance;
    const RGBColor regle = fComposantes;
    const RGBColor courant = BColor2RGBColor(c);
    RGBColor r;
    r.red = Garde16(double(regle.red) * facteur + double(courant.red));
    r.green = Garde16(double(regle.green) * facteur + double(courant.green));
    r.blue = Garde16(double(regle.blue) * facteur + double(courant.blue));
    return RGBColor2BColor(r);
}

uint32_t ColorLight::GetCouleur() const {
    if (fType == kFixe) return fCouleur;
    // The lower bound sends negative types to the anomaly as well.
    if (fType >= 0 && fType <= kInverseCarre) return Couleur(3);
    KOR_SET_BUG(706, kClasse);
    return Couleur(2);
}

uint32_t ColorLight::GetCouleur(uint32_t c) const {
    switch (fType) {
    case kAucune:
        return c;
    case kFixe:
        return fCouleur;
    case kMoyenne:
        // The colour c takes the place of the element's colour here; types 4 and 5 make no such
        // substitution and answer colour 3.
        return Moyenne(c);
    case kObjet:
    case kAttenue:
    case kAmplifie:
    case kInverse:
    case kInverseCarre:
        return Couleur(3);
    default:
        // Each form records its own number, so the anomaly tells which one met the bad type.
        KOR_SET_BUG(712, kClasse);
        return Couleur(2);
    }
}

uint32_t ColorLight::GetCouleur(uint32_t c, uint32_t e) const {
    switch (fType) {
    case kAucune:
        return c;
    case kObjet:
        return e;
    case kFixe:
        return fCouleur;
    case kMoyenne:
        return Moyenne(e);
    case kAttenue:
        return Attenue(e);
    case kAmplifie:
        return Amplifie(e);
    case kInverse:
    case kInverseCarre:
        return Couleur(3);
    default:
        KOR_SET_BUG(715, kClasse);
        return Couleur(2);
    }
}

uint32_t ColorLight::GetCouleur(const XPoint3& p) const {
    switch (fType) {
    case kFixe:
        return fCouleur;
    case kInverse:
        // With a current colour of 0, the answer beyond the reference distance is the scaled rule
        // colour alone.
        return Distance(p, 0, false);
    case kInverseCarre:
        return Distance(p, 0, true);
    case kAucune:
    case kObjet:
    case kMoyenne:
    case kAttenue:
    case kAmplifie:
        return Couleur(3);
    default:
        KOR_SET_BUG(721, kClasse);
        return Couleur(2);
    }
}

uint32_t ColorLight::GetCouleur(const XPoint3& p, uint32_t c) const {
    switch (fType) {
    case kAucune:
        return c;
    case kFixe:
        return fCouleur;
    case kInverse:
        return Distance(p, c, false);
    case kInverseCarre:
        return Distance(p, c, true);
    case kObjet:
    case kMoyenne:
    case kAttenue:
    case kAmplifie:
        // The average is not evaluated from c here, unlike in the form that takes c alone.
        return Couleur(3);
    default:
        KOR_SET_BUG(726, kClasse);
        return Couleur(2);
    }
}

uint32_t ColorLight::GetCouleur(const XPoint3& p, uint32_t c, uint32_t e) const {
    switch (fType) {
    case kAucune:
        return c;
    case kObjet:
        return e;
    case kFixe:
        return fCouleur;
    case kMoyenne:
        return Moyenne(e);
    case kAttenue:
        return Attenue(e);
    case kAmplifie:
        return Amplifie(e);
    case kInverse:
        return Distance(p, c, false);
    case kInverseCarre:
        return Distance(p, c, true);
    default:
        KOR_SET_BUG(727, kClasse);
        return Couleur(2);
    }
}
