/*
 * Turns two clicks into one segment or a set of parallels, for the cursor preview as for the final
 * build. Do and ApercuLigne take the same path: Indices gives the range, SegmentParallele shifts
 * the line and CalculSegment builds an element with its history; TraiterSegment then adds it,
 * while the preview hands it to TracerApercu. Settings are read again at each step, so a side or
 * count changed between two cursor moves shows in the next preview. CalculSegment returns its
 * element still locked, so its users call Unlock once they are done with the pointer.
 */
#include "tools/dessin/FoncCrSeg.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Segment3.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SegParam.h"
#include "tools/commun/OutilsBloc.h"

FoncCrSeg::FoncCrSeg(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 2;
    fPointIdem = 0;
    fWantsMouseUp = 0;
    fNbPntCHisto = 2;
    fNbParamHisto = (number == Segment3::kHistoSegLong || number == Segment3::kHistoSegLongMil);
}

// The parallel tool falls back to the plain history because SegmentParallele has already moved its
// ends: the history has two free points to join and no offset to work out.
uint32_t FoncCrSeg::FonctionHistoire() const {
    if (fNumero == Segment3::kHistoSegLong || fNumero == Segment3::kHistoSegLongMil) return fNumero;
    return Segment3::kHistoSeg;
}

XVecteur3 FoncCrSeg::Decalage(const XVecteur3& across, int32_t side, int32_t count, double spacing,
                              int32_t i) {
    // For side 2 both branches come to (2i + 1 - count) / 2 steps, symmetric about the line: count
    // 4 gives -1.5, -0.5, 0.5 and 1.5.
    double pas = 0;
    if (side == 2) {
        // Centred: the first half of the parallels on the left, the rest on the right.
        if (i < count / 2)
            pas = -double(count - (2 * i + 1)) / 2;
        else
            pas = double(2 * i - count + 1) / 2;
    } else if (side == 1) {
        pas = -double(i);
    } else {
        pas = double(i);
    }
    return across * (pas * spacing);
}

void FoncCrSeg::SegmentParallele(const XPoint3& p1, const XPoint3& p2, XPoint3* q1, XPoint3* q2,
                                 int32_t i) {
    ReglagesTrace r = LireReglagesTrace(*this);
    XPoint3 origine(0, 0, 0);
    XVecteur3 normale(0, 0, 1);
    if (TDessin* dessin = GetDessin()) dessin->GetPlanTravail(origine, normale);
    // The product is null when the two points coincide or the line runs along the normal: such a
    // line has no across direction.
    XVecteur3 travers = (p2 - p1) ^ normale;
    travers.Normer(1);
    const int32_t side = r.segment ? r.segment->fTypeCreation : 3;
    const int32_t count = r.segment ? int32_t(uint32_t(r.segment->fNombre)) : 1;
    const double spacing = r.segment ? double(r.segment->fPas) : 10000;
    const XVecteur3 d = Decalage(travers, side, count, spacing, i);
    *q1 = p1 + d;
    *q2 = p2 + d;
}

Segment3* FoncCrSeg::CalculSegment(const PntC& c1, const PntC& c2, bool* noRoom) {
    if (noRoom) *noRoom = false;
    ReglagesTrace r = LireReglagesTrace(*this);
    const uint32_t fonction = FonctionHistoire();
    const bool longueur = fonction != Segment3::kHistoSeg;
    Historique* h = nullptr;
    Segment3* segment = NouveauSegment(fBase, r.segment, fonction, 2, longueur ? 1 : 0, &h);
    if (!segment) {
        if (noRoom) *noRoom = true;
        return nullptr;
    }
    h->SetPntC(c1, 1);
    h->SetPntC(c2, 2);
    // The slot exists only because NouveauSegment was asked for one parameter under the same
    // condition, so the two tests must agree. Without segment settings the length is 100000.
    if (longueur) h->SetParam(r.segment ? double(r.segment->fLongueur) : 100000, 1);
    if (!RegenereElement(segment, uint32_t(sizeof(Segment3)), fBase, r.histoire)) return nullptr;
    return segment;
}

int32_t FoncCrSeg::TraiterSegment(const PntC& c1, const PntC& c2, uint8_t first) {
    if (!fBase) return -1;
    fBase->Unlock();
    bool noRoom = false;
    Segment3* segment = CalculSegment(c1, c2, &noRoom);
    if (!segment) return noRoom ? -1 : 0;
    fBase->AjouterElement(segment, first, 0);
    const int32_t id = int32_t(segment->GetID());
    if (TDessin* dessin = GetDessin()) segment->TraceFamille(dessin);
    fBase->Unlock();
    return id;
}

void FoncCrSeg::Indices(int32_t* first, int32_t* last) const {
    if (fNumero == Segment3::kHistoSegParallele) {
        *first = *last = 1;
        return;
    }
    *first = 0;
    *last = -1;
    // Without preferences the range stays 0 to -1 and the callers' loops make no pass. A count of
    // 3 gives 0 to 2, a count of 0 the same empty range.
    if (FonctionHote* doc = GetDoc())
        if (PreferenceDoc* prefs = doc->GetPreferences())
            if (SegParam* seg = prefs->GetSegParam()) *last = int32_t(uint32_t(seg->fNombre)) - 1;
}

int16_t FoncCrSeg::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    TDessin* dessin = GetDessin();
    if (dessin) dessin->BeginDrawing(0);
    int32_t debut = 0, fin = -1;
    Indices(&debut, &fin);
    int32_t resultat = 0;
    bool essaye = false;
    if (fNumero != Segment3::kHistoSegParallele && debut == 0 && fin == 0) {
        // One segment: the clicks as they were snapped.
        resultat = TraiterSegment(fPntC[0], fPntC[1], 1);
        essaye = true;
    } else {
        XPoint3 p1, p2;
        fPntC[0].GetPt(&p1, fBase);
        fPntC[1].GetPt(&p2, fBase);
        for (int32_t i = debut; i <= fin; ++i) {
            XPoint3 q1, q2;
            SegmentParallele(p1, p2, &q1, &q2, i);
            // The flag is 1 at the first index alone: a 1 on later parallels would split one pair
            // of clicks into several undo steps.
            resultat = TraiterSegment(PointLibre(q1), PointLibre(q2), i == debut ? 1 : 0);
            essaye = true;
        }
    }
    if (dessin) dessin->EndDrawing(fBase);
    fBase->Unlock();
    // A segment that could not be built, for want of room or by its history, fails the step.
    return (!essaye || resultat <= 0) ? -1 : 0;
}

void FoncCrSeg::ApercuLigne(const PntC& a, const PntC& b) {
    TDessin* dessin = GetDessin();
    if (!dessin || !fBase) return;
    int32_t debut = 0, fin = -1;
    Indices(&debut, &fin);
    if (fNumero != Segment3::kHistoSegParallele && debut == 0 && fin == 0) {
        fBase->Unlock();
        TracerApercu(CalculSegment(a, b), dessin);
        fBase->Unlock();
        return;
    }
    XPoint3 p1, p2;
    a.GetPt(&p1, fBase);
    b.GetPt(&p2, fBase);
    for (int32_t i = debut; i <= fin; ++i) {
        XPoint3 q1, q2;
        SegmentParallele(p1, p2, &q1, &q2, i);
        fBase->Unlock();
        TracerApercu(CalculSegment(PointLibre(q1), PointLibre(q2)), dessin);
        fBase->Unlock();
    }
}

void FoncCrSeg::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (fNbClick < 1) return;
    ApercuLigne(fPntC[0], GetLastPntC());
}

void FoncCrSeg::SwapParam1() {
    ReglagesTrace r = LireReglagesTrace(*this);
    if (!r.segment) return;
    int32_t& side = r.segment->fTypeCreation;
    // Steps 1, 2, 3 and back to 1; a value outside that range, such as 0, also restarts at 1. The
    // reference writes straight into the settings, where SegmentParallele reads the side at the
    // next cursor move.
    side = side >= 3 || side < 1 ? 1 : side + 1;
}
