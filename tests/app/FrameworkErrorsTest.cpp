// Failures that reach the edges of the framework (the opening of a file, a queued command, the
// system's close request, a document's writing) with an exception other than the framework's
// own: each is told to the user with its code (out of memory: -108) and none leaves through the
// toolkit's loop or is swallowed.

#include "platform/files/Chooser.h"
#include "platform/files/TFile.h"
#include "platform/framework/FrameworkError.h"
#include "platform/framework/Platform.h"
#include "platform/framework/TApplication.h"
#include "platform/framework/TCommand.h"
#include "platform/framework/TDocument.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"
#include "platform/framework/ViewTemplate.h"
#include "platform/system/Alerts.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>

#include <fstream>
#include <new>
#include <stdexcept>

namespace {

// A document whose reading or writing runs out of memory.
class DocumentEpuise : public TFileBasedDocument {
public:
    DocumentEpuise(std::unique_ptr<TFile> file) : TFileBasedDocument(std::move(file), 1) {}
    std::unique_ptr<TFile> DoMakeFile(CommandNumber) override {
        return std::make_unique<TFile>(0, 0);
    }
    void DoRead(TFile*, bool) override { throw std::bad_alloc(); }
    void DoWrite(TFile*, bool) override { throw std::bad_alloc(); }
    // Answers true whatever has happened, so the document never passes for one with nothing to
    // save.
    bool IsChanged() override { return true; }
};

// Makes every document a DocumentEpuise, so that opening a file through the application runs into
// the exception thrown by DoRead.
class Application : public TApplication {
public:
    Application() : TApplication(0, 0) {}
    std::unique_ptr<TDocument> DoMakeDocument(CommandNumber, std::unique_ptr<TFile> file) override {
        return std::make_unique<DocumentEpuise>(std::move(file));
    }
};

// Throws an exception that carries a text but no error code, unlike the bad_alloc of the other
// classes; the queue test looks for that text in the alert.
class Echec : public TCommand {
public:
    Echec() : TCommand(4242, nullptr, false, false, nullptr) {}
    void DoIt() override { throw std::runtime_error("broken"); }
};

class FenetreEchec : public TWindow {
public:
    FenetreEchec() : TWindow(WindowKind::kDocument) {}
    void GoAwayByUser() override { throw std::bad_alloc(); }
};

class FrameworkErrors : public ::testing::Test {
protected:
    FrameworkErrors() {
        platform::InitHeadless();
        platform::system::InstallAlerts(&alerts);
        platform::files::InstallChooser(&files);
        // One byte is enough: DoRead throws without looking at the contents, the file only has to
        // exist.
        std::ofstream(dossier.Path() / "a.doc") << "x";
    }
    // This body runs before the members are destroyed, so the chooser and the alerts are
    // uninstalled while the objects they point to still exist.
    ~FrameworkErrors() override {
        platform::files::InstallChooser(nullptr);
        platform::system::InstallAlerts(nullptr);
    }
    // The code the last alert 1000 tells.
    std::string Dernier() const {
        // Only the last alert counts: if one with another id came after it, an earlier message is
        // not found and "(none)" is returned.
        if (alerts.shown.empty() || alerts.shown.back().id != kAlertMessage) return "(none)";
        return alerts.shown.back().texts[0];
    }
    TempFolder dossier;
    platform::system::RecordingAlerts alerts;
    platform::files::ScriptedChooser files;
};

} // namespace

TEST_F(FrameworkErrors, OpeningThatRunsOutOfMemoryIsToldAndOpensNothing) {
    Application app;
    app.InitialState();
    TDocument* d = nullptr;
    // d stays null if OpenFile throws, so the null check below proves nothing by itself; the
    // no-throw check is what tells a reported failure from an escaped one.
    EXPECT_NO_THROW(d = app.OpenFile(20, dossier.Path() / "a.doc"));
    EXPECT_EQ(d, nullptr);
    EXPECT_TRUE(app.GetDocuments().empty());
    EXPECT_NE(Dernier().find("error -108"), std::string::npos) << Dernier();
}

TEST_F(FrameworkErrors, AQueuedCommandThatThrowsIsToldAndTheQueueGoesOn) {
    Application app;
    app.InitialState();
    int apres = 0;
    // Counts into the test's own variable by reference, so the result can be read without touching
    // the command after the queue has run it.
    class Note : public TCommand {
    public:
        explicit Note(int& n) : TCommand(1, nullptr, false, false, nullptr), fN(n) {}
        void DoIt() override { ++fN; }
        int& fN;
    };
    gDispatcher->PostCommand(new Echec);
    // Queued behind the failing command: apres reaches 1 only if Drain carries on after the first
    // exception.
    gDispatcher->PostCommand(new Note(apres));
    EXPECT_NO_THROW(gDispatcher->Drain());
    EXPECT_EQ(apres, 1);
    // A runtime_error is told as -1 followed by its what() text, where bad_alloc gives -108.
    EXPECT_NE(Dernier().find("error -1: broken"), std::string::npos) << Dernier();
}

TEST_F(FrameworkErrors, ASaveThatRunsOutOfMemoryFailsAndIsTold) {
    Application app;
    app.InitialState();
    // Without a file the save has to ask for one, so the chooser's answer must be scripted before
    // DoSave is called.
    DocumentEpuise doc(nullptr);
    files.Answer(dossier.Path() / "b.doc");
    EXPECT_EQ(doc.DoSave(32), -108);
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.shown.back().id, doc_commands::kAlertSaveFailed);
    // The save alert holds the bare code in its second text, so Dernier, which reads the first,
    // does not serve here.
    EXPECT_EQ(alerts.shown.back().texts[1], "-108");
    EXPECT_FALSE(std::filesystem::exists(dossier.Path() / "b.doc"));
}

TEST_F(FrameworkErrors, TheCloseRequestOfAWindowThatFailsIsTold) {
    const framework::TemplateParse parse =
        framework::ParseViewTemplate("window 7 kind=document title=\"T\" size=100,100 closable=1\n"
                                     "  TView 'dlog' 0,0,100,100\n");
    ASSERT_TRUE(parse.result) << parse.error;
    FenetreEchec fenetre;
    fenetre.ReadWindowFields(*parse.result);
    ASSERT_NE(fenetre.TopLevel(), nullptr);
    QCloseEvent close;
    // sendEvent delivers the event before it returns, so the alert is already recorded when the
    // next line reads it, with no loop to run.
    QCoreApplication::sendEvent(fenetre.TopLevel(), &close);
    EXPECT_NE(Dernier().find("error -108"), std::string::npos) << Dernier();
}
