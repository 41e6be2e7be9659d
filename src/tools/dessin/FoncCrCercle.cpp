/*
 * Turns the tool's constrained points into a circle whose shape comes from regenerating its
 * construction history. CalculNewCercle chooses the points and parameters for the command and
 * Calcul builds the record; the last click and the rubber band both go through them, so the
 * preview is made as the final circle is. A circle handed back is still locked in the base and not
 * added: Do adds, draws and unlocks it, while the rubber band draws it and gives its room up with
 * an Unlock.
 */
#include "tools/dessin/FoncCrCercle.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Segment3.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/CercleParam.h"
#include "tools/commun/OutilsBloc.h"

#include <cmath>

FoncCrCercle::FoncCrCercle(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 3;
    fPointIdem = 0;
    fWantsMouseUp = 0;
    // The two radius arcs carry the work-plane normal as a fourth history point; only the second
    // also stores its radius as a parameter.
    const bool rayons = number == Cercle::kHistoArcRayons || number == Cercle::kHistoArcRayons2;
    fNbPntCHisto = rayons ? 4 : 3;
    fNbParamHisto = number == Cercle::kHistoArcRayons2 ? 1 : 0;
}

bool FoncCrCercle::Alignes(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    const XVecteur3 u = b - a;
    const XVecteur3 v = c - a;
    // The tolerance is relative to the lengths: with u = (1000, 0, 0) and v = (2000, 0.000001, 0)
    // the cross product is 0.001, under 2000000 * 1e-9 = 0.002, so the points are aligned. The
    // negated comparisons also count coincident points, whose product is 0, and NaN coordinates as
    // aligned.
    const double produit = u.Norme() * v.Norme();
    // The sine of the angle at a, against a tolerance far above the rounding of coordinates.
    return !(produit > 0) || !((u ^ v).Norme() > produit * 1e-9);
}

PntC FoncCrCercle::Normale() const {
    return NormalePlanTravail(GetDessin());
}

Cercle* FoncCrCercle::Calcul(uint32_t function, std::initializer_list<PntC> points,
                             std::initializer_list<double> params) {
    if (!fBase) return nullptr;
    ReglagesTrace r = LireReglagesTrace(*this);
    fBase->Unlock();
    Historique* h = nullptr;
    Cercle* cercle = NouveauCercle(fBase, r.cercle, function, uint32_t(points.size()),
                                   uint32_t(params.size()), &h);
    if (!cercle) return nullptr;
    uint32_t i = 0;
    // History points and parameters are numbered from 1, hence the increment before use; the order
    // of the lists is therefore the order the history function reads.
    for (const PntC& p : points)
        h->SetPntC(p, ++i);
    i = 0;
    for (double x : params)
        h->SetParam(x, ++i);
    if (!RegenereElement(cercle, uint32_t(sizeof(Cercle)), fBase, r.histoire)) return nullptr;
    return cercle;
}

Cercle* FoncCrCercle::CalculNewCercle(const PntC& last) {
    // Cleared at each call, since Do reads it straight after and a value left by the rubber band
    // would give the wrong message.
    fAlignes = false;
    const PntC& c1 = fPntC[0];
    const PntC& c2 = fPntC[1];
    if (fNumero == Cercle::kHisto3Pt || fNumero == Cercle::kHistoArc3Pt) {
        XPoint3 a, b, c;
        c1.GetPt(&a, fBase);
        c2.GetPt(&b, fBase);
        last.GetPt(&c, fBase);
        // Tested before Calcul, so that a refusal takes no room in the base.
        if (Alignes(a, b, c)) {
            fAlignes = true;
            return nullptr;
        }
        // The last click goes second because the history wants the passing point between the ends:
        // clicks A, B, C are stored as A, C, B.
        return Calcul(fNumero, {c1, last, c2}, {});
    }
    if (fNumero == Cercle::kHistoArcRayons2) {
        ReglagesTrace r = LireReglagesTrace(*this);
        const double rayon = r.cercle ? double(r.cercle->fRayon) : 100000;
        return Calcul(fNumero, {c1, last, c2, Normale()}, {rayon});
    }
    return Calcul(fNumero, {c1, last, c2, Normale()}, {});
}

int16_t FoncCrCercle::Ajouter(Cercle* cercle) {
    fBase->AjouterElement(cercle, 1, 0);
    // Drawn before the Unlock, while the circle is still held in the base.
    if (TDessin* dessin = GetDessin()) cercle->TraceUneFamille(dessin);
    fBase->Unlock();
    return 0;
}

int16_t FoncCrCercle::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    Cercle* cercle = CalculNewCercle(GetLastClickPntC());
    // A null circle has two meanings: aligned points give their own message and 0, and any other
    // failure returns 1.
    if (!cercle && fAlignes) {
        // Three points on one line: no circle, and the message line says why.
        if (fDoc) fDoc->AfficheMessageSon(kMessagePointsAlignes, kSonEchec);
        return 0;
    }
    if (!cercle) return 1;
    return Ajouter(cercle);
}

void FoncCrCercle::Reticule(XPoint3& point) {
    TDessin* dessin = GetDessin();
    if (dessin && fBase && fNbClick == 1) {
        // The line from the first click.
        XPoint3 a, b;
        fPntC[0].GetPt(&a, fBase);
        GetLastPntC().GetPt(&b, fBase);
        if (!(a == b)) {
            Segment3 ligne;
            ligne.ISegment3(&a, &b, fBase, nullptr);
            TracerApercu(&ligne, dessin);
        }
    } else if (dessin && fBase && fNbClick == 2) {
        TracerApercu(CalculNewCercle(GetLastPntC()), dessin);
        fBase->Unlock();
    }
    FonctionT::Reticule(point);
}
