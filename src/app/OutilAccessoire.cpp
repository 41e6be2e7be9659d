/*
 * Three one-click placing tools: a 3D accessory, a 2D accessory and a door frame set into an
 * existing opening. IFonction prepares a tool by settling the library number fBib, taken from the
 * document's preferences or else asked of the user; it must succeed before Do, which uses fBib
 * without testing it again. Do builds an element in memory obtained from the base and writes the
 * click and the settings into its history. A shared helper then adds the element, builds it from
 * that history and draws it. The registration functions at the end tie the tools to their command
 * numbers.
 */
#include "app/OutilAccessoire.h"

#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Ouv.h"
#include "files/BddListeKor.h"
#include "model/Acc2Param.h"
#include "model/Acc3Param.h"
#include "model/BaseDD.h"
#include "model/BddListe.h"
#include "model/Historique.h"
#include "model/HuiParam.h"
#include "model/PntC.h"
#include "model/PreferenceDoc.h"
#include "platform/files/TFile.h"
#include "tools/FabriqueFonction.h"

#include <new>

namespace {

// Null when the document is not a TKorDoc or has no preferences; the callers then keep their own
// defaults.
Acc3Param* Reglages(FonctionHote* document) {
    auto* doc = dynamic_cast<TKorDoc*>(document);
    PreferenceDoc* prefs = doc ? doc->GetPreferences() : nullptr;
    return prefs ? prefs->GetAcc3Param() : nullptr;
}

// Wraps a bare vector in a PntC, the form in which a history receives its entries, so that axis
// vectors can sit beside the insertion point.
PntC Vecteur(double x, double y, double z) {
    PntC p;
    const XVecteur3 v(x, y, z);
    p.Init(&v);
    return p;
}

// A library document chosen by the user for the list, relative to the document's file when the
// preferences ask so; its ID, 0 for none.
uint32_t ChoisirBibliotheque(BddListe* liste, FonctionHote* document) {
    auto* doc = dynamic_cast<TKorDoc*>(document);
    auto* kor = dynamic_cast<BddListeKor*>(liste);
    // A list of another class uses its own DialAdd dialog; a null list counts as no choice.
    if (!kor) return liste ? liste->DialAdd(doc) : 0;
    // A document not yet on disk has no path to be relative to, so an empty path is passed.
    TFile* fichier = doc && doc->HasDiskFile() ? doc->GetFile() : nullptr;
    return kor->Choisir(fichier ? fichier->GetPath() : std::filesystem::path());
}

// Adds the new element (its history filled), builds it from its history and draws it; its ID,
// or 0 (the element killed when it could not be built).
uint32_t AjouterEtDessiner(BaseDD& base, ElemBase* e, TDessin* dessin) {
    if (base.AjouterElement(e, 1, 0) != 0) {
        base.Unlock();
        return 0;
    }
    // The element just added is the last one, so the count is its ID. It is read before the
    // history runs, in case that changes the count.
    const uint32_t id = base.GetNbElem();
    base.Unlock();
    const int16_t err = base.ExecuteHistorique(id);
    base.Unlock();
    if (err != 0) {
        // The element already has a number in the base, so it is marked dead instead of being
        // taken out. The function number is not advanced on this path.
        if (ElemBase* mort = base.GetElem(id)) mort->Tuer(base.GetNOFonc());
        base.Unlock();
        return 0;
    }
    base.IncNOFonc();
    base.Modified(1);
    // Drawing is optional: without a TDessin the element is still added and its ID returned.
    if (dessin) {
        dessin->BeginDrawing(0);
        if (ElemBase* nouveau = base.GetElem(id)) nouveau->TraceFamille(dessin);
        dessin->EndDrawing(&base);
    }
    base.Unlock();
    return id;
}

} // namespace

OutilPoseAccessoire::OutilPoseAccessoire() {
    fNbClickMax = 1;
}

int16_t OutilPoseAccessoire::IFonction(FonctionHote* document, uint32_t number) {
    if (int16_t err = FonctionT::IFonction(document, number)) return err;
    // The tool carries its own command number, whatever number was passed in.
    fNumero = kCommande;
    if (!fBase) return -1;
    Acc3Param* reglages = Reglages(document);
    fBib = reglages ? uint32_t(reglages->fAccessoire) : 0;
    // A number kept in the preferences is not enough: if it is 7 and the base has no accessory
    // library 7, the user is asked just as for 0.
    if (fBib == 0 || !fBase->GetAcc3Base(fBib)) {
        // No library yet: the user chooses one, which the document's list keeps.
        fBib = ChoisirBibliotheque(fBase->GetAcc3Liste(), document);
        if (fBib == 0 || !fBase->GetAcc3Base(fBib)) return -1;
        // Kept in the preferences, so the next start of the tool does not ask while this library
        // can still be found.
        if (reglages) reglages->fAccessoire.Set(fBib);
    }
    return 0;
}

int16_t OutilPoseAccessoire::Do() {
    if (!fBase || fClicks.empty()) return -1;
    Acc3Param* reglages = Reglages(fDoc);
    // Without preferences the accessory is placed at scale 1, unturned, with insertion type 0.
    double ex = 1, ey = 1, ez = 1, angle = 0;
    int16_t type = 0;
    if (reglages) {
        ex = double(reglages->fEchelleX);
        ey = double(reglages->fEchelleY);
        ez = double(reglages->fEchelleZ);
        angle = double(reglages->fAngle);
        type = int16_t(reglages->fPointInsertion);
    }
    const PntC point = fClicks.front().pntC;
    // Four points (the insertion point and three axis vectors) and three parameters. The size of
    // the block, GetNewHistorique and Init must all receive the same n and m, because the
    // history's room is reserved along with the object.
    const uint32_t n = 4, m = 3;
    const uint32_t taille = uint32_t(sizeof(Accessoire3D) + Historique::Taille(n, m));
    void* place = fBase->GetNouveau(taille);
    if (!place) return -1;
    // Constructed in place in the base's memory, so it must not be deleted here.
    auto* a = ::new (place) Accessoire3D;
    a->SetTaille(taille);
    a->IAccessoire(fBase, reglages, fBib);
    a->SetInsertPtType(type);
    Historique* h = nullptr;
    if (a->GetNewHistorique(&h, Accessoire3D::kHistoAcces, n, m) != 0 || !h) {
        fBase->Unlock();
        return -1;
    }
    h->Init(Accessoire3D::kHistoAcces, n, m);
    h->SetPntC(point, 1);
    // The scales travel as the lengths of the axis vectors, 1000 standing for scale 1: an X scale
    // of 2 gives (2000, 0, 0). Each axis can therefore have its own scale.
    h->SetPntC(Vecteur(1000 * ex, 0, 0), 2);
    h->SetPntC(Vecteur(0, 1000 * ey, 0), 3);
    h->SetPntC(Vecteur(0, 0, 1000 * ez), 4);
    // Stored in thousandths: an angle setting of 1.5 becomes 1500.
    h->SetParam(angle * 1000, 1);
    h->SetParam(type, 2);
    h->SetParam(0, 3);
    fDernier = AjouterEtDessiner(*fBase, a, GetDessin());
    fNbClick = 0;
    return fDernier ? 0 : -1;
}

// ---- 2D accessories

namespace {

Acc2Param* Reglages2D(FonctionHote* document) {
    auto* doc = dynamic_cast<TKorDoc*>(document);
    PreferenceDoc* prefs = doc ? doc->GetPreferences() : nullptr;
    return prefs ? prefs->GetAcc2Param() : nullptr;
}

} // namespace

OutilPoseAccessoire2D::OutilPoseAccessoire2D() {
    fNbClickMax = 1;
}

int16_t OutilPoseAccessoire2D::IFonction(FonctionHote* document, uint32_t number) {
    if (int16_t err = FonctionT::IFonction(document, number)) return err;
    fNumero = kCommande;
    BddListe* liste = fBase ? fBase->GetAcc2Liste() : nullptr;
    if (!liste) return -1;
    Acc2Param* reglages = Reglages2D(document);
    fBib = reglages ? uint32_t(reglages->fAccessoire) : 0;
    // Here a library counts as present when the list has a path for its number.
    if (fBib == 0 || liste->GetChemin(fBib).empty()) {
        fBib = ChoisirBibliotheque(liste, document);
        if (fBib == 0) return -1;
        if (reglages) reglages->fAccessoire.Set(fBib);
    }
    return 0;
}

int16_t OutilPoseAccessoire2D::Do() {
    if (!fBase || fClicks.empty()) return -1;
    Acc2Param* reglages = Reglages2D(fDoc);
    double echelle = 1, angle = 0, page = 1;
    if (reglages) {
        echelle = double(reglages->fEchelle);
        angle = double(reglages->fAngle);
        page = double(int16_t(reglages->fDessin));
    }
    // One point only: the single scale is a parameter here, not the length of axis vectors.
    const uint32_t n = 1, m = 5;
    const uint32_t taille = uint32_t(sizeof(Accessoire2D) + Historique::Taille(n, m));
    void* place = fBase->GetNouveau(taille);
    if (!place) return -1;
    auto* a = ::new (place) Accessoire2D;
    a->SetTaille(taille);
    a->IAccessoire2D(fBase, reglages, fBib, 0);
    Historique* h = nullptr;
    if (a->GetNewHistorique(&h, OutilPoseAccessoire2D::kCommande, n, m) != 0 || !h) {
        fBase->Unlock();
        return -1;
    }
    h->Init(kCommande, n, m);
    h->SetPntC(fClicks.front().pntC, 1);
    // Scale and angle are stored in thousandths but the page as it is: scale 0.5 gives 500, page 3
    // stays 3.
    h->SetParam(echelle * 1000, 1);
    h->SetParam(angle * 1000, 2);
    h->SetParam(page, 3);
    h->SetParam(0, 4);
    h->SetParam(0, 5);
    fDernier = AjouterEtDessiner(*fBase, a, GetDessin());
    fNbClick = 0;
    return fDernier ? 0 : -1;
}

// ---- Door frames

OutilPoseHuisserie::OutilPoseHuisserie() {
    fNbClickMax = 1;
}

int16_t OutilPoseHuisserie::IFonction(FonctionHote* document, uint32_t number) {
    if (int16_t err = FonctionT::IFonction(document, number)) return err;
    fNumero = kCommande;
    BddListe* liste = fBase ? fBase->GetHuiListe() : nullptr;
    if (!liste) return -1;
    auto* doc = dynamic_cast<TKorDoc*>(document);
    PreferenceDoc* prefs = doc ? doc->GetPreferences() : nullptr;
    HuiParam* reglages = prefs ? prefs->GetHuiParam() : nullptr;
    fBib = reglages ? uint32_t(reglages->fHuisserie) : 0;
    if (fBib == 0 || !fBase->GetHuiBase(fBib)) {
        fBib = ChoisirBibliotheque(liste, document);
        if (fBib == 0 || !fBase->GetHuiBase(fBib)) return -1;
        if (reglages) reglages->fHuisserie.Set(fBib);
    }
    return 0;
}

int16_t OutilPoseHuisserie::Do() {
    if (!fBase || fClicks.empty()) return -1;
    XPoint3 clic;
    fClicks.front().pntC.GetPt(&clic, fBase);
    // The opening whose box holds the click (the last one drawn over the others).
    uint32_t ouverture = 0;
    // The loop does not stop at the first hit, so the highest ID wins: if openings 12 and 30 both
    // hold the click, 30 is kept. IDs start at 1, which leaves 0 to mean none.
    for (uint32_t id = 1; id <= fBase->GetNbElem(); ++id) {
        ElemBase* e = fBase->GetElem(id);
        XPoint3 min, max;
        // The order matters: the null test protects the calls after it, and GetEncombrement comes
        // last because it fills min and max for the test below.
        if (!e || e->GetType() != Ouv::kType || e->Is(ElemBase::kMort) ||
            !e->GetEncombrement(&min, &max))
            continue;
        // The limits are included, so a click exactly on a face of the box counts as inside.
        if (clic.x >= min.x && clic.x <= max.x && clic.y >= min.y && clic.y <= max.y &&
            clic.z >= min.z && clic.z <= max.z)
            ouverture = id;
    }
    fBase->Unlock();
    // A frame cannot stand alone: without an opening under the click nothing is allocated.
    if (ouverture == 0) return -1;
    auto* doc = dynamic_cast<TKorDoc*>(fDoc);
    PreferenceDoc* prefs = doc ? doc->GetPreferences() : nullptr;
    HuiParam* reglages = prefs ? prefs->GetHuiParam() : nullptr;
    const uint32_t n = 1, m = 3;
    const uint32_t taille = uint32_t(sizeof(Accessoire3D) + Historique::Taille(n, m));
    void* place = fBase->GetNouveau(taille);
    if (!place) return -1;
    auto* a = ::new (place) Accessoire3D;
    a->SetTaille(taille);
    // The frame takes the opening's settings; it is not picked by itself.
    ElemBase* ouv = fBase->GetElem(ouverture);
    ElemParam commun;
    if (ouv) ouv->GetVElemParam(&commun);
    a->IAccessoire(fBase, &commun, fBib);
    // Done after IAccessoire, which receives the opening's settings, so that the frame's own flags
    // have the last word.
    a->FlagOFF(ElemBase::kPickable | Accessoire3D::kMiroir);
    a->FlagON(Accessoire3D::kHuisserie);
    double echelle = 1, angle = 0;
    if (reglages) {
        a->SetInsertPtType(int16_t(reglages->fPointInsertion));
        a->SetFlag(Accessoire3D::kAjusteX, reglages->fAutoX);
        a->SetFlag(Accessoire3D::kAjusteY, reglages->fAutoY);
        a->SetFlag(Accessoire3D::kAjusteZ, reglages->fAutoZ);
        a->SetFlag(Accessoire3D::kCouleurMur, reglages->fBcol);
        echelle = double(reglages->fEchelle);
        angle = double(reglages->fAngle);
    }
    a->SetIDPere(ouverture);
    Historique* h = nullptr;
    if (a->GetNewHistorique(&h, Accessoire3D::kHistoHuisserie, n, m) != 0 || !h) {
        fBase->Unlock();
        return -1;
    }
    h->Init(Accessoire3D::kHistoHuisserie, n, m);
    PntC point;
    // The point is made anew from the click's coordinates with the opening as its reference, where
    // the other two tools store the click's own PntC.
    point.Init(eReference, &clic, ouverture, 0, 0, 0, nullptr, 0, 0);
    h->SetPntC(point, 1);
    h->SetParam(angle * 1000, 1);
    // Read back from the element and not from the preferences, so it holds even when there are
    // none. The order is angle, insertion type, scale, unlike the 2D accessory.
    h->SetParam(a->GetInsertPtType(), 2);
    h->SetParam(echelle * 1000, 3);
    fDernier = AjouterEtDessiner(*fBase, a, GetDessin());
    if (fDernier) {
        // The opening's family is updated only once the frame exists and has been built.
        if (ElemBase* o = fBase->GetElem(ouverture)) o->MiseAJourFamille(1);
        fBase->Unlock();
    }
    fNbClick = 0;
    return fDernier ? 0 : -1;
}

// Each maker ignores its argument and returns a new tool, owned by the caller.
void EnregistrerOutilsAccessoires() {
    EnregistreFonction(OutilPoseAccessoire::kCommande,
                       [](int16_t) { return std::make_unique<OutilPoseAccessoire>(); });
    EnregistreFonction(OutilPoseAccessoire2D::kCommande,
                       [](int16_t) { return std::make_unique<OutilPoseAccessoire2D>(); });
    EnregistreFonction(OutilPoseHuisserie::kCommande,
                       [](int16_t) { return std::make_unique<OutilPoseHuisserie>(); });
}

// Replaces the three makers with empty ones; a tool registered above needs its line here too.
void OublierOutilsAccessoires() {
    EnregistreFonction(OutilPoseAccessoire::kCommande, {});
    EnregistreFonction(OutilPoseAccessoire2D::kCommande, {});
    EnregistreFonction(OutilPoseHuisserie::kCommande, {});
}
