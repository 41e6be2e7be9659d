// The construction functions of the text: the text tools record the number of their command,
// their clicks as constrained points and the height (and the offset of the two-click forms) as
// parameters; the database replays them whenever an element the text was placed on changes.

#include "elements/drafting/Texte.h"

#include "elements/drafting/Contour.h"

#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/lists/StyleTexte.h"

#include <cmath>

namespace {

XVecteur3 Norme(XVecteur3 v, double length) {
    return v.Normer(length);
}

// The attach point that puts the text on the side of the origin away from the direction point:
// from the direction (a, b) of origin - point in the plane's upright frame.
int16_t AttachePourDirection(double a, double b) {
    if (a == 0) return b > 0 ? 2 : 8;
    double degres = std::atan2(b, a) * 180.0 / 3.14159265358979323846;
    if (degres <= -180) degres += 360; // the range is (-180, 180]
    switch (int(std::trunc(degres / 45))) {
    case -3:
        return 7;
    case -2:
        return 8;
    case -1:
        return 9;
    case 0:
        return 6;
    case 1:
        return 3;
    case 2:
        return 2;
    case 3:
        return 1;
    default:
        return 4; // exactly 180 degrees
    }
}

} // namespace

void Texte::HauteurEtRatio(Historique* history, double* h, double* ratio) const {
    StyleTexte style;
    GetStyleTexte(style);
    *ratio = style.GetLargeurSurHauteur();
    *h = style.GetHauteurTexte();
    if (HauteurPropre()) {
        // Without parameter 1 the text keeps its present height.
        *h = fVecHauteur.Norme();
        history->GetParam(h, 1);
    }
}

void Texte::VecteursDuPlan(const XPlan& plan, double h, double ratio) {
    XVecteur3 u, v;
    plan.GetVecDir(u, v);
    fVecHauteur = Norme(v, h);
    fVecLargeur = Norme(u, ratio * h);
}

namespace {

// The end of every construction: marked modified, the box recomputed, then the answer.
int16_t Conclure(Texte& t, int16_t err, bool controle) {
    t.Modified();
    t.CalculEncombrement();
    if (controle && (t.Length() >= Texte::kTailleTexte || t.GetVecLargeur().EstVide())) return -1;
    return err;
}

} // namespace

int16_t Texte::FCreaTxt1Pt(Historique* history) {
    double h = 0, ratio = 0;
    HauteurEtRatio(history, &h, &ratio);
    XVecteur3 n;
    XPoint3 o = fOrigine;
    const int16_t err =
        OrErr({history->GetVec(&n, 1, GetBase()), history->GetPt(&o, 2, GetBase())});
    fOrigine = o;
    VecteursDuPlan(XPlan(o, n), h, ratio);
    return Conclure(*this, err, true);
}

int16_t Texte::FCreaTxtLTexte(Historique* history) {
    double h = 0, ratio = 0;
    HauteurEtRatio(history, &h, &ratio);
    XVecteur3 n;
    XPoint3 o = fOrigine;
    XPoint3 p;
    const int16_t err = OrErr({history->GetVec(&n, 1, GetBase()), history->GetPt(&o, 2, GetBase()),
                               history->GetPt(&p, 3, GetBase())});
    fOrigine = o;
    const XPlan plan(o, n);
    XVecteur3 x, y, w;
    plan.GetVecDirH(x, y, w);
    const XVecteur3 v = o - p;
    SetAttachPt(AttachePourDirection(v * x, v * y));
    VecteursDuPlan(plan, h, ratio);
    return Conclure(*this, err, false);
}

int16_t Texte::FCreaTxt2Pt(Historique* history) {
    double h = 0, ratio = 0;
    HauteurEtRatio(history, &h, &ratio);
    XVecteur3 n;
    XPoint3 o = fOrigine;
    XPoint3 p;
    const int16_t err = OrErr({history->GetVec(&n, 1, GetBase()), history->GetPt(&o, 2, GetBase()),
                               history->GetPt(&p, 3, GetBase())});
    fVecLargeur = p - o;
    SetLargeurParagraphe(history->GetNumFonction() == kHistoParagr ? fVecLargeur.Norme() : 0);
    double decalage = 0;
    history->GetParam(&decalage, 2);
    XVecteur3 x, y, w;
    XPlan(o, n).GetVecDirH(x, y, w);
    fOrigine = o + y * decalage;
    fVecHauteur = Norme(n ^ fVecLargeur, h);
    return Conclure(*this, err, true);
}

int16_t Texte::FCreaTxtPiece(Historique* history) {
    double h = 0, ratio = 0;
    HauteurEtRatio(history, &h, &ratio);
    XVecteur3 n;
    XPoint3 o;
    PntC piece;
    if (int16_t err = history->GetVec(&n, 1, GetBase())) return err;
    if (int16_t err = history->GetPt(&o, 2, GetBase())) return err;
    if (int16_t err = history->GetPntC(&piece, 3)) return err;
    fOrigine = o;
    VecteursDuPlan(XPlan(o, n), h, ratio);
    // The label of the room the third point names; without such a room, or when the room gives
    // no label, the text keeps its characters.
    if (piece.GetId1() != 0 && GetBase()) {
        auto* room = dynamic_cast<ContourPiece*>(GetBase()->GetElem(piece.GetId1()));
        char label[ContourPiece::kTailleTexte];
        if (room && room->GetType() == ContourPiece::kType && room->GenererTexte(label))
            SetTexteMac(label);
    }
    return Conclure(*this, 0, true);
}

int16_t Texte::ExecuteHisto(Historique* history) {
    if (!history) return -1;
    switch (history->GetNumFonction()) {
    case kHisto1Pt:
        return FCreaTxt1Pt(history);
    case kHistoLTexte:
        return FCreaTxtLTexte(history);
    case kHisto2Pt:
    case kHistoParagr:
        return FCreaTxt2Pt(history);
    case kHistoPiece:
        return FCreaTxtPiece(history);
    default:
        return -1;
    }
}
