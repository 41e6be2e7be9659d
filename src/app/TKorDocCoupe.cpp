// Cuts of walls and segments: a wall (block) split by a plane into two walls, a segment split at
// a plane into two segments. The pieces are new elements without construction history; the
// source element dies with its whole family (openings, door frames, joins, face meshes), its
// openings are copied into the piece that holds them and its L joins rebuilt on the pieces.
//
// Piece 1 of a block keeps the face opposite to the face f that lies wholly on one side of the
// plane (face f moved onto the plane); piece 2 keeps face f (the opposite face moved onto the
// plane). An L join at the face opposite to f goes with piece 1, one at f with piece 2; joins at
// other faces, and T and plain joins, are not rebuilt.
//
// A cut that cannot be finished (no record for the second piece) takes the first piece back, so
// that the source never lives on beside a piece of itself.
//
// A pass that cuts several blocks compacts the base once at its end: compaction renumbers the
// elements, and the pass walks the IDs it listed before the first cut.

#include "app/KorFormat.h"
#include "app/TKorDoc.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Segment3.h"
#include "foundation/Messages.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "hidden/VolBloc.h"
#include "model/database/BaseDD.h"
#include "model/settings/ElemParam.h"
#include "model/elements/ElemRelation.h"
#include "model/settings/PreferenceDoc.h"
#include "model/services/Questions.h"
#include "model/settings/RaccordParam.h"
#include "tools/FoncRaccord.h"

#include <cmath>
#include <new>
#include <vector>

namespace {

Bloc* BlocVivant(BaseDD* base, uint32_t id) {
    ElemBase* e = id ? base->GetElem(id) : nullptr;
    if (!e || e->GetType() != Bloc::kType || e->Is(ElemBase::kMort)) return nullptr;
    return static_cast<Bloc*>(e);
}

// The drawing pass of a cut on a device that draws at once; an OpenGL device redraws the active
// view from its display lists at the end instead.
class PasseDessin {
public:
    PasseDessin(TKorDoc& doc, BaseDD* base) : fDoc(doc), fBase(base) {
        TDessin* dessin = doc.GetDessin();
        if (dessin && !dessin->UseOpenGL()) {
            fDessin = dessin;
            fDessin->BeginDrawing(0);
        }
    }
    ~PasseDessin() {
        if (fDessin) {
            fDessin->EndDrawing(fBase);
            fBase->Unlock();
        } else if (fDoc.GetDessin()) {
            fDoc.Tracer(3L);
        }
    }
    PasseDessin(const PasseDessin&) = delete;
    PasseDessin& operator=(const PasseDessin&) = delete;

    void Effacer(uint32_t id) {
        if (!fDessin) return;
        if (ElemBase* e = fBase->GetElem(id)) e->EffaceFamille(fDessin);
        fBase->Unlock();
    }
    void Tracer(uint32_t id) {
        if (!fDessin) return;
        if (ElemBase* e = fBase->GetElem(id)) e->TraceFamille(fDessin);
        fBase->Unlock();
    }

private:
    TKorDoc& fDoc;
    BaseDD* fBase;
    TDessin* fDessin = nullptr;
};

// Both pieces of a block cut by a plane as values: face f (out) is the first face whose four
// corners lie strictly on one side of the plane; piece 1 has face f moved onto the plane,
// piece 2 the opposite face. False when no face lies wholly on one side, when no corner lies on
// the other side (the plane misses the block or only touches it), or when a piece is not a
// coherent block.
bool CouperBloc(const Bloc& source, Bloc& piece1, Bloc& piece2, const XPlan& plane,
                int16_t* face) {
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

// An L join of the source block to rebuild on a piece.
struct RaccordARefaire {
    int piece;     // 1 or 2
    int16_t face;  // the source block's face at the join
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

// The two finite segments a b and c d pass within the distance of each other.
bool SegmentsProches(const XPoint3& a, const XPoint3& b, const XPoint3& c, const XPoint3& d,
                     double distance) {
    const XVecteur3 u = b - a, v = d - c, w = a - c;
    const double uu = u * u, uv = u * v, vv = v * v, uw = u * w, vw = v * w;
    const double det = uu * vv - uv * uv;
    auto borne = [](double t) { return t < 0 ? 0.0 : (t > 1 ? 1.0 : t); };
    double s = det > 1e-12 * uu * vv ? borne((uv * vw - vv * uw) / det) : 0.0;
    double t = vv > 0 ? borne((vw + s * uv) / vv) : 0.0;
    s = uu > 0 ? borne((t * uv - uw) / uu) : 0.0;
    const XPoint3 p = a + u * s;
    const XPoint3 q = c + v * t;
    return Distance(p, q) <= distance;
}

// A cut that could not be finished changes nothing: the piece already added dies, and the
// source, still alive, is drawn again.
int16_t Abandon(BaseDD* base, PasseDessin& passe, uint32_t source, uint32_t piece) {
    if (piece) {
        if (ElemBase* e = base->GetElem(piece)) e->Tuer(e->GetNaissance());
        base->Unlock();
    }
    passe.Tracer(source);
    return -1;
}

// The cut of one block without the final compaction; *remplace is set when a rebuilt join
// replaced an older one (the base then wants compacting).
int16_t CoupeBlocSeul(TKorDoc& doc, uint32_t id, const XPlan& plane, uint8_t first,
                      uint8_t showMessage, bool* remplace) {
    BaseDD* base = doc.GetBase();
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
        if (showMessage) Question1(TKorDoc::kMessageCoupeImpossible, "");
        return -1;
    }
    if (source->IsUsedInHistoric()) {
        base->Unlock();
        if (Question2(TKorDoc::kMessageCoupeHistoires, "") != kQuestionOK) return -1;
        source = BlocVivant(base, id);
        if (!source) return -1;
        source->EffaceUtilisation();
        source = BlocVivant(base, id);
    }

    // What the pieces take over, noted before any record moves: the L joins by piece, the
    // openings by the side of the plane they lie on (straddling ones go to piece 1).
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
                ouvertures.emplace_back(c->GetID(), vu == kPA || vu == cotePiece1 ? 1 : 2);
            }
        }
    }
    const uint32_t pere = source->GetIDPere();
    base->Unlock();

    PasseDessin passe(doc, base);
    passe.Effacer(id);
    const uint32_t id1 = AjouterPiece(base, piece1, first);
    if (id1 == 0) return Abandon(base, passe, id, 0);
    const uint32_t id2 = AjouterPiece(base, piece2, 0);
    if (id2 == 0) return Abandon(base, passe, id, id1);
    uint32_t naissance2 = 0;
    if (ElemBase* p2 = base->GetElem(id2)) naissance2 = p2->GetNaissance();
    base->Unlock();

    PreferenceDoc* prefs = doc.GetPreferences();
    RaccordParam* param = prefs ? prefs->GetRaccordParam() : nullptr;
    const uint8_t garder = param ? param->fSwitch : 1;
    for (const RaccordARefaire& r : raccords) {
        uint8_t removed = 0;
        FoncRaccordL::FaireRaccordL(base, param, r.piece == 1 ? id1 : id2, r.face, r.autre,
                                    r.faceAutre, garder, &removed, 1, &doc);
        if (removed) *remplace = true;
        base->Unlock();
    }
    for (const auto& [ouv, piece] : ouvertures)
        doc.CreerNewOuv(ouv, piece == 1 ? id1 : id2);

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

// Runs a pass of cuts, then compacts once when a rebuilt join replaced an older one.
class PasseCoupes {
public:
    explicit PasseCoupes(TKorDoc& doc) : fDoc(doc) {}
    ~PasseCoupes() {
        BaseDD* base = fDoc.GetBase();
        if (fRemplace && base) {
            base->Unlock();
            base->Compacter();
            base->Unlock();
        }
    }
    PasseCoupes(const PasseCoupes&) = delete;
    PasseCoupes& operator=(const PasseCoupes&) = delete;

    int16_t Bloc(uint32_t id, const XPlan& plane, uint8_t first, uint8_t showMessage) {
        return CoupeBlocSeul(fDoc, id, plane, first, showMessage, &fRemplace);
    }

private:
    TKorDoc& fDoc;
    bool fRemplace = false;
};

} // namespace

int16_t TKorDoc::CoupeBloc(uint32_t block, XPlan* plane, uint8_t first, uint8_t showMessage) {
    if (!plane) return -1;
    PasseCoupes passe(*this);
    return passe.Bloc(block, *plane, first, showMessage);
}

int16_t TKorDoc::CoupeSeg(uint32_t segment, XPlan* plane, uint8_t first, uint8_t) {
    BaseDD* base = GetBase();
    if (!base || !plane) return -1;
    base->Unlock();
    ElemBase* e = base->GetElem(segment);
    if (!e || e->GetType() != Segment3::kType || e->Is(ElemBase::kMort)) {
        base->Unlock();
        return -1;
    }
    auto* s = static_cast<Segment3*>(e);
    const XPoint3 p1 = s->GetPt1();
    const XPoint3 p2 = s->GetPt2();
    ElemParam settings;
    s->GetElemParam(&settings);
    const int16_t epaisseur = s->GetEpaisseur();
    const int16_t texture = s->GetTexture();
    const uint32_t couleur = s->GetCouleur(1);
    base->Unlock();
    // The crossing must lie strictly between the ends: a plane beside the segment, or through
    // one of its ends, leaves nothing to cut.
    XDroite ligne;
    ligne.InitFini(p1, p2);
    double t = 0;
    if (!ligne.Intersecte(*plane, t)) return -1;
    const double longueur = Distance(p1, p2);
    if (longueur <= 0 || t * longueur < 0.5 || (1 - t) * longueur < 0.5) return -1;
    const XPoint3 x = ligne.GetPoint(t);

    PasseDessin passe(*this, base);
    passe.Effacer(segment);
    uint32_t ids[2] = {0, 0};
    const XPoint3 bouts[2][2] = {{p1, x}, {x, p2}};
    for (int i = 0; i < 2; ++i) {
        base->Unlock();
        void* place = base->GetNouveau(uint32_t(sizeof(Segment3)));
        if (!place) return Abandon(base, passe, segment, ids[0]);
        auto* n = ::new (place) Segment3;
        n->ISegment3(&bouts[i][0], &bouts[i][1], base, &settings);
        n->SetCouleur(couleur);
        n->SetEpaisseur(epaisseur);
        n->SetTexture(texture);
        n->SetTaille(uint32_t(sizeof(Segment3)));
        n->FlagOFF(ElemBase::kHistorique);
        // Both halves belong to the one operation that the first flag starts.
        const uint32_t avant = base->GetNbElem();
        base->AjouterElement(n, i == 0 ? first : 0, 0);
        const uint32_t id = base->GetNbElem();
        base->Unlock();
        if (id == avant) return Abandon(base, passe, segment, ids[0]);
        ids[i] = id;
    }
    uint32_t naissance = 0;
    if (ElemBase* n = base->GetElem(ids[1])) naissance = n->GetNaissance();
    base->Unlock();
    if (ElemBase* old = base->GetElem(segment)) old->TuerFamille(naissance);
    base->Unlock();
    passe.Tracer(ids[0]);
    passe.Tracer(ids[1]);
    return 0;
}

int16_t TKorDoc::CoupeCer(uint32_t circle, XPlan*, uint8_t, uint8_t) {
    // A circle is left whole.
    if (BaseDD* base = GetBase()) {
        base->GetElem(circle);
        base->Unlock();
    }
    return -2;
}

ElemBase* TKorDoc::CreerNewOuv(uint32_t opening, uint32_t block) {
    BaseDD* base = GetBase();
    if (!base) return nullptr;
    base->Unlock();
    ElemBase* e = base->GetElem(opening);
    if (!e || e->GetType() != Ouv::kType) {
        base->Unlock();
        return nullptr;
    }
    XPoint3 bas[4], haut[4];
    static_cast<Ouv*>(e)->GetPtBasHaut(bas, haut);
    ElemParam settings;
    e->GetElemParam(&settings);
    const bool sansTableau = static_cast<Ouv*>(e)->IsOuvSansTab();
    const uint32_t taille = uint32_t(sizeof(Ouv));
    base->Unlock();
    void* place = base->GetNouveau(taille);
    if (!place) return nullptr;
    auto* o = ::new (place) Ouv;
    o->IOuv(bas, haut, base, &settings, 0, block);
    o->SetTaille(taille);
    o->FlagOFF(ElemBase::kHistorique);
    o->SetPtBasHaut(bas, haut);
    o->SetOuvSansTab(sansTableau ? 1 : 0);
    if (base->AjouterElement(o, 0, 0) != 0) {
        base->Unlock();
        return nullptr;
    }
    ElemBase* added = base->GetElem(base->GetNbElem());
    added->Modified();
    return added;
}

int16_t TKorDoc::CouperElement() {
    BaseDD* base = GetBase();
    if (!base) return -1;
    XPlan plane;
    plane.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 1000));
    if (TDessin* dessin = GetDessin()) dessin->GetPlanTravail(plane);
    // The blocks listed before the first cut: the pieces come after them and are not cut again.
    std::vector<uint32_t> blocs;
    for (uint32_t id = 1; id <= base->GetNbElem(); ++id) {
        ElemBase* e = base->GetElem(id);
        if (e->Is(ElemBase::kOperable) && e->GetType() == Bloc::kType) blocs.push_back(id);
    }
    base->Unlock();
    int32_t faits = 0, essais = 0;
    {
        PasseCoupes passe(*this);
        uint8_t first = 1;
        for (uint32_t id : blocs) {
            ++essais;
            if (passe.Bloc(id, plane, first, 0) == 0) ++faits;
            first = 0;
        }
    }
    base->Unlock();
    if (faits != 0 && faits == essais)
        AfficheMessage(KorFormat(GetKorMessage(kMessageCoupesFaites), {KorFormatArg(faits)}));
    else
        AfficheMessage(KorFormat(GetKorMessage(kMessageCoupesPartielles),
                                 {KorFormatArg(faits), KorFormatArg(essais)}));
    return 0;
}

int16_t TKorDoc::CoupePlanLigne(const XPoint3& a, const XPoint3& b, const XVecteur3& normale) {
    BaseDD* base = GetBase();
    if (!base) return -1;
    XPlan plane;
    plane.Init(a, b, normale);
    std::vector<uint32_t> ids;
    base->Unlock();
    for (uint32_t id = 1; id <= base->GetNbElem(); ++id) {
        ElemBase* e = base->GetElem(id);
        if (!e->Is(0x87E2)) continue;
        const uint32_t type = e->GetType();
        if (type == Bloc::kType || type == Segment3::kType || type == Cercle::kType)
            ids.push_back(id);
    }
    base->Unlock();
    int32_t faits = 0, echecs = 0;
    {
        PasseCoupes passe(*this);
        uint8_t first = 1;
        for (uint32_t id : ids) {
            ElemBase* e = base->GetElem(id);
            if (!e || !e->Is(0x87E2)) {
                base->Unlock();
                continue;
            }
            const uint32_t type = e->GetType();
            int16_t r = -2;
            if (type == Bloc::kType) {
                double t[2];
                XPoint3 pa = a, pb = b;
                const int32_t n = e->InterBip(pa, pb, t, 2);
                base->Unlock();
                if (n == 2) r = passe.Bloc(id, plane, first, 0);
            } else if (type == Segment3::kType) {
                auto* s = static_cast<Segment3*>(e);
                const bool touche = SegmentsProches(a, b, s->GetPt1(), s->GetPt2(), 50);
                base->Unlock();
                if (touche) r = CoupeSeg(id, &plane, first, 0);
            } else {
                base->Unlock();
                r = CoupeCer(id, &plane, first, 0);
            }
            if (r == 0) {
                ++faits;
                first = 0;
            } else if (r == -1) {
                ++echecs;
            }
        }
    }
    base->Unlock();
    if (echecs != 0 && faits == 0) {
        Question1(kMessageRienCoupe, "");
        return -1;
    }
    return 0;
}
