#include "app/TKorDocLaunch.h"

#include "app/KeyTable.h"
#include "app/KorGlobals.h"
#include "app/KorMessages.h"
#include "app/KorPrint.h"
#include "app/KorQuestions.h"
#include "app/KorWindow.h"
#include "app/TKorDoc.h"
#include "drawing/Drawing.h"
#include "drawing/TDessin2D.h"
#include "elements/building/Building.h"
#include "elements/drafting/Drafting.h"
#include "elements/drafting/Fontes.h"
#include "files/FileEntete.h"
#include "files/names/TFileName.h"
#include "foundation/Hooks.h"
#include "foundation/Messages.h"
#include "foundation/ResSTR.h"
#include "foundation/Table.h"
#include "hidden/PersApel.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/elements/GenresModele.h"
#include "model/lists/LReglageCalque.h"
#include "model/settings/PreferenceApp.h"
#include "perspective/Perspective.h"
#include "platform/framework/FrameworkError.h"
#include "tools/selection/FoncPipette.h"
#include "tools/vues/FoncDefBoite.h"
#include "tools/vues/FoncPers.h"

#include "platform/system/Screen.h"

LaunchObserver gLaunchObserver = nullptr;
int gLaunchFailedStep = 0;
int32_t gLaunchFailedCode = 0;

namespace {

// The engine's zone exists (its release writes the anomaly report).
bool gEngineStarted = false;

void Step(int n) {
    if (gLaunchObserver) gLaunchObserver(n);
}

int16_t Fail(int step, int32_t code) {
    gLaunchFailedStep = step;
    gLaunchFailedCode = code;
    return -1;
}

// The element classes: the clone table, then every library's kinds and services, each library
// after those it builds on.
int32_t PrepareElementClasses() {
    if (OSErr err = ElemBase::AtLaunch()) return err;
    if (OSErr err = EnregistrerGenresModele()) return err;
    LaunchDrawing();
    if (OSErr err = LaunchBuilding()) return err;
    if (OSErr err = LaunchDrafting()) return err;
    LaunchPerspective();
    return 0;
}

int32_t MakeBMPTable() {
    auto* table = new Table;
    if (!table) return -108;
    gBMPTable = table;
    if (OSErr err = table->ITable(4)) return err;
    if (OSErr err = table->AjouterPossible(kBMPTableRoom)) return err;
    const uint32_t zero = 0;
    for (uint32_t i = 0; i < kBMPTableEntries; ++i)
        if (!table->Ajouter(&zero)) return -108;
    return 0;
}

// A new layer setting is made from the layers of its document.
void InstallerCalquesDocument() {
    LReglageCalque::gDocCalques = [](TKorDoc* doc) -> LCalque* {
        BaseDD* base = doc ? doc->GetBase() : nullptr;
        return base ? base->GetListeCalque() : nullptr;
    };
    MarkHook(Hook::kDocCalques, true);
}

void ResetCalquesDocument() {
    LReglageCalque::ResetHooks();
    MarkHook(Hook::kDocCalques, false);
}

} // namespace

int16_t TKorDoc_AtLaunch() {
    gLaunchFailedStep = 0;
    gLaunchFailedCode = 0;

    Step(1);
    WriteJournalES(gTFN_Application.GetFileName(), "Launch KOR");

    Step(2);
    if (!gMess) gMess = new ResSTR(kGeneralMessages);
    if (!gMess) return Fail(2, -108);

    Step(3);
    if (!gFoncMess) gFoncMess = new ResSTR(kToolPrompts);
    if (!gFoncMess) return Fail(3, -108);

    Step(4);
    if (OSErr err = CreerFontes()) return Fail(4, err);

    Step(5);
    if (int16_t err = PreferenceApp::InitGlobalsPrefsKor()) return Fail(5, err);

    Step(6);
    if (int32_t err = PrepareElementClasses()) return Fail(6, err);

    Step(7);
    // The header record every document written carries, filled from this machine; when the
    // database's launch cannot make the clipboard it also goes to "KOR_ENV.txt".
    gFileEntete.IFileEntete();
    if (OSErr err = BaseDD::AtLaunch()) {
        if (err & 1) gFileEntete.WriteTexte();
        return Fail(7, err);
    }
    LaunchDocumentFiles();
    LaunchImpression();
    LaunchQuestions();
    EnregistrerOutilsCamera();
    EnregistrerOutilBoite();
    EnregistrerOutilPipette();
    InstallMessageLineWriter();
    InstallerCalquesDocument();
    // Failures the framework reports at its edges go to the session log too.
    SetExceptionLogger([](const std::string& line) { KorPrintf("%s", line); });

    Step(8);
    FillKeyTable();

    Step(9);
    gNewAsFirtsItem = GetKorMessage(403);
    gCurrentAsFirtsItem = GetKorMessage(422);

    Step(10);
    if (int16_t err = InitPers()) return Fail(10, err);
    gEngineStarted = true;

    Step(11);
    if (int16_t err = InitGlobals()) return Fail(11, err);

    Step(12);
    gPref->fBoutonsCouleur = platform::system::MainScreenDepth() == 8 ? 0 : 1;

    Step(13);
    if (HasOpenGL()) {
        if (int32_t err = MakeBMPTable()) return Fail(13, err);
    }
    return 0;
}

int16_t TKorDoc_AtExit() {
    ReleaseMessages();
    ElemBase::AtExit();
    BaseDD::AtExit();
    // A launch that failed before the engine leaves no zone and nothing to report.
    if (gEngineStarted) DeleteBufPers();
    gEngineStarted = false;
    PreferenceApp::ReleaseGlobalsPrefsKor();
    SupprimerFontes();
    ReleaseGlobals();
    delete gBMPTable;
    gBMPTable = nullptr;
    ClearKeyTable();
    ResetDocumentFiles();
    ResetQuestions();
    ResetMessageLineWriterHook();
    ResetCalquesDocument();
    SetExceptionLogger({});
    ResetImpression();
    WriteJournalES({}, "Quit KOR");
    return 0;
}
