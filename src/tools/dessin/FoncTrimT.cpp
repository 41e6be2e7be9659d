#include "tools/dessin/FoncTrimT.h"

#include "drawing/TDessin.h"
#include "elements/building/Action.h"
#include "elements/drafting/Segment3.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/settings/ElemParam.h"
#include "tools/commun/OutilsTrace.h"
#include "tools/dessin/FoncRaccordSeg.h"

#include <new>

namespace {

// The two segments the pick of the segment to cut passes over, set just before the pick.
uint32_t gSegmentExclu1 = 0;
uint32_t gSegmentExclu2 = 0;

// The element a click's constrained point names, when it is a living segment; 0 otherwise.
uint32_t SegmentDe(BaseDD* base, const PntC& clic) {
    ElemBase* e = clic.GetId1() ? base->GetElem(clic.GetId1()) : nullptr;
    const bool segment = e && e->GetType() == Segment3::kType && !e->Is(ElemBase::kMort);
    base->Unlock();
    return segment ? clic.GetId1() : 0;
}

// A piece from a to b with the cut segment's attributes, without history, added to the base in
// the operation under way. Its ID, 0 when the base had no room, or when the piece is no segment:
// the jamb's plane runs through the cut segment's end, and nothing of it is left on that side.
uint32_t Morceau(BaseDD* base, const XPoint3& a, const XPoint3& b, ElemParam& param,
                 int16_t texture, int16_t epaisseur, uint32_t couleur) {
    if (a.EstProcheDe(b)) return 0;
    base->Unlock();
    void* place = base->GetNouveau(uint32_t(sizeof(Segment3)));
    if (!place) return 0;
    auto* s = ::new (place) Segment3;
    s->SetTaille(uint32_t(sizeof(Segment3)));
    s->ISegment3(&a, &b, base, &param);
    s->SetTexture(texture);
    s->SetEpaisseur(epaisseur);
    s->SetCouleur(couleur);
    base->AjouterElement(s, 0, 0);
    const uint32_t id = s->GetID();
    base->Unlock();
    return id;
}

} // namespace

FoncTrimT::FoncTrimT(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 2;
    fPointIdem = 0;
    fWantsMouseUp = 0;
    fFiltre = [](ElemBase* e) -> unsigned char { return BaseDD::SegmentSeul(e) ? 1 : 0; };
}

bool FoncTrimT::AvecSnapSpecial(uint32_t* mask) {
    *mask = 66;
    return true;
}

bool FoncTrimT::SegmentSeulSauf(ElemBase* e) {
    if (BaseDD::SegmentSeul(e)) return true;
    const uint32_t id = e->GetID();
    return id == gSegmentExclu1 || id == gSegmentExclu2;
}

int16_t FoncTrimT::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    ReglagesTrace r = LireReglagesTrace(*this);
    const PntC c1 = fPntC[0];
    const PntC c2 = fPntC[1];
    XPoint3 k1, k2;
    c1.GetPt(&k1, fBase);
    c2.GetPt(&k2, fBase);
    const uint32_t seg1 = SegmentDe(fBase, c1);
    const uint32_t seg2 = SegmentDe(fBase, c2);
    if (seg1 == 0 || seg2 == 0 || seg1 == seg2) return -1;

    // The segment to cut: the nearest one to the middle of the clicks, other than the two.
    const XPoint3 milieu((k1.x + k2.x) / 2, (k1.y + k2.y) / 2, (k1.z + k2.z) / 2);
    gSegmentExclu1 = seg1;
    gSegmentExclu2 = seg2;
    const uint32_t coupe = ElementProche(fBase, milieu, r.rayon, 0x87E2, SegmentSeulSauf);
    gSegmentExclu1 = gSegmentExclu2 = 0;
    if (coupe == 0) return -1;

    auto* s = dynamic_cast<Segment3*>(fBase->GetElem(coupe));
    if (!s) {
        fBase->Unlock();
        return -1;
    }
    ElemParam param;
    s->GetElemParam(&param);
    const int16_t texture = s->GetTexture();
    const int16_t epaisseur = s->GetEpaisseur();
    const uint32_t couleur = s->GetCouleur(1);
    const XPoint3 P = s->GetPt1();
    const XPoint3 Q = s->GetPt2();
    fBase->Unlock();
    const bool pVers1 = Distance(P, k1) < Distance(P, k2);
    const XPoint3 debut1 = pVers1 ? P : Q;
    const XPoint3 debut2 = pVers1 ? Q : P;
    const int16_t bout1 = int16_t(c1.GetMod1());
    const int16_t bout2 = int16_t(c2.GetMod1());

    // Where the cut line crosses the plane through each click across it.
    const XVecteur3 d = Q - P;
    XDroite ligne;
    ligne.Init(P, d);
    XPoint3 x1, x2;
    if (d.EstVide() || !ligne.Intersection(XPlan(k1, d), x1) ||
        !ligne.Intersection(XPlan(k2, d), x2))
        return -1;

    // Room for both pieces before anything changes. The cut, its pieces and their joins are one
    // undo step.
    EtapeAnnulable etape(fBase, NomEtape());
    fBase->Unlock();
    // (The room is taken again by the first piece.)
    if (!fBase->Reserver(uint32_t(2 * sizeof(Segment3) + 2 * Liste::kAlignement))) {
        etape.Abandonner();
        return -1;
    }
    fBase->Unlock();

    TDessin* dessin = GetDessin();
    TracerFamilles(fBase, dessin, {seg1, seg2, coupe}, true);
    // The operation's number: the pieces are born with it and the cut segment dies with it,
    // whichever pieces are left.
    fBase->IncNOFonc();
    const uint32_t morceau1 = Morceau(fBase, debut1, x1, param, texture, epaisseur, couleur);
    const uint32_t morceau2 = Morceau(fBase, debut2, x2, param, texture, epaisseur, couleur);
    if (ElemBase* e = fBase->GetElem(coupe)) e->TuerFamille(fBase->GetNOFonc() - 1);
    fBase->Unlock();

    const uint8_t garder = r.histoire ? 1 : 0;
    int16_t code = -1;
    if (morceau1)
        code = FoncRaccordSeg::FaireRaccordSeg(Action::kRaccordLSeg, fBase, r.raccord, seg1, bout1,
                                               morceau1, 1, garder, 0);
    if (morceau2)
        code = FoncRaccordSeg::FaireRaccordSeg(Action::kRaccordLSeg, fBase, r.raccord, seg2, bout2,
                                               morceau2, 1, garder, 0);
    TracerFamilles(fBase, dessin, {morceau1, morceau2, seg1, seg2}, false);
    return code;
}
