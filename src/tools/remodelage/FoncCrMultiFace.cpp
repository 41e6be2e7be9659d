/*
 * Builds a triangular prism mesh from two clicks. Each click becomes a constrained point, bound to
 * a wall's face or free. A record is reserved for the mesh arrays and a history of two points and
 * one parameter, the mesh is constructed in it, and running the history gives the mesh its shape.
 * The record joins the base only if that run answers 0.
 */
#include "tools/remodelage/FoncCrMultiFace.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/MultiFace.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/ElemParam.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/commun/OutilsBloc.h"
#include "tools/commun/OutilsOuv.h"

#include <new>

FoncCrMultiFace::FoncCrMultiFace() {
    fNumero = uint32_t(MultiFace::kHistoPrisme);
    fNbClickMax = 2;
    fNbPntCHisto = 2;
    fNbParamHisto = 1;
}

int16_t FoncCrMultiFace::Do() {
    fNbClick = 0;
    if (!fBase) return 0;
    const ReglagesBloc r = LireReglagesBloc(*this);
    TDessin* dessin = GetDessin();

    // Each click: a face of the shown block under it, else a free point.
    PntC points[2];
    for (uint32_t i = 0; i < 2; ++i) {
        XPoint3 p;
        GetPnt3(&p, i + 1);
        points[i] = PointLibre(p);
        const uint32_t id = BlocProche(fBase, p, r.rayon, ElemBase::kTrace);
        if (Bloc* bloc = BlocVivant(*fBase, id)) {
            XPoint3 q = p;
            // FaceProche takes its point by pointer, so it works on the copy q and Init still
            // receives the point clicked.
            const int32_t face = bloc->FaceProche(&q, dessin, 0);
            if (face >= 0) points[i].Init(eReference, &p, id, face, 0, 0, nullptr, 0, 0);
        }
        fBase->Unlock();
    }

    // The object and its arrays, then the history.
    const uint32_t histoire = uint32_t(Historique::Taille(2, 1));
    // The size of an empty history is taken off the mesh estimate before the size of the real one
    // is added, so that the history is not counted twice.
    const uint32_t taille = uint32_t(
        MultiFace::EvalueTaille(MultiFace::kPrismePoints, MultiFace::kPrismeSegments,
                                MultiFace::kPrismeTriangles, MultiFace::kPrismeQuadrilateres) -
        Historique::Taille(0, 0) + histoire);
    void* place = fBase->GetNouveau(taille);
    if (!place) {
        fBase->Unlock();
        return -1;
    }
    auto* mesh = ::new (place) MultiFace;
    mesh->SetTaille(taille);
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    mesh->IMultiFace(fBase, prefs ? prefs->GetElemParam() : nullptr, MultiFace::kPrismePoints,
                     MultiFace::kPrismeSegments, MultiFace::kPrismeTriangles,
                     MultiFace::kPrismeQuadrilateres);
    // The record holds the history after the arrays.
    mesh->SetTaille(taille);
    Historique* h = nullptr;
    int16_t code = mesh->GetNewHistorique(&h, MultiFace::kHistoPrisme, 2, 1);
    if (code == 0 && h) {
        h->SetParam(kHauteur, 1);
        // The history numbers its points and parameters from 1, while the array starts at 0.
        h->SetPntC(points[0], 1);
        h->SetPntC(points[1], 2);
        code = mesh->ExecuteHistos();
    } else {
        code = -1;
    }
    if (code == 0) {
        // This must follow ExecuteHistos, which needs the history. The size passed, taille less
        // histoire, is where the arrays end, so the built mesh stays and only the history goes.
        if (!r.histoire) mesh->EffaceHistorique(taille - histoire);
        fBase->AjouterElement(mesh, 1, 0);
        fBase->Modified(1);
        if (dessin) {
            dessin->BeginDrawing(0);
            mesh->TraceFamille(dessin);
            dessin->EndDrawing(fBase);
        }
    }
    fBase->Unlock();
    return code;
}
