#include "elements/building/RaccordsBloc.h"

#include "elements/building/Bloc.h"
#include "elements/building/MultiFace.h"
#include "foundation/GeoFonctions.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/JoindreSansDerive.h"
#include "model/elements/Raccord0.h"
#include "model/elements/RaccordL.h"
#include "model/elements/RaccordT.h"
#include "model/services/HoteOperation.h"
#include "model/settings/ElemParam.h"
#include "model/settings/RaccordParam.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

Bloc* BlocDe(BaseDD* base, uint32_t id) {
    ElemBase* e = id ? base->GetElem(id) : nullptr;
    return e && e->GetType() == Bloc::kType ? static_cast<Bloc*>(e) : nullptr;
}

bool AvecHistoire(BaseDD* base, uint32_t id) {
    ElemBase* e = id ? base->GetElem(id) : nullptr;
    return e && e->HasHistorique();
}

// The older join of a block at a face (L joins as father or mother, the others as father).
ElemBase* RaccordExistant(BaseDD* base, uint32_t block, int16_t face) {
    Bloc* b = BlocDe(base, block);
    if (!b) return nullptr;
    ElemBase* join = nullptr;
    return b->GetEnfantRaccord(face, &join, 0) != 0 ? join : nullptr;
}

// Adds a join that ran, links it into both families and gives both blocks their face meshes;
// the mesh of block 1 answers.
int16_t AjouterRaccord(BaseDD* base, ElemBase* join, uint32_t block1, int16_t face1,
                       uint32_t block2, int16_t face2) {
    if (base->AjouterElement(join, 0, 0) != 0) return -1;
    if (ElemBase* b = base->GetElem(block1)) b->MiseAJourFamille(1);
    AjoutMultiface(base, block2, face2);
    return AjoutMultiface(base, block1, face1);
}

void RegenereFaces(BaseDD* base, uint32_t block1, uint32_t block2) {
    base->ExecuteAllEnfantMultiFaceHistorique(block1);
    base->ExecuteAllEnfantMultiFaceHistorique(block2);
}

// Runs an L or T join built in the base's new room. Not kept: once, hiding nothing, not added.
// Kept: it hides the joined faces and is added with the blocks' face meshes, which are then
// regenerated; the faces are those the join holds after its run (an L join may rewrite them).
int16_t ExecuterRaccord(BaseDD* base, ElemRelation* join, bool garder) {
    join->SetFlag(ElemRelation::kVisibleRaccord, garder ? 0 : 1);
    // A block following a corner of a plain block that the join moves stops following it there.
    int16_t code = JoindreSansDerive(*base, join->GetIDPere(), join->GetIDMere(),
                                     [join] { return join->ExecuteHistos(); });
    if (!garder) {
        base->Unlock();
        return code;
    }
    const uint32_t block1 = join->GetIDPere();
    const uint32_t block2 = join->GetIDMere();
    if (code == 0) {
        const int16_t face1 = int16_t(join->GetFace1() & 0xFF);
        const int16_t face2 = int16_t(join->GetFace2() & 0xFF);
        code = AjouterRaccord(base, join, block1, face1, block2, face2);
    }
    base->Unlock();
    RegenereFaces(base, block1, block2);
    return code;
}

// A plain join of block 1 at face1 with block 2 at face2 already.
bool ExisteRaccord0(BaseDD* base, uint32_t block1, int16_t face1, uint32_t block2, int16_t face2) {
    Bloc* b = BlocDe(base, block1);
    if (!b) return false;
    for (ElemBase* c = b->GetFirstEnfant(); c; c = b->GetNextEnfant(c)) {
        if (c->GetTypeFichier() != Raccord0::kTypeFichier) continue;
        const auto* r = static_cast<const ElemRelation*>(c);
        if (r->GetIDPere() == block1 && r->GetIDMere() == block2 &&
            (r->GetFace1() & 0xFF) == (face1 & 0xFF) && (r->GetFace2() & 0xFF) == (face2 & 0xFF))
            return true;
    }
    return false;
}

} // namespace

// ---- Face meshes and the receiving face

int16_t AjoutMultiface(BaseDD* base, uint32_t block, int16_t face) {
    Bloc* b = BlocDe(base, block);
    if (!b) return -1;
    if (b->GetEnfantMultiFace(face)) return 0;
    MltFaceParam settings;
    b->GetElemParam(&settings);
    base->Unlock();
    const uint32_t size = MultiFace::CalculTailleMax();
    void* place = base->GetNouveau(size);
    if (!place) return -1;
    auto* mesh = ::new (place) MultiFace;
    mesh->SetTailleMax(size);
    mesh->IMultiFace(base, &settings, 0, 0, 0, 0);
    mesh->SetIDPere(block);
    mesh->SetTypeMF(face);
    mesh->FlagOFF(ElemBase::kPickable);
    mesh->FlagON(ElemBase::kFaceDependante);
    mesh->SetTaille(size);
    Historique* h = nullptr;
    if (int16_t err = mesh->GetNewHistorique(&h, MultiFace::kHistoFaceDeBloc, 0, 0)) {
        base->Unlock();
        return err;
    }
    const int16_t code = mesh->ExecuteHistos();
    if (code != 0) {
        // A face the mesh cannot rebuild leaves the block without a mesh there.
        base->Unlock();
        return code;
    }
    if (base->AjouterElement(mesh, 0, 0) != 0) {
        base->Unlock();
        return -1;
    }
    if (ElemBase* father = base->GetElem(block)) father->MiseAJourFamille(0);
    base->Unlock();
    return 0;
}

int16_t FaceVersLigne(BaseDD* base, uint32_t other, int16_t face, const XPoint3& a,
                      const XPoint3& b, bool truncate) {
    Bloc* o = BlocDe(base, other);
    if (!o) return face;
    const int16_t f = int16_t(face & 3);
    const int16_t g = int16_t((face + 2) & 3);
    XPoint3 i1, i2;
    const bool p = IntersectionDroitePlan(a, b, o->GetPtHaut(f), o->GetPtBas(f),
                                          o->GetPtBas((f + 1) & 3), i1) != 0;
    const bool q = IntersectionDroitePlan(a, b, o->GetPtHaut(g), o->GetPtBas(g),
                                          o->GetPtBas((g + 1) & 3), i2) != 0;
    if (!p || !q) return face;
    double d1 = Distance(b, i1);
    double d2 = Distance(b, i2);
    if (truncate) {
        d1 = std::trunc(d1);
        d2 = std::trunc(d2);
    }
    return d1 > d2 ? int16_t((face + 2) % 4) : face;
}

// ---- The builders

int16_t FaireRaccordL(BaseDD* base, RaccordParam* param, uint32_t block1, int16_t code1,
                      uint32_t block2, int16_t code2, uint8_t keep, uint8_t* removed,
                      uint8_t showMessage, HoteOperation* host) {
    uint8_t ignored = 0;
    if (!removed) removed = &ignored;
    *removed = 0;
    if (!base) return -1;
    void* place = base->GetNouveau(uint32_t(sizeof(RaccordL)));
    if (!place) return -1;
    auto* join = ::new (place) RaccordL;
    join->SetTaille(uint32_t(sizeof(RaccordL)));
    join->IRaccordL(base, param, block1, block2, code1, code2);
    const bool garder = keep || AvecHistoire(base, block1) || AvecHistoire(base, block2);

    ElemBase* ancien1 = RaccordExistant(base, block1, int16_t(code1 & 0xFF));
    ElemBase* ancien2 = RaccordExistant(base, block2, int16_t(code2 & 0xFF));
    if (ancien1 || ancien2) {
        if (showMessage && host) host->AfficheMessageSon(kMessageRaccordRemplace, 0);
        if (ancien1) {
            ancien1->Tuer(base->GetNOFonc());
            *removed = 1;
        }
        if (ancien2 && ancien2 != ancien1) {
            ancien2->Tuer(base->GetNOFonc());
            *removed = 1;
        }
    }

    return ExecuterRaccord(base, join, garder);
}

int16_t FaireRaccordT(BaseDD* base, RaccordParam* param, uint32_t block1, int16_t face1,
                      uint32_t block2, int16_t face2, uint8_t keep, HoteOperation* host) {
    if (!base) return -1;
    const bool garder = keep || AvecHistoire(base, block1) || AvecHistoire(base, block2);
    if (ElemBase* ancien = RaccordExistant(base, block1, face1)) {
        if (host) host->AfficheMessageSon(kMessageRaccordRemplace, 0);
        ancien->Tuer(base->GetNOFonc());
    }
    base->Unlock();
    void* place = base->GetNouveau(uint32_t(sizeof(RaccordT)));
    if (!place) return -1;
    auto* join = ::new (place) RaccordT;
    join->SetTaille(uint32_t(sizeof(RaccordT)));
    join->IRaccordT(base, param, block1, block2, face1, face2);
    return ExecuterRaccord(base, join, garder);
}

int16_t FaireRaccord0(BaseDD* base, RaccordParam* param, uint32_t block1, int16_t face1,
                      uint32_t block2, int16_t face2, uint8_t keep, HoteOperation* host) {
    if (!base) return -1;
    if (ExisteRaccord0(base, block1, face1, block2, face2)) {
        if (host) host->AfficheMessageSon(kMessageRaccordsDejaJoints, 0);
        base->Unlock();
        return -1;
    }
    const bool garder = keep || AvecHistoire(base, block1) || AvecHistoire(base, block2);
    base->Unlock();
    void* place = base->GetNouveau(uint32_t(sizeof(Raccord0)));
    if (!place) return -1;
    auto* join = ::new (place) Raccord0;
    join->SetTaille(uint32_t(sizeof(Raccord0)));
    join->IRaccord0(base, param, block1, block2, face1, face2);
    // A plain join never hides faces, kept or not.
    join->FlagON(ElemRelation::kVisibleRaccord);
    int16_t code = join->ExecuteHistos();
    if (code == 0 && garder) code = AjouterRaccord(base, join, block1, face1, block2, face2);
    base->Unlock();
    if (garder) RegenereFaces(base, block1, block2);
    return code;
}

// ---- Joins by shape

namespace {

// Corners of two walls are shared, and a wall's end lies in a plane, within this distance.
constexpr double kContact = 1.0;

// The lowest and highest corner heights of a wall.
std::pair<double, double> Hauteurs(const Bloc& b) {
    double bas = b.GetPtBas(0).z, haut = bas;
    for (int i = 0; i < 4; ++i)
        for (const XPoint3& c : {b.GetPtBas(i), b.GetPtHaut(i)}) {
            bas = std::min(bas, c.z);
            haut = std::max(haut, c.z);
        }
    return {bas, haut};
}

bool Commun(const XPoint3& a, const XPoint3& b) {
    return Distance(a, b) <= kContact;
}

// Whether p, seen along the bottom edge a b of a face, lies between its ends.
bool EntreBouts(const XPoint3& p, const XPoint3& a, const XPoint3& b) {
    const XVecteur3 ab = b - a;
    const double l2 = ab * ab;
    if (l2 == 0) return false;
    const double t = ((p - a) * ab) / l2;
    const double marge = kContact / std::sqrt(l2);
    return t >= -marge && t <= 1 + marge;
}

} // namespace

std::vector<JointDeForme> JointsDeForme(BaseDD* base, uint32_t block) {
    std::vector<JointDeForme> joints;
    if (!base) return joints;
    VerrouBase garde(base);
    Bloc* w = BlocDe(base, block);
    if (!w || w->Is(ElemBase::kMort)) return joints;
    const uint32_t n = base->GetNbElem();
    // The walls a kept join ties to it: their joins run with their records.
    std::vector<uint32_t> lies;
    for (uint32_t k = 1; k <= n; ++k) {
        ElemBase* e = base->GetElem(k);
        if (e->Is(ElemBase::kMort)) continue;
        if (e->GetType() != ElemRelation::kTypeRaccordL &&
            e->GetType() != ElemRelation::kTypeRaccordT)
            continue;
        if (e->GetIDPere() == block) lies.push_back(e->GetIDMere());
        if (e->GetIDMere() == block) lies.push_back(e->GetIDPere());
    }
    const auto [wBas, wHaut] = Hauteurs(*w);
    XPlan cotes[2];
    w->GetPlanConst(cotes[0], 0);
    w->GetPlanConst(cotes[1], 2);
    for (uint32_t k = 1; k <= n; ++k) {
        if (k == block || std::find(lies.begin(), lies.end(), k) != lies.end()) continue;
        Bloc* b = BlocDe(base, k);
        if (!b || b->Is(ElemBase::kMort)) continue;
        const auto [bBas, bHaut] = Hauteurs(*b);
        if (std::min(bHaut, wHaut) - std::max(bBas, wBas) <= kContact) continue;
        for (const int16_t fin : {int16_t(1), int16_t(3)}) {
            const XPoint3 c0 = b->GetPtBas(fin);
            const XPoint3 c1 = b->GetPtBas((fin + 1) % 4);
            bool pris = false;
            // An L: the two bottom corners of an end of each, shared.
            for (const int16_t finW : {int16_t(1), int16_t(3)}) {
                const XPoint3 w0 = w->GetPtBas(finW);
                const XPoint3 w1 = w->GetPtBas((finW + 1) % 4);
                if ((Commun(c0, w0) && Commun(c1, w1)) || (Commun(c0, w1) && Commun(c1, w0))) {
                    joints.push_back({k, finW, fin, true});
                    pris = true;
                    break;
                }
            }
            if (pris) continue;
            // A T: the end in the plane of a side face, between its ends, the rest of the other
            // wall in front of that face.
            const int16_t oppose = BlocGeo::GetFaceOppose(fin);
            const XPoint3 loin = b->GetPtBas(oppose);
            for (int i = 0; i < 2; ++i) {
                const int16_t cote = int16_t(2 * i);
                const XPlan& plan = cotes[i];
                if (plan.EstVide()) continue;
                const XPoint3 a = w->GetPtBas(cote);
                const XPoint3 z = w->GetPtBas((cote + 1) % 4);
                if (plan.Distance(c0) <= kContact && plan.Distance(c1) <= kContact &&
                    EntreBouts(c0, a, z) && EntreBouts(c1, a, z) &&
                    plan.DistanceAlgebrique(loin) > kContact) {
                    joints.push_back({k, cote, fin, false});
                    break;
                }
            }
        }
    }
    return joints;
}

int16_t RefaireJointsDeForme(BaseDD* base, RaccordParam* param, uint32_t block,
                             const std::vector<JointDeForme>& joints, uint32_t facesFixees) {
    int16_t code = 0;
    for (const JointDeForme& j : joints) {
        int16_t r = 0;
        if (j.enL) {
            if ((facesFixees >> j.face) & 1) continue;
            r = FaireRaccordL(base, param, block, j.face, j.autre, j.faceAutre, 0, nullptr, 0);
        } else {
            r = FaireRaccordT(base, param, j.autre, j.faceAutre, block, j.face, 0);
        }
        if (code == 0) code = r;
    }
    base->Unlock();
    return code;
}
