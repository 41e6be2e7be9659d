/*
 * Runs the click sequence shared by the interactive tools and computes their feedback: cross-hair,
 * coordinate texts and lasso corners. The point input first sets the current snapped point with
 * SetLastPntS; a press or release then enters DoMouseUpDown, which copies that point into the
 * click table, calls Do0 and, once the maximum count is reached, Do. The multi-click tools hook in
 * at Do0, where the count picks the slot to fill. Drawing, database and grid are reached through
 * the document, so IFonction has to come before the first click.
 */
#include "tools/commun/Fonction.h"

#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "foundation/ClutColors.h"
#include "foundation/ELBDD.h"
#include "foundation/Messages.h"
#include "foundation/PlanProj.h"
#include "foundation/Unite.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "model/settings/Trame.h"
#include "platform/system/Locale.h"
#include "tools/commun/SaisiePoint.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string_view>

// ---- Fonction

int16_t Fonction::IFonction(FonctionHote* document, uint32_t number) {
    fDoc = document;
    fBase = document ? document->GetBase() : nullptr;
    if (number != 0) fNumero = number;
    fClicks.clear();
    return 0;
}

// Clicks and constrained points go because they may name elements of the old base; the count
// returns to 0 with them, so the next click is stored as click 1. The plain coordinates of the
// last clicks name no element and stay.
void Fonction::ChangerBase(BaseDD* base) {
    fBase = base;
    fClicks.clear();
    fNbClick = 0;
    fLastPntS = PntS();
    fLastClickPntC = PntS().pntC;
}

void Fonction::SetLastPntS(const XPoint2& pnt2, const PntC& pntC, BaseDD* base,
                           const Projection* proj) {
    fLastPntS.pnt2 = pnt2;
    fLastPntS.pntC = pntC;
    // The model point is resolved from the constrained point, and pntP is projected from that
    // result, so this order matters. Without a projection pntP is (0, 0).
    pntC.GetPt(&fLastPntS.pnt3, base);
    fLastPntS.pntP = proj ? proj->Projette(fLastPntS.pnt3) : XPoint2(0, 0);
}

void Fonction::SetLastPntS(const XPoint2& pnt2, const XPoint3& pnt3, BaseDD* base,
                           const Projection* proj) {
    PntC libre;
    libre.Init(&pnt3);
    SetLastPntS(pnt2, libre, base, proj);
}

void Fonction::SetLastPntS(const XPoint2* pnt2, const PntC* pntC, const XPoint3* pnt3,
                           const XPoint2* pntP) {
    if (pnt2) fLastPntS.pnt2 = *pnt2;
    if (pntC) fLastPntS.pntC = *pntC;
    if (pnt3) fLastPntS.pnt3 = *pnt3;
    if (pntP) fLastPntS.pntP = *pntP;
}

XPoint2* Fonction::GetPntP(XPoint2* out, uint32_t n) const {
    if (n >= 1 && n <= fClicks.size()) *out = fClicks[n - 1].pnt2;
    return out;
}

XPoint3* Fonction::GetPnt3(XPoint3* out, uint32_t n) const {
    if (n >= 1 && n <= fClicks.size()) *out = fClicks[n - 1].pnt3;
    return out;
}

XPoint2* Fonction::GetPnt2(XPoint2* out, uint32_t n) const {
    if (n >= 1 && n <= fClicks.size()) *out = fClicks[n - 1].pntP;
    return out;
}

std::string Fonction::NomEtape() const {
    return fDoc ? fDoc->NomCommande(int16_t(fNumero)) : std::string();
}

TDessin* Fonction::GetDessin() const {
    return fDoc ? fDoc->GetDessin() : nullptr;
}

namespace {

// Reads optional white space, then a signed whole number; false when there is none.
bool LitEntier(std::string_view& s, long long* out) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    size_t j = i;
    if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
    const size_t chiffres = j;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
        ++j;
    // Eighteen digits always fit in a long long, so stoll cannot overflow. A longer number is
    // refused like a missing one, and s is then left as it was.
    if (j == chiffres || j - chiffres > 18) return false;
    *out = std::stoll(std::string(s.substr(i, j - i)));
    s.remove_prefix(j);
    return true;
}

// Reads optional white space, then the character c; false when it is not there.
bool LitCaractere(std::string_view& s, char c) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    if (i >= s.size() || s[i] != c) return false;
    s.remove_prefix(i + 1);
    return true;
}

// A length as the document's unit (else the shared display unit) shows it; eight asterisks for a
// value out of range or not a number.
std::string TexteLongueur(Unite* unite, double value) {
    // NaN needs its own test because an ordering comparison with it is false; an infinity is
    // caught by the size test.
    if (std::isnan(value) || std::fabs(value) >= 2e20) return "********";
    std::string text;
    (unite ? unite : ELBDD::GetUnit())->NumToPouce(value, text);
    return text;
}

} // namespace

std::string Fonction::GetTexte(uint32_t number, int32_t step) {
    const std::string question = "?";
    if (number == 0) return question;
    const int16_t nb = GetKorNbFoncMessage();
    for (int16_t i = 1; i <= nb; ++i) {
        const std::string ligne = GetKorFoncMessage(i);
        if (ligne.empty()) continue;
        // "<number> : <step> : <word>...", blanks around the colons optional.
        std::string_view reste(ligne);
        long long n = 0;
        long long etape = 0;
        if (!LitEntier(reste, &n) || n != static_cast<long long>(number)) continue;
        if (!LitCaractere(reste, ':')) continue;
        if (!LitEntier(reste, &etape) || etape != step) continue;
        if (!LitCaractere(reste, ':')) continue;
        // A word must follow the second colon; the answer is all that follows it.
        const size_t deuxPoints = ligne.size() - reste.size();
        bool mot = false;
        for (char c : reste)
            if (!std::isspace(static_cast<unsigned char>(c))) mot = true;
        if (!mot) continue;
        // reste was only ever cut at its front, so the size difference is the index just after the
        // second colon. For number 12 and step 1, the line "12 : 1 : First point" answers " First
        // point", leading blank included.
        return ligne.substr(deuxPoints);
    }
    return question;
}

void Fonction::Reticule(XPoint3& point) {
    TDessin* dessin = GetDessin();
    if (!dessin) return;
    Trame* trame = fDoc ? fDoc->GetTrameHote() : nullptr;
    dessin->LineVH(&point, trame ? trame->fAngle.Get() : 0.0);
}

void Fonction::RAZReticule() {
    if (!GetDessin()) return;
    if (fDoc) fDoc->EffaceReticule();
}

CoordTextes Fonction::TextesCoord(const XPoint3& point, bool absolu) {
    CoordTextes t;
    TDessin* dessin = GetDessin();
    Projection* proj = dessin ? dessin->GetProj() : nullptr;
    if (!proj) return t;
    Trame* trame = fDoc ? fDoc->GetTrameHote() : nullptr;
    const XPoint3 origine = absolu ? XPoint3(0, 0, 0) : LastClickPt();
    XPoint2 o;
    XPoint2 p;
    {
        XPoint3 g(0, 0, 0);
        XVecteur3 n(0, 0, 1);
        // The temporary plane lives until the closing brace. Both points are converted while it is
        // in place, so their difference is measured in one plane, and GetPlanTravail below runs
        // after it is gone.
        std::optional<PlanOutilTemporaire> plan;
        if (UseAutreGreen(g, n)) plan.emplace(dessin, trame, g, n, true);
        o = proj->Trav3ToTrav2(origine);
        p = proj->Trav3ToTrav2(point);
    }
    // Offsets are rounded before the distance is taken, so the distance agrees with the x, y and z
    // shown: 3.2 and 3.9 become 3 and 4 and, with no height, give 5.
    const double dx = std::rint(point.x - origine.x);
    const double dy = std::rint(point.y - origine.y);
    const double dz = std::rint(point.z - origine.z);
    double u = std::rint(p.x - o.x);
    double v = std::rint(p.y - o.y);
    XPlan plan;
    dessin->GetPlanTravail(plan);
    const double h = std::rint(plan.DistanceAlgebrique(point));
    const double dist = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Taken before u and v are turned to the grid, so the angle is measured from the unturned
    // work-plane axis.
    const double alpha = std::atan2(v, u);
    const double gamma = trame ? trame->fAngle.Get() : 0.0;
    if (gamma != 0) {
        // With gamma at 90 degrees, u = 0 and v = 5 become 5 and 0: a move along the grid's first
        // axis shows in u alone.
        const double tu = u * std::cos(gamma) + v * std::sin(gamma);
        const double tv = v * std::cos(gamma) - u * std::sin(gamma);
        u = tu;
        v = tv;
    }
    Unite* unite = fBase ? fBase->GetUniteLongeur() : nullptr;
    t.x = TexteLongueur(unite, dx);
    t.y = TexteLongueur(unite, dy);
    t.z = TexteLongueur(unite, dz);
    t.dist = TexteLongueur(unite, dist);
    if (fDoc && fDoc->IsLayout()) {
        const std::string blanc(1, ' ');
        t.u = blanc;
        t.v = blanc;
        t.h = blanc;
    } else {
        t.u = TexteLongueur(unite, u);
        t.v = TexteLongueur(unite, v);
        t.h = TexteLongueur(unite, h);
    }
    if (alpha == 0) {
        t.angle.assign(1, '0');
    } else {
        char buffer[64];
        platform::system::SnprintfC(buffer, sizeof buffer, "%.1Lf",
                                    static_cast<long double>(alpha / (std::numbers::pi / 180)));
        // Shown to the user: with the separator the lengths beside it show.
        t.angle = EValue::WithDecimalShown(buffer);
    }
    char zoom[64];
    std::snprintf(zoom, sizeof zoom, "%ld / %ld", static_cast<long>(dessin->numerateur),
                  static_cast<long>(dessin->denominateur));
    t.zoom = zoom;
    return t;
}

void Fonction::ShowCoord(XPoint3* point) {
    if (!GetDessin() || !fDoc) return;
    fDoc->AfficheCoord(TextesCoord(*point, fDoc->GetCoordAbsolues()));
}

void Fonction::InitLasso(const XPoint3& a, const XPoint3& b, XPoint3* lower, XPoint3* upper) const {
    TDessin* dessin = GetDessin();
    PlanProj plan;
    if (!dessin || !dessin->GetPlanTravail(plan)) return;
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    Trame* trame = prefs ? prefs->GetTrame() : nullptr;
    SelectParam* select = prefs ? prefs->GetSelectParam() : nullptr;
    const double theta = trame ? trame->fAngle.Get() : 0.0;
    XVecteur3 x = plan.GetX();
    XVecteur3 y = plan.GetY();
    x.Normer(1);
    y.Normer(1);
    const XVecteur3 d = x * std::cos(theta) + y * std::sin(theta);
    // Each plane is perpendicular to the grid direction d, one through a and one through b;
    // projecting the opposite corner onto it gives a missing corner. With d along x, a = (0, 0)
    // and b = (4, 3), r goes (0, 0), (0, 3), (4, 3), (4, 0), in order round the rectangle.
    const XPlan p1(a, d);
    const XPlan p2(b, d);
    const XPoint3 r[4] = {a, p1.Projette(b), b, p2.Projette(a)};
    const double h0 = select ? select->fNiveau2.Get() : -100000.0;
    // fNiveau1 is a height above the base, not a level. Without selection settings the lasso goes
    // from -100000 to -100000 + 400000 = 300000.
    const double h1 = h0 + (select ? select->fNiveau1.Get() : 400000.0);
    const XVecteur3& n = plan.GetNormal();
    for (int i = 0; i < 4; ++i) {
        // Normer changes the vector it is called on, so each height starts from a fresh copy of
        // the normal.
        XVecteur3 haut = n;
        XVecteur3 bas = n;
        upper[i] = r[i] + haut.Normer(h1);
        lower[i] = r[i] + bas.Normer(h0);
    }
}

void Fonction::LastClickALaVole() {
    fLastClickPntC.ForceALaVole();
    DoAfterClear();
}

void Fonction::NoteClic(const XPoint3& p) {
    fLastPt = p;
    // The last click is saved as the previous one before it is overwritten, and the view points
    // likewise, since IsSameClick compares that pair. The current view point must be set before
    // this call.
    fPreviousClick = fLastClick;
    fLastClick = p;
    fPreviousClickView = fLastClickView;
    fLastClickView = fViewPoint;
    fClicSaisi = false;
}

void Fonction::NoteRelache(const XPoint3& p) {
    fLastPt = p;
    // A release at exactly the coordinates of the press is not a second click; after a drag the
    // release counts as a click of its own.
    if (p.x == fLastClick.x && p.y == fLastClick.y && p.z == fLastClick.z) return;
    NoteClic(p);
}

void Fonction::RetireClick1() {
    // Only the table is shortened. fNbClick is untouched, so the tool that chains has to set the
    // count itself.
    if (!fClicks.empty()) fClicks.erase(fClicks.begin());
}

void Fonction::RenumeroterPoints(std::span<const uint32_t> numeros) {
    for (PntS& clic : fClicks)
        clic.pntC.Renumeroter(numeros);
    fLastClickPntC.Renumeroter(numeros);
    fLastPntS.pntC.Renumeroter(numeros);
}

int16_t Fonction::DoMouseDown() {
    fRelache = 0;
    return DoMouseUpDown();
}

int16_t Fonction::DoMouseUp() {
    fRelache = 1;
    if (!UseMouseUp()) return -1;
    return DoMouseUpDown();
}

int16_t Fonction::DoMouseUpDown() {
    if (!GetDessin() || !fBase) return -1;
    // Unless equal points are allowed, a click at the same pnt2 as the one before is refused, and
    // the count and the table stay as they were. The size test keeps the index inside the table.
    if (fNbClick > 0 && !fPointIdem && size_t(fNbClick) <= fClicks.size()) {
        const XPoint2& precedent = fClicks[size_t(fNbClick) - 1].pnt2;
        if (precedent.x == fLastPntS.pnt2.x && precedent.y == fLastPntS.pnt2.y) return -1;
    }
    // At the maximum the count stays and the new point replaces the last record. With a maximum of
    // 2, the first click becomes record 1 and the step answers 0; the second becomes record 2 and
    // leads to Do.
    if (fNbClick < fNbClickMax) ++fNbClick;
    if (fNbClick < 1) return -1;
    if (size_t(fNbClick) > fClicks.size()) fClicks.resize(size_t(fNbClick));
    fClicks[size_t(fNbClick) - 1] = fLastPntS;
    // Do0 comes before Do so that a multi-click tool has filled this click's slot when Do reads
    // it. Its answer is ignored.
    Do0();
    if (fNbClick != fNbClickMax) return 0;
    const int16_t err = Do();
    if (err != 0 && fDoc) fDoc->AfficheMessageSon(kMessageEchec, kSonEchec);
    return err;
}

int16_t Fonction::Do0() {
    if (TDessin* dessin = GetDessin()) {
        const XPoint3 p = LastPt();
        dessin->DrawMarker(&p, 1, ColorFromClut(0));
    }
    return 0;
}

// ---- FonctionT

FonctionT::FonctionT() {
    const XPoint3 origine{0, 0, 0};
    for (PntC& p : fPntC)
        p.Init(&origine);
}

int16_t FonctionT::Do0() {
    Fonction::Do0();
    return DoClicCourant();
}

int16_t FonctionT::DoClicCourant() {
    // Do1 to Do5 are virtual, so a tool can replace the step of a single click and keep the
    // others.
    switch (fNbClick) {
    case 1:
        return Do1();
    case 2:
        return Do2();
    case 3:
        return Do3();
    case 4:
        return Do4();
    case 5:
        return Do5();
    default:
        return 0;
    }
}

int16_t FonctionT::DoN(int n) {
    fPntC[n - 1] = fLastPntS.pntC;
    fLastClickPntC = fLastPntS.pntC;
    return 0;
}

XPoint3 FonctionT::LastPt() {
    XPoint3 p;
    fLastPntS.pntC.GetPt(&p, fBase);
    return p;
}

XPoint3 FonctionT::LastClickPt() {
    XPoint3 p;
    fLastClickPntC.GetPt(&p, fBase);
    return p;
}

void FonctionT::SetPntC(const PntC& p, int16_t n) {
    if (n >= 1 && n <= 5) fPntC[n - 1] = p;
}

PntC FonctionT::GetPntC(int16_t n) const {
    return (n >= 2 && n <= 5) ? fPntC[n - 1] : fPntC[0];
}

void FonctionT::RenumeroterPoints(std::span<const uint32_t> numeros) {
    Fonction::RenumeroterPoints(numeros);
    for (PntC& p : fPntC)
        p.Renumeroter(numeros);
}

void FonctionT::DecalePntC() {
    // Going upward, each slot is read before it is overwritten: slots 1 2 3 4 5 become 2 3 4 5 5.
    for (int i = 0; i < 4; ++i)
        fPntC[i] = fPntC[i + 1];
}

XVecteur3 FonctionT::CalculNewVecNormal(TDessin* dessin, const XPoint2& a, const XPoint2& b) {
    XPoint3 origine;
    XVecteur3 n;
    XVecteur3 m;
    dessin->GetPlanTravail(origine, n);
    dessin->GetPlanProj(origine, m);
    // Only the sign counts. A drag of (3, -1) sums to 2, so n is reversed when the product is
    // negative; a drag of (-3, 1) sums to -2, so n is reversed unless it already points away.
    const double produit = n * m;
    if ((b.x - a.x) + (b.y - a.y) >= 0) {
        if (produit < 0) n = -n;
    } else if (produit >= 0) {
        n = -n;
    }
    return n;
}

// ---- FoncDeformer

FoncDeformer::FoncDeformer() {
    // One click is enough, so Do runs as soon as a click is stored. fPointIdem lets that click
    // fall where the one before it did.
    fNbClickMax = 1;
    fPointIdem = 1;
    fWantsMouseUp = 0;
    fNbPntCHisto = 1;
    fNbParamHisto = 1;
}

void FoncDeformer::DoBeforeDelete(int16_t) {
    TDessin* dessin = GetDessin();
    if (!dessin || !fBase || fIdElem == 0) return;
    if (ElemBase* element = fBase->GetElem(fIdElem)) {
        element->TraceUneFamille(dessin);
        fBase->Unlock();
    }
}

// ---- Rubber bands

void TracerElastique(TDessin* dessin, const XPoint3* points, int32_t n, bool closed) {
    // Fewer than two points make no segment, so the path is not even begun.
    if (!dessin || !points || n < 2) return;
    dessin->StartPath();
    dessin->DrawPLine(points, n, closed ? 1 : 0);
    dessin->EndPath();
}
