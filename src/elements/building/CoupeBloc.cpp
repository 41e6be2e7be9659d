#include "elements/building/CoupeBloc.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "elements/building/RaccordsBloc.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/VolBloc.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemRelation.h"
#include "model/services/BlocServices.h"
#include "model/services/HoteOperation.h"
#include "model/services/Questions.h"
#include "model/settings/ElemParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/RaccordParam.h"

#include <new>
#include <utility>
#include <vector>

namespace {

Bloc* BlocVivant(BaseDD* base, uint32_t id) {
    ElemBase* e = id ? base->GetElem(id) : nullptr;
    if (!e || e->GetType() != Bloc::kType || e->Is(ElemBase::kMort)) return nullptr;
    return static_cast<Bloc*>(e);
}

// Both pieces of a block cut by a plane as values: face f (out) is the first face whose four
// corners lie strictly on one side of the plane; piece 1 has face f moved onto the plane,
// piece 2 the opposite face. False when no face lies wholly on one side, when no corner lies on
// the other side (the plane misses the block or only touches it), or when a piece is not a
// coherent block.
bool CouperBloc(const Bloc& source, Bloc& piece1, Bloc& piece2, const XPlan& plane, int16_t* face) {
    *face = -1;
    for (int16_t f = 0; f < BlocGeo::kNbFaces; ++f) {
        XPoint3 coins[4];
        source.GetContourFace(f, coins);
        int32_t somme = 0;
        for (const XPoint3& c : coins)
            somme += plane.Sens(c);
        if (somme == 4 || somme == -4) {
            *face = f;
            break;
        }
    }
    if (*face < 0) return false;
    XPoint3 bas[4], haut[4];
    source.GetPtBasHaut(bas, haut);
    bool devant = false, derriere = false;
    for (int i = 0; i < 4; ++i) {
        for (const XPoint3& c : {bas[i], haut[i]}) {
            const int16_t s = plane.Sens(c);
            devant = devant || s > 0;
            derriere = derriere || s < 0;
        }
    }
    if (!devant || !derriere) return false;
    piece1.IBloc(source);
    piece2.IBloc(source);
    if (!piece1.AjusteSurPlan(&plane, *face, 1) || !piece1.IsCoherent()) return false;
    if (!piece2.AjusteSurPlan(&plane, BlocGeo::GetFaceOppose(*face), 1) || !piece2.IsCoherent())
        return false;
    piece1.Modified();
    piece2.Modified();
    return true;
}

// The side of the plane where face f of the block lies (1 or -1).
int16_t CoteFace(const Bloc& bloc, int16_t face, const XPlan& plane) {
    XPoint3 coins[4];
    bloc.GetContourFace(face, coins);
    return plane.Sens(coins[0]);
}

// The piece that takes an opening whose corners lie on both sides of the plane: piece 1, unless
// the opening's hole lies wholly outside it and not outside piece 2. An opening's volume may
// reach far beyond its wall (four corners on a face, drawn deep): the plane then crosses it
// outside the wall while its hole lies in one piece only.
uint32_t PieceDuTrou(BaseDD& base, uint32_t opening, uint32_t id1, uint32_t id2) {
    base.Unlock();
    ElemBase* o = base.GetElem(opening);
    ElemBase* p1 = base.GetElem(id1);
    ElemBase* p2 = base.GetElem(id2);
    const bool hors1 = o && p1 && gBlocServices->OuvertureHorsBloc(*o, *p1);
    const bool hors2 = o && p2 && gBlocServices->OuvertureHorsBloc(*o, *p2);
    base.Unlock();
    return hors1 && !hors2 ? id2 : id1;
}

// An L join of the source block to rebuild on a piece.
struct RaccordARefaire {
    int piece;    // 1 or 2
    int16_t face; // the source block's face at the join
    uint32_t autre;
    int16_t faceAutre;
};

// A new block record made from a piece value: no history, no family, no uses; added to the
// base. Its ID, or 0 when no record could be had.
uint32_t AjouterPiece(BaseDD* base, const Bloc& piece, uint8_t first) {
    base->Unlock();
    void* place = base->GetNouveau(uint32_t(sizeof(Bloc)));
    if (!place) return 0;
    auto* b = ::new (place) Bloc;
    b->IBloc(piece);
    b->SetTaille(uint32_t(sizeof(Bloc)));
    b->FlagOFF(ElemBase::kHistorique);
    b->SetIDFils(0);
    b->SetNbUtilisation(0);
    const uint32_t avant = base->GetNbElem();
    base->AjouterElement(b, first, 0);
    const uint32_t id = base->GetNbElem();
    base->Unlock();
    return id != avant ? id : 0;
}

// The cut of one block without the final compaction; *remplace is set when a rebuilt join
// replaced an older one (the base then wants compacting), *change once the model changed.
int16_t CoupeBlocSeul(HoteOperation& hote, uint32_t id, const XPlan& plane, uint8_t first,
                      uint8_t showMessage, bool* remplace, bool* change) {
    BaseDD* base = hote.GetBase();
    if (!base) return -1;
    base->Unlock();
    Bloc* source = BlocVivant(base, id);
    if (!source) {
        base->Unlock();
        return -1;
    }
    Bloc piece1, piece2;
    int16_t f = -1;
    if (!CouperBloc(*source, piece1, piece2, plane, &f)) {
        base->Unlock();
        if (showMessage) Question1(kMessageCoupeImpossible, "");
        return -1;
    }
    if (source->IsUsedInHistoric()) {
        base->Unlock();
        if (Question2(kMessageCoupeHistoires, "") != kQuestionOK) return -1;
        source = BlocVivant(base, id);
        if (!source) return -1;
        source->EffaceUtilisation();
        *change = true;
        source = BlocVivant(base, id);
    }

    // What the pieces take over, noted before any record moves: the L joins by piece, the
    // openings by the side of the plane they lie on (0: they straddle it, see below).
    const int16_t opposee = BlocGeo::GetFaceOppose(f);
    std::vector<RaccordARefaire> raccords;
    std::vector<std::pair<uint32_t, int>> ouvertures;
    {
        const int32_t cotePiece1 = CoteFace(*source, f, plane) > 0 ? kCA : kVI;
        for (ElemBase* c = source->GetFirstEnfant(); c; c = source->GetNextEnfant(c)) {
            if (c->GetType() == ElemRelation::kTypeRaccordL && !c->Is(ElemBase::kMort)) {
                const auto* r = static_cast<const ElemRelation*>(c);
                const bool mere = r->GetIDMere() == id;
                const int16_t o = int16_t((mere ? r->GetFace2() : r->GetFace1()) & 0xFF);
                const uint32_t autre = mere ? r->GetIDPere() : r->GetIDMere();
                const int16_t faceAutre = int16_t((mere ? r->GetFace1() : r->GetFace2()) & 0xFF);
                if (o == opposee && raccords.size() < 2)
                    raccords.push_back({1, o, autre, faceAutre});
                else if (o == f && raccords.size() < 2)
                    raccords.push_back({2, o, autre, faceAutre});
            } else if (c->GetType() == Ouv::kType && !c->Is(ElemBase::kMort)) {
                XPoint3 bas[4], haut[4];
                static_cast<const Ouv*>(c)->GetPtBasHaut(bas, haut);
                XPoint3 coins[8];
                for (int i = 0; i < 4; ++i) {
                    coins[i] = bas[i];
                    coins[4 + i] = haut[i];
                }
                const int32_t vu = VolBloc::VoirPoints(plane, coins, 8);
                ouvertures.emplace_back(c->GetID(), vu == kPA ? 0 : vu == cotePiece1 ? 1 : 2);
            }
        }
    }
    const uint32_t pere = source->GetIDPere();
    base->Unlock();

    PasseDessinCoupe passe(hote, base);
    passe.Effacer(id);
    const uint32_t id1 = AjouterPiece(base, piece1, first);
    if (id1 == 0) return passe.Abandonner(id, 0);
    *change = true;
    const uint32_t id2 = AjouterPiece(base, piece2, 0);
    if (id2 == 0) return passe.Abandonner(id, id1);
    uint32_t naissance2 = 0;
    if (ElemBase* p2 = base->GetElem(id2)) naissance2 = p2->GetNaissance();
    base->Unlock();

    PreferenceDoc* prefs = hote.GetPreferences();
    RaccordParam* param = prefs ? prefs->GetRaccordParam() : nullptr;
    const uint8_t garder = param ? param->fSwitch : 1;
    for (const RaccordARefaire& r : raccords) {
        uint8_t removed = 0;
        FaireRaccordL(base, param, r.piece == 1 ? id1 : id2, r.face, r.autre, r.faceAutre, garder,
                      &removed, 1, &hote);
        if (removed) *remplace = true;
        base->Unlock();
    }
    for (const auto& [ouv, piece] : ouvertures)
        CreerNewOuv(*base, ouv,
                    piece == 0   ? PieceDuTrou(*base, ouv, id1, id2)
                    : piece == 1 ? id1
                                 : id2);

    if (ElemBase* s = base->GetElem(id)) s->TuerFamille(naissance2);
    base->Unlock();
    for (uint32_t p : {id1, id2}) {
        if (ElemBase* e = base->GetElem(p)) e->MiseAJourFamille(1);
        base->Unlock();
    }
    // A block in a group: the group's chain takes the pieces in place of the source.
    if (pere) {
        if (ElemBase* g = base->GetElem(pere)) g->MiseAJourFamille(0);
        base->Unlock();
    }
    passe.Tracer(id1);
    passe.Tracer(id2);
    base->Unlock();
    return 0;
}

} // namespace

// ---- The drawing pass

PasseDessinCoupe::PasseDessinCoupe(HoteOperation& hote, BaseDD* base) : fHote(hote), fBase(base) {
    TDessin* dessin = hote.GetDessin();
    if (dessin && !dessin->UseOpenGL()) {
        fDessin = dessin;
        fDessin->BeginDrawing(0);
    }
}

PasseDessinCoupe::~PasseDessinCoupe() {
    if (fDessin) {
        fDessin->EndDrawing(fBase);
        fBase->Unlock();
    } else if (fHote.GetDessin()) {
        fHote.RetracerVueCourante();
    }
}

void PasseDessinCoupe::Effacer(uint32_t id) {
    if (!fDessin) return;
    if (ElemBase* e = fBase->GetElem(id)) e->EffaceFamille(fDessin);
    fBase->Unlock();
}

void PasseDessinCoupe::Tracer(uint32_t id) {
    if (!fDessin) return;
    if (ElemBase* e = fBase->GetElem(id)) e->TraceFamille(fDessin);
    fBase->Unlock();
}

int16_t PasseDessinCoupe::Abandonner(uint32_t source, uint32_t piece) {
    if (piece) {
        if (ElemBase* e = fBase->GetElem(piece)) e->Tuer(e->GetNaissance());
        fBase->Unlock();
    }
    Tracer(source);
    return -1;
}

// ---- Cuts

PasseCoupes::PasseCoupes(HoteOperation& hote) : fHote(hote) {}

PasseCoupes::~PasseCoupes() {
    BaseDD* base = fHote.GetBase();
    if (fRemplace && base) {
        base->Unlock();
        base->Compacter();
        base->Unlock();
    }
}

int16_t PasseCoupes::Bloc(uint32_t id, const XPlan& plane, uint8_t first, uint8_t showMessage) {
    return CoupeBlocSeul(fHote, id, plane, first, showMessage, &fRemplace, &fChange);
}

int16_t CoupeBloc(HoteOperation& hote, uint32_t block, const XPlan& plane, uint8_t first,
                  uint8_t showMessage, bool* change) {
    PasseCoupes passe(hote);
    const int16_t code = passe.Bloc(block, plane, first, showMessage);
    if (change) *change = passe.AChange();
    return code;
}

ElemBase* CreerNewOuv(BaseDD& base, uint32_t opening, uint32_t block) {
    base.Unlock();
    ElemBase* e = base.GetElem(opening);
    if (!e || e->GetType() != Ouv::kType) {
        base.Unlock();
        return nullptr;
    }
    XPoint3 bas[4], haut[4];
    static_cast<Ouv*>(e)->GetPtBasHaut(bas, haut);
    ElemParam settings;
    e->GetElemParam(&settings);
    const bool sansTableau = static_cast<Ouv*>(e)->IsOuvSansTab();
    const uint32_t taille = uint32_t(sizeof(Ouv));
    base.Unlock();
    void* place = base.GetNouveau(taille);
    if (!place) return nullptr;
    auto* o = ::new (place) Ouv;
    o->IOuv(bas, haut, &base, &settings, 0, block);
    o->SetTaille(taille);
    o->FlagOFF(ElemBase::kHistorique);
    o->SetPtBasHaut(bas, haut);
    o->SetOuvSansTab(sansTableau ? 1 : 0);
    if (base.AjouterElement(o, 0, 0) != 0) {
        base.Unlock();
        return nullptr;
    }
    ElemBase* added = base.GetElem(base.GetNbElem());
    added->Modified();
    return added;
}
