/*
 * Builds a chain of walls, each one the previous wall turned by a set angle about a pivot. The
 * first click gives the pivot and the second the starting wall. When joins are wanted,
 * CodesRaccord first works out which ends meet, and FaireRaccordL then links each new wall to the
 * one before. The new walls get their geometry from a rotation history that names their
 * predecessor, so they must be made in order. Success keeps the pivot for another wall, while
 * Echec sets the click count back to 0.
 */
#include "tools/selection/FoncRotationChaine.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/RaccordL.h"
#include "model/settings/BlocParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/RotParam.h"
#include "model/settings/SelectParam.h"
#include "tools/commun/Chercher.h"
#include "tools/selection/FoncManipulation.h"

#include <new>
#include <utility>

namespace {

// What a click can pick.
constexpr uint32_t kPrenable = 0x87E2;
// Two constrained points and three parameters.
constexpr uint32_t kNbPntC = 2;
constexpr uint32_t kNbParam = 3;

// An L join between the previous wall (code1) and the new one (code2), added to the current
// operation; false when it could not be made.
bool FaireRaccordL(BaseDD* base, uint32_t mur1, int16_t code1, uint32_t mur2, int16_t code2) {
    // The base supplies the memory and the join is constructed in place there, so nothing is
    // deleted here.
    void* place = base->GetNouveau(sizeof(RaccordL));
    if (!place) return false;
    auto* r = ::new (place) RaccordL;
    r->IRaccordL(base, nullptr, mur1, mur2, code1, code2);
    if (base->AjouterElement(r, 0, 0) != 0) {
        base->Unlock();
        return false;
    }
    // An element just added takes the highest ID, which is the count.
    const uint32_t id = base->GetNbElem();
    base->GetElem(mur1)->MiseAJourFamille(1);
    const int16_t err = base->GetElem(id)->ExecuteHistos();
    base->Unlock();
    return err == 0;
}

} // namespace

FoncRotationChaine::FoncRotationChaine(uint32_t number) {
    fNumero = number;
    fNbClickMax = 2;
    fNbPntCHisto = int32_t(kNbPntC);
    fNbParamHisto = int32_t(kNbParam);
}

int16_t FoncRotationChaine::Echec() {
    if (fBase) fBase->Unlock();
    fNbClick = 0;
    return -1;
}

bool FoncRotationChaine::CodesRaccord(const Bloc& mur, const XPoint3& d, const XVecteur3& n,
                                      int16_t* code1, int16_t* code2, bool* joins) {
    Bloc& m = const_cast<Bloc&>(mur);
    XPlan faces[4];
    for (uint32_t f = 0; f < 4; ++f)
        m.GetPlan(faces[f], f);
    int ea, eb, g;
    int16_t q1, q2;
    // The pivot is tested against two pairs of opposite faces, and the first pair wins if it lies
    // between both. The pair gives ea and eb, while g is the neighbouring face used to find the
    // direction.
    if (PtIsEntre2Plan(d, faces[1], faces[3])) {
        ea = 1, eb = 3, g = 0, q1 = 3, q2 = 1;
    } else if (PtIsEntre2Plan(d, faces[0], faces[2])) {
        ea = 0, eb = 2, g = 1, q1 = 258, q2 = 256;
    } else {
        *joins = false;
        // A pivot outside both pairs is not a failure: the chain is made without joins.
        return true;
    }
    *joins = true;
    XPoint3 pe, pf;
    XVecteur3 ne, nf;
    m.GetPlanCN(ea, &pe, &ne);
    m.GetPlanCN(eb, &pf, &nf);
    const XPlan travail(d, n);
    XVecteur3 e = travail.Projette(pe) - d;
    XVecteur3 f = travail.Projette(pf) - d;
    XVecteur3 gv = faces[g].Projette(d) - d;
    e.Normer(1000);
    f.Normer(1000);
    gv.Normer(1000);
    const XVecteur3 q = e ^ gv;
    const XVecteur3 r = f ^ gv;
    XVecteur3 normale = n;
    normale.Normer(1000);
    // The codes depend on the side on which face ea lies. With the normal along z, ea towards +x
    // and face g towards +y, the product e ^ gv points along +z, so the codes are q1 then q2 (3
    // and 1 for the first pair). With eb towards +x they are exchanged.
    if (normale.EstDeMemeSens(q)) {
        *code1 = q1;
        *code2 = q2;
    } else if (normale.EstDeMemeSens(r)) {
        *code1 = q2;
        *code2 = q1;
    } else {
        // Neither product agrees with the normal, so no order can be chosen and Do gives up before
        // anything is drawn or created.
        return false;
    }
    return true;
}

int16_t FoncRotationChaine::Do() {
    TDessin* dessin = GetDessin();
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    if (!fBase || !dessin || !prefs) return Echec();
    XPoint3 origine;
    XVecteur3 normale;
    dessin->GetPlanTravail(origine, normale);
    XPoint3 pivot(0, 0, 0);
    fPntC[0].GetPt(&pivot, fBase);

    // The wall under the picked point: the nearest pickable wall within the snap radius.
    XPoint3 pointe(0, 0, 0);
    fPntC[1].GetPt(&pointe, fBase);
    SelectParam* select = prefs->GetSelectParam();
    const double rayon = select ? select->GetRayonCalage(dessin) : 0.0;
    auto* mur = dynamic_cast<Bloc*>(
        ChercherUn(*fBase, &pointe, rayon, kPrenable, FiltrePick(&BaseDD::BlocSeul)));
    if (!mur || mur->GetIDFils() != 0) return Echec();
    // The ID outlives the pointer, which is not used again once the base is unlocked.
    const uint32_t idMur = mur->GetID();

    RotParam* rot = prefs->GetRotParam();
    // The setting is in radians and the history parameter in hundredths of a degree: pi/6 becomes
    // 30 here and 3000 in parametre1.
    const double angle = rot->fAngle.Get() * 180.0 / 3.141592653589793;
    bool joins = false;
    int16_t code1 = 0, code2 = 0;
    if (fNumero == kAvecRaccord) {
        const XPoint3 d = XPlan(origine, normale).Projette(pivot);
        if (!CodesRaccord(*mur, d, normale, &code1, &code2, &joins)) return Echec();
        // A negative angle turns the chain the other way, so the two walls exchange their ends in
        // the join.
        if (angle < 0) std::swap(code1, code2);
    }

    if (dessin) dessin->BeginDrawing(0);
    mur->EffaceFamille(dessin);
    fBase->Unlock();
    const double parametre1 = angle * 100;
    const uint32_t n = uint32_t(rot->fNombre);
    const bool histoire = prefs->GetPrefSnap()->fSwitch[PrefSnap::kHist] != 0;
    uint32_t precedent = idMur;
    bool premier = true;
    // The count includes the starting wall: a value of 4 makes three new walls, and 1 makes none.
    for (uint32_t i = 1; i < n; ++i) {
        // The history is stored behind the block in the same allocation, so the size must cover
        // both.
        const uint32_t taille = uint32_t(sizeof(Bloc) + Historique::Taille(kNbPntC, kNbParam));
        void* place = fBase->GetNouveau(taille);
        if (!place) {
            dessin->EndDrawing(fBase);
            return Echec();
        }
        auto* nouveau = ::new (place) Bloc;
        nouveau->SetTaille(taille);
        nouveau->SetTailleMax(taille);
        nouveau->IElement3D(fBase, prefs->GetBlocParam());
        Historique* h = nullptr;
        if (nouveau->GetNewHistorique(&h, Bloc::kHistoRotVal, kNbPntC, kNbParam) != 0) {
            // The new wall has not been added yet, so its number is one past the count.
            fBase->SupprimeLastElement(fBase->GetNbElem() + 1);
            dessin->EndDrawing(fBase);
            return Echec();
        }
        PntC axe;
        axe.Init(&normale);
        // Each copy refers to the wall before it and not to the first one, so the angles add up:
        // at 30 degrees the third copy stands at 90.
        axe.SetId1(precedent);
        h->SetPntC(axe, 1);
        h->SetPntC(fPntC[0], 2);
        h->SetParam(parametre1, 1);
        h->SetParam(rot->fNiveauBas.Get(), 2);
        h->SetParam(rot->fNiveauHaut.Get(), 3);
        if (nouveau->ExecuteHistos() != 0) {
            dessin->EndDrawing(fBase);
            return Echec();
        }
        // The history has already placed the wall at this point. When histories are not to be kept
        // it can be removed, leaving the plain block.
        if (!histoire) nouveau->EffaceHistorique(uint32_t(sizeof(Bloc)));
        // Only the first wall passes 1. The later walls and the joins pass 0 and so belong to the
        // same operation.
        fBase->AjouterElement(nouveau, premier ? 1 : 0, 0);
        premier = false;
        const uint32_t id = fBase->GetNbElem();
        fBase->Unlock();
        if (joins) FaireRaccordL(fBase, precedent, code1, id, code2);
        // The previous wall is drawn only now because its join with the new one can change its
        // shape.
        fBase->GetElem(precedent)->TraceUneFamille(dessin);
        fBase->Unlock();
        precedent = id;
    }
    // The last wall has no successor to trigger its drawing. If no copy was made, this is the
    // starting wall, which was erased above.
    fBase->GetElem(precedent)->TraceUneFamille(dessin);
    dessin->EndDrawing(fBase);
    fBase->Unlock();
    fBase->Modified(1);
    // The pivot stays: the next click picks another wall.
    fNbClick = 1;
    return 0;
}
