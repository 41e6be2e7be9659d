/*
 * Places library objects in the document: 3D accessories, 2D accessories and door frames. At the
 * start a tool settles its library in fBib; the clicks then supply points, and the preview and the
 * placement share the same builders. A builder reserves one block for the record and its history,
 * fills in numbered points and parameters, and returns the record with the base locked. The caller
 * draws it as a preview or adds it to the base, then unlocks. The door frame is the exception in
 * order: its history runs after the addition when it is placed.
 */
#include "tools/accessoires/OutilAccessoire.h"
#include "tools/accessoires/FoncPoseDrawingFit.h"

#include "drawing/TDessin.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Ouv.h"
#include "files/BddListeKor.h"
#include "foundation/PlanProj.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/lists/BddListe.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/Acc3Param.h"
#include "model/settings/HuiParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/accessoires/OutilBibliotheque.h"
#include "tools/accessoires/OutilHuisserie.h"
#include "tools/commun/FabriqueFonction.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Null without a document or preferences; the builders then use their own defaults, such as scale
// 1 and angle 0.
Acc3Param* Reglages(FonctionHote* document) {
    PreferenceDoc* prefs = document ? document->GetPreferences() : nullptr;
    return prefs ? prefs->GetAcc3Param() : nullptr;
}

// A library document chosen by the user for the list, relative to the document's file when the
// preferences ask so; its ID, 0 for none.
uint32_t ChoisirBibliotheque(BddListe* liste, FonctionHote* document) {
    auto* kor = dynamic_cast<BddListeKor*>(liste);
    // A null list also arrives here, since dynamic_cast of null gives null; it yields 0, while a
    // list of another kind opens its own dialog.
    if (!kor) return liste ? liste->DialAdd(document ? document->GetDoc() : nullptr) : 0;
    return kor->Choisir(document ? document->GetCheminDocument() : std::filesystem::path());
}

// Adds the new element (its history filled), builds it from its history and draws it; its ID,
// or 0 (the element killed when it could not be built).
uint32_t AjouterEtDessiner(BaseDD& base, ElemBase* e, TDessin* dessin) {
    // A nonzero result means the base refused the element, so there is nothing to kill and the
    // lock is simply released.
    if (base.AjouterElement(e, 1, 0) != 0) {
        base.Unlock();
        return 0;
    }
    // The element just added is the last one, so the count is its ID. From here on it is reached
    // by that ID and not through e, whose lock is released.
    const uint32_t id = base.GetNbElem();
    base.Unlock();
    const int16_t err = base.ExecuteHistorique(id);
    base.Unlock();
    // The element is already in the base at this point, so a failed build has to kill it. The
    // operation number and the modified mark are left as they were.
    if (err != 0) {
        if (ElemBase* mort = base.GetElem(id)) mort->Tuer(base.GetNOFonc());
        base.Unlock();
        return 0;
    }
    base.IncNOFonc();
    base.Modified(1);
    if (dessin) {
        dessin->BeginDrawing(0);
        if (ElemBase* nouveau = base.GetElem(id)) nouveau->TraceFamille(dessin);
        dessin->EndDrawing(&base);
    }
    base.Unlock();
    return id;
}

} // namespace

// ---- 3D accessories

namespace {

// The insertion point codes in the order the swap keys walk them.
constexpr int16_t kCyclePoints[28] = {0,  8,  1,  9,  2, 10, 3, 11, 20, 12, 21, 13, 22, 14,
                                      23, 15, 24, 26, 4, 16, 5, 17, 6,  18, 7,  19, 25, -1};

// The history is kept by default: it is dropped only when the snap settings exist and their switch
// is zero.
bool HistoireGardee(FonctionHote* document) {
    PreferenceDoc* prefs = document ? document->GetPreferences() : nullptr;
    PrefSnap* snap = prefs ? prefs->GetPrefSnap() : nullptr;
    return !snap || snap->fSwitch[PrefSnap::kHist] != 0;
}

} // namespace

FoncPoseAcc::FoncPoseAcc() {
    fNumero = uint32_t(kCommande);
    fNbClickMax = 1;
}

Acc3Param* FoncPoseAcc::Reglages() const {
    // The leading :: is needed, because inside the class the member of the same name hides the
    // file's function.
    return ::Reglages(fDoc);
}

// The inherited start runs first, and its error stops the tool. The settings' entry must be
// nonzero and its library must open; otherwise the user is asked. A choice is written to the
// settings only once its library has opened, so a failed choice leaves them unchanged.
int16_t FoncPoseAcc::IFonction(FonctionHote* document, uint32_t number) {
    if (int16_t err = FonctionT::IFonction(document, number)) return err;
    if (!fBase) return -1;
    Acc3Param* reglages = Reglages();
    fBib = reglages ? uint32_t(reglages->fAccessoire) : 0;
    if (fBib == 0 || !fBase->GetAcc3Base(fBib)) {
        // No library yet: the user chooses one, which the document's list keeps.
        fBib = ChoisirBibliotheque(fBase->GetAcc3Liste(), document);
        if (fBib == 0 || !fBase->GetAcc3Base(fBib)) return -1;
        if (reglages) reglages->fAccessoire.Set(fBib);
    }
    return 0;
}

// Makes the record that the 3D builders fill. n and m fix the size of the history, so they must
// cover the highest point and parameter numbers the caller sets afterwards. On success the base
// stays locked for the caller.
Accessoire3D* FoncPoseAcc::NouvelAcc(uint32_t n, uint32_t m, Historique** h) {
    *h = nullptr;
    if (!fBase) return nullptr;
    Acc3Param* reglages = Reglages();
    // The settings' entry may have changed since the tool started (the palette's pop-up).
    if (reglages && uint32_t(reglages->fAccessoire) != 0 &&
        fBase->GetAcc3Base(uint32_t(reglages->fAccessoire)))
        fBib = uint32_t(reglages->fAccessoire);
    if (fBib == 0 || !fBase->GetAcc3Base(fBib)) return nullptr;
    // Record and history share one block, so the size has to be known before the reservation; a
    // line placement asks for 5 points and 4 parameters.
    const uint32_t taille = uint32_t(sizeof(Accessoire3D) + Historique::Taille(n, m));
    void* place = fBase->GetNouveau(taille);
    if (!place) return nullptr;
    // Constructed inside storage that belongs to the base, so the pointer must not be deleted.
    auto* a = ::new (place) Accessoire3D;
    a->SetTaille(taille);
    a->IAccessoire(fBase, reglages, fBib);
    a->SetInsertPtType(reglages ? int16_t(reglages->fPointInsertion) : 0);
    if (a->GetNewHistorique(h, fNumero, n, m) != 0 || !*h) {
        fBase->Unlock();
        return nullptr;
    }
    (*h)->Init(fNumero, n, m);
    return a;
}

// The history is what shapes the accessory, so it can be dropped only after it has run. The size
// passed then is that of the bare record; without a history the accessory no longer follows its
// points.
bool FoncPoseAcc::Regenerer(Accessoire3D* acc) {
    if (acc->ExecuteHistos() != 0) {
        fBase->Unlock();
        return false;
    }
    if (!HistoireGardee(fDoc)) acc->EffaceHistorique(uint32_t(sizeof(Accessoire3D)));
    return true;
}

// Here the scale travels as the length of a vector: scales 1, 2 and 0.5 give axes of lengths 1000,
// 2000 and 500. Without settings the three scales are 1.
void FoncPoseAcc::AxesPlan(PntC axes[3]) const {
    PlanProj plan;
    if (TDessin* dessin = GetDessin()) dessin->GetPlanTravail(plan);
    Acc3Param* r = Reglages();
    const double echelles[3] = {r ? double(r->fEchelleX) : 1.0, r ? double(r->fEchelleY) : 1.0,
                                r ? double(r->fEchelleZ) : 1.0};
    XVecteur3 v[3] = {plan.GetX(), plan.GetY(), plan.GetX() ^ plan.GetY()};
    for (int i = 0; i < 3; ++i) {
        // A zero vector has no direction to normalise and is passed on as it is.
        if (!v[i].EstVide()) v[i].Normer(1000 * echelles[i]);
        axes[i].Init(&v[i]);
    }
}

namespace {

// Orientation (degrees x 1000), insertion point and vertical switch: parameters 1 to 3.
void ParametresCommuns(Historique* h, Acc3Param* r) {
    // Without settings the three values are 0. An angle of 45 degrees is stored as 45000.
    h->SetParam(r ? double(r->fAngle) * 1000 : 0.0, 1);
    h->SetParam(r ? double(int16_t(r->fPointInsertion)) : 0.0, 2);
    h->SetParam(r && r->fVertical ? 1.0 : 0.0, 3);
}

} // namespace

// Points are numbered with the clicks first and the three axes after them: one click gives points
// 1 to 4, three clicks give 1 to 6. Parameters 1 to 3 are the common ones, and spacings take 4 and
// 5. The history finds its data by these numbers, so the order is part of the format.
Accessoire3D* FoncPoseAcc::CalculParClics(std::initializer_list<PntC> clics, int espacements) {
    Historique* h = nullptr;
    const uint32_t nbClics = uint32_t(clics.size());
    Accessoire3D* a = NouvelAcc(nbClics + 3, uint32_t(3 + espacements), &h);
    if (!a) return nullptr;
    PntC axes[3];
    AxesPlan(axes);
    Acc3Param* r = Reglages();
    uint32_t n = 1;
    for (const PntC& c : clics)
        h->SetPntC(c, n++);
    for (const PntC& axe : axes)
        h->SetPntC(axe, n++);
    ParametresCommuns(h, r);
    // Without settings both spacings fall back on 100000.
    if (espacements >= 1) h->SetParam(r ? double(r->fPasX) : 100000.0, 4);
    if (espacements >= 2) h->SetParam(r ? double(r->fPasY) : 100000.0, 5);
    return Regenerer(a) ? a : nullptr;
}

Accessoire3D* FoncPoseAcc::CalculNewAcc(const PntC& last) {
    return CalculParClics({last}, 0);
}

// The last click is handed to CalculNewAcc, which takes the earlier ones from the slots itself.
// With three clicks the last is fPntC[2]; the clamp keeps the index between 0 and 4.
int16_t FoncPoseAcc::Do() {
    const int32_t dernier = std::clamp(fNbClickMax, int32_t(1), int32_t(5));
    // Reset before anything can fail, so the next click starts a new placement in every case.
    fNbClick = 0;
    if (!fBase) return -1;
    Accessoire3D* a = CalculNewAcc(fPntC[dernier - 1]);
    if (!a) return 0;
    if (fBase->AjouterElement(a, 1, 0) != 0) {
        fBase->Unlock();
        return 0;
    }
    // The record is still used through its pointer after the addition, for its ID, box and
    // drawing, so the unlock comes last.
    fDernier = a->GetID();
    a->CalculEncombrement();
    if (TDessin* dessin = GetDessin()) a->TraceUneFamille(dessin);
    fBase->Unlock();
    return 0;
}

// The snapped point stands in for the click still to come. The accessory is built as for a
// placement but not added, so the document gains no element from a mouse move.
void FoncPoseAcc::Apercu(bool preview) {
    TDessin* dessin = GetDessin();
    if (!dessin || !fBase || fBib == 0 || !fBase->GetAcc3Base(fBib)) return;
    if (Accessoire3D* a = CalculNewAcc(GetLastPntC())) {
        if (preview) a->FlagON(ElemBase::kApercu);
        a->Trace(dessin);
    }
    fBase->Unlock();
}

void FoncPoseAcc::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    // The preview waits until a single click is missing: before the click for a one-click tool,
    // after the first for a two-click tool.
    if (fNbClick + 1 == fNbClickMax) Apercu(true);
}

// Adding 27 modulo 28 is one step back without a negative index. From code 0, at index 0, forwards
// gives 8 and backwards gives -1, at index 27; forwards from -1 wraps round to 0.
int16_t FoncPoseAcc::PointInsertionSuivant(int16_t code, bool forwards) {
    for (int i = 0; i < 28; ++i)
        if (kCyclePoints[i] == code) return kCyclePoints[(i + (forwards ? 1 : 27)) % 28];
    return code;
}

// The step is stored in the document's settings, not in the tool. NouvelAcc reads them at each
// build, so the next preview already shows the new insertion point.
void FoncPoseAcc::PasPointInsertion(bool forwards) {
    Acc3Param* r = Reglages();
    if (!r) return;
    r->fPointInsertion.Set(PointInsertionSuivant(int16_t(r->fPointInsertion), forwards));
    if (fDoc) fDoc->UpdatePalKor(1021);
}

void FoncPoseAcc::SwapParam1() {
    PasPointInsertion(true);
}

void FoncPoseAcc::SwapParam2() {
    PasPointInsertion(false);
}

// ---- Along a line (1701, 1709)

FoncPoseAccLigne::FoncPoseAccLigne(int16_t number) {
    // The cast through uint16_t keeps the 16 bits as they are; a negative number would otherwise
    // be sign-extended. The two commands served by this class build alike and differ by this
    // number, which goes into the history.
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 2;
}

Accessoire3D* FoncPoseAccLigne::CalculNewAcc(const PntC& last) {
    return CalculLigne(last);
}

// Kept in the base class because the array tool also uses it, to preview its first direction.
Accessoire3D* FoncPoseAcc::CalculLigne(const PntC& last) {
    return CalculParClics({fPntC[0], last}, 1);
}

// ---- An array (1702)

FoncPoseAccPlan::FoncPoseAccPlan() {
    fNumero = uint32_t(Accessoire3D::kHistoPlan);
    fNbClickMax = 3;
}

// Three clicks and three axes make 6 points; the three common parameters and two spacings make 5
// parameters.
Accessoire3D* FoncPoseAccPlan::CalculNewAcc(const PntC& last) {
    return CalculParClics({fPntC[0], fPntC[1], last}, 2);
}

// Replaces the inherited preview, which would wait for the second click: here something is shown
// from the first one on.
void FoncPoseAccPlan::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin || !fBase || fBib == 0 || !fBase->GetAcc3Base(fBib)) return;
    Accessoire3D* a = nullptr;
    if (fNbClick == 1) {
        // The line placement along the first direction, with the first spacing.
        fNumero = Accessoire3D::kHistoLigne;
        a = CalculLigne(GetLastPntC());
        // NouvelAcc writes fNumero into the history, so the number is borrowed for the line and
        // must be put back at once. Otherwise the array would later be placed with a line's
        // history.
        fNumero = Accessoire3D::kHistoPlan;
    } else if (fNbClick == 2) {
        a = CalculNewAcc(GetLastPntC());
    } else {
        return;
    }
    if (a) {
        a->FlagON(ElemBase::kApercu);
        a->Trace(dessin);
    }
    fBase->Unlock();
}

// ---- By two points (1703)

FoncPoseAcc2Pt::FoncPoseAcc2Pt() {
    fNumero = uint32_t(Accessoire3D::kHisto2Pt);
    fNbClickMax = 2;
}

// The first two points are the clicks, so of the work plane's axes only the third is stored. The
// settings' scales therefore travel as parameters 4 to 6, in thousandths: a scale of 0.5 becomes
// 500.
Accessoire3D* FoncPoseAcc2Pt::CalculNewAcc(const PntC& last) {
    Historique* h = nullptr;
    Accessoire3D* a = NouvelAcc(3, 6, &h);
    if (!a) return nullptr;
    PntC axes[3];
    AxesPlan(axes);
    Acc3Param* r = Reglages();
    h->SetPntC(fPntC[0], 1);
    h->SetPntC(last, 2);
    h->SetPntC(axes[2], 3);
    ParametresCommuns(h, r);
    h->SetParam(r ? double(r->fEchelleX) * 1000 : 1000.0, 4);
    h->SetParam(r ? double(r->fEchelleY) * 1000 : 1000.0, 5);
    h->SetParam(r ? double(r->fEchelleZ) * 1000 : 1000.0, 6);
    return Regenerer(a) ? a : nullptr;
}

// The inherited part comes first, then the segment, which is drawn even when no accessory could be
// built.
void FoncPoseAcc2Pt::Reticule(XPoint3& point) {
    FoncPoseAcc::Reticule(point);
    TDessin* dessin = GetDessin();
    XPoint3 premier;
    if (!dessin || fNbClick != 1 || !GetPnt3(&premier, 1)) return;
    dessin->StartPath();
    dessin->DrawSeg(premier, GetLastPnt3(), 0);
    dessin->EndPath();
}

// ---- By three points (1704, 1705)

FoncPose1Acc3Pt::FoncPose1Acc3Pt(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 3;
}

// Has its own layout: three clicks and the plane's normal as points 1 to 4, and the scales as
// parameters 1 to 3, where the two-point placement has 4 to 6. The angle and the vertical switch
// are not stored; the insertion point is set on the record by NouvelAcc.
Accessoire3D* FoncPose1Acc3Pt::CalculNewAcc(const PntC& last) {
    Historique* h = nullptr;
    Accessoire3D* a = NouvelAcc(4, 3, &h);
    if (!a) return nullptr;
    // The work plane's normal as the drawing gives it.
    XPoint3 origine(0, 0, 0);
    // Used as it is when the tool has no drawing to ask.
    XVecteur3 normale(0, 0, 1);
    if (TDessin* dessin = GetDessin()) dessin->GetPlanTravail(origine, normale);
    PntC n;
    n.Init(&normale);
    Acc3Param* r = Reglages();
    h->SetPntC(fPntC[0], 1);
    h->SetPntC(fPntC[1], 2);
    h->SetPntC(last, 3);
    h->SetPntC(n, 4);
    h->SetParam(r ? double(r->fEchelleX) * 1000 : 1000.0, 1);
    h->SetParam(r ? double(r->fEchelleY) * 1000 : 1000.0, 2);
    h->SetParam(r ? double(r->fEchelleZ) * 1000 : 1000.0, 3);
    return Regenerer(a) ? a : nullptr;
}

// One click is not enough to size the accessory, so a plain line is drawn first. After the second
// click the accessory itself appears, without the preview flag.
void FoncPose1Acc3Pt::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin) return;
    XPoint3 premier;
    if (fNbClick == 1 && GetPnt3(&premier, 1)) {
        const XPoint3 curseur = GetLastPnt3();
        dessin->MoveTo(&premier);
        dessin->LineTo(&curseur);
    } else if (fNbClick == 2) {
        Apercu(false);
    }
}

// ---- 2D accessories

namespace {

Acc2Param* Reglages2D(FonctionHote* document) {
    PreferenceDoc* prefs = document ? document->GetPreferences() : nullptr;
    return prefs ? prefs->GetAcc2Param() : nullptr;
}

// The settings' scale of 2D accessories is 1 unless taken from a placed accessory, and no control
// shows it: a library drawing placed at 1 would come full size into a page layout, a house
// hundreds of times the page. At 1 the drawing is placed as its library document prints,
// relative to the document that receives it: the ratio of the two print scales (a plan printing
// at 1:100 placed in a layout printing at 1:1 gets 1/100; between two documents printing at the
// same scale it stays 1). 1 when either scale is not a positive number.
double EchelleImprimee(BaseDD& hote, uint32_t bib) {
    BaseDD* lib = hote.GetAcc2Base(bib);
    if (!lib) return 1;
    const double parLib = double(lib->GetEchelle());
    const double parHote = double(hote.GetEchelle());
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // values; the finite tests refuse infinity.
    if (!(parLib > 0) || !(parHote > 0) || !std::isfinite(parLib) || !std::isfinite(parHote))
        return 1;
    // A library printing at 1:50 in a document printing at 1:200 gives 200 / 50, so it is placed
    // at 4.
    return parHote / parLib;
}

} // namespace

// The counts of history points and parameters must agree with n and m in CalculNewDrawing.
OutilPoseAccessoire2D::OutilPoseAccessoire2D() {
    fNbClickMax = 1;
    fNbPntCHisto = 1;
    fNbParamHisto = 5;
}

// The command number is imposed whatever number was passed. An entry is accepted here on its file
// path alone, because it may be an image, which has no library base to open; CalculNewDrawing
// makes the finer test.
int16_t OutilPoseAccessoire2D::IFonction(FonctionHote* document, uint32_t number) {
    if (int16_t err = FonctionT::IFonction(document, number)) return err;
    fNumero = kCommande;
    BddListe* liste = fBase ? fBase->GetAcc2Liste() : nullptr;
    if (!liste) return -1;
    Acc2Param* reglages = Reglages2D(document);
    fBib = reglages ? uint32_t(reglages->fAccessoire) : 0;
    if (fBib == 0 || liste->GetChemin(fBib).empty()) {
        fBib = ChoisirBibliotheque(liste, document);
        if (fBib == 0) return -1;
        if (reglages) reglages->fAccessoire.Set(fBib);
    }
    return 0;
}

// Read again at each use, so a new choice in the settings takes effect while the tool is active.
// If the settings' entry is 0 or has no path, the last good one stays in fBib.
uint32_t OutilPoseAccessoire2D::Entree() {
    Acc2Param* reglages = Reglages2D(fDoc);
    BddListe* liste = fBase ? fBase->GetAcc2Liste() : nullptr;
    const uint32_t choisie = reglages ? uint32_t(reglages->fAccessoire) : 0;
    if (liste && choisie != 0 && !liste->GetChemin(choisie).empty()) fBib = choisie;
    return fBib;
}

// Shared by the preview and the click. The preview passes dire as false, because a missing library
// would otherwise give a message and a sound at each mouse move.
Accessoire2D* OutilPoseAccessoire2D::CalculNewDrawing(const PntC& last, bool dire) {
    if (!fBase) return nullptr;
    const uint32_t bib = Entree();
    const bool image = !Accessoire2D::CheminImage(fBase, bib).empty();
    if (!image && !fBase->GetAcc2Base(bib)) {
        if (dire && fDoc) fDoc->AfficheMessageSon(kMessageSansAccessoire2D, kSonEchec);
        return nullptr;
    }
    Acc2Param* reglages = Reglages2D(fDoc);
    // These stand when there are no settings: scale 1, angle 0, first page.
    double echelle = 1, angle = 0, page = 1, calque = 0, code = 0;
    if (reglages) {
        echelle = double(reglages->fEchelle);
        angle = double(reglages->fAngle);
        page = double(int16_t(reglages->fDessin));
        calque = double(uint32_t(reglages->fCalqueSet));
        code = double(uint32_t(reglages->fValeur1));
    }
    const uint32_t n = 1, m = 5;
    const uint32_t taille = uint32_t(sizeof(Accessoire2D) + Historique::Taille(n, m));
    void* place = fBase->GetNouveau(taille);
    if (!place) return nullptr;
    auto* a = ::new (place) Accessoire2D;
    a->SetTaille(taille);
    a->IAccessoire2D(fBase, reglages, bib, 0);
    // A scale of exactly 1 counts as not chosen, and images keep it. For a plan printing at 1:100
    // placed in a layout at 1:1, echelle becomes 0.01 and parameter 1 below is stored as 10.
    if (echelle == 1 && !image) echelle = EchelleImprimee(*fBase, bib);
    Historique* h = nullptr;
    if (a->GetNewHistorique(&h, kCommande, n, m) != 0 || !h) {
        fBase->Unlock();
        return nullptr;
    }
    h->Init(kCommande, n, m);
    h->SetPntC(last, 1);
    h->SetParam(echelle * 1000, 1);
    h->SetParam(angle * 1000, 2);
    h->SetParam(page, 3);
    h->SetParam(calque, 4);
    h->SetParam(code, 5);
    // Run only once the point and the five parameters are in place, since the history builds the
    // accessory from them.
    if (a->ExecuteHistos() != 0) {
        fBase->Unlock();
        return nullptr;
    }
    if (!HistoireGardee(fDoc)) a->EffaceHistorique(uint32_t(sizeof(Accessoire2D)));
    return a;
}

namespace {

// The flags of a 2D accessory that change the drawing it computes.
constexpr uint32_t kFlagsDessin = Accessoire2D::kMediaBox | Accessoire2D::kSansTextes;

} // namespace

// The cached drawing serves as long as the entry, drawing, layer setting and drawing flags match
// and its base still exists. Position, scale and angle are not compared, so moving the mouse does
// not discard it. On a mismatch the cache is given up and a is left to compute its own drawing.
void OutilPoseAccessoire2D::DonnerApercu(Accessoire2D& a, bool ceder) {
    const bool meme = fApercu.bib == a.GetBibID() && fApercu.dessin == a.GetNumDessin() &&
                      fApercu.calque == a.GetCalqueDessin() &&
                      fApercu.flags == (a.GetFlags() & kFlagsDessin);
    if (fApercu.base != 0 && (!meme || !fBase->GetBaseElement(fApercu.base))) OublierApercu();
    if (fApercu.base == 0) return;
    a.SetNoBaseDessin(fApercu.base);
    // Cleared without returning the base: its number now belongs to the accessory, and a later
    // OublierApercu must not give it back.
    if (ceder) fApercu = Apercu();
}

// Can be called with nothing cached. Resetting the record after the return keeps the same base
// from being given back twice.
void OutilPoseAccessoire2D::OublierApercu() {
    if (fApercu.base != 0 && fBase) fBase->RendreBaseElement(fApercu.base);
    fApercu = Apercu();
}

// Leaving the tool without placing anything would otherwise keep the preview's base reserved.
void OutilPoseAccessoire2D::DoBeforeDelete(int16_t) {
    OublierApercu();
}

void OutilPoseAccessoire2D::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin || !fBase || fNbClick != 0) return;
    // Library documents only: an image has no drawing to compute its box from.
    const uint32_t bib = Entree();
    if (bib == 0 || !Accessoire2D::CheminImage(fBase, bib).empty() || !fBase->GetAcc2Base(bib))
        return;
    Accessoire2D* a = CalculNewDrawing(GetLastPntC(), false);
    if (!a) return;
    // The drawing is computed once for the preview and kept while it shows the same.
    DonnerApercu(*a, false);
    // On the first preview, or after a change, the drawing just computed is remembered with what
    // it was computed for. The flags are masked as in DonnerApercu, otherwise the comparison there
    // could fail each time.
    if (fApercu.base == 0 && a->GetAccBase())
        fApercu = {a->GetNoBaseDessin(), a->GetBibID(), a->GetNumDessin(), a->GetCalqueDessin(),
                   a->GetFlags() & kFlagsDessin};
    // Comes after the drawing has been attached, since the box is computed from it.
    a->CalculEncombrement();
    a->FlagON(ElemBase::kApercu);
    a->Trace(dessin);
    fBase->Unlock();
}

int16_t OutilPoseAccessoire2D::Do() {
    fNbClick = 0;
    if (!fBase || fClicks.empty()) return -1;
    Accessoire2D* a = CalculNewDrawing(fClicks.front().pntC, true);
    if (!a) return 0;
    // The drawing the preview computed is the placed accessory's.
    DonnerApercu(*a, true);
    if (fBase->AjouterElement(a, 1, 0) != 0) {
        fBase->Unlock();
        return -1;
    }
    // The new element is the last one, so the count gives its ID. It is fetched again by that ID
    // after the unlock, and its box is computed before it is drawn.
    fDernier = fBase->GetNbElem();
    fBase->Unlock();
    if (ElemBase* e = fBase->GetElem(fDernier)) {
        e->CalculEncombrement();
        if (TDessin* dessin = GetDessin()) e->TraceUneFamille(dessin);
    }
    fBase->Modified(1);
    fBase->Unlock();
    return 0;
}

// ---- Door frames

FoncPoseHui::FoncPoseHui() {
    fNbClickMax = 1;
}

// The library must open at the start, because Construire uses fBib without reading the settings'
// entry again. Another library chosen in the settings is taken up when the tool is next started.
int16_t FoncPoseHui::IFonction(FonctionHote* document, uint32_t number) {
    if (int16_t err = FonctionT::IFonction(document, number)) return err;
    fNumero = kCommande;
    BddListe* liste = fBase ? fBase->GetHuiListe() : nullptr;
    if (!liste) return -1;
    PreferenceDoc* prefs = document ? document->GetPreferences() : nullptr;
    HuiParam* reglages = prefs ? prefs->GetHuiParam() : nullptr;
    fBib = reglages ? uint32_t(reglages->fHuisserie) : 0;
    if (fBib == 0 || !fBase->GetHuiBase(fBib)) {
        fBib = ChoisirBibliotheque(liste, document);
        if (fBib == 0 || !fBase->GetHuiBase(fBib)) return -1;
        if (reglages) reglages->fHuisserie.Set(fBib);
    }
    return 0;
}

bool FoncPoseHui::AvecSnapSpecial(uint32_t* mask) {
    // The general switch and the characteristic points of openings only.
    *mask = 0x102;
    return true;
}

// Prepares the frame completely but does not run its history. The preview runs it on the loose
// record through CalculNewAcc, while Do adds the record first and lets AjouterEtDessiner run it by
// ID.
Accessoire3D* FoncPoseHui::Construire(const PntC& last) {
    if (!fBase) return nullptr;
    XPoint3 clic;
    last.GetPt(&clic, fBase);
    fBase->Unlock();
    // A click that leads to no opening ends here, before any record is reserved.
    const uint32_t ouverture = OuvertureCliquee(*fBase, last);
    if (ouverture == 0) return nullptr;
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    HuiParam* reglages = prefs ? prefs->GetHuiParam() : nullptr;
    const uint32_t n = 1, m = 3;
    const uint32_t taille = uint32_t(sizeof(Accessoire3D) + Historique::Taille(n, m));
    void* place = fBase->GetNouveau(taille);
    if (!place) return nullptr;
    auto* a = ::new (place) Accessoire3D;
    a->SetTaille(taille);
    // The frame takes the opening's settings; it is not picked by itself.
    ElemBase* ouv = fBase->GetElem(ouverture);
    ElemParam commun;
    if (ouv) ouv->GetVElemParam(&commun);
    a->IAccessoire(fBase, &commun, fBib);
    // The flags are adjusted after IAccessoire, so that nothing this call sets can override them.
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
        return nullptr;
    }
    h->Init(Accessoire3D::kHistoHuisserie, n, m);
    PntC point;
    // The history point carries the opening's ID together with the clicked position, which ties
    // the frame to the opening.
    point.Init(eReference, &clic, ouverture, 0, 0, 0, nullptr, 0, 0);
    h->SetPntC(point, 1);
    // The order is angle, insertion point, scale, unlike that of the 2D and 3D accessories. The
    // insertion point is read back from the record, so without settings the record's own value is
    // stored.
    h->SetParam(angle * 1000, 1);
    h->SetParam(a->GetInsertPtType(), 2);
    h->SetParam(echelle * 1000, 3);
    return a;
}

Accessoire3D* FoncPoseHui::CalculNewAcc(const PntC& last) {
    Accessoire3D* a = Construire(last);
    if (a && a->ExecuteHistos() != 0) {
        fBase->Unlock();
        return nullptr;
    }
    return a;
}

int16_t FoncPoseHui::Do() {
    fNbClick = 0;
    if (!fBase || fClicks.empty()) return -1;
    Accessoire3D* a = Construire(fClicks.front().pntC);
    if (!a) return -1;
    // Read before the addition: AjouterEtDessiner releases the lock and may kill the frame, after
    // which a can no longer be used.
    const uint32_t ouverture = a->GetIDPere();
    fDernier = AjouterEtDessiner(*fBase, a, GetDessin());
    if (fDernier) {
        // The opening is updated once the frame is built as its child, and only if the placement
        // succeeded.
        if (ElemBase* o = fBase->GetElem(ouverture)) o->MiseAJourFamille(1);
        fBase->Unlock();
    }
    return fDernier ? 0 : -1;
}

void FoncPoseHui::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin || !fBase || fNbClick != 0 || fBib == 0 || !fBase->GetHuiBase(fBib)) return;
    // Over no opening this is null and the cross-hair alone is shown.
    if (Accessoire3D* a = CalculNewAcc(GetLastPntC())) {
        a->FlagON(ElemBase::kApercu);
        a->Trace(dessin);
    }
    fBase->Unlock();
}

// Ties command numbers to makers. The line and three-point classes serve two commands each, so
// their makers pass on the number they receive; the other makers here ignore it.
void EnregistrerOutilsAccessoires() {
    EnregistreFonction(FoncPoseAcc::kCommande,
                       [](int16_t) { return std::make_unique<FoncPoseAcc>(); });
    for (int16_t n :
         {int16_t(Accessoire3D::kHistoLigne), int16_t(Accessoire3D::kHistoLigneRepartie)})
        EnregistreFonction(n, [](int16_t c) { return std::make_unique<FoncPoseAccLigne>(c); });
    EnregistreFonction(int16_t(Accessoire3D::kHistoPlan),
                       [](int16_t) { return std::make_unique<FoncPoseAccPlan>(); });
    EnregistreFonction(int16_t(Accessoire3D::kHisto2Pt),
                       [](int16_t) { return std::make_unique<FoncPoseAcc2Pt>(); });
    for (int16_t n : {int16_t(Accessoire3D::kHisto3Pt), int16_t(Accessoire3D::kHisto3PtLibre)})
        EnregistreFonction(n, [](int16_t c) { return std::make_unique<FoncPose1Acc3Pt>(c); });
    EnregistreFonction(OutilPoseAccessoire2D::kCommande,
                       [](int16_t) { return std::make_unique<OutilPoseAccessoire2D>(); });
    EnregistreFonction(FoncPoseHui::kCommande,
                       [](int16_t) { return std::make_unique<FoncPoseHui>(); });
    EnregistrerOutilsHuisseries();
    EnregistrerOutilsBibliotheques();
    EnregistrerFoncPoseDrawingFit();
}

// Registers an empty maker for each of the nine numbers given one above, then undoes the three
// delegated registrations. A command added to one function must be added to the other.
void OublierOutilsAccessoires() {
    for (uint32_t n :
         {uint32_t(FoncPoseAcc::kCommande), Accessoire3D::kHistoLigne,
          Accessoire3D::kHistoLigneRepartie, Accessoire3D::kHistoPlan, Accessoire3D::kHisto2Pt,
          Accessoire3D::kHisto3Pt, Accessoire3D::kHisto3PtLibre,
          uint32_t(OutilPoseAccessoire2D::kCommande), uint32_t(FoncPoseHui::kCommande)})
        EnregistreFonction(int16_t(n), {});
    OublierOutilsHuisseries();
    OublierOutilsBibliotheques();
    OublierFoncPoseDrawingFit();
}
