// The measures of contours and rooms (area, volume, perimeter and height texts in the units of
// the preferences and of the document) and the expansion of a room's label template.

#include "elements/drafting/Contour.h"

#include "foundation/Messages.h"
#include "foundation/Unite.h"
#include "model/database/BaseDD.h"
#include "model/settings/PreferenceApp.h"
#include "model/elements/ProcAction.h"
#include "platform/system/Locale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr size_t kTailleTexte = ContourPiece::kTailleTexte;

// Message numbers of the unit names.
constexpr int16_t kNomsSurface = 280;
constexpr int16_t kNomsVolume = 306;

// Twice the vector area of the outline taken as one polygon through every point in order: the
// sum of a ^ b over its sides, the jumps between sub-elements and the return to the first point
// included; an arc counts as its two chords.
class ProcActionAire : public ProcAction {
public:
    int16_t ActionPathMoveTo(const XPoint3& p) override {
        Vers(p);
        return 0;
    }
    int16_t ActionPathLineTo(const XPoint3& p) override {
        Vers(p);
        return 0;
    }
    int16_t ActionArc(const XPoint3&, const XPoint3& end, const XPoint3& middle) override {
        Vers(middle);
        Vers(end);
        return 0;
    }
    XVecteur3 Somme() {
        if (fPremier) Vers(*fPremier);
        return fSomme;
    }

private:
    void Vers(const XPoint3& p) {
        if (!fPremier) {
            fPremierPoint = p;
            fPremier = &fPremierPoint;
        } else {
            fSomme =
                fSomme + (XVecteur3(fCourant.x, fCourant.y, fCourant.z) ^ XVecteur3(p.x, p.y, p.z));
        }
        fCourant = p;
    }

    XVecteur3 fSomme{0, 0, 0};
    XPoint3 fCourant;
    XPoint3 fPremierPoint;
    const XPoint3* fPremier = nullptr;
};

// The area unit and precision of the preferences (square metres, automatic without them).
int32_t UniteSurface() {
    return gPref ? gPref->fUniteSurface : 0;
}
int32_t PrecisionSurface() {
    return gPref ? gPref->fDecimalesSurface : 0;
}

// A square metre in square feet.
double EnPiedsCarres(double m2) {
    return m2 / 0.0254 / 12 / 0.0254 / 12;
}

// A text into a caller's buffer of 256 characters, cut to 255.
void Copie(const std::string& s, char* text) {
    const size_t n = std::min(s.size(), kTailleTexte - 1);
    std::memcpy(text, s.data(), n);
    text[n] = 0;
}

// "number unit"; the number alone for a unit without a name.
void TexteMesure(double value, int32_t unite, int32_t precision, int16_t noms, char* text) {
    char nombre[kTailleTexte];
    GetTexteValue(value, nombre, precision);
    std::string s = nombre;
    if (unite >= 0 && unite <= 2) s += " " + GetKorMessage(int16_t(noms + unite));
    Copie(s, text);
}

// A length of the document's unit (the number alone without a base or unit).
void TexteLongueur(BaseDD* base, double value, char* text) {
    Unite* unite = base ? base->GetUniteLongeur() : nullptr;
    std::string s;
    if (unite) {
        unite->NumToPouce(value, s);
    } else {
        char buffer[64];
        platform::system::SnprintfC(buffer, sizeof buffer, "%f", value);
        s = buffer;
    }
    Copie(s, text);
}

} // namespace

void GetTexteValue(double value, char* text, int32_t kind) {
    const char* format = "%.0Lf";
    switch (kind) {
    case 2:
        format = value >= 1 ? "%.0Lf" : "%.2Lf";
        break;
    case 3:
        format = "%.6Lf";
        break;
    case 4:
        format = value >= 400 ? "%.0Lf" : "%.1Lf";
        break;
    case 5:
        format = "%.1Lf";
        break;
    case 6:
        format = "%.2Lf";
        break;
    default:
        if (value < 0.001)
            format = "%.6Lf";
        else if (value < 0.01)
            format = "%.5Lf";
        else if (value < 0.1)
            format = "%.4Lf";
        else if (value < 1)
            format = "%.3Lf";
        else if (value < 10)
            format = "%.2Lf";
        else if (value < 100)
            format = "%.1Lf";
        break;
    }
    // Texts of the drawing: the same in every locale.
    platform::system::SnprintfC(text, kTailleTexte, format, static_cast<long double>(value));
}

// ---- Contour

double Contour::GetSurface(XPlan*) {
    ProcActionAire visitor;
    DoExplosionContourBase(visitor);
    const double aire = visitor.Somme().Norme() / 2;
    return aire / 1e10;
}

double Contour::GetValeurSurface() {
    const double m2 = GetSurface(nullptr);
    switch (UniteSurface()) {
    case 0:
        return m2;
    case 1:
        return EnPiedsCarres(m2);
    case 2:
        return EnPiedsCarres(m2) / 3 / 3;
    default:
        return 0;
    }
}

void Contour::GetTexteSurface(char* text) {
    const double valeur = GetValeurSurface();
    TexteMesure(valeur, UniteSurface(), PrecisionSurface(), kNomsSurface, text);
}

void Contour::GetTextePerimetre(char* text) {
    TexteLongueur(GetBase(), GetPerimetrePiece(), text);
}

// ---- ContourPiece

double ContourPiece::GetVolumePiece() {
    return GetSurface(nullptr) * fHauteurMoyenne / 100000;
}

double ContourPiece::GetValeurVolume() {
    const double m3 = GetVolumePiece();
    const double pieds = m3 / 0.0254 / 12 / 0.0254 / 12 / 0.0254 / 12;
    switch (UniteSurface()) {
    case 0:
        return m3;
    case 1:
        return pieds;
    case 2:
        return pieds / 3 / 3 / 3;
    default:
        return 0;
    }
}

void ContourPiece::GetTexteVolume(char* text) {
    if (gPref) gPref->CopieSurfaceVersVolume();
    const double valeur = GetValeurVolume();
    const int32_t unite = gPref ? gPref->fUniteVolume : 0;
    const int32_t precision = gPref ? gPref->fDecimalesVolume : 0;
    TexteMesure(valeur, unite, precision, kNomsVolume, text);
}

void ContourPiece::GetTexteHauteurMoyenne(char* text) {
    TexteLongueur(GetBase(), fHauteurMoyenne, text);
}

bool ContourPiece::GenererTexte(char* out) {
    char modele[kTailleTexte];
    std::memcpy(modele, fTexteBase, kTailleTexte);
    modele[kTailleTexte - 1] = 0;
    char surface[kTailleTexte];
    char volume[kTailleTexte];
    char perimetre[kTailleTexte];
    GetTexteSurface(surface);
    GetTexteVolume(volume);
    GetTextePerimetre(perimetre);
    if (std::strlen(modele) + std::strlen(surface) + std::strlen(volume) > kTailleTexte - 1)
        return false;

    // The label grows only while it stays within 255 characters.
    std::string label;
    bool tropLong = false;
    auto ajoute = [&](const char* s, size_t n) {
        if (label.size() + n > kTailleTexte - 1)
            tropLong = true;
        else
            label.append(s, n);
    };
    for (size_t i = 0; modele[i] && !tropLong; ++i) {
        if (modele[i] == '^') {
            const char suivant = modele[i + 1];
            const char* champ = suivant == 'S'   ? surface
                                : suivant == 'V' ? volume
                                : suivant == 'L' ? perimetre
                                                 : nullptr;
            if (champ) {
                ajoute(champ, std::strlen(champ));
                ++i;
                continue;
            }
        }
        ajoute(&modele[i], 1);
    }
    if (tropLong) return false;
    std::memcpy(out, label.c_str(), label.size() + 1);
    return true;
}

uint32_t ContourPiece::CalculTailleSansHist() const {
    uint64_t taille = sizeof(ContourPiece);
    const unsigned char* s = nullptr;
    while (GetSousElem(s, s)) {
        uint64_t points = NombreSousElem(s);
        if (TypeSousElem(s) == kArcs)
            points = 2 * points + 1;
        else if (TypeSousElem(s) != kPolyligne)
            points = 0;
        taille += 28 + 24 * points;
    }
    return uint32_t(std::min<uint64_t>(taille, UINT32_MAX));
}

void ContourPiece::EffaceHistorique(uint32_t size) {
    FlagOFF(kHistorique);
    if (size == 0) size = CalculTailleSansHist();
    // Never beyond the room the record has, never short of its data.
    const uint32_t fin = uint32_t(GetFirstSousElem() - reinterpret_cast<unsigned char*>(this)) +
                         GetLongueurDonnees();
    size = std::clamp(size, fin, std::max(fin, GetTailleMax()));
    SetTaille(size);
}
