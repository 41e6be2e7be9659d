// The observer dialog of the conic perspective in the running program: the observer tool's two
// clicks store the camera as view 2 and open the dialog. The work plane is z = 50000 through
// (100000, 200000, 50000), so its frame is that origin with the axes x, y, z; the tool lifts the
// target and the observer by 168000 above the plane. Lengths show in centimetres (1 cm = 1000
// model units).

#include "UiTestSupport.h"

#include "support/app/ClicOutil.h"

#include "ui/dialogues/DialoguePerspective.h"

#include "app/OutilsDocument.h"
#include "app/PerspectiveDocument.h"
#include "app/TKorDoc.h"
#include "drawing/Photo.h"
#include "drawing/TDessin.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"

#include <array>
#include <string>

namespace {

using framework::FourChar;

const std::array<const char*, 6> kChamps = {"cibx", "ciby", "cibz", "obsx", "obsy", "obsz"};

class ObserverDialog : public UiTest {
protected:
    ObserverDialog() {
        doc = &Document();
        doc->GetDessin()->SetPlanTravail(XPoint3(100000, 200000, 50000), XVecteur3(0, 0, 1));
        gPersEditLocation = {};
    }

    // The tool 27000 with its two clicks: a target at (100000, 300000) and an observer at
    // (100000, -300000) on the work plane.
    void Observateur() {
        h.post(27000);
        ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
        clic_outil::Cliquer(*doc, XPoint3(100000, 300000, 50000));
        clic_outil::Cliquer(*doc, XPoint3(100000, -300000, 50000));
        h.drain();
    }
    Photo Vue2() {
        Photo p;
        doc->GetDessin()->GetPhoto(2, &p);
        return p;
    }
    static std::array<std::string, 6> Textes(TWindow& w) {
        std::array<std::string, 6> t;
        for (size_t i = 0; i < 6; ++i)
            t[i] = dynamic_cast<TControl*>(w.FindSubView(Id(kChamps[i])))->GetText();
        return t;
    }
    static void Coche(TWindow& w, const char (&id)[5], const char* valeur) {
        dynamic_cast<TControl*>(w.FindSubView(FourChar(id)))->StoreScriptValue(valeur);
    }

    TKorDoc* doc = nullptr;
    PersParam* Reglages() { return doc->GetPreferences()->GetPersParam(); }
};

// With 'abso' clear the fields show the work plane's frame; ticking it shows world coordinates,
// clearing it again the first values. Confirmed without change, the camera is the one the tool
// placed; the walking tool and the perspective follow, and with the display off the hidden
// lines are computed once.
TEST_F(ObserverDialog, TheFieldsFollowTheFrameAndOKKeepsTheToolsCamera) {
    Reglages()->fDialogue = 0;
    Reglages()->fVuePersActive = 0;
    std::array<std::string, 6> relatives, absolues, retour;
    h.modal.Expect(kDialoguePerspective).during = [&](TWindow& w) {
        relatives = Textes(w);
        Coche(w, "abso", "1");
        absolues = Textes(w);
        Coche(w, "abso", "0");
        retour = Textes(w);
    };
    Observateur();
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(relatives, (std::array<std::string, 6>{"0,0", "100,0", "168,0", "0,0", "-500,0",
                                                     "168,0"}));
    EXPECT_EQ(absolues, (std::array<std::string, 6>{"100,0", "300,0", "218,0", "100,0",
                                                    "-300,0", "218,0"}));
    EXPECT_EQ(retour, relatives);
    const Photo p = Vue2();
    EXPECT_EQ(p.GetCible(), XPoint3(100000, 300000, 218000));
    EXPECT_EQ(p.GetObs(), XPoint3(100000, -300000, 218000));
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 32219u);
    EXPECT_EQ(doc->GetDessin()->GetIndexPhoto(), 2u);
    EXPECT_NE(doc->Perspective().GetMemoirePers(), nullptr);
}

// A value typed in the work plane's frame lands in world coordinates; in world coordinates it
// is stored as typed. Cancel keeps the tool's camera.
TEST_F(ObserverDialog, TypedCoordinatesAreStoredInWorldCoordinates) {
    struct Cas {
        uint8_t absolu;
        TView::ViewId bouton;
        XPoint3 cible;
    };
    const Cas cas[] = {
        {0, FourChar("okok"), XPoint3(100000, 300000, 50000)},
        {1, FourChar("okok"), XPoint3(100000, 300000, 0)},
        {0, FourChar("cncl"), XPoint3(100000, 300000, 218000)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(int(c.absolu));
        Reglages()->fDialogue = c.absolu;
        h.modal.Expect(kDialoguePerspective, c.bouton).fields = {{FourChar("cibz"), "0"}};
        Observateur();
        EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        EXPECT_EQ(Vue2().GetCible(), c.cible);
        EXPECT_EQ(Vue2().GetObs(), XPoint3(100000, -300000, 218000));
        EXPECT_EQ(Reglages()->fDialogue, c.absolu);
    }
}

// The display box switched on with the section switch set turns the section display on;
// switched off, the display goes off and the hidden lines are computed once without section;
// left as it was, nothing is switched.
TEST_F(ObserverDialog, TheDisplayBoxSwitchesTheHiddenLineDisplay) {
    struct Cas {
        uint8_t avant;
        uint8_t section;
        const char* boite;
        uint8_t actif;
        uint8_t modeApres;
    };
    const Cas cas[] = {{0, 1, "1", 1, 1}, {1, 1, "0", 0, 0}, {1, 0, "1", 1, 0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.boite) + " from " + std::to_string(c.avant));
        Reglages()->fVuePersActive = c.avant;
        Reglages()->fModeVuePers = c.section;
        h.modal.Expect(kDialoguePerspective).fields = {{FourChar("ared"), c.boite}};
        Observateur();
        EXPECT_EQ(Reglages()->fVuePersActive, c.actif);
        EXPECT_EQ(Reglages()->fModeVuePers, c.modeApres);
    }
}

} // namespace
