// Documents through the application's command road: new (10), save (30), save as (32), save a
// copy (33), open (20), close (31) with its save question, damaged files, saves the disk refuses,
// automatic saving with the fake clock, and records a file holds that could not be read.

#include "support/PictVectoriel.h"
#include "support/WriteBudget.h"
#include "support/app/Harness.h"

#include "files/FichierTestSupport.h"

#include "app/FichiersDocument.h"
#include "app/KorGlobals.h"
#include "app/TCommandKor.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin2D.h"
#include "drawing/TDessinDevice.h"
#include "drawing/VueDessin.h"
#include "elements/building/MultiFace.h"
#include "elements/drafting/Texte.h"
#include "files/names/FichiersKor.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/services/Questions.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/PrintingParam.h"
#include "model/settings/TriParam.h"

#include "platform/files/AppleDouble.h"
#include "platform/files/Thumbnail.h"
#include "platform/framework/TEventLoop.h"
#include "platform/graphics/Port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using files_tests::Chunk;
using files_tests::Chunks;
using files_tests::Code;
using files_tests::Difference;
using files_tests::GetLong;
using files_tests::PutLong;

namespace {

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// The files of a folder other than the sidecars, by name.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DocumentTest : public ::testing::Test {
protected:
    Harness h;
    TempFolder folder;

    fs::path At(const char* name) const { return folder.Path() / name; }

    // A new document holding walls with a join, an opening, segments, circles, texts,
    // dimensions and a contour, saved to path.
    TKorDoc& SavedDocument(const fs::path& path) {
        TKorDoc& d = h.newDocument();
        files_tests::RemplirDocument(*d.GetBase());
        d.GetBase()->Unlock();
        h.save(30, path);
        return d;
    }

    bool AlertShows(int16_t message) const { return h.alertShows(message); }
};

} // namespace

// ---- New, save, open

TEST_F(DocumentTest, NewSaveOpenSaveGivesIdenticalBytes) {
    TKorDoc& d = SavedDocument(At("a.kor"));
    ASSERT_TRUE(fs::exists(At("a.kor")));
    EXPECT_FALSE(d.IsChanged());
    EXPECT_EQ(d.GetTitle(), "a.kor");
    ASSERT_EQ(h.files.requests.size(), 1u);
    EXPECT_EQ(h.files.requests[0].kind, platform::files::ScriptedChooser::Request::kSave);
    const std::string first = Bytes(At("a.kor"));

    // The chunks of a native document in their order.
    std::string order;
    for (const Chunk& c : Chunks(first))
        order += c.tag + " ";
    EXPECT_EQ(order, "KF01 PRM8 ENV1 CUT2 ACC1 HUI1 AC21 CAL1 STX1 SCO1 RCAL DLS5 HAC1 DATA FINI ");
    EXPECT_EQ(first.substr(0, 4), Code("KF01"));
    EXPECT_EQ(files_tests::Trouve(Chunks(first), "KF01").longueur, 148);
    // The launch filled the header record: the build date leads the payload.
    EXPECT_EQ(first.substr(40, 11), std::string(gFileEntete.GetDate()));
    EXPECT_EQ(first.size() > 51 ? std::string(first.data() + 40).size() : 0u, 11u);

    // The same file again: alert 135, the open document comes forward, nothing more opens.
    EXPECT_EQ(h.open(At("a.kor")), nullptr);
    EXPECT_EQ(h.alerts.shown.back().id, 135);
    EXPECT_EQ(h.front(), &d);

    h.post(31); // unchanged: closes without a question
    EXPECT_EQ(h.documentCount(), 0u);
    TKorDoc* again = h.open(At("a.kor"));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->IsChanged());
    EXPECT_EQ(again->GetTitle(), "a.kor");
    h.save(32, At("b.kor"));
    EXPECT_EQ(again->GetTitle(), "b.kor");
    // Reading sets two display bits on the elements that had none (the joins, never drawn):
    // from the second save on the bytes are the same.
    const std::string second = Bytes(At("b.kor"));
    EXPECT_EQ(second.size(), first.size());
    h.post(31);
    ASSERT_NE(h.open(At("b.kor")), nullptr);
    fs::path last;
    ASSERT_EQ(GetLastOpen(&last), 0);
    EXPECT_EQ(last, At("b.kor")) << "the file read last is remembered";
    h.save(32, At("c.kor"));
    EXPECT_SAME_BYTES(Bytes(At("c.kor")), second);
    // Save writes the document's own file again, with no chooser.
    const size_t asked = h.files.requests.size();
    h.front()->DocumentModified(1);
    h.post(30);
    EXPECT_EQ(h.files.requests.size(), asked);
    EXPECT_SAME_BYTES(Bytes(At("c.kor")), second);
    EXPECT_EQ(h.files.unexpected, 0);
    // No temporary file stays behind.
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"a.kor", "b.kor", "c.kor"}));
}

TEST_F(DocumentTest, ALayoutFileOpensAsALayoutDocument) {
    TKorDoc& d = SavedDocument(At("a.kor"));
    std::string bytes = Bytes(At("a.kor"));
    bytes.replace(0, 4, Code("KFLY"));
    Put(At("l.kly"), bytes);
    TKorDoc* l = h.open(At("l.kly"));
    ASSERT_NE(l, nullptr);
    EXPECT_NE(l, &d);
    EXPECT_TRUE(l->IsLayout());
    EXPECT_FALSE(d.IsLayout());
    h.save(33, At("copy.kly"));
    const std::string copy = Bytes(At("copy.kly"));
    EXPECT_EQ(copy.substr(0, 4), Code("KFLY")) << "a layout writes its own file head";
    EXPECT_EQ(copy.size(), bytes.size());
}

TEST_F(DocumentTest, SaveACopyKeepsTheDocumentAndItsKindAppliesOnce) {
    TKorDoc& d = SavedDocument(At("a.kor"));
    d.DocumentModified(1);
    h.save(33, At("copy.kor"));
    EXPECT_TRUE(d.IsChanged()) << "a copy does not save the document";
    EXPECT_EQ(d.GetTitle(), "a.kor");
    EXPECT_TRUE(Bytes(At("copy.kor")) == Bytes(At("a.kor")));

    // Kinds that write no data are refused, no file is made, and the next save is native.
    for (int16_t kind : {2, 3, 9, 10}) {
        gOutputFormat = kind;
        h.save(33, At("export"));
        EXPECT_FALSE(fs::exists(At("export"))) << kind;
        EXPECT_EQ(gOutputFormat, 1) << kind;
    }
    // An automatic save queued before an export still writes the document, natively.
    gDispatcher->PostCommand(new TCommandKor(30, &d));
    gOutputFormat = 2;
    h.files.Answer(At("export"));
    gDispatcher->PostCommand(new TCommandKor(33, &d));
    h.drain();
    EXPECT_FALSE(d.IsChanged());
    EXPECT_TRUE(Bytes(At("a.kor")) == Bytes(At("copy.kor")));
    EXPECT_FALSE(fs::exists(At("export")));
}

// The File menu's export commands save a copy of their kind under the kind's suffix: the scene
// and the take-off are text files of their formats; the document and its own file stay as they
// were, and the next save is native again.
TEST_F(DocumentTest, TheExportCommandsWriteTheirKindOnceAndLeaveTheDocument) {
    TKorDoc& d = SavedDocument(At("a.kor"));
    const std::string saved = Bytes(At("a.kor"));
    d.DocumentModified(1);
    struct Case {
        CommandNumber command;
        const char* file;
        const char* proposed;
        std::string head;
    };
    // A PICT file: after its header a picture: its size and frame (10 bytes), then the version
    // opcode 0x0011 with version
    // 2 (0x02FF). A JPEG file: the SOI and APP markers. A plot begins a picture (BP). The
    // pictures and the plot are of the document's drawing view.
    const std::string pict = "PICT";
    const std::string pictVersion("\x00\x11\x02\xFF", 4);
    for (const Case& c :
         {Case{FichiersDocument::kCommandExport + 11, "scene.wrl", ".WRL", "#VRML V2.0 utf8"},
          Case{FichiersDocument::kCommandExport + 7, "metre.txt", ".TXT", ""},
          Case{FichiersDocument::kCommandExport + 4, "image.pict", ".PICT", pict},
          Case{FichiersDocument::kCommandExport + 6, "vecteur.pict", ".PICT", pict},
          Case{FichiersDocument::kCommandExport + 5, "image.jpg", ".jpg", "\xFF\xD8\xFF"},
          Case{FichiersDocument::kCommandExport + 8, "trace.hpgl2", ".HPGL2", "BP\n"}}) {
        SCOPED_TRACE(c.file);
        const size_t asked = h.files.requests.size();
        h.files.Answer(At(c.file));
        h.post(c.command);
        ASSERT_EQ(h.files.requests.size(), asked + 1);
        const std::string proposed = h.files.requests.back().proposedName;
        EXPECT_EQ(proposed, std::string("a") + c.proposed) << "a.kor exports as a" << c.proposed;
        ASSERT_TRUE(fs::exists(At(c.file)));
        const std::string bytes = Bytes(At(c.file));
        EXPECT_FALSE(bytes.empty());
        if (c.head == pict) {
            // The file's 512-byte header (zeros), then the picture.
            EXPECT_EQ(bytes.substr(0, 512), std::string(512, '\0'));
            EXPECT_EQ(bytes.substr(512 + 10, 4), pictVersion);
        } else {
            EXPECT_EQ(bytes.substr(0, c.head.size()), c.head);
        }
        EXPECT_NE(bytes.substr(0, 4), Code("KF01")) << "an export is not a document";
        EXPECT_EQ(gOutputFormat, 1);
        EXPECT_TRUE(d.IsChanged()) << "an export does not save the document";
        EXPECT_EQ(d.GetTitle(), "a.kor");
    }
    EXPECT_TRUE(Bytes(At("a.kor")) == saved);
    h.post(30);
    EXPECT_EQ(Bytes(At("a.kor")).substr(0, 4), Code("KF01"));
    EXPECT_FALSE(d.IsChanged());
}

// The plot draws with the pen widths of the document's print settings.
TEST_F(DocumentTest, ThePlotTakesThePenWidthsOfThePrintSettings) {
    TKorDoc& d = SavedDocument(At("a.kor"));
    PrintingParam* impression = d.GetPreferences()->GetPrintingParam();
    const double largeurs[5] = {0.1, 0.35, 0.5, 0.7, 1.0};
    for (int i = 0; i < 5; ++i)
        impression->fLargeurPlume[i].Set(largeurs[i]);
    h.files.Answer(At("trace.hpgl2"));
    h.post(FichiersDocument::kCommandExport + 8);
    std::istringstream plot(Bytes(At("trace.hpgl2")));
    std::vector<std::string> pw;
    for (std::string line; std::getline(plot, line);)
        if (line.rfind("PW", 0) == 0) pw.push_back(line);
    ASSERT_FALSE(pw.empty());
    EXPECT_EQ(pw.front(), "PW0.10");
    for (const std::string& line : pw)
        EXPECT_TRUE(line == "PW0.10" || line == "PW0.35" || line == "PW0.50" || line == "PW0.70" ||
                    line == "PW1.00")
            << line;
}

// The vector picture of a plan fills faces as the view does: walls and slabs show their edges
// (filling their faces in the pen's colour made one black rectangle over the plan, hiding the
// outlines and the opening), while a flattened mesh (a computed drawing put into the model)
// shows its faces in its colour. Texts are picture texts.
TEST_F(DocumentTest, TheVectorPictureFillsFacesAsTheViewDoesAndWritesItsTexts) {
    TKorDoc& d = h.newDocument();
    BaseDD& base = *d.GetBase();
    files_tests::RemplirDocument(base);
    files_tests::Sans<::Texte>(base, [&](::Texte& t) {
        t.ITexte(&base, nullptr, XPoint3(2000, 3000, 0), XVecteur3(0, 500, 0),
                 XVecteur3(20000, 0, 0), 2, true, "Plan du rez");
    });
    base.Unlock();
    h.files.Answer(At("plan.pict"));
    h.post(FichiersDocument::kCommandExport + 6);
    const pict_lecture::PictLue plan = pict_lecture::LitPictVectoriel(Bytes(At("plan.pict")));
    ASSERT_TRUE(plan.ok) << plan.erreur;
    EXPECT_GT(plan.lignes.size(), 100u);
    EXPECT_EQ(plan.polygones, 0);
    bool titre = false;
    for (const auto& t : plan.textes)
        titre = titre || t.texte == "Plan du rez";
    EXPECT_TRUE(titre) << plan.textes.size() << " texts";

    // A flattened mesh of two triangles in green.
    const uint32_t taille = MultiFace::EvalueTaille(6, 0, 2, 0);
    auto* maille = ::new (base.GetNouveau(taille)) MultiFace;
    maille->SetTaille(taille);
    ASSERT_TRUE(maille->IMultiFace(&base, d.GetPreferences()->GetElemParam(), 6, 0, 2, 0));
    const XPoint3 t[6] = {{0, 0, 0},    {5000, 0, 0}, {0, 5000, 0},
                          {6000, 0, 0}, {9000, 0, 0}, {6000, 3000, 0}};
    for (uint32_t i = 0; i < 6; ++i)
        maille->SetPoint(i, t[i]);
    maille->SetFacette3(0, 0, 1, 2);
    maille->SetFacette3(1, 3, 4, 5);
    maille->SetCouleur(0x00AA00);
    maille->FlagON(MultiFace::kAplati);
    ASSERT_EQ(base.AjouterElement(maille, 1, 0), 0);
    base.Unlock();
    h.files.Answer(At("maille.pict"));
    h.post(FichiersDocument::kCommandExport + 6);
    const pict_lecture::PictLue avec = pict_lecture::LitPictVectoriel(Bytes(At("maille.pict")));
    ASSERT_TRUE(avec.ok) << avec.erreur;
    EXPECT_EQ(avec.couleursPolygones, (std::vector<uint32_t>{0x00AA00, 0x00AA00}));
}

TEST_F(DocumentTest, RevertReadsTheFileAgainAndTheEstimateCountsEveryByte) {
    TKorDoc& d = SavedDocument(At("a.kor"));
    const std::string saved = Bytes(At("a.kor"));
    int64_t data = 0, resources = 0;
    d.DoNeedDiskSpace(d.GetFile(), data, resources);
    EXPECT_EQ(data, int64_t(saved.size()) + 4);
    EXPECT_EQ(resources, TDessinDevice::kTaillePreviewInconnue);

    const uint32_t elements = d.GetBase()->GetNbElem();
    files_tests::RemplirDocument(*d.GetBase());
    d.GetBase()->Unlock();
    ASSERT_GT(d.GetBase()->GetNbElem(), elements);
    h.post(34);
    EXPECT_EQ(d.GetBase()->GetNbElem(), elements);
    EXPECT_FALSE(d.IsChanged());
    EXPECT_TRUE(Bytes(At("a.kor")) == saved);
}

TEST_F(DocumentTest, TheToolActiveAtTheSaveComesBackAfterOpening) {
    SavedDocument(At("a.kor"));
    h.post(31);
    std::string bytes = Bytes(At("a.kor"));
    PutLong(bytes, files_tests::Trouve(Chunks(bytes), "PRM8").offset + 8 + 210, 31234);
    Put(At("t.kor"), bytes);
    // The document's command posted once the reading is over, before the loop drains it.
    h.files.Answer(At("t.kor"));
    gDispatcher->PostCommand(new TCommandKor(20, nullptr));
    gDispatcher->RunQueuedCommands();
    ASSERT_EQ(h.documentCount(), 1u);
    // Besides the palettes that the new window opens and its first message (command 0).
    auto pending = gDispatcher->Pending();
    std::erase_if(pending, [](const auto& p) {
        return p.first == 31000 || p.first == 32235 || p.first == 32230 || p.first == 0;
    });
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].first, 31234);
    EXPECT_EQ(pending[0].second, static_cast<TEventHandler*>(h.front()));
    h.drain();
}

TEST_F(DocumentTest, TheDocumentPreferencesAreSavedAndRestoredByTheirCommands) {
    TKorDoc& d = h.newDocument();
    d.GetPreferences()->GetTriParam()->fTriCalques = 2;
    h.post(31030);
    EXPECT_TRUE(fs::exists(h.preferences() / "KorUserDoc.prf"));
    d.GetPreferences()->GetTriParam()->fTriCalques = 0;
    // The restore asks first (message 202).
    gQuestionWindow2 = [](const std::string&) { return kQuestionAnnuler; };
    h.post(31031);
    EXPECT_EQ(d.GetPreferences()->GetTriParam()->fTriCalques, 0);
    gQuestionWindow2 = [](const std::string&) { return kQuestionOK; };
    h.post(31031);
    ResetQuestionWindows();
    EXPECT_EQ(d.GetPreferences()->GetTriParam()->fTriCalques, 2);
    // A new document starts from them; a layout document has a file of its own.
    h.post(31);
    EXPECT_EQ(h.newDocument().GetPreferences()->GetTriParam()->fTriCalques, 2);
    EXPECT_FALSE(fs::exists(h.preferences() / "KorUserDocLY.prf"));
}

// ---- Closing

// A message command writes its message into the document's message line when the loop takes
// it, and never runs once its document has closed.
TEST_F(DocumentTest, AMessageCommandWritesTheMessageLineLaterAndNotAfterTheClose) {
    TKorDoc& d = h.newDocument();
    d.AfficheMessage("before");
    gDispatcher->PostCommand(new TCommandMessageKor(&d, TKorDoc::kMessageFinTemporaire));
    EXPECT_EQ(d.GetMessageLigne(), "before");
    h.drain();
    EXPECT_EQ(d.GetMessageLigne(), GetKorMessage(TKorDoc::kMessageFinTemporaire));

    gDispatcher->PostCommand(new TCommandKor(31, &d));
    gDispatcher->PostCommand(new TCommandMessageKor(&d, TKorDoc::kMessageInconnue));
    h.drain();
    EXPECT_EQ(h.documentCount(), 0u);
    EXPECT_TRUE(gDispatcher->Pending().empty());
}

TEST_F(DocumentTest, ClosingAChangedDocumentAsksAndCommandsOfAClosedDocumentAreDropped) {
    TKorDoc& d = SavedDocument(At("a.kor"));
    const std::string saved = Bytes(At("a.kor"));
    files_tests::RemplirDocument(*d.GetBase());
    d.GetBase()->Unlock();

    h.alerts.answers = {3}; // cancel: the document stays
    h.post(31);
    EXPECT_EQ(h.alerts.shown.back().id, 1001);
    EXPECT_EQ(h.documentCount(), 1u);

    h.alerts.answers = {2}; // don't save: closes, the file as it was
    // A command queued for the document runs no more once it is closed.
    gDispatcher->PostCommand(new TCommandKor(31, &d));
    gDispatcher->PostCommand(new TCommandKor(30, &d));
    h.drain();
    EXPECT_EQ(h.documentCount(), 0u);
    EXPECT_TRUE(Bytes(At("a.kor")) == saved);
    EXPECT_EQ(gDispatcher->GetTarget(), &h.app());

    // Save on closing writes the file; quitting closes every document with its question.
    TKorDoc* o = h.open(At("a.kor"));
    ASSERT_NE(o, nullptr);
    o->GetBase()->Modified(1);
    h.alerts.answers = {1};
    h.post(31);
    EXPECT_EQ(h.documentCount(), 0u);
    TKorDoc& n = h.newDocument();
    n.DocumentModified(1);
    h.alerts.answers = {3};
    h.post(TApplication::kQuitCommand);
    EXPECT_FALSE(h.app().IsQuitting()) << "a cancelled question keeps the application";
    h.alerts.answers = {2};
    h.post(TApplication::kQuitCommand);
    EXPECT_TRUE(h.app().IsQuitting());
}

// ---- Damaged files

TEST_F(DocumentTest, ADamagedFileOpensNothingAndLeavesOpenDocumentsAlone) {
    TKorDoc& d = SavedDocument(At("a.kor"));
    const std::string good = Bytes(At("a.kor"));
    const std::vector<Chunk> chunks = Chunks(good);
    BaseDD* base = d.GetBase();
    const uint32_t elements = base->GetNbElem();

    struct Case {
        std::string what;
        std::string bytes;
    };
    std::vector<Case> cases;
    for (const Chunk& c : chunks) {
        if (c.tag == "FINI") continue;
        cases.push_back({"cut inside " + c.tag, good.substr(0, c.offset + 8 + c.longueur / 2)});
    }
    const auto changed = [&](const char* tag, size_t at, int32_t value) {
        std::string b = good;
        PutLong(b, files_tests::Trouve(chunks, tag).offset + at, value);
        return b;
    };
    cases.push_back({"negative length", changed("CAL1", 4, -8)});
    cases.push_back({"length past the end", changed("HAC1", 4, 1 << 20)});
    cases.push_back({"length four short",
                     changed("STX1", 4, files_tests::Trouve(chunks, "STX1").longueur - 4)});
    cases.push_back(
        {"element count one more",
         changed("DATA", 8, GetLong(good, files_tests::Trouve(chunks, "DATA").offset + 8) + 1)});
    cases.push_back(
        {"list count one more",
         changed("CAL1", 8, GetLong(good, files_tests::Trouve(chunks, "CAL1").offset + 8) + 1)});
    {
        std::string b = changed("ENV1", 0, int32_t(FourCC("ZZZZ")));
        PutLong(b, files_tests::Trouve(chunks, "ENV1").offset + 4, int32_t(good.size()));
        cases.push_back({"unknown tag of a lying length", b});
    }
    cases.push_back({"no 'FINI'", good.substr(0, good.size() - 4)});
    {
        std::string b = good;
        b.replace(12, 4, Code("9999"));
        cases.push_back({"another format code", b});
    }
    {
        std::string b = good;
        b.replace(4, 4, Code("XXXX"));
        cases.push_back({"another creator", b});
    }
    cases.push_back({"empty file", ""});

    for (const Case& c : cases) {
        Put(At("bad.kor"), c.bytes);
        h.clearShown();
        EXPECT_EQ(h.open(At("bad.kor")), nullptr) << c.what;
        EXPECT_TRUE(AlertShows(FichiersDocument::kMessageNotRead)) << c.what;
        EXPECT_EQ(h.documentCount(), 1u) << c.what;
        EXPECT_EQ(h.front(), &d) << c.what;
        EXPECT_EQ(d.GetBase(), base) << c.what;
        EXPECT_EQ(base->GetNbElem(), elements) << c.what;
        EXPECT_FALSE(d.IsChanged()) << c.what;
    }
    // The open document still saves the bytes it saved before.
    h.save(33, At("after.kor"));
    EXPECT_SAME_BYTES(Bytes(At("after.kor")), good);
}

// ---- Saves the disk refuses

TEST_F(DocumentTest, ASaveThatFailsPartWayLeavesThePreviousFileByteForByte) {
    TKorDoc& d = SavedDocument(At("a.kor"));
    const std::string before = Bytes(At("a.kor"));
    files_tests::RemplirDocument(*d.GetBase());
    d.GetBase()->Unlock();
    for (rlim_t budget :
         {rlim_t(0), rlim_t(40), rlim_t(before.size() / 2), rlim_t(before.size())}) {
        h.clearShown();
        {
            ScopedWriteBudget full(budget);
            h.post(30);
        }
        ASSERT_FALSE(h.alerts.shown.empty()) << budget;
        EXPECT_EQ(h.alerts.shown.back().id, 1003) << budget;
        EXPECT_TRUE(Bytes(At("a.kor")) == before) << budget;
        EXPECT_TRUE(d.IsChanged()) << budget;
        EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"a.kor"}) << budget;
    }
    // With room again the save goes through.
    h.post(30);
    EXPECT_FALSE(d.IsChanged());
    EXPECT_GT(Bytes(At("a.kor")).size(), before.size());
}

TEST_F(DocumentTest, ASaveIntoAFolderThatRefusesFilesReportsAndKeepsTheDocumentChanged) {
    TKorDoc& d = h.newDocument();
    d.DocumentModified(1);
    h.save(32, folder.Path() / "missing" / "a.kor");
    ASSERT_FALSE(h.alerts.shown.empty());
    EXPECT_EQ(h.alerts.shown.back().id, 1003);
    EXPECT_TRUE(d.IsChanged());
    EXPECT_EQ(d.GetTitle(), "") << "the document keeps no file it could not write";
}

// ---- Automatic saving

TEST_F(DocumentTest, AutoSaveSavesAChangedDocumentAfterItsTimeAndLeavesAnUnchangedOneAlone) {
    gPref->fSauveAuto = 1;
    TKorDoc& d = SavedDocument(At("a.kor"));
    const std::string before = Bytes(At("a.kor"));
    const auto written = fs::last_write_time(At("a.kor"));
    files_tests::RemplirDocument(*d.GetBase());
    d.GetBase()->Unlock();

    h.clock.ticks = 600; // not more than 600 ticks since the last check: nothing
    h.post(9999);
    EXPECT_TRUE(d.IsChanged());
    EXPECT_TRUE(Bytes(At("a.kor")) == before);

    h.clock.ticks = 601; // past the interval: saved
    h.post(9999);
    EXPECT_FALSE(d.IsChanged());
    EXPECT_TRUE(Bytes(At("a.kor")) != before);
    const std::string saved = Bytes(At("a.kor"));
    const auto savedTime = fs::last_write_time(At("a.kor"));
    EXPECT_GE(savedTime, written);

    // Unchanged: the poll runs and saves nothing.
    h.clock.ticks = 5000;
    h.post(9999);
    EXPECT_EQ(fs::last_write_time(At("a.kor")), savedTime);
    EXPECT_TRUE(Bytes(At("a.kor")) == saved);

    // With the preference off a changed document is not saved, and the tick still moves on.
    gPref->fSauveAuto = 0;
    d.DocumentModified(1);
    h.clock.ticks = 7000;
    h.post(9999);
    EXPECT_TRUE(d.IsChanged());
    gPref->fSauveAuto = 1;
    h.clock.ticks = 7100; // within 600 ticks of the last check
    h.post(9999);
    EXPECT_TRUE(d.IsChanged());
    h.clock.ticks = 7601;
    h.post(9999);
    EXPECT_FALSE(d.IsChanged());
}

// Automatic saving is polled at idle too (while the user works with the mouse no command runs),
// and never opens a chooser: a document without a file (untitled, or imported from an earlier
// format) is passed over until it has one.
TEST_F(DocumentTest, AutoSaveRunsAtIdleAndPassesOverADocumentWithoutAFile) {
    gPref->fSauveAuto = 1;
    TKorDoc& sansFichier = h.newDocument();
    files_tests::RemplirDocument(*sansFichier.GetBase());
    sansFichier.GetBase()->Unlock();
    ASSERT_TRUE(sansFichier.IsChanged());
    const size_t demandes = h.files.requests.size();
    for (uint32_t t : {700u, 1400u, 2100u}) {
        h.clock.ticks = t;
        h.post(9999); // a command polls it as the idle passes do
    }
    EXPECT_EQ(h.files.requests.size(), demandes) << "no chooser";
    EXPECT_TRUE(sansFichier.IsChanged());
    EXPECT_FALSE(sansFichier.HasDiskFile());

    TKorDoc& d = SavedDocument(At("a.kor"));
    const std::string before = Bytes(At("a.kor"));
    files_tests::RemplirDocument(*d.GetBase());
    d.GetBase()->Unlock();
    ASSERT_TRUE(d.IsChanged());
    h.clock.ticks = 3000;
    EXPECT_TRUE(h.drain()); // idle passes only
    EXPECT_FALSE(d.IsChanged());
    EXPECT_TRUE(Bytes(At("a.kor")) != before);
    EXPECT_EQ(h.files.requests.size(), demandes + 1) << "only the first save asked for a name";
    EXPECT_TRUE(sansFichier.IsChanged());
}

// Save As (or a copy) onto the file another open document holds is refused with the message for
// a file already open: neither file changes and the document keeps its own file.
TEST_F(DocumentTest, SavingOntoTheFileOfAnotherOpenDocumentIsRefused) {
    TKorDoc& a = SavedDocument(At("a.kor"));
    TKorDoc& b = SavedDocument(At("b.kor"));
    const std::string octetsA = Bytes(At("a.kor"));
    const std::string octetsB = Bytes(At("b.kor"));
    b.DocumentModified(1);
    for (const CommandNumber command : {CommandNumber(32), CommandNumber(33)}) {
        SCOPED_TRACE(command);
        h.clearShown();
        h.save(command, At("a.kor"));
        ASSERT_FALSE(h.alerts.shown.empty());
        EXPECT_EQ(h.alerts.shown.back().id, 135);
        EXPECT_EQ(h.alertTexts().back(), a.GetTitle());
        EXPECT_TRUE(Bytes(At("a.kor")) == octetsA);
        EXPECT_TRUE(Bytes(At("b.kor")) == octetsB);
        EXPECT_EQ(b.GetTitle(), "b.kor");
        EXPECT_EQ(b.GetFile()->GetPath(), At("b.kor"));
    }
    // Its own file is its own.
    h.save(32, At("b.kor"));
    EXPECT_FALSE(b.IsChanged());
}

// Document A's file is deleted behind the program's back: A still owns its name (its next save
// writes there), so B may not be saved under it; and a file opened at that name is A's. Before,
// B's Save As was accepted and A's next save wiped B's file.
TEST_F(DocumentTest, ADocumentWhoseFileWasDeletedStillOwnsItsName) {
    TKorDoc& a = SavedDocument(At("a.kor"));
    TKorDoc& b = SavedDocument(At("b.kor"));
    fs::remove(At("a.kor"));
    b.DocumentModified(1);
    h.clearShown();
    h.save(32, folder.Path() / "." / "a.kor");
    ASSERT_FALSE(h.alerts.shown.empty());
    EXPECT_EQ(h.alerts.shown.back().id, 135);
    EXPECT_EQ(h.alertTexts().back(), a.GetTitle());
    EXPECT_FALSE(fs::exists(At("a.kor")));
    EXPECT_EQ(b.GetFile()->GetPath(), At("b.kor"));
    // A file put there by another program is found to be A's.
    Put(At("a.kor"), Bytes(At("b.kor")));
    EXPECT_EQ(h.open(At("a.kor")), nullptr);
    EXPECT_EQ(h.front(), &a);
}

// The file of an open document is replaced by another program (a new file under its name, or
// the same file written again): Save, the automatic save and the save of a closing document ask
// before they write over it. Cancel leaves that file as it is, and the automatic save then leaves
// the document alone rather than asking again at each check; agreed, the document is saved, and
// the next saves do not ask. Before, the file another program wrote was overwritten without a
// word.
TEST_F(DocumentTest, AFileReplacedOnDiskSinceItWasReadIsAskedAboutBeforeItIsSavedOver) {
    gPref->fSauveAuto = 1;
    TKorDoc& d = SavedDocument(At("a.kor"));
    files_tests::RemplirDocument(*d.GetBase());
    d.GetBase()->Unlock();
    const std::string autre = "another program's much larger file";
    const auto question = [&] {
        return std::count_if(h.alerts.shown.begin(), h.alerts.shown.end(), [&](const auto& a) {
            return a.id == 1002 && a.texts[0].rfind("The file \xD2"
                                                    "a.kor\xD3 was changed on disk",
                                                    0) == 0;
        });
    };
    struct Remplacement {
        const char* quoi;
        std::function<void()> faire;
    };
    const Remplacement remplacements[] = {
        {"another file renamed over it",
         [&] {
             Put(At("other.tmp"), autre);
             fs::rename(At("other.tmp"), At("a.kor"));
         }},
        {"the same file written again",
         [&] {
             Put(At("a.kor"), autre);
             fs::last_write_time(At("a.kor"),
                                 fs::file_time_type::clock::now() + std::chrono::seconds(5));
         }},
    };
    uint32_t ticks = 1000;
    for (const Remplacement& r : remplacements) {
        SCOPED_TRACE(r.quoi);
        d.DocumentModified(1);
        r.faire();
        // Save, refused.
        h.clearShown();
        h.alerts.answers = {2};
        h.post(30);
        EXPECT_EQ(question(), 1);
        EXPECT_EQ(Bytes(At("a.kor")), autre);
        EXPECT_TRUE(d.IsChanged());
        // The automatic save asks no more once refused.
        h.clearShown();
        for (int i = 0; i < 2; ++i) {
            ticks += 700;
            h.clock.ticks = ticks;
            h.post(9999);
        }
        EXPECT_EQ(question(), 0);
        EXPECT_EQ(Bytes(At("a.kor")), autre);
        // Save again, agreed: written, and the next save asks nothing.
        h.clearShown();
        h.alerts.answers = {1};
        h.post(30);
        EXPECT_EQ(question(), 1);
        EXPECT_FALSE(d.IsChanged());
        EXPECT_NE(Bytes(At("a.kor")), autre);
        h.clearShown();
        d.DocumentModified(1);
        h.post(30);
        EXPECT_EQ(question(), 0);
        EXPECT_FALSE(d.IsChanged());
    }
    // The automatic save asks too, when it is the first to find the file replaced.
    d.DocumentModified(1);
    Put(At("other.tmp"), autre);
    fs::rename(At("other.tmp"), At("a.kor"));
    h.clearShown();
    h.alerts.answers = {2};
    ticks += 700;
    h.clock.ticks = ticks;
    h.post(9999);
    EXPECT_EQ(question(), 1);
    EXPECT_EQ(Bytes(At("a.kor")), autre);
}

// ---- Records that could not be read

TEST_F(DocumentTest, AFileWithAnUnreadableRecordWarnsAndAsksBeforeItIsSavedOver) {
    SavedDocument(At("a.kor"));
    std::string bytes = Bytes(At("a.kor"));
    const Chunk data = files_tests::Trouve(Chunks(bytes), "DATA");
    bytes[data.offset + 12] = char(0xEE); // record 1: a type code no kind reads
    Put(At("u.kor"), bytes);
    h.post(31);

    h.clearShown();
    TKorDoc* d = h.open(At("u.kor"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Fichiers().GetUnreadableCount(), 1u);
    ASSERT_FALSE(h.alerts.shown.empty());
    EXPECT_NE(h.alertTexts().back().find("1 records"), std::string::npos);

    // The first save over the file asks; a refusal writes nothing.
    d->DocumentModified(1);
    h.clearShown();
    h.alerts.answers = {2};
    h.post(30);
    ASSERT_EQ(h.alerts.shown.size(), 1u);
    EXPECT_EQ(h.alerts.shown[0].id, 1002);
    EXPECT_TRUE(d->IsChanged());
    EXPECT_TRUE(Bytes(At("u.kor")) == bytes);
    // Agreed: the record goes back unchanged, and the next save does not ask again.
    h.alerts.answers = {1};
    h.post(30);
    EXPECT_FALSE(d->IsChanged());
    const std::string resaved = Bytes(At("u.kor"));
    EXPECT_EQ(resaved.size(), bytes.size());
    EXPECT_EQ(resaved.substr(data.offset, 96), bytes.substr(data.offset, 96));
    h.clearShown();
    d->DocumentModified(1);
    h.post(30);
    EXPECT_TRUE(h.alerts.shown.empty());
}

// ---- Start-up and launch

TEST_F(DocumentTest, FilesNamedAtStartOpenElseANewDocument) {
    SavedDocument(At("a.kor"));
    h.post(31);
    h.clearShown();
    h.app().SetStartFiles({At("a.kor"), At("missing.kor")});
    h.app().OpenStartDocuments();
    h.drain();
    ASSERT_EQ(h.documentCount(), 1u);
    EXPECT_EQ(h.front()->GetTitle(), "a.kor");
    // A name that leads to no file is told as such, not as a damaged document.
    EXPECT_TRUE(AlertShows(FichiersDocument::kMessageNotFound));
    EXPECT_FALSE(AlertShows(FichiersDocument::kMessageNotRead));
    h.post(31);
    h.app().OpenStartDocuments();
    h.drain();
    ASSERT_EQ(h.documentCount(), 1u);
    EXPECT_EQ(h.front()->GetTitle(), "");
}

TEST(DocumentLaunch, ThePreviewStoreGoesToTheSidecar) {
    Harness h;
    TempFolder folder;
    const fs::path file = folder.Path() / "p.kor";
    Put(file, "x");
    TKorFile stream(int32_t(FourCC("KF01")), int32_t(FourCC("KOR1")));
    stream.Specify(file);
    const std::string jpeg("\xFF\xD8 picture", 10);
    ASSERT_EQ(
        GetStockeRessource()(&stream, FourCC("PICT"), TDessinDevice::kIdPreview, "Preview", jpeg),
        0);
    platform::files::AppleDouble sidecar;
    ASSERT_EQ(platform::files::ReadSidecar(file, &sidecar), 0);
    const platform::files::Resource* r =
        sidecar.resources.Find(int32_t(FourCC("PICT")), TDessinDevice::kIdPreview);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->data, jpeg);
    EXPECT_EQ(r->name, std::optional<std::string>("Preview"));
    EXPECT_EQ(sidecar.GetType(), int32_t(FourCC("KF01")));
    h.finish();
    EXPECT_NE(GetStockeRessource()(&stream, 0, 0, "", ""), 0) << "the exit takes the store back";
}

// ---- Preview and thumbnail

namespace {

// A view of a given size for a drawing device, with nothing on a screen.
class VueHorsEcran : public VueDessin {
public:
    VueHorsEcran(int w, int h) : fImage(w, h) { fImage.Fill(0xFFFFFFFF); }
    platform::graphics::Port* Focus() override {
        if (!fPort) fPort = std::make_unique<platform::graphics::Port>(fImage);
        return fPort.get();
    }
    void AfficherTampon(const platform::graphics::Image*, const LongRect&) override {}

private:
    platform::graphics::Image fImage;
    std::unique_ptr<platform::graphics::Port> fPort;
};

// A device that drew a 600 x 300 view: red on the left, blue on the right; the preview it gives.
std::optional<ImagePreview> DessineRougeBleu(VueHorsEcran& vue, TDessin2D& device) {
    if (device.ITDessinDevice(&vue, 0, 0) != 0) return std::nullopt;
    device.SetDrawingMode(3);
    device.SetDrawArea(600, 300);
    const XPoint2 centre(300, 150);
    device.SetScale(&centre, 1, 1, 0);
    device.BeginDrawing(1);
    device.SelectPen(0, 0, 0xFF0000);
    const XPoint2 gauche[] = {{0, 0}, {300, 0}, {300, 300}, {0, 300}};
    device.FillArea(gauche, 4);
    device.SelectPen(0, 0, 0x0000FF);
    const XPoint2 droite[] = {{300, 0}, {600, 0}, {600, 300}, {300, 300}};
    device.FillArea(droite, 4);
    device.EndDrawing(nullptr);
    return device.PreviewPict(150, 1);
}

} // namespace

TEST_F(DocumentTest, ASaveStoresThePreviewInTheSidecarAndWritesTheThumbnail) {
    VueHorsEcran vue(600, 300);
    TDessin2D device;
    const std::optional<ImagePreview> attendu = DessineRougeBleu(vue, device);
    ASSERT_TRUE(attendu);

    TKorDoc& d = h.newDocument();
    d.Vues().SetDessinDevice(&device);
    h.save(30, At("p.kor"));
    ASSERT_TRUE(fs::exists(At("p.kor")));

    // The sidecar: the file's type and creator, the picture and its note.
    platform::files::AppleDouble sidecar;
    ASSERT_EQ(platform::files::ReadSidecar(At("p.kor"), &sidecar), 0);
    EXPECT_EQ(sidecar.GetType(), int32_t(FourCC("KF01")));
    EXPECT_EQ(sidecar.GetCreator(), int32_t(FourCC("KOR1")));
    const platform::files::Resource* pict =
        sidecar.resources.Find(int32_t(FourCC("PICT")), TDessinDevice::kIdPreview);
    ASSERT_NE(pict, nullptr);
    EXPECT_EQ(pict->name, std::optional<std::string>("Preview"));
    // The preview is a picture of 150 x 75 pixels whose image is compressed with the JPEG codec:
    // its frame, then (after the picture's head) the compressed-image opcode, whose image
    // description names the codec and the size and is followed by the JPEG bytes.
    const std::string& p = pict->data;
    ASSERT_GT(p.size(), 240u);
    EXPECT_EQ(p.substr(2, 8), std::string("\0\0\0\0\0\x4B\0\x96", 8));
    const size_t op = p.find(std::string("\x82\x00", 2), 10);
    ASSERT_NE(op, std::string::npos);
    EXPECT_EQ(op % 2, 0u);
    const std::string description = p.substr(op + 2 + 4 + 68, 86);
    EXPECT_EQ(description.substr(4, 4), "jpeg");
    EXPECT_EQ(description.substr(32, 4), std::string("\0\x96\0\x4B", 4));
    EXPECT_EQ(p.substr(op + 2 + 4 + 68 + 86, attendu->jpeg.size()), attendu->jpeg);
    // ImageMagick reads it as the picture of a PICT file, left red and right blue.
    if (std::system("command -v convert-im6.q16 > /dev/null 2>&1") == 0) {
        Put(At("apercu.pict"), std::string(512, '\0') + p);
        const std::string commande = "convert-im6.q16 PICT:'" + At("apercu.pict").string() +
                                     "' PNG:'" + At("apercu.png").string() + "' 2>&1";
        ASSERT_EQ(std::system(commande.c_str()), 0);
        const platform::graphics::Image lue = platform::graphics::Image::LoadPng(At("apercu.png"));
        ASSERT_EQ(lue.Width(), 150);
        ASSERT_EQ(lue.Height(), 75);
        EXPECT_GT((lue.Pixel(20, 37) >> 16) & 0xFF, 180u);
        EXPECT_LT(lue.Pixel(20, 37) & 0xFF, 80u);
        EXPECT_GT(lue.Pixel(130, 37) & 0xFF, 180u);
        EXPECT_LT((lue.Pixel(130, 37) >> 16) & 0xFF, 80u);
    }
    const platform::files::Resource* note = sidecar.resources.Find(int32_t(FourCC("pnot")), 0);
    ASSERT_NE(note, nullptr);
    ASSERT_GE(note->data.size(), 14u);
    EXPECT_EQ(note->data.substr(6, 4), "PICT");
    EXPECT_EQ(note->data.substr(10, 2), std::string("\xF8\x31", 2)); // -1999, big-endian

    // The thumbnail: 128 x 64, named after the file's URI, with its texts.
    const fs::path thumb = platform::files::ThumbnailPath(At("p.kor"));
    EXPECT_EQ(thumb.parent_path().filename(), "normal");
    ASSERT_TRUE(fs::exists(thumb)) << thumb;
    // Private to the user, as the thumbnail standard asks.
    EXPECT_EQ(fs::status(thumb).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    const platform::graphics::Image png = platform::graphics::Image::LoadPng(thumb);
    ASSERT_FALSE(png.IsNull());
    EXPECT_EQ(png.Width(), 128);
    EXPECT_EQ(png.Height(), 64);
    EXPECT_GT((png.Pixel(20, 32) >> 16) & 0xFF, 200u);
    EXPECT_GT(png.Pixel(108, 32) & 0xFF, 200u);
    // Its text chunks (keyword, NUL, text).
    const std::string bytes = Bytes(thumb);
    EXPECT_NE(bytes.find(std::string("Thumb::URI") + '\0' + "file://" + At("p.kor").string()),
              std::string::npos);
    EXPECT_NE(bytes.find(std::string("Thumb::MTime") + '\0'), std::string::npos);

    // Without previews the sidecar is not written.
    gCreatePreview = 0;
    h.save(33, At("q.kor"));
    EXPECT_TRUE(fs::exists(At("q.kor")));
    EXPECT_FALSE(platform::files::HasSidecar(At("q.kor")));
    d.Vues().SetDessinDevice(nullptr);
}

// The exports of pictures and of the plot carry the preview of a saved document in their
// sidecar, with the export's own file type; the take-off text and the scene have none.
TEST_F(DocumentTest, PicturesAndThePlotGetThePreviewTheTakeOffAndTheSceneDoNot) {
    VueHorsEcran vue(600, 300);
    TDessin2D device;
    const std::optional<ImagePreview> attendu = DessineRougeBleu(vue, device);
    ASSERT_TRUE(attendu);
    gCreatePreview = 1;
    TKorDoc& d = SavedDocument(At("a.kor"));
    d.Vues().SetDessinDevice(&device);
    struct Case {
        int16_t kind;
        const char* file;
        int32_t type; // of the sidecar; 0 for no sidecar
    };
    for (const Case& c :
         {Case{4, "image.pict", FourCC("PICT")}, Case{5, "image.jpg", FourCC("JPEG")},
          Case{6, "vecteur.pict", FourCC("PICT")}, Case{7, "metre.txt", 0},
          Case{8, "trace.hpgl2", FourCC("TEXT")}, Case{11, "scene.wrl", 0}}) {
        SCOPED_TRACE(c.file);
        h.files.Answer(At(c.file));
        h.post(FichiersDocument::kCommandExport + c.kind);
        ASSERT_TRUE(fs::exists(At(c.file)));
        if (!c.type) {
            EXPECT_FALSE(platform::files::HasSidecar(At(c.file)));
            continue;
        }
        platform::files::AppleDouble sidecar;
        ASSERT_EQ(platform::files::ReadSidecar(At(c.file), &sidecar), 0);
        EXPECT_EQ(sidecar.GetType(), c.type);
        const platform::files::Resource* pict =
            sidecar.resources.Find(int32_t(FourCC("PICT")), TDessinDevice::kIdPreview);
        ASSERT_NE(pict, nullptr);
        EXPECT_TRUE(pict->data == attendu->pict);
        EXPECT_NE(sidecar.resources.Find(int32_t(FourCC("pnot")), 0), nullptr);
    }
    d.Vues().SetDessinDevice(nullptr);
}
