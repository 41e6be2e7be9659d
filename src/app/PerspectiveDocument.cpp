// The document's hidden-line runs: the perspective commands, the run on the model of the main
// drawing view with its report, the tracing of the result, and the copy of a result into a new
// document.

#include "app/PerspectiveDocument.h"
#include "app/FenetresDocument.h"
#include "app/OutilsDocument.h"
#include "app/PalettesDocument.h"
#include "app/TKorDoc.h"

#include "app/KorFormat.h"
#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/TApplicationKor.h"
#include "app/TCommandKor.h"

#include "drawing/Photo.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "drawing/TraceBase.h"
#include "foundation/BilanPers.h"
#include "foundation/ClutColors.h"
#include "foundation/Messages.h"
#include "foundation/PVec3.h"
#include "foundation/TMemo.h"
#include "hidden/BaseDDPers.h"
#include "hidden/EqListe.h"
#include "hidden/Light.h"
#include "hidden/PersApel.h"
#include "hidden/PersGroupe.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/lists/CoupeListe.h"
#include "model/settings/CoupeParam.h"
#include "model/lists/DListe.h"
#include "model/elements/ElemBase.h"
#include "model/lists/ElemCoupe.h"
#include "model/lists/ElemD.h"
#include "model/lists/EnvListe.h"
#include "model/lists/LCalque.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"

#include "platform/framework/TEventLoop.h"

#include <unistd.h>

#include <cmath>
#include <numbers>

namespace {

// Indexed by phase - 1, so the order matters and the numbers need not follow each other: phase 1
// gives message 145, phase 4 (the shading) gives 297, phase 5 (a stopped run) gives 174.
constexpr int16_t kMessagesPhase[] = {145, 146, 147, 297, 174};
constexpr int16_t kMessageFin = 165;
constexpr int16_t kMessageFinCoupe = 166; // the same report for a hidden-line section
constexpr int16_t kMessageProbleme = 148;

// The largest block the system could still give, in bytes.
double MemoireLibre() {
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    // sysconf answers -1 for a value it can't give, and the result is then zero. The product is
    // made in double because, where long has 32 bits, 1,000,000 pages of 4096 bytes would already
    // overflow it.
    const long taille = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || taille <= 0) return 0;
    return double(pages) * double(taille);
}

} // namespace

// ---- The part of the document

PerspectiveDocument::PerspectiveDocument(TKorDoc& document) : fDoc(document) {}

PerspectiveDocument::~PerspectiveDocument() {
    // Releasing the result writes into the parameter block of the drawing that ran, so that
    // drawing must still exist when this part of the document is destroyed.
    LibereMemoirePers();
}

// ---- The timing record

RapportPers::RapportPers(TKorDoc* document, TKorWin* window)
    : fDocument(document), fFenetre(window) {
    // Every stamp starts at the same instant, so a difference between two stamps is defined even
    // when a phase never recorded its own.
    UnsignedWide maintenant;
    GetPrecTime(&maintenant);
    for (UnsignedWide& t : fTemps)
        t = maintenant;
}

void RapportPers::Note(int32_t which) {
    if (which >= 0 && which < kNbTemps) GetPrecTime(&fTemps[which]);
}

void RapportPers::Affiche(long phase) {
    // The bounds protect the table index below; a phase outside 1 to 5 shows nothing.
    if (phase < 1 || phase > 5) return;
    const std::string texte =
        KorFormat(GetKorMessage(kMessagesPhase[phase - 1]), {KorFormatArg(int32_t(phase))});
    if (fDocument)
        fDocument->AfficheMessage(texte, fFenetre);
    else
        PrintMessage("%s", texte);
}

// Stamps the end of a stage, then shows its message. Phases other than 1, 2 and 3 record no time
// and only reach Affiche.
void RapportPers::Phase(int32_t phase) {
    if (phase == 1) {
        Note(kDebut);
    } else if (phase == 2) {
        Note(kCree);
    } else if (phase == 3) {
        Note(kCache);
        // The tracing start is provisionally the end of the hidden-line stage, which makes the
        // shading time zero. CalculPers stamps it again once the shading is done or skipped.
        fTemps[kTraceDe] = fTemps[kCache];
    }
    Affiche(phase);
}

// ---- The commands

int16_t PerspectiveDocument::DoCmdPers(int16_t command) {
    // The range test depends on the numeric order of the command constants. A number inside the
    // range without a case of its own is still refused by the default branch.
    if (command < cmd::kCameraPerspective || command > cmd::kNouveauDessinVue)
        return TKorDoc::kCmdPasAMoi;
    PersParam* reglages = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetPersParam() : nullptr;
    switch (command) {
    case cmd::kCameraPerspective:
    case cmd::kCameraPerspectiveHauteur:
    case cmd::kCameraAxonometrique:
        return fDoc.Outils().ActiverFabrique(command);
    case cmd::kPerspectiveTelleQuelle:
        CalculPers();
        return TKorDoc::kCmdFaitMessage;
    case cmd::kPerspectiveCachee:
    case cmd::kCoupeCachee:
        // With Option the command opens its settings page instead: nothing is computed and the
        // perspective or section mode stays as it was.
        if (IsKorOptionKeyDown()) {
            fDoc.DoMenuCommand(command == cmd::kPerspectiveCachee ? cmd::kPagePerspectiveBis
                                                                  : cmd::kPageCoupesBis);
            return TKorDoc::kCmdFait;
        }
        // The mode is set before the run because the parameter block is initialised from these
        // settings and the final report reads the mode to choose its message. The "telle quelle"
        // command above skips this and runs in whichever mode was last set.
        if (reglages) reglages->fModeVuePers = command == cmd::kPerspectiveCachee ? 0 : 1;
        CalculPers();
        return TKorDoc::kCmdFaitMessage;
    case cmd::kResultatNouveauDocument:
        CreateNewDocForPers();
        return TKorDoc::kCmdFait;
    case cmd::kNouveauDessinVue:
        CreateNewDrawing();
        return TKorDoc::kCmdFait;
    default:
        return TKorDoc::kCmdPasAMoi;
    }
}

// ---- The run

PrmPers* PerspectiveDocument::MakeNewPrmPers() {
    return MakeNewPrmPers(fDoc.GetDessin());
}

// Prepares the drawing's own parameter block and returns a pointer to it; the caller doesn't own
// it. The section definition is copied into the preferences first, since the block is then
// initialised from them. Null means there is no drawing, projection or block, though the section
// settings may already have been changed by then.
PrmPers* PerspectiveDocument::MakeNewPrmPers(TDessin* dessin) {
    if (!dessin) return nullptr;
    PersParam* reglages = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetPersParam() : nullptr;
    CoupeParam* coupe = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetCoupeParam() : nullptr;
    BaseDD* base = fDoc.GetBase();
    // The chosen section definition, or the first when the choice is none or beyond the list.
    if (CoupeListe* liste = base ? base->GetCoupeListe() : nullptr) {
        const uint32_t nb = liste->GetNbElem();
        // Going through 16 unsigned bits turns a negative choice into a large one: -1 becomes
        // 65535 and falls back to the first section. In a list of three, 2 stays 2, while 0 and 7
        // both give 1.
        uint32_t n = reglages ? uint32_t(uint16_t(reglages->fCoupe)) : 0;
        if (n == 0 || n > nb) n = 1;
        // For an empty list n is still 1, so the count is tested before fetching; the section
        // settings then keep their previous values.
        if (nb > 0 && coupe)
            if (auto* definition = static_cast<ElemCoupe*>(liste->GetElement(n)))
                *coupe = definition->GetParam();
        // The definition was copied by value above, so its pointer is no longer needed once the
        // list is unlocked.
        liste->Unlock();
    }
    Projection* projection = dessin->GetProj();
    if (!projection) return nullptr;
    dessin->InitPrmPers();
    PrmPers* prm = dessin->GetPrmPers();
    if (!prm) return nullptr;
    prm->Init(base, projection, dessin->GetClipFenetre(), reglages, coupe);
    return prm;
}

// Runs the hidden-line computation on the current drawing, then shades, traces and reports the
// result. The arena and the result code stay in the document afterwards, so that RetracerResultat
// can draw again and CreateNewDocForPers can copy without computing again.
void PerspectiveDocument::CalculPers() {
    // The run belongs to the view in front when it starts: its result and its report go there,
    // whichever of the document's windows comes to the front while it runs.
    TDessin* dessin = fDoc.GetDessin();
    BaseDD* base = fDoc.GetBase();
    // A run asked for from inside a run (a view redrawn meanwhile under the automatic
    // perspective) would free the arena the first one works in: the first one goes on alone.
    if (!dessin || !base || fEnCours) return;
    // The flag is cleared by a destructor so that every way out releases it, including the early
    // return when no parameter block can be made. Left set, it would block all later runs.
    struct EnCours {
        bool& flag;
        explicit EnCours(bool& f) : flag(f) { flag = true; }
        ~EnCours() { flag = false; }
    } enCours(fEnCours);
    // The view stays null when no view shows this drawing. The run still goes ahead, but no view
    // is invalidated and the report gets no particular window.
    TKorView* vue = nullptr;
    for (TKorView* v : fDoc.Fenetres().GetKorViews())
        if (v->GetDessin() == dessin) vue = v;
    TKorWin* fenetre = vue ? dynamic_cast<TKorWin*>(vue->GetWindow()) : nullptr;
    PersParam* reglages = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetPersParam() : nullptr;
    // The drawing's clip type is set aside and replaced by 0 for both the computation and the
    // tracing. Both ways out after this point must call restaureClip, and the clip volume is
    // updated after each change of type so that the two agree.
    const int16_t typeClip = dessin->GetTypeClip();
    dessin->SetTypeClip(0);
    dessin->MiseAJourClipVol();
    const auto restaureClip = [&] {
        dessin->SetTypeClip(typeClip);
        dessin->MiseAJourClipVol();
    };
    gBilanPers.RAZGenerale();
    RAZBufPers();
    // The result of an earlier run goes first (it may lie in another view's parameter block).
    LibereMemoirePers();
    // This must follow LibereMemoirePers, which reinitialises the block of the drawing that ran
    // before. When that is the same drawing, the reverse order would wipe the parameters just
    // prepared.
    PrmPers* prm = MakeNewPrmPers(dessin);
    if (!prm) {
        restaureClip();
        return;
    }
    base->SetAccListeVisibleClip();
    UpdateScreenClipping(*base, dessin, reglages ? reglages->fAutoCentre : 0);
    int16_t code = 1;
    int32_t count = 0;
    bool arrete = false;
    fMemoirePers = std::make_unique<TMemo>();
    // Recorded together with the arena: LibereMemoirePers needs to know whose parameter block
    // points into the memory it frees.
    fDessinPers = dessin;
    if (fMemoirePers) {
        RapportPers rapport(&fDoc, fenetre);
        // Zero means a result was obtained and 1 that the user stopped the run; other codes skip
        // the tracing and are reported by ProblemeFinPers below.
        code = ::CalculPers(*base, prm, fMemoirePers.get(), &count, &rapport, 1);
        if (code == 1) {
            // Stopped by the user (Escape, Cancel): the phase message says so, and that is all.
            arrete = true;
            rapport.Affiche(5);
        } else if (code == 0) {
            // Shading needs both a shadow mode and the faces switch. Mode 1 takes its light from
            // the heliodon settings and mode 2 from the observer's direction towards the target;
            // another mode, or mode 2 without a projection, leaves the result unshaded.
            if (reglages && reglages->fOmbre != 0 && reglages->fFaces != 0) {
                Light lumiere;
                bool ombre = true;
                if (reglages->fOmbre == 1) {
                    lumiere.InitHeliodon(*reglages);
                } else if (reglages->fOmbre == 2 && dessin->GetProj()) {
                    const Projection& proj = *dessin->GetProj();
                    lumiere.InitInfini(LumiereObservateur(proj.GetObs(), proj.GetCible()),
                                       *reglages);
                } else {
                    ombre = false;
                }
                if (ombre) {
                    rapport.Affiche(4);
                    lumiere.Ombrer(*prm);
                }
            }
            // Stamped whether or not there was shading, so the shading time covers everything
            // since the hidden-line stage and the tracing time starts here.
            rapport.Note(RapportPers::kTraceDe);
            // The drawing and view found at the start are passed explicitly, since the overload
            // without arguments would take whichever is current now.
            TracerResultatPers(dessin, vue);
            rapport.Note(RapportPers::kTraceA);
            PrintMessageFinPers(rapport.fTemps, count, fenetre);
        }
    }
    fCodePers = code;
    restaureClip();
    // A stopped run also has a nonzero code, so without this test the user's own cancellation
    // would raise the problem alert.
    if (!arrete) ProblemeFinPers(code, prm->GetTaillePlace() + 184, count);
    prm->LibereTableFac();
    gBilanPers.WriteFile();
}

// Traces for the current drawing. A front view that shows another drawing is dropped, so that it
// isn't invalidated for a result it doesn't display.
void PerspectiveDocument::TracerResultatPers() {
    TDessin* dessin = fDoc.GetDessin();
    TKorView* vue = fDoc.Fenetres().GetKorView();
    if (vue && vue->GetDessin() != dessin) vue = nullptr;
    TracerResultatPers(dessin, vue);
}

// Draws the groups held by the drawing's parameter block without computing anything. With no
// groups the drawing is still opened, closed and marked as a perspective.
void PerspectiveDocument::TracerResultatPers(TDessin* dessin, TKorView* vue) {
    if (!dessin) return;
    BaseDD* base = fDoc.GetBase();
    PersParam* reglages = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetPersParam() : nullptr;
    dessin->BeginDrawing(1);
    dessin->SetWrMode(1);
    dessin->MiseAJourClipVol();
    dessin->SelectPen(0, 0, ColorFromClut(0));
    PrmPers* prm = dessin->GetPrmPers();
    if (PersGroupe* groupe = prm ? prm->GetObjet() : nullptr) {
        // Visibility against the active clip is settled before the groups are drawn in order.
        if (EqListe* clip = dessin->GetClipActif()) groupe->PartVisible(*clip);
        groupe->TraceOrdre(dessin, reglages ? reglages->fOmbre : 0);
    }
    if (base) base->Unlock();
    dessin->VisualiseCible();
    dessin->EndDrawing(base);
    // This mark makes MontreResultat answer true for the drawing even when the automatic
    // perspective is off.
    dessin->SetPers(1);
    if (vue) vue->InvalidateAll(false, false);
}

bool PerspectiveDocument::MontreResultat() const {
    TDessin* dessin = fDoc.GetDessin();
    if (!dessin || dessin->UseOpenGL()) return false;
    const PersParam* reglages =
        fDoc.GetPreferences() ? fDoc.GetPreferences()->GetPersParam() : nullptr;
    return dessin->IsPers() || (reglages && reglages->fVuePersActive);
}

// Traces the kept result when there is an arena, the current drawing's block has groups and the
// last run ended with code 0; otherwise runs again. The return value says whether a valid result
// exists afterwards.
bool PerspectiveDocument::RetracerResultat() {
    TDessin* dessin = fDoc.GetDessin();
    if (!dessin) return false;
    // A function rather than a saved pointer, because CalculPers may replace the arena and the
    // groups between the first test and the last.
    const auto objet = [&] {
        PrmPers* prm = dessin->GetPrmPers();
        return fMemoirePers && prm ? prm->GetObjet() : nullptr;
    };
    if (objet() && fCodePers == 0)
        TracerResultatPers();
    else
        CalculPers(); // traces its result when it gets one
    return objet() != nullptr && fCodePers == 0;
}

void PerspectiveDocument::PrintMessageFinPers(const UnsignedWide* times, long count,
                                              TKorWin* window) {
    const auto duree = [&](int from, int to) {
        UnsignedWide d;
        PrecTimeDiff(&times[from], &times[to], &d);
        return PrecTimeLisible(&d);
    };
    using R = RapportPers;
    // The four stages share their end points, so they add up to the total. Stamps at 0, 2, 5, 6
    // and 7 seconds give 2 for creation, 3 for hidden lines, 1 for shading, 1 for tracing and 7 in
    // all.
    const std::string creation = duree(R::kDebut, R::kCree);
    const std::string cache = duree(R::kCree, R::kCache);
    const std::string ombres = duree(R::kCache, R::kTraceDe);
    const std::string trace = duree(R::kTraceDe, R::kTraceA);
    const std::string total = duree(R::kDebut, R::kTraceA);
    const long nb = fDoc.GetBase() ? long(fDoc.GetBase()->GetNbElem()) : 0;
    // The run is a section when the hidden-line section command set the settings' switch.
    const PersParam* reglages =
        fDoc.GetPreferences() ? fDoc.GetPreferences()->GetPersParam() : nullptr;
    const bool coupe = reglages && reglages->fModeVuePers != 0;
    // The arguments follow the placeholders of both messages: the run's count, the number of
    // elements in the database, then the five durations with the total last.
    fDoc.AfficheMessage(KorFormat(GetKorMessage(coupe ? kMessageFinCoupe : kMessageFin),
                                  {KorFormatArg(int32_t(count)), KorFormatArg(int32_t(nb)),
                                   KorFormatArg(creation), KorFormatArg(cache),
                                   KorFormatArg(ombres), KorFormatArg(trace), KorFormatArg(total)}),
                        window);
}

void PerspectiveDocument::ProblemeFinPers(int16_t code, uint64_t bytes, long count) {
    if (code == 0) return;
    const std::string queue =
        KorFormat(" for %ld entities Pb=%d", {KorFormatArg(int32_t(count)), KorFormatArg(code)});
    // One divided by 1,048,576, which turns bytes into binary megabytes: 3,145,728 bytes are shown
    // as 3.
    constexpr double kMega = 9.5367431640625e-7;
    std::string texte = KorFormat(GetKorMessage(kMessageProbleme),
                                  {KorFormatArg(double(bytes) * kMega),
                                   KorFormatArg(MemoireLibre() * kMega), KorFormatArg(queue)});
    // The alert text is cut to 511 bytes before it is posted.
    if (texte.size() > 511) texte.resize(511);
    PostAlerteStrCommand(texte);
}

// Drops the result and everything that points into it. With no arena it returns at once, so it can
// be called repeatedly and before any run.
void PerspectiveDocument::LibereMemoirePers() {
    if (!fMemoirePers) return;
    // The groups of the view that ran lay in the arena: they go with it.
    if (fDessinPers)
        if (PrmPers* prm = fDessinPers->GetPrmPers()) prm->Init();
    fDessinPers = nullptr;
    // Remaining locks are released before the arena is destroyed.
    if (fMemoirePers->GetLockCount() > 0) fMemoirePers->UnlockAll();
    fMemoirePers.reset();
}

// ---- Into a new document

TKorDoc* PerspectiveDocument::CreateNewDocForPers() {
    // An existing result is used as it stands, even if the settings have changed since; a run is
    // started only when there is none.
    if (!fMemoirePers) CalculPers();
    TDessin* dessin = fDoc.GetDessin();
    PrmPers* prm = dessin ? dessin->GetPrmPers() : nullptr;
    if (!prm) return nullptr;
    // From here on the result is used up: each way out releases it, so the next call has to
    // compute again.
    if (!prm->GetObjet() || !fMemoirePers || !dessin->GetProj()) {
        LibereMemoirePers();
        return nullptr;
    }
    auto* nouveau =
        gApplicationKor ? dynamic_cast<TKorDoc*>(gApplicationKor->OpenNew(10)) : nullptr;
    if (!nouveau) {
        LibereMemoirePers();
        return nullptr;
    }
    // The new document starts with &fDoc one's settings.
    if (fDoc.GetPreferences() && nouveau->GetPreferences() &&
        fDoc.GetPreferences()->SaveDocumentPrefs("tempPref") == 0)
        nouveau->GetPreferences()->RestoreDocumentPrefs("tempPref");
    BaseDD* cible = nouveau->GetBase();
    BaseDD* source = fDoc.GetBase();
    PersParam* reglages = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetPersParam() : nullptr;
    if (cible && source) {
        // The layers are copied before the result is written, so the new database already has them
        // when the elements arrive.
        if (LCalque* calques = source->GetListeCalque())
            if (cible->GetListeCalque()) calques->LClone(cible->GetListeCalque());
        // The groups are read from the arena here, which is why it is released only at the end of
        // the method.
        EcritResultat(*cible, *prm, reglages ? reglages->fOmbre : 0, *dessin->GetProj());
        source->Unlock();
    }
    if (cible) {
        // Every layer displayable, every element on a shown layer.
        if (LCalque* calques = cible->GetListeCalque()) {
            // List positions and element numbers both start at 1, hence the inclusive upper bounds
            // in this loop and the next.
            for (uint32_t n = 1; n <= calques->GetNbElem(); ++n)
                if (auto* c = calques->GetElement<ECalque>(n)) c->Affichable(1);
            calques->Unlock();
        }
        for (uint32_t id = 1; id <= cible->GetNbElem(); ++id)
            if (ElemBase* e = cible->GetElem(id)) e->FlagON(ElemBase::kAffCalque);
        cible->Unlock();
    }
    // Posted rather than executed, so the zoom isn't carried out in the middle of this method.
    if (gDispatcher) gDispatcher->PostCommand(new TCommandKor(cmd::kZoomAjuster, nouveau));
    // With Option, the new document takes the name of the current drawing and is saved.
    if (fDessinCourant != 0 && IsKorOptionKeyDown() && source) {
        if (DListe* dessins = source->GetDrawingListe()) {
            if (ElemListe* d = dessins->GetElement(uint32_t(fDessinCourant))) {
                std::string nom;
                d->GetName(nom);
                // The title is set before the save command is posted, so the save finds the
                // document already named.
                nouveau->SetTitle(nom);
                if (gDispatcher) gDispatcher->PostCommand(new TCommandKor(30, nouveau));
            }
            dessins->Unlock();
        }
    }
    LibereMemoirePers();
    return nouveau;
}

// ---- A saved drawing of the current view

uint32_t PerspectiveDocument::CreateNewDrawing() {
    BaseDD* base = fDoc.GetBase();
    DListe* liste = base ? base->GetDrawingListe() : nullptr;
    if (!liste) return 0;
    // A local record gathers the view, the work plane and the perspective settings, then is handed
    // to the list. Without a current drawing or preferences, the matching fields keep their
    // defaults.
    ElemD dessin;
    if (TDessin* device = fDoc.GetDessin()) {
        Photo photo;
        device->GetCurrentPhoto(&photo);
        dessin.fPhoto = photo;
        dessin.fTypeVue = int32_t(device->GetIndexPhoto());
        XPoint3 origine;
        XVecteur3 normale;
        if (device->GetPlanTravail(origine, normale)) dessin.SetPlanTravail(origine, normale);
    }
    PersParam* r = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetPersParam() : nullptr;
    dessin.fMode = ElemD::kVue;
    if (r) {
        dessin.fEnvironnement = uint16_t(r->fEnvironnement);
        dessin.fSens = r->fSens;
        dessin.fCoupe = uint16_t(r->fCoupe);
        // The new drawing counts as a perspective or section only while a computed result is held;
        // otherwise it stays a plain view, although the settings are still copied into it.
        if (fMemoirePers) dessin.fMode = r->fModeVuePers ? ElemD::kCoupe : ElemD::kPerspective;
        dessin.fTypeResultat = r->fTypeResultat;
        dessin.fSegments = r->fSegments;
        dessin.fMono = r->fMono;
        dessin.fCouleur = uint32_t(r->fCouleur);
        dessin.fCouleur2 = uint32_t(r->fCouleur2);
        dessin.fFaces = r->fFaces;
        dessin.fOmbre = r->fOmbre;
        dessin.fDessin1 = r->fDessin1;
        dessin.fDessin2 = r->fDessin2;
        dessin.fJour = int16_t(r->fJour);
        dessin.fMois = int16_t(r->fMois);
        dessin.fAn = int16_t(r->fAn);
        dessin.fHeure = int16_t(r->fHeure);
        dessin.fMinute = int16_t(r->fMinute);
        dessin.fLatitude = double(r->fLatitude);
        dessin.fAttenuation = int16_t(uint16_t(r->fAttenuation));
        dessin.fPourcentage = int16_t(uint16_t(r->fAmplification));
        dessin.fNord = double(r->fNord);
        dessin.fVisee = double(r->fVisee);
        dessin.fResultatAffiche = r->fModeVuePers;
        dessin.fDernier = r->fOptions[1];
    }
    const uint32_t id = liste->DialAdd2(&fDoc, &dessin);
    liste->Unlock();
    // Zero means no drawing was added; the elements must then stay untouched, since there is no
    // drawing to attach them to.
    if (id == 0) return 0;
    // Every element shown now belongs to the new drawing.
    for (uint32_t n = 1; n <= base->GetNbElem(); ++n) {
        ElemBase* e = base->GetElem(n);
        // Only elements carrying the kTrace flag join the drawing, whose number is passed in 16
        // bits.
        if (e && e->Is(ElemBase::kTrace)) e->SetDrawingFlag(uint16_t(id), 1);
    }
    base->Unlock();
    return id;
}

// ---- The automatic run

void PerspectiveDocument::UpdatePersOnOff(int16_t command) {
    PersParam* pers = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetPersParam() : nullptr;
    if (!pers) return;
    int16_t bouton = 0;
    switch (command) {
    case cmd::kPersAuto:
        pers->fVuePersActive = 1;
        pers->fModeVuePers = 0;
        bouton = cmd::kPersAutoCoupe;
        break;
    case cmd::kPersAutoCoupe:
        pers->fVuePersActive = 1;
        pers->fModeVuePers = 1;
        bouton = cmd::kPersAutoArret;
        break;
    // Stopping leaves the perspective or section mode as it was; only the automatic display is
    // switched off.
    case cmd::kPersAutoArret:
        pers->fVuePersActive = 0;
        bouton = cmd::kPersAuto;
        break;
    default:
        return;
    }
    gPalettesDocument->SetBoutonPers(&fDoc, bouton);
}

// Chooses the successor of the given command in the same cycle as UpdatePersOnOff, so kPersAuto
// leads to kPersAutoCoupe. A command outside the cycle is returned unchanged and nothing is
// chosen.
int16_t PerspectiveDocument::DoSelPers(int16_t command) {
    switch (command) {
    case cmd::kPersAutoCoupe:
        return fDoc.DoMenuChoice(cmd::kPersAutoArret);
    case cmd::kPersAuto:
        return fDoc.DoMenuChoice(cmd::kPersAutoCoupe);
    case cmd::kPersAutoArret:
        return fDoc.DoMenuChoice(cmd::kPersAuto);
    default:
        return command;
    }
}
