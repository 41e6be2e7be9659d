// The face of a block rebuilt as a mesh: the part of the face that no joined block covers and
// no opening opens, with its outline and the lines where it meets an L-joined block.
//
// The face is a perspective facet cut by two filter lists, all three built in place in the
// database's work buffers 1 to 3 (a buffer of their size is taken when they are not open).

#include "elements/building/Bloc.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "foundation/TmpBuffer.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/EqListe.h"
#include "hidden/PersFac.h"
#include "hidden/PersSeg.h"
#include "hidden/VolBloc.h"
#include "hidden/VolTrou.h"
#include "model/database/BaseDD.h"
#include "model/settings/ElemParam.h"
#include "model/elements/ElemRelation.h"
#include "model/elements/Historique.h"

#include <new>

namespace {

// A work buffer of the database, or a temporary one of the same size when it is not open.
void* Zone(void* buffer, uint32_t taille, TmpBuffer& secours) {
    return buffer ? buffer : secours.Init(taille);
}

Bloc* BlocDe(BaseDD* base, uint32_t id) {
    ElemBase* e = base && id ? base->GetElem(id) : nullptr;
    return e && e->GetType() == Bloc::kType ? static_cast<Bloc*>(e) : nullptr;
}

bool EstFace(int32_t face) {
    return face >= 0 && face < 6;
}

bool EstRaccordTX(const ElemBase* e) {
    const uint32_t t = e->GetType();
    return t == ElemRelation::kTypeRaccordT || t == ElemRelation::kTypeRaccordX;
}

// Calls f on each child of the block in chain order; a damaged chain cannot loop for ever.
template <class F> void PourChaqueEnfant(const Bloc& bloc, F f) {
    BaseDD* base = bloc.GetBase();
    uint32_t pas = base ? base->GetNbElem() : 0;
    for (ElemBase* c = bloc.GetFirstEnfant(); c && pas > 0; c = bloc.GetNextEnfant(c), --pas)
        f(*c);
}

// Both ends of the edge within 1.0 of both planes, the planes not parallel.
bool TestSegIntersection(const XPlan& a, const XPlan& b, const XPoint3& p, const XPoint3& q) {
    if (a.EstVide() || b.EstVide()) return false;
    if (a.Distance(p) >= 1.0 || a.Distance(q) >= 1.0 || b.Distance(p) >= 1.0 ||
        b.Distance(q) >= 1.0)
        return false;
    if (a.EstParallele(b)) return false;
    XVecteur3 na = a.GetNormal();
    XVecteur3 nb = b.GetNormal();
    na.Normer(1000);
    nb.Normer(1000);
    return (na ^ nb).Norme() > 1e-6;
}

// The side face s (high byte), its opposite, the first face lateral to the end face (low byte)
// that is neither, and that one's opposite; false for faces out of range.
bool FacesRaccordL(int16_t valeur, int16_t& s, int16_t& sOppose, int16_t& o, int16_t& oOppose) {
    s = int16_t((valeur >> 8) & 0xFF);
    const int16_t fin = int16_t(valeur & 0xFF);
    if (!EstFace(s) || !EstFace(fin)) return false;
    sOppose = BlocGeo::GetFaceOppose(s);
    int16_t laterales[4] = {0, 0, 0, 0};
    const int16_t n = BlocGeo::GetFaceLateral(fin, laterales);
    for (int16_t k = 0; k < n; ++k) {
        if (laterales[k] != s && laterales[k] != sOppose) {
            o = laterales[k];
            oOppose = BlocGeo::GetFaceOppose(o);
            return true;
        }
    }
    return false;
}

} // namespace

Bloc* MultiFace::GetBlocPere() const {
    return BlocDe(GetBase(), GetIDPere());
}

int16_t MultiFace::FaceDeBloc(Historique*) {
    // Without its block, or for a mesh type (read from the record) that is not a face, nothing
    // is rebuilt and the mesh keeps what it holds.
    BaseDD* base = GetBase();
    if (!base) return -1;
    VerrouBase garde(base);
    Bloc* bloc = GetBlocPere();
    if (!bloc || !EstFace(fTypeMF)) return -1;
    const uint32_t idBloc = bloc->GetID();
    fNbPoint = fNbSegment = fNbFacette3 = fNbFacette4 = 0;
    SetTailleSeule(uint32_t(sizeof(MultiFace) + Historique::Taille(0, 0)));

    bloc->FlagON(kListeGLPerimee);
    SetCouleur(bloc->GetCouleur(1));
    MltFaceParam attributs;
    bloc->GetElemParam(&attributs);
    SetElemParam(&attributs);

    TmpBuffer secours1, secours2, secours3;
    void* zone1 = Zone(BaseDD::gBuffer1Ptr, BaseDD::kBuffer1Size, secours1);
    void* zone2 = Zone(BaseDD::gBuffer2Ptr, BaseDD::kBuffer2Size, secours2);
    void* zone3 = Zone(BaseDD::gBuffer3Ptr, BaseDD::kBuffer3Size, secours3);
    if (!zone1 || !zone2 || !zone3) return -1;

    XPoint3 coins[4];
    bloc->GetContourFace(fTypeMF, coins);
    auto* face = new (zone1) PersFac();
    face->SetTaille(BaseDD::kBuffer1Size);
    face->Init(coins);
    auto* voisins = new (zone2) EqListe();
    voisins->Init(BaseDD::kBuffer2Size, kCA);
    auto* ouvertures = new (zone3) EqListe();
    ouvertures->Init(BaseDD::kBuffer3Size, kCA);

    CalculFiltreEnfant(voisins, idBloc, 1);
    face->PartVisible(*voisins);
    CalculFiltreVoisin1(voisins, idBloc);
    face->PartVisible(*voisins);
    CalculFiltreOuvSansTab(ouvertures, idBloc);
    CalculFiltreVoisin2(voisins, idBloc);
    face->GetMultiFace(*this, *voisins, *ouvertures);
    CalculFiltreOuv(ouvertures, idBloc);
    AjoutSegments(ouvertures, idBloc);

    face->~PersFac();
    voisins->~EqListe();
    ouvertures->~EqListe();
    Modified();
    return 0;
}

void MultiFace::CalculFiltreEnfant(EqListe* liste, uint32_t block, uint8_t hideFaces) {
    liste->Init();
    liste->AjouteFixe(kPA);
    Bloc* bloc = BlocDe(GetBase(), block);
    if (!bloc) return;
    PourChaqueEnfant(*bloc, [&](ElemBase& c) {
        const uint32_t type = c.GetType();
        if (type == ElemBase::kTypeOuverture) {
            auto* o = dynamic_cast<Ouv*>(&c);
            if (!o || !o->Is(kTrace)) return;
            VolTrou trou;
            o->CreeVol(trou);
            trou.CalculEqT(*liste);
            return;
        }
        if (type != ElemRelation::kTypeRaccordL && !EstRaccordTX(&c)) return;
        auto* r = dynamic_cast<ElemRelation*>(&c);
        if (!r || !r->GetIDPere() || !r->GetIDMere()) return;
        // An L join compares the end face (low byte); the others their whole face number. A
        // join that leaves the joined faces visible (a plain join) hides none of them here.
        const bool l = type == ElemRelation::kTypeRaccordL;
        auto face = [&](int16_t v) { return l ? int16_t(v & 0xFF) : v; };
        const uint8_t cacher = r->Is(ElemRelation::kVisibleRaccord) ? 0 : hideFaces;
        if (face(r->GetFace2()) == fTypeMF && r->GetIDMere() == block)
            GetFiltreEnfant(liste, cacher, r->GetIDPere(), r->GetFace1());
        if (face(r->GetFace1()) == fTypeMF && r->GetIDPere() == block)
            GetFiltreEnfant(liste, cacher, r->GetIDMere(), r->GetFace2());
    });
}

void MultiFace::GetFiltreEnfant(EqListe* liste, uint8_t hideFaces, uint32_t otherBlock,
                                int16_t face) {
    Bloc* autre = BlocDe(GetBase(), otherBlock);
    if (!autre) return;
    const int16_t mode = int16_t(face & 0xFF);
    autre->CalculFiltre(*liste, mode);
    // The touching face of the other block is drawn by its own mesh, or not at all.
    if (hideFaces == 1) autre->VisibiliteFaceOFF(mode);
}

void MultiFace::CalculFiltreVoisin(EqListe* liste, uint32_t block, bool grand) {
    liste->Init();
    liste->AjouteFixe(kPA);
    Bloc* bloc = BlocDe(GetBase(), block);
    if (bloc) {
        auto airBag = [&](uint32_t id) {
            Bloc* voisin = BlocDe(GetBase(), id);
            if (!voisin) return;
            XPoint3 bas[4];
            XPoint3 haut[4];
            voisin->GetPtBasHaut(bas, haut);
            VolBloc volume;
            volume.Init(bas, haut);
            if (grand)
                volume.CalculBigAirBag(*liste);
            else
                volume.CalculAirBag(*liste);
        };
        PourChaqueEnfant(*bloc, [&](ElemBase& c) {
            if (!EstRaccordTX(&c)) return;
            const auto& r = static_cast<const ElemRelation&>(c);
            if ((r.GetFace2() & 0xFF) != fTypeMF && r.GetIDMere() == block && r.GetIDPere())
                airBag(r.GetIDPere());
            if ((r.GetFace1() & 0xFF) != fTypeMF && r.GetIDPere() == block && r.GetIDMere())
                airBag(r.GetIDMere());
        });
    }
    if (liste->EstVide()) liste->AjouteFixe(kVI);
}

void MultiFace::CalculFiltreVoisin1(EqListe* liste, uint32_t block) {
    CalculFiltreVoisin(liste, block, false);
}

void MultiFace::CalculFiltreVoisin2(EqListe* liste, uint32_t block) {
    CalculFiltreVoisin(liste, block, true);
}

void MultiFace::CalculFiltreOuvertures(EqListe* liste, uint32_t block, bool sansTableauSeul) {
    liste->Init();
    liste->AjouteFixe(kPA);
    Bloc* bloc = BlocDe(GetBase(), block);
    if (!bloc) return;
    uint32_t pas = GetBase()->GetNbElem();
    for (Ouv* o = bloc->GetFirstOuverture(); o && pas > 0; o = bloc->GetNextOuverture(o), --pas) {
        if (sansTableauSeul && !o->IsOuvSansTab()) continue;
        VolTrou trou;
        o->CreeVol(trou);
        trou.GetAntiEqTrouEtroite(*liste);
    }
}

void MultiFace::CalculFiltreOuv(EqListe* liste, uint32_t block) {
    CalculFiltreOuvertures(liste, block, false);
}

void MultiFace::CalculFiltreOuvSansTab(EqListe* liste, uint32_t block) {
    CalculFiltreOuvertures(liste, block, true);
}

void MultiFace::AjouterMorceaux(const PersSeg& seg) {
    for (int32_t i = 0; i < seg.GetNbSousElement(); ++i)
        AjouterSegment(seg.GetDebutSousElement(i), seg.GetFinSousElement(i));
}

void MultiFace::AddSegFiltre(const XPoint3& a, const XPoint3& b, EqListe& first,
                             EqListe& second) {
    PersSeg seg;
    seg.Init(a, b);
    seg.PartVisible(first);
    if (seg.EstVide()) return;
    if (!second.EstVide()) {
        seg.PartVisible(second);
        if (seg.EstVide()) return;
    }
    AjouterMorceaux(seg);
}

void MultiFace::AjoutSegmentFiltre(const XPoint3& a, const XPoint3& b, EqListe* liste) {
    if (!liste || liste->EstVide()) {
        AjouterSegment(a, b);
        return;
    }
    PersSeg seg;
    seg.Init(a, b);
    seg.PartVisible(*liste);
    if (!seg.EstVide()) AjouterMorceaux(seg);
}

void MultiFace::AjoutSegments(EqListe* liste, uint32_t block) {
    Bloc* bloc = BlocDe(GetBase(), block);
    if (!bloc || !EstFace(fTypeMF)) return;
    XPoint3 c[4];
    bloc->GetContourFace(fTypeMF, c);
    PourChaqueEnfant(*bloc, [&](ElemBase& e) {
        if (e.GetType() != ElemRelation::kTypeRaccordL) return;
        const auto& r = static_cast<const ElemRelation&>(e);
        int16_t v = 0;
        int16_t w = 0;
        uint32_t idAutre = 0;
        if ((r.GetFace1() & 0xFF) == fTypeMF && r.GetIDPere() == block) {
            v = r.GetFace1();
            w = r.GetFace2();
            idAutre = r.GetIDMere();
        } else if ((r.GetFace2() & 0xFF) == fTypeMF && r.GetIDMere() == block) {
            v = r.GetFace2();
            w = r.GetFace1();
            idAutre = r.GetIDPere();
        } else {
            return;
        }
        Bloc* autre = BlocDe(GetBase(), idAutre);
        if (!autre) return;
        int16_t s = 0, s2 = 0, o = 0, o2 = 0, t = 0, t2 = 0, p = 0, p2 = 0;
        if (!FacesRaccordL(v, s, s2, o, o2) || !FacesRaccordL(w, t, t2, p, p2)) return;
        XPlan ici[6];
        XPlan la[6];
        for (int32_t f = 0; f < 6; ++f) {
            bloc->GetPlanConst(ici[f], f);
            autre->GetPlanConst(la[f], f);
        }
        const int16_t paires[5][2] = {{s, t}, {s2, t2}, {o, p}, {o2, p}, {o2, p2}};
        for (int32_t j = 0; j < 4; ++j) {
            const XPoint3& debut = c[j];
            const XPoint3& fin = c[(j + 1) % 4];
            for (const auto& paire : paires) {
                if (TestSegIntersection(ici[paire[0]], la[paire[1]], debut, fin))
                    AjoutSegmentFiltre(debut, fin, liste);
            }
        }
    });
}
