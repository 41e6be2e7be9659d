/*
 * Turns the palette's text into a text element. Do asks for the text, stores it back in the
 * palette, then calls CalculNewTexte, which reads the palette, expands the fields and computes the
 * placement by running a construction history. Reticule uses the same calculation for its preview,
 * so both depend on the palette's current content. A text that comes back leaves the base locked
 * until the caller has drawn it and, in Do, added it.
 */
#include "tools/cotation/FoncCrTexte.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Texte.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/lists/STxtListe.h"
#include "model/lists/StyleTexte.h"
#include "model/settings/TexteParam.h"
#include "tools/commun/OutilsBloc.h"
#include "tools/commun/OutilsContour.h"

#include <cstdio>
#include <new>

namespace {

// The three numbers of a date form: the first without leading zeros, the others with at least
// two digits.
std::string TroisNombres(long a, long b, long c) {
    // For 9 June 2026, year first gives 2026/06/09 and day first gives 9/06/2026.
    char texte[64];
    std::snprintf(texte, sizeof texte, "%ld/%02ld/%02ld", a, b, c);
    return texte;
}

// strftime's text of one conversion, its line breaks made spaces.
std::string Strftime(const char* format, const std::tm& t) {
    char texte[256];
    const size_t n = std::strftime(texte, sizeof texte, format, &t);
    // The string is built from the returned length, because strftime returns 0 and leaves the
    // buffer unspecified when the result does not fit; the field then becomes empty.
    std::string s(texte, n);
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    return s;
}

// The standard library's ctime form ("Tue Jun  9 14:03:05 2026\n"), its line break made a space.
std::string FormeCtime(const std::tm& t) {
    static const char* const jours[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const mois[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char texte[64];
    // The casts to unsigned before the modulo keep both table indexes in range even for a negative
    // field.
    std::snprintf(texte, sizeof texte, "%.3s %.3s%3d %.2d:%.2d:%.2d %d ",
                  jours[unsigned(t.tm_wday) % 7], mois[unsigned(t.tm_mon) % 12], t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, 1900 + t.tm_year);
    return texte;
}

// Character codes from first to last.
std::string Suite(unsigned first, unsigned last) {
    std::string s;
    // The counter is an unsigned int, not a char, so that codes above 0x7F compare as positive
    // numbers and the loop ends.
    for (unsigned c = first; c <= last; ++c)
        s += char(c);
    return s;
}

} // namespace

// The point and parameter counts set here match those CalculNewTexte reserves: 2 and 1 for a
// single click, 3 and 2 for two clicks.
FoncCrTexte::FoncCrTexte(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    const bool deux = number != cmd::kTexte;
    fNbClickMax = deux ? 2 : 1;
    fPointIdem = 0;
    fWantsMouseUp = 0;
    fNbPntCHisto = deux ? 3 : 2;
    fNbParamHisto = deux ? 2 : 1;
}

// Copies the text in one pass from left to right. Replacements go straight to the output and are
// not scanned again, so a style or file name that contains braces is not expanded in turn.
std::string FoncCrTexte::ExpanseChamps(std::string_view texte, const Champs& champs) {
    const std::tm& t = champs.maintenant;
    const long annee = 1900L + t.tm_year, mois = t.tm_mon + 1L, jour = t.tm_mday;
    std::string out;
    size_t i = 0;
    while (i < texte.size()) {
        const size_t ouvre = texte.find('{', i);
        // Without an opening brace the closing position is also npos, so the single test below
        // ends the loop in both cases.
        const size_t ferme = ouvre == std::string_view::npos ? ouvre : texte.find('}', ouvre);
        if (ferme == std::string_view::npos) break;
        out.append(texte.substr(i, ouvre - i));
        // The field keeps its braces, and an inner opening brace belongs to it: "a{{date}" yields
        // the field "{{date}", which matches nothing and is copied unchanged.
        const std::string_view champ = texte.substr(ouvre, ferme - ouvre + 1);
        i = ferme + 1;
        if (champ == "{style}")
            out += champs.style;
        else if (champ == "{font}")
            out += champs.police;
        else if (champ == "{now}")
            out += FormeCtime(t);
        else if (champ == "{date}")
            out += Strftime("%x", t);
        else if (champ == "{time}")
            out += Strftime("%X", t);
        else if (champ == "{ymd}")
            out += TroisNombres(annee, mois, jour);
        else if (champ == "{dmy}")
            out += TroisNombres(jour, mois, annee);
        else if (champ == "{mdy}")
            out += TroisNombres(mois, jour, annee);
        else if (champ == "{file}")
            out += champs.fichier.substr(0, 255);
        else if (champ == "{a}")
            out += Suite('a', 'z') + '\n' + Suite('A', 'Z');
        else if (champ == "{0}")
            out += Suite('0', '9');
        else if (champ == "{alpha1}")
            out += Suite(0x21, 0x2F) + '\n' + Suite(0x30, 0x39) + '\n' + Suite(0x3A, 0x40) + '\n' +
                   Suite(0x41, 0x5A) + '\n' + Suite(0x5B, 0x60) + '\n' + Suite(0x61, 0x7A) + '\n' +
                   Suite(0x7B, 0x9F);
        else if (champ == "{alpha2}")
            out += Suite(0xA0, 0xAF) + '\n' + Suite(0xB0, 0xBF) + '\n' + Suite(0xC0, 0xCF) + '\n' +
                   Suite(0xD0, 0xDC) + Suite(0xDE, 0xDF) + '\n' + Suite(0xE0, 0xEF);
        else
            out += champ;
    }
    // Adds what follows the last complete field, including a brace that is never closed: "ab{cd"
    // comes out whole.
    if (i < texte.size()) out.append(texte.substr(i));
    return out;
}

FoncCrTexte::Champs FoncCrTexte::ChampsDocument() {
    Champs champs;
    const std::time_t maintenant = std::time(nullptr);
    localtime_r(&maintenant, &champs.maintenant);
    const outils_contour::Reglages r = outils_contour::LireReglages(*this);
    STxtListe* styles = fBase ? fBase->GetListeStyleTxt() : nullptr;
    // Without settings or a matching style, the question marks set by default in Champs remain.
    if (styles && r.texte) {
        if (auto* style = dynamic_cast<StyleTexte*>(styles->GetElement(uint32_t(r.texte->fStyle)))) {
            style->GetName(champs.style);
            champs.police = std::string(style->GetPoliceName(0));
        }
        // The names are copied before this point, since the style belongs to the list being
        // released.
        styles->Unlock();
    }
    if (fDoc) champs.fichier = fDoc->GetNomDocument();
    return champs;
}

Texte* FoncCrTexte::CalculNewTexte(const PntC& last) {
    if (!fBase || gInputTexte.Text().empty()) return nullptr;
    const std::string texte = ExpanseChamps(gInputTexte.Text(), ChampsDocument());
    // The limit applies to the expanded text, because fields can make it longer than what was
    // typed: 2047 characters pass, 2048 do not.
    if (texte.size() > kTexteMax) return nullptr;
    const outils_contour::Reglages r = outils_contour::LireReglages(*this);
    TexteParam defaut;
    TexteParam& p = r.texte ? *r.texte : defaut;
    const bool deux = fNumero != cmd::kTexte;
    const uint32_t np = deux ? 3 : 2, nr = deux ? 2 : 1;
    // The element and its history share one block, so its size must be known before the room is
    // requested.
    const uint64_t taille = sizeof(Texte) + Historique::Taille(np, nr);
    void* place = fBase->GetNouveau(uint32_t(taille));
    if (!place) return nullptr;
    auto* t = ::new (place) Texte;
    t->SetTaille(uint32_t(taille));
    t->SetTailleMax(uint32_t(taille));
    // Neutral origin and directions only initialise the element; the history run further down
    // computes the real placement from the clicks.
    const XPoint3 origine(0, 0, 0);
    const XVecteur3 haut(0, 1, 0), large(1, 0, 0);
    t->ITexte(fBase, r.texte, origine, haut, large, uint32_t(p.fStyle), p.fHauteurPropre != 0,
              texte.c_str());
    t->SetCouleur(uint32_t(p.fCouleur));
    t->FlagON(Texte::kAttachDonne);
    t->FlagON(Texte::kEncadrementDonne);
    t->SetAttachPt(int16_t(p.fAttache));
    t->SetEncadrement(int16_t(p.fEncadre));
    Historique* h = nullptr;
    if (t->GetNewHistorique(&h, fNumero, np, nr) != 0 || !h) {
        fBase->Unlock();
        return nullptr;
    }
    h->SetPntC(NormalePlanTravail(GetDessin()), 1);
    h->SetParam(double(p.fHauteur), 1);
    // The slots filled here must agree with np and nr. With two clicks, points 2 and 3 are the
    // start and end and parameter 2 is the offset; with one click, point 2 is the click itself.
    if (deux) {
        h->SetPntC(fPntC[0], 2);
        h->SetPntC(last, 3);
        h->SetParam(double(p.fDecalage), 2);
    } else {
        h->SetPntC(last, 2);
    }
    if (t->ExecuteHistos() != 0) {
        fBase->Unlock();
        return nullptr;
    }
    // The history is needed to compute the text even when it is not to be kept, so it is cut off
    // only after a successful run. It starts right behind the object, at sizeof(Texte).
    if (!r.histoire) t->EffaceHistorique(uint32_t(sizeof(Texte)));
    return t;
}

int16_t FoncCrTexte::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    const PntC dernier = fNumero == cmd::kTexte ? fPntC[0] : fPntC[1];
    // The text is typed where it goes, the palette's text offered.
    XPoint3 ici(0, 0, 0);
    fPntC[0].GetPt(&ici, fBase);
    std::string texte(gInputTexte.Text());
    // Giving up, like leaving the text empty, returns 0 rather than -1, so neither is reported as
    // a failure.
    if (fDoc && !fDoc->SaisirTexte(ici, texte)) return 0;
    if (texte.empty()) return 0;
    // This must come before CalculNewTexte, which takes its text from the palette and not from a
    // parameter.
    gInputTexte.SetStr(texte);
    if (fDoc) fDoc->UpdatePalKor(outils_contour::kPaletteTextes);
    Texte* t = CalculNewTexte(dernier);
    if (!t) return -1;
    fBase->AjouterElement(t, 1, 0);
    if (TDessin* dessin = GetDessin()) t->TraceUneFamille(dessin);
    fBase->Unlock();
    return 0;
}

void FoncCrTexte::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    // The one-click text has no preview; for the others, the first click must exist because it
    // fixes the start.
    if (fNumero == cmd::kTexte || fNbClick < 1 || !dessin || !fBase) return;
    if (Texte* t = CalculNewTexte(GetLastPntC())) outils_contour::TracerApercu(t, dessin);
    fBase->Unlock();
}
