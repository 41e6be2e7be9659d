#include "tools/ouvertures/FoncDeformerOuv.h"

#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "elements/building/Action.h"
#include "elements/building/Bloc.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/elements/Historique.h"
#include "model/services/Questions.h"
#include "model/settings/ElemParam.h"
#include "model/settings/OuvParam.h"
#include "tools/commun/Chercher.h"
#include "tools/commun/OutilsBloc.h"
#include "tools/commun/OutilsOuv.h"

#include <new>

namespace {

// The geometry and the two longs of the opening, as an opening without child or history that
// stands for it on the screen.
void CopierGeometrie(Ouv& copie, const Ouv& ouv) {
    static_cast<BlocGeo&>(copie) = static_cast<const BlocGeo&>(ouv);
    copie.SetInfoOuv(ouv.GetInfoOuv1(), ouv.GetInfoOuv2());
    copie.SetIDFils(0);
    copie.FlagOFF(ElemBase::kHistorique | ElemBase::kSelection);
    copie.SetTaille(sizeof(Ouv));
}

} // namespace

FoncDeformerOuv::FoncDeformerOuv(int16_t number) : FoncEffaceOuv(number) {
    fNbClickMax = 1;
    fWantsMouseUp = 0;
    fPointIdem = 1;
}

int32_t FoncDeformerOuv::FaceMobile(BlocGeo& ouv, const XPoint3& point, TDessin* dessin,
                                    const XPoint3* vu) {
    const Projection* proj = dessin ? dessin->GetProj() : nullptr;
    XPoint3 p = point;
    // The cut of the work plane, where the view sees it (in plan: the jambs across the wall).
    int32_t face = dessin && !(proj && proj->TravailVuDeChant())
                       ? ouv.FaceProche(&p, dessin, kFacesMobiles)
                       : -1;
    if (face >= 0) return face;
    // Else the face planes, from the point clicked on the opening: the input point where the
    // view faces the work plane or the point lies in the opening, else the opening's point seen
    // under the cursor (in an elevation, the sill is the face nearest to a click just above it).
    p = point;
    const bool deFace = proj && proj->TravailVuDeFace();
    if (vu && !deFace && ouv.DistPtElem(&p) != 0) p = *vu;
    return ouv.FaceProche(&p, nullptr, kFacesMobiles);
}

uint32_t FoncDeformerOuv::OuvSousPoint(const XPoint3& point, XPoint3* vu, bool* voit) {
    if (voit) *voit = false;
    if (!fBase) return 0;
    const ReglagesOuv r = LireReglagesOuv(*this);
    TDessin* dessin = GetDessin();
    // The opening seen under the cursor along the line of sight.
    auto vue = [&]() -> uint32_t {
        XPoint3 p = point;
        XPoint3 trouve;
        int16_t face = 0, arete = 0;
        uint32_t id = 0;
        const bool ok = GetPtOnOuv(*fBase, &p, dessin, &trouve, &id, &face, &arete, r.rayon, 0) &&
                        OuvVivante(*fBase, id);
        fBase->Unlock();
        if (!ok) return 0;
        if (vu) *vu = trouve;
        if (voit) *voit = true;
        return id;
    };
    // The opening of the block under the point that holds the point.
    auto dansBloc = [&]() -> uint32_t {
        const uint32_t bloc = BlocProche(fBase, point, r.rayon);
        ElemBase* b = bloc ? fBase->GetElem(bloc) : nullptr;
        XPoint3 p = point;
        ElemBase* ouv = b ? ChercherEnfant(*fBase, b, &p, Ouv::kType, r.rayon) : nullptr;
        const uint32_t id = ouv && !ouv->Is(ElemBase::kMort) ? ouv->GetID() : 0;
        fBase->Unlock();
        return id;
    };
    const Projection* proj = dessin ? dessin->GetProj() : nullptr;
    if (proj && !proj->TravailVuDeFace()) {
        // Elevations, axonometric and conical views: what the user sees under the cursor.
        if (const uint32_t id = vue()) return id;
        return dansBloc();
    }
    // The plan: the opening the point reaches, else one it does not reach (a window above the
    // work plane) seen under the cursor.
    if (const uint32_t id = dansBloc()) return id;
    return vue();
}

int16_t FoncDeformerOuv::Changer(BlocGeo& ouv, const XPoint3& from, const XPoint3& to) const {
    XPoint3 a = from;
    XPoint3 b = to;
    if (fNumero == Action::kOuvDep4Faces) return ouv.Dep4Faces(&a, &b);
    if (fFace < 0) return -1;
    return ouv.Elargir(&b, 0, int16_t(fFace), fNumero == Action::kOuvDeplacer ? 1 : 0);
}

void FoncDeformerOuv::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!fBase) return;
    if (fNbClickMax == 1) {
        fOuvChangee = OuvSousPoint(point);
        if (Ouv* ouv = OuvVivante(*fBase, fOuvChangee); ouv && dessin) ouv->Trace(dessin);
    } else if (Ouv* ouv = OuvVivante(*fBase, fOuvChangee); ouv && dessin) {
        // The change the second click would make, on a copy.
        Ouv copie;
        CopierGeometrie(copie, *ouv);
        XPoint3 premier;
        GetPnt3(&premier, 1);
        Changer(copie, premier, point);
        copie.Trace(dessin);
    }
    fBase->Unlock();
}

void FoncDeformerOuv::EffacerCopie() {
    TDessin* dessin = GetDessin();
    if (!dessin) return;
    dessin->BeginDrawing(0);
    fCopie.EffaceFamille(dessin);
    dessin->EndDrawing(fBase);
}

int16_t FoncDeformerOuv::Do() {
    if (!fBase) return 0;
    TDessin* dessin = GetDessin();
    XPoint3 premier;
    GetPnt3(&premier, 1);
    if (fNbClickMax == 1) {
        // The first click: the opening picked by the last move, else the one at the click; the
        // face the click names.
        XPoint3 vu;
        bool voit = false;
        const uint32_t clique = OuvSousPoint(premier, &vu, &voit);
        if (!OuvVivante(*fBase, fOuvChangee)) fOuvChangee = clique;
        voit = voit && clique == fOuvChangee;
        Ouv* ouv = OuvVivante(*fBase, fOuvChangee);
        if (!ouv) {
            fBase->Unlock();
            fNbClick = 0;
            fOuvChangee = 0;
            if (fDoc) fDoc->AfficheMessageSon(kMessageRien, kSonEchec);
            return 0;
        }
        fFace = FaceMobile(*ouv, premier, dessin, voit ? &vu : nullptr);
        fNbClickMax = 2;
        CopierGeometrie(fCopie, *ouv);
        if (dessin) {
            dessin->BeginDrawing(0);
            ouv->EffaceFamille(dessin);
            fCopie.TraceFamille(dessin);
            dessin->EndDrawing(fBase);
        }
        fBase->Unlock();
        return 0;
    }

    // The second click.
    fNbClick = 0;
    fNbClickMax = 1;
    const uint32_t id = fOuvChangee;
    fOuvChangee = 0;
    const ReglagesOuv r = LireReglagesOuv(*this);
    Ouv* ouv = OuvVivante(*fBase, id);
    if (!ouv) {
        fBase->Unlock();
        EffacerCopie();
        return -1;
    }
    const int32_t face = fFace;
    fFace = -1;
    const uint32_t bloc = ouv->GetIDPere();
    const bool copie = fNumero != Action::kOuvElargir && r.ouv && r.ouv->fDupl;
    if ((copie && ouv->HasHistorique()) || face < 0) {
        fBase->Unlock();
        EffacerCopie();
        TracerFamille(*fBase, dessin, id);
        if (copie && face >= 0) Question1(kMessageHistoire, "");
        return -1;
    }
    fBase->Unlock();

    int16_t code = 0;
    {
        EtapeAnnulable etape(fBase, NomEtape());
        uint32_t cible = id;
        // The first record the step adds opens the operation's number.
        uint8_t premierAjout = 1;
        if (copie) {
            // A copy of the opening in the same wall, which the edit then changes.
            void* place = fBase->GetNouveau(uint32_t(sizeof(Ouv)));
            Ouv* source = place ? OuvVivante(*fBase, id) : nullptr;
            ElemBase* b = source ? fBase->GetElem(bloc) : nullptr;
            if (b) {
                ElemParam commun;
                b->GetElemParam(&commun);
                XPoint3 bas[4], haut[4];
                for (int i = 0; i < 4; ++i) {
                    bas[i] = source->GetPtBasStocke(i);
                    haut[i] = source->GetPtHautStocke(i);
                }
                auto* nouvelle = ::new (place) Ouv;
                nouvelle->IOuv(bas, haut, fBase, &commun, b->GetLastEnfantID(), bloc);
                nouvelle->SetCalque(source->GetCalque());
                nouvelle->SetOuvSansTab(source->IsOuvSansTab() ? 1 : 0);
                fBase->AjouterElement(nouvelle, premierAjout, 1);
                premierAjout = 0;
                cible = nouvelle->GetID();
                fBase->Unlock();
                if (ElemBase* pere = fBase->GetElem(bloc)) pere->MiseAJourFamille(1);
            }
            fBase->Unlock();
        }

        // The edit operation on the opening.
        const uint32_t n = fNumero == Action::kOuvDep4Faces ? 2 : 1;
        const uint32_t m = fNumero == Action::kOuvElargir    ? 2
                           : fNumero == Action::kOuvDeplacer ? 1
                                                             : 0;
        const uint32_t taille = uint32_t(sizeof(Action) + Historique::Taille(n, m));
        void* place = cible ? fBase->GetNouveau(taille) : nullptr;
        if (place) {
            auto* action = ::new (place) Action;
            action->SetTaille(taille);
            action->IAction(fBase, nullptr, cible, 0);
            Historique* h = nullptr;
            if (action->GetNewHistorique(&h, fNumero, n, m) == 0 && h) {
                if (fNumero == Action::kOuvDep4Faces) {
                    h->SetPntC(fPntC[0], 1);
                    h->SetPntC(fPntC[1], 2);
                } else {
                    h->SetPntC(fPntC[1], 1);
                    h->SetParam(face, 1);
                    if (fNumero == Action::kOuvElargir) h->SetParam(0, 2);
                }
                code = action->ExecuteHistos();
                if (code == 0 && r.histoire) {
                    fBase->AjouterElement(action, premierAjout, 1);
                    fBase->Unlock();
                    if (Ouv* changee = OuvVivante(*fBase, cible)) changee->MiseAJourFamille(1);
                }
            }
        }
        fBase->Unlock();
        if (ElemBase* b = fBase->GetElem(bloc)) b->Modified();
        fBase->Unlock();
        fBase->Modified(1);
    }
    if (r.autoHistoire) fBase->ExecuteAllHistorique(1);
    fBase->Unlock();
    EffacerCopie();
    if (dessin) {
        dessin->BeginDrawing(0);
        if (ElemBase* b = fBase->GetElem(bloc)) b->TraceFamille(dessin);
        dessin->EndDrawing(fBase);
    }
    fBase->Unlock();
    return code;
}

void FoncDeformerOuv::DoBeforeDelete(int16_t) {
    if (fNbClickMax != 2 || !fBase) return;
    EffacerCopie();
    TracerFamille(*fBase, GetDessin(), fOuvChangee);
}
