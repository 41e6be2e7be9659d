#pragma once
// The fixture of the controls tests: the application driven by the harness with the controls
// library launched as the program launches it, a document, and the windows of the library's
// test template (9901, one control of each kind) opened for that document, as a palette is.

#include "support/app/AvecUI.h"
#include "support/app/Harness.h"

#include "ui/LaunchUI.h"

#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <functional>
#include <memory>

// The four-character code of a text of four characters.
inline uint32_t Id(const std::string& code) {
    uint32_t id = 0;
    for (char c : code.substr(0, 4))
        id = (id << 8) | uint8_t(c);
    return id;
}

class UiTest : public testing::Test {
protected:
    static constexpr int32_t kFenetreTest = 9901;

    UiTest() : h(AvecUI()) {}

    TKorDoc& Document() {
        if (!fDoc) fDoc = &h.newDocument();
        return *fDoc;
    }
    // The window of the template for the document (null: none), opened.
    TWindow& Fenetre(int32_t id = kFenetreTest, TEventHandler* document = nullptr) {
        fFenetres.push_back(TViewServer::NewTemplateWindow(id, document));
        fFenetres.back()->Open();
        return *fFenetres.back();
    }
    TWindow& Palette() { return Fenetre(kFenetreTest, &Document()); }
    template <class C> static C* Vue(TView& in, const char (&id)[5]) {
        C* found = dynamic_cast<C*>(in.FindSubView(framework::FourChar(id)));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    // The toolkit's pending events delivered.
    static void Traite() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }
    // The toolkit's events handled, waiting for them, until the condition holds or ms have
    // passed; whether it holds.
    static bool AttendQue(const std::function<bool()>& condition, int ms = 10000) {
        QElapsedTimer chrono;
        chrono.start();
        while (!condition()) {
            if (chrono.elapsed() > ms) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            50);
        }
        return true;
    }

    void TearDown() override {
        for (auto& f : fFenetres)
            if (f) f->Close();
        fFenetres.clear();
    }

    Harness h;
    TKorDoc* fDoc = nullptr;
    std::vector<std::unique_ptr<TWindow>> fFenetres;
};

// A callback that counts its calls and remembers its control.
struct Appels {
    static inline int n = 0;
    static inline void* dernier = nullptr;
    static void Compte(void* control) {
        ++n;
        dernier = control;
    }
    static void Zero() {
        n = 0;
        dernier = nullptr;
    }
};
