#include "tools/ouvertures/FoncCrOuvHui.h"

#include "drawing/TDessin.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/ElemParam.h"
#include "model/settings/HuiParam.h"
#include "model/settings/OuvParam.h"
#include "tools/commun/OutilsOuv.h"

#include <algorithm>
#include <new>

namespace {

// The general snap switch and the characteristic points of openings.
constexpr uint32_t kSnapPointsOuv = 258;

} // namespace

int32_t FoncCrOuvHui::PointOuvPourInsertion(int16_t insertion) {
    // The frame's axes run along the opening's bottom 0 -> 1 (x), bottom 0 -> 3 (y) and bottom 0
    // -> top 0 (z), while its box numbers its bottom corners 0 (xmin, ymax), 1 (xmax, ymax),
    // 2 (xmax, ymin), 3 (xmin, ymin): a point of the box lies at the opening's point of the
    // same number with the two sides across the wall exchanged.
    static constexpr int16_t kPaires[][2] = {{0, 3},   {1, 2},   {4, 7},   {5, 6},  {8, 10},
                                             {12, 15}, {13, 14}, {16, 18}, {21, 23}};
    // Past the box's last point the frame takes its centre (26); a frame placed by its library's
    // own origin (a negative number) has no point of the box: the bottom face's centre stands in.
    const int16_t n = insertion < 0 ? int16_t(20) : std::min<int16_t>(insertion, 26);
    for (const auto& p : kPaires) {
        if (n == p[0]) return p[1];
        if (n == p[1]) return p[0];
    }
    return n;
}

FoncCrOuvHui::FoncCrOuvHui(int16_t number) : FoncCrOuv(number) {
    fNbClickMax = 1;
    fWantsMouseUp = 1;
    fPointIdem = 1;
    fRefus = 1;
    fAlignement = 2;
    fNbPntCHisto = 1;
    fNbParamHisto = 4;
}

bool FoncCrOuvHui::AvecSnapSpecial(uint32_t* mask) {
    if (fNbClickMax == 1) return FoncCrOuv::AvecSnapSpecial(mask);
    *mask = kSnapPointsOuv;
    return true;
}

Ouv* FoncCrOuvHui::CalculOuv(const PntC& point, Bloc** block) {
    *block = nullptr;
    if (!fBase) return nullptr;
    const ReglagesOuv r = LireReglagesOuv(*this);
    XPoint3 p;
    point.GetPt(&p, fBase);
    int32_t face = 0;
    // The door goes into the block its height meets (the wall, not a slab under it): the
    // opening settings' sill, and the height of the door frame chosen, else that of the opening
    // settings.
    PlageOuv plage;
    if (r.ouv) {
        plage.allege = double(r.ouv->fAllege);
        plage.hauteur = double(r.ouv->fHauteur);
    }
    if (BaseDD* lib = r.hui ? fBase->GetHuiBase(uint32_t(r.hui->fHuisserie)) : nullptr) {
        XPoint3 mn, mx;
        lib->GetEncombrementStocke(&mn, &mx);
        if (mx.z > mn.z) plage.hauteur = mx.z - mn.z;
    }
    const uint32_t id = ChoisirBloc(p, kFacesLongues, &face, &plage);
    if (id == 0) return nullptr;
    Historique* h = nullptr;
    Ouv* ouv = NouvelleOuv(fBase, id, r.ouv, Ouv::kHistoOuvHuis, 1, 4, &h);
    if (!ouv) return nullptr;
    h->SetPntC(point, 1);
    h->SetParam(plage.allege, 1);
    h->SetParam(r.hui ? double(uint32_t(r.hui->fHuisserie)) : 0, 2);
    h->SetParam(face, 3);
    h->SetParam(fAlignement, 4);
    if (!RegenereOuv(ouv, fBase, r.histoire)) return nullptr;
    *block = BlocVivant(*fBase, id);
    return ouv;
}

Accessoire3D* FoncCrOuvHui::CalculNewHui(const PntC& point, bool choose) {
    if (!fBase || fDerniereOuv == 0) return nullptr;
    const ReglagesOuv r = LireReglagesOuv(*this);
    uint32_t bib = r.hui ? uint32_t(r.hui->fHuisserie) : 0;
    if (!fBase->GetHuiBase(bib)) {
        if (!choose) return nullptr;
        // The user chooses a door-frame library, which the document's list keeps.
        const int16_t choisi = fBase->SetHuiBase();
        if (choisi <= 0 || !fBase->GetHuiBase(uint32_t(choisi))) return nullptr;
        bib = uint32_t(choisi);
        if (r.hui) r.hui->fHuisserie.Set(bib);
    }
    const int16_t insertion = r.hui ? int16_t(r.hui->fPointInsertion) : 0;
    // The door frame belongs to the opening the press made: a release that snapped to no point
    // of it (a plain click: the release is the press's point, on the wall's plan, not in the
    // opening) puts the frame in the opening: its insertion point on the point of the opening
    // that lies where the insertion point lies in the frame's box, bound to that point so that
    // the frame follows the opening.
    PntC place = point;
    if (point.GetId1() != fDerniereOuv) {
        const int32_t numero = PointOuvPourInsertion(insertion);
        Ouv* ouv = OuvVivante(*fBase, fDerniereOuv);
        XPoint3 p;
        const bool sur = ouv && ouv->GetPt(&p, uint32_t(numero)) == 0;
        fBase->Unlock();
        if (!sur) return nullptr;
        place.Init(eExtremite, &p, fDerniereOuv, numero, 0, 0, nullptr, 0, 0);
    }
    const uint32_t n = 1;
    const uint32_t m = 3;
    const uint32_t taille = uint32_t(sizeof(Accessoire3D) + Historique::Taille(n, m));
    void* room = fBase->GetNouveau(taille);
    if (!room) return nullptr;
    Ouv* ouv = OuvVivante(*fBase, fDerniereOuv);
    if (!ouv) {
        fBase->Unlock();
        return nullptr;
    }
    ElemParam commun;
    ouv->GetElemParam(&commun);
    auto* cadre = ::new (room) Accessoire3D;
    cadre->SetTaille(taille);
    cadre->IAccessoire(fBase, &commun, bib);
    double angle = 0, echelle = 1;
    if (r.hui) {
        cadre->SetInsertPtType(insertion);
        cadre->SetFlag(Accessoire3D::kCouleurMur, r.hui->fBcol);
        cadre->SetFlag(Accessoire3D::kAjusteX, r.hui->fAutoX);
        cadre->SetFlag(Accessoire3D::kAjusteY, r.hui->fAutoY);
        cadre->SetFlag(Accessoire3D::kAjusteZ, r.hui->fAutoZ);
        angle = double(r.hui->fAngle);
        echelle = double(r.hui->fEchelle);
    }
    cadre->FlagOFF(ElemBase::kPickable | Accessoire3D::kMiroir);
    cadre->FlagON(Accessoire3D::kHuisserie);
    cadre->SetIDPere(fDerniereOuv);
    Historique* h = nullptr;
    if (cadre->GetNewHistorique(&h, Accessoire3D::kHistoHuisserie, n, m) != 0 || !h) {
        fBase->Unlock();
        return nullptr;
    }
    h->SetPntC(place, 1);
    h->SetParam(angle * 1000, 1);
    h->SetParam(cadre->GetInsertPtType(), 2);
    h->SetParam(echelle * 1000, 3);
    if (cadre->ExecuteHistos() != 0) {
        fBase->Unlock();
        return nullptr;
    }
    return cadre;
}

void FoncCrOuvHui::Reticule(XPoint3& point) {
    if (fNbClickMax == 1) {
        FoncCrOuv::Reticule(point);
        return;
    }
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!fBase || !dessin) return;
    if (Accessoire3D* cadre = CalculNewHui(GetLastPntC(), false)) {
        cadre->FlagON(ElemBase::kApercu);
        cadre->Trace(dessin);
    }
    fBase->Unlock();
}

int16_t FoncCrOuvHui::Do() {
    if (!fBase) return 0;
    if (fNbClickMax == 1) {
        // The press.
        if (fRefus) {
            // The refused press is dropped: its release has nothing to do.
            fNbClick = 0;
            if (fDoc) fDoc->AfficheMessageSon(kMessageRefusHui, kSonEchec);
            return 0;
        }
        Bloc* bloc = nullptr;
        Ouv* ouv = CalculOuv(fPntC[0], &bloc);
        fDerniereOuv = ouv ? Ajouter(ouv) : 0;
        fNbClickMax = 2;
        return 0;
    }
    // The release: the door frame in the opening the press made.
    if (OuvVivante(*fBase, fDerniereOuv)) {
        fBase->Unlock();
        if (Accessoire3D* cadre = CalculNewHui(fPntC[1], true)) {
            fBase->AjouterElement(cadre, 0, 0);
            const uint32_t id = cadre->GetID();
            fBase->Unlock();
            if (Ouv* ouv = OuvVivante(*fBase, fDerniereOuv)) ouv->MiseAJourFamille(1);
            fBase->Unlock();
            if (id) {
                fBase->Modified(1);
                TracerFamille(*fBase, GetDessin(), id);
            }
        }
    }
    fBase->Unlock();
    fNbClickMax = 1;
    fNbClick = 0;
    fBloc = 0;
    fDerniereOuv = 0;
    return 0;
}
