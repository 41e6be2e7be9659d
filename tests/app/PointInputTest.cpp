// The point input through the application: a document with two segments and a wall, a test tool
// active, view positions turned into model points by TKorDoc::Saisie (element snaps of each kind,
// the grid, the 15-degree constraint, a tool's own work plane), the mouse move of the drawing view
// with its coordinates, and the typed point entry through dialog 1028.

#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/drafting/Segment3.h"
#include "foundation/ELBDD.h"
#include "model/database/BaseDD.h"
#include "model/elements/PntC.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/Trame.h"
#include "platform/events/KeyMap.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TWindow.h"
#include "platform/system/Locale.h"
#include "tools/commun/FabriqueFonction.h"
#include "tools/commun/Fonction.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <clocale>
#include <cmath>
#include <initializer_list>
#include <new>
#include <numbers>

using framework::FourChar;

namespace {

// A number no family of the command table serves: the road asks the makers.
constexpr int16_t kOutil = 1990;
constexpr double kPi = std::numbers::pi;
constexpr double M = 100000; // model units in a metre

// A tool that takes every point; it may work in a plane of its own.
class OutilPoint : public FonctionT {
public:
    explicit OutilPoint(int16_t n) { fNumero = uint32_t(n); }
    bool UseAutreGreen(XPoint3& g, XVecteur3& n) override {
        if (!gPlanPropre) return false;
        g = XPoint3(250, 250, 0);
        n = XVecteur3(0, 0, 1);
        return true;
    }
    static inline bool gPlanPropre = false;
};

class PointInput : public ::testing::Test {
protected:
    PointInput() {
        EnregistreFonction(kOutil, [](int16_t n) { return std::make_unique<OutilPoint>(n); });
        doc = &h.newDocument();
        h.post(kOutil);
        view = doc->Fenetres().GetKorWin()->GetKorView();
        dessin = view->GetDessin();
        const XPoint2 centre(10000, 0);
        dessin->SetScale(&centre, 1, 10, 0); // a pixel is 10 model units
        prefs = doc->GetPreferences();
        Switches({});
        trame().fCalage = 0;
        BaseDD* base = doc->GetBase();
        segA = AjouteSegment(XPoint3(0, 0, 0), XPoint3(10000, 0, 0));
        segB = AjouteSegment(XPoint3(5000, -5000, 0), XPoint3(5000, 5000, 0));
        const XPoint3 bas[4] = {XPoint3(20000, 0, 0), XPoint3(30000, 0, 0), XPoint3(30000, 2000, 0),
                                XPoint3(20000, 2000, 0)};
        const XPoint3 haut[4] = {XPoint3(20000, 0, 3000), XPoint3(30000, 0, 3000),
                                 XPoint3(30000, 2000, 3000), XPoint3(20000, 2000, 3000)};
        void* place = base->GetNouveau(sizeof(Bloc));
        auto* b = ::new (place) Bloc;
        b->SetTaille(sizeof(Bloc));
        b->IBloc(bas, haut, base, nullptr, 0);
        EXPECT_EQ(base->AjouterElement(b, 1, 0), 0);
        mur = base->GetNbElem();
        base->Unlock();
    }
    ~PointInput() override {
        platform::events::SetKeyDown(platform::events::kKeyShift, false);
        OutilPoint::gPlanPropre = false;
        OublieFonctions();
    }

    uint32_t AjouteSegment(XPoint3 a, XPoint3 b) {
        BaseDD* base = doc->GetBase();
        void* place = base->GetNouveau(sizeof(Segment3));
        auto* s = ::new (place) Segment3;
        s->SetTaille(sizeof(Segment3));
        s->ISegment3(&a, &b, base, nullptr);
        EXPECT_EQ(base->AjouterElement(s, 1, 0), 0);
        base->Unlock();
        return base->GetNbElem();
    }
    Trame& trame() { return *prefs->GetTrame(); }
    // The document's switches: the general one, switch 12 (snap on moves) and those given.
    void Switches(std::initializer_list<int> on, bool surMouvement = true) {
        PrefSnap& s = *prefs->GetPrefSnap();
        for (uint8_t& b : s.fSwitch)
            b = 0;
        s.fSwitch[PrefSnap::kSnap] = 1;
        s.fSwitch[PrefSnap::kSnapMouvement] = surMouvement;
        for (int i : on)
            s.fSwitch[i] = 1;
    }
    // The view position nearest to a model point of the plan.
    FonctionViewPoint Vue(double x, double y) {
        double hd = 0, vd = 0;
        dessin->UserToDeviceCoord(x, y, &hd, &vd);
        return FonctionViewPoint{int32_t(std::lround(hd)), int32_t(std::lround(vd))};
    }
    XPoint3 Saisie(double x, double y, bool moving = false) {
        return doc->Outils().Saisie(view, Vue(x, y), moving);
    }
    Fonction* Outil() { return doc->Outils().FonctionActive(); }
    // The tool's last click at p (what a press leaves).
    void PoseClic(const XPoint3& p) {
        Outil()->SetLastPntS(XPoint2(p.x, p.y), p, doc->GetBase(), nullptr);
        Outil()->ChangeLastClickPt();
        Outil()->SetLastClick(p);
    }
    XPoint3 Resolu(const PntC& p) {
        XPoint3 r;
        p.GetPt(&r, doc->GetBase());
        doc->GetBase()->Unlock();
        return r;
    }

    Harness h;
    TKorDoc* doc = nullptr;
    TKorView* view = nullptr;
    TDessin* dessin = nullptr;
    PreferenceDoc* prefs = nullptr;
    uint32_t segA = 0, segB = 0, mur = 0;
};

#define EXPECT_XY(p, ex, ey)                                                                       \
    do {                                                                                           \
        EXPECT_NEAR((p).x, (ex), 1e-6);                                                            \
        EXPECT_NEAR((p).y, (ey), 1e-6);                                                            \
    } while (0)

TEST_F(PointInput, EachKindOfElementPointComesBackAsAConstrainedPoint) {
    ASSERT_NE(dynamic_cast<OutilPoint*>(Outil()), nullptr);
    struct Cas {
        const char* nom;
        int sw;
        XPoint2 curseur;
        PntCType type;
        uint32_t* id;
        XPoint2 attendu; // x NAN: the cursor's x
    };
    const Cas cas[] = {
        {"X: the crossing of the two segments", PrefSnap::kSnapX, XPoint2(5050, 40), eIntersection,
         &segA, XPoint2(5000, 0)},
        {"extremity: the end of segment A", PrefSnap::kSnapExtremite, XPoint2(9950, 30), eExtremite,
         &segA, XPoint2(10000, 0)},
        {"O: the nearest point of segment A", PrefSnap::kSnapO, XPoint2(3000, 60), eProche, &segA,
         XPoint2(NAN, 0)},
        {"P: the corner of the wall in the view", PrefSnap::kSnapP, XPoint2(20040, 30), eExtremite,
         &mur, XPoint2(20000, 0)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Switches({c.sw});
        const XPoint3 r = Saisie(c.curseur.x, c.curseur.y);
        const PntC k = Outil()->GetLastPntC();
        const XPoint2 q =
            view->ViewToUserCoord(Vue(c.curseur.x, c.curseur.y).h, Vue(c.curseur.x, c.curseur.y).v);
        const double ax = std::isnan(c.attendu.x) ? q.x : c.attendu.x;
        EXPECT_EQ(k.GetType(), c.type);
        EXPECT_EQ(k.GetId1(), *c.id);
        EXPECT_XY(r, ax, c.attendu.y);
        EXPECT_XY(Resolu(k), ax, c.attendu.y);
        EXPECT_EQ(Outil()->LastPt(), r);
        // The tool keeps the cursor's drawing point, not the element's.
        EXPECT_EQ(Outil()->GetLastPnt2(), q);
        EXPECT_FALSE(doc->GetBase()->IsLocked());
    }
}

TEST_F(PointInput, NothingFoundFallsBackToTheGrid) {
    trame().fCalage = 1;
    trame().fType = Trame::kRectangulaire;
    trame().fPasX.Set(1000);
    trame().fPasY.Set(1000);
    Switches({PrefSnap::kSnapExtremite});
    XPoint3 r = Saisie(12340, 3780);
    EXPECT_XY(r, 12000, 4000);
    EXPECT_EQ(Outil()->GetLastPntC().GetType(), eLibre);
    // Near an element the element wins over the grid.
    r = Saisie(9950, 30);
    EXPECT_XY(r, 10000, 0);
    // A move with "snap on moves" off: no element snap, the grid still snaps.
    Switches({PrefSnap::kSnapExtremite}, false);
    r = Saisie(9650, 30, true);
    EXPECT_XY(r, 10000, 0);
    EXPECT_EQ(Outil()->GetLastPntC().GetType(), eLibre);
    trame().fCalage = 0;
    r = Saisie(9650, 30, true);
    EXPECT_NEAR(r.x, 9650, 10);
    EXPECT_EQ(Outil()->GetLastPntC().GetType(), eLibre);
    // A press at the same place snaps to the element.
    r = Saisie(9950, 30, false);
    EXPECT_EQ(Outil()->GetLastPntC().GetType(), eExtremite);
}

TEST_F(PointInput, ShiftRoundsTheDirectionFromTheLastClickTo15Degrees) {
    Switches({});
    platform::events::SetKeyDown(platform::events::kKeyShift, true);
    struct Cas {
        double grilleDeg, directionDeg, attenduDeg;
    };
    // Grid at 10 degrees: 20 goes to 25, 17 to 10; grid at 0: 22 goes to 15, 38 to 45.
    const Cas cas[] = {{10, 20, 25}, {10, 17, 10}, {0, 22, 15}, {0, 38, 45}, {0, -50, -45}};
    const XPoint3 clic(1000, 2000, 0);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.directionDeg);
        trame().fAngle.SetAngleDegres(c.grilleDeg);
        PoseClic(clic);
        const double a = c.directionDeg * kPi / 180;
        const FonctionViewPoint v = Vue(clic.x + 10000 * std::cos(a), clic.y + 10000 * std::sin(a));
        const XPoint2 q = view->ViewToUserCoord(v.h, v.v);
        const XPoint3 r = doc->Outils().Saisie(view, v, false);
        // On the rounded line from the click, at the foot of the cursor's point.
        const double psi = c.attenduDeg * kPi / 180;
        const double l = (q.x - clic.x) * std::cos(psi) + (q.y - clic.y) * std::sin(psi);
        EXPECT_XY(r, clic.x + l * std::cos(psi), clic.y + l * std::sin(psi));
        EXPECT_EQ(Outil()->GetLastPntC().GetType(), eLibre);
    }
    // The cursor on the last click: no direction, the point stays.
    trame().fAngle.SetAngleDegres(0);
    const FonctionViewPoint v = Vue(1000, 2000);
    const XPoint2 q = view->ViewToUserCoord(v.h, v.v);
    PoseClic(XPoint3(q.x, q.y, 0));
    EXPECT_XY(doc->Outils().Saisie(view, v, false), q.x, q.y);
}

TEST_F(PointInput, AToolPlaneSnapsToTheGridFromItsOriginAndEverythingComesBack) {
    OutilPoint::gPlanPropre = true;
    trame().fCalage = 1;
    trame().fType = Trame::kRectangulaire;
    trame().fPasX.Set(1000);
    trame().fPasY.Set(1000);
    trame().fOrigineX.Set(5 * M);
    trame().fOrigineY.Set(5 * M);
    const XPoint3 r = Saisie(1300, 2100);
    EXPECT_XY(r, 1250, 2250);
    EXPECT_EQ(trame().fOrigineX.Get(), 5 * M);
    EXPECT_EQ(trame().fOrigineY.Get(), 5 * M);
    XPoint3 o;
    XVecteur3 n;
    dessin->GetPlanTravail(o, n);
    EXPECT_EQ(o, XPoint3(0, 0, 0));
}

TEST_F(PointInput, AMouseMoveDrawsTheFeedbackAndShowsTheCoordinates) {
    Switches({PrefSnap::kSnapExtremite});
    PoseClic(XPoint3(0, 0, 0));
    // A move of the mouse over the view's widget, as the window system sends it.
    const FonctionViewPoint v = Vue(9950, 30);
    QMouseEvent move(QEvent::MouseMove, QPointF(v.h, v.v), QPointF(v.h, v.v), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->GetPeer(), &move);
    EXPECT_EQ(Outil()->GetLastPntC().GetType(), eExtremite);
    const CoordTextes& t = doc->Outils().GetCoordTextes();
    std::string dix;
    ELBDD(10000).Get(dix);
    EXPECT_EQ(t.x, dix);
    EXPECT_EQ(t.dist, dix);
    EXPECT_EQ(t.angle, "0");
    EXPECT_EQ(t.zoom, "1 / 10");
    // The coordinates palette shows them, in its fields.
    TWindow* palette = doc->Fenetres().GetPal(FenetresDocument::kPalCoord);
    ASSERT_NE(palette, nullptr);
    const auto field = [&](const char (&id)[5]) {
        return static_cast<TControl*>(palette->FindSubView(FourCC(id)))->GetText();
    };
    EXPECT_EQ(field("3xxx"), dix);
    EXPECT_EQ(field("3yyy"), t.y);
    EXPECT_EQ(field("dddd"), dix);
    EXPECT_EQ(field("aaaa"), "0");
    EXPECT_EQ(field("zoom"), "1 / 10");
    // Hidden, the palette leaves the texts to the message line.
    doc->Fenetres().DisactivateFloatWindow();
    QCoreApplication::sendEvent(view->GetPeer(), &move);
    EXPECT_EQ(doc->GetMessageLigne().rfind("X " + dix, 0), 0u) << doc->GetMessageLigne();
    doc->Fenetres().ActivateFloatWindow(doc->Fenetres().GetKorWin());
    ASSERT_NE(view->GetOverlay(), nullptr);
    EXPECT_FALSE(view->GetOverlay()->isHidden());
    // Leaving the view clears the feedback.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(view->GetPeer(), &leave);
    EXPECT_TRUE(view->GetOverlay()->isHidden());
}

TEST_F(PointInput, TheIntersectionWantsTwoElementsWithinTheRadius) {
    Switches({PrefSnap::kSnapX});
    Saisie(2000, 30); // segment B lies 3000 away
    EXPECT_EQ(Outil()->GetLastPntC().GetType(), eLibre);
    Saisie(5000, 150);
    EXPECT_EQ(Outil()->GetLastPntC().GetType(), eIntersection);
}

// ---- Typed entry

std::string Longueur(double v) {
    std::string s;
    ELBDD(v).Get(s);
    return s;
}

std::string Texte(TWindow& w, const char (&id)[5]) {
    auto* c = dynamic_cast<TControl*>(w.FindSubView(FourChar(id)));
    return c ? c->GetText() : std::string("(none)");
}

TEST_F(PointInput, TypedEntryRelativeAbsolutePolarAndRevert) {
    const XPoint3 clic(1 * M, 2 * M, 0);
    struct Cas {
        const char* nom;
        std::vector<std::pair<framework::ViewId, std::string>> champs;
        XPoint3 attendu;
    };
    const Cas cas[] = {
        {"relative x",
         {{FourChar("rb3d"), "1"}, {FourChar("xxxx"), Longueur(0.5 * M)}},
         XPoint3(1.5 * M, 2 * M, 0)},
        {"relative x, then absolute",
         {{FourChar("rb3d"), "1"}, {FourChar("xxxx"), Longueur(0.5 * M)}, {FourChar("abso"), "1"}},
         XPoint3(1.5 * M, 2 * M, 0)},
        {"polar 2 m at 90 degrees",
         {{FourChar("rbra"), "1"}, {FourChar("rayo"), Longueur(2 * M)}, {FourChar("angl"), "90"}},
         XPoint3(1 * M, 4 * M, 0)},
        {"work plane",
         {{FourChar("rb2d"), "1"}, {FourChar("yyy2"), Longueur(-1 * M)}},
         XPoint3(1 * M, 1 * M, 0)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto& step = h.modal.Expect(1028, FourChar("okok"));
        step.fields = c.champs;
        XPoint3 point = clic;
        XPoint3 reference = clic;
        EXPECT_EQ(doc->Outils().EditClickPt(point, reference), uint32_t(FourChar("okok")));
        EXPECT_XY(point, c.attendu.x, c.attendu.y);
        EXPECT_NEAR(point.z, c.attendu.z, 1e-6);
        EXPECT_EQ(Outil()->GetLastPnt3(), point);
        EXPECT_EQ(Outil()->GetLastPntC().GetType(), eLibre);
    }

    // Ticking 'abso' shows the absolute point; 'rvrt' brings back the values shown at opening.
    auto& step = h.modal.Expect(1028, FourChar("ignr"));
    step.fields = {
        {FourChar("rb3d"), "1"}, {FourChar("xxxx"), Longueur(0.5 * M)}, {FourChar("abso"), "1"}};
    std::string absoluX, revertX;
    step.during = [&](TWindow& w) {
        absoluX = Texte(w, "xxxx");
        dynamic_cast<TButton*>(w.FindSubView(FourChar("rvrt")))->Press();
        revertX = Texte(w, "xxxx");
    };
    XPoint3 point = clic;
    XPoint3 reference = clic;
    const PntC avant = Outil()->GetLastPntC();
    EXPECT_EQ(doc->Outils().EditClickPt(point, reference), uint32_t(FourChar("ignr")));
    EXPECT_EQ(absoluX, Longueur(1.5 * M));
    EXPECT_EQ(revertX, Longueur(0));
    EXPECT_EQ(point, clic) << "an ignored entry leaves the point";
    EXPECT_EQ(Outil()->GetLastPntC(), avant);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
}

// The toolkit sets the process's locale from the user's environment when it starts (the comma run
// of this suite starts it under de_DE): the program keeps reading its numbers with a point, and
// the decimal comma is read as well where the numbers are shown with one (the document's
// centimetres show one whatever the locale).
TEST_F(PointInput, TypedNumbersDoNotDependOnTheProcessLocale) {
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    const bool virgule = EValue::DecimalShown() == ',';
    EXPECT_TRUE(virgule);
    const XPoint3 clic(1 * M, 2 * M, 0);
    const std::pair<const char*, double> cas[] = {{"22.5", 22.5}, {"22,5", virgule ? 22.5 : 22}};
    for (const auto& [texte, degres] : cas) {
        SCOPED_TRACE(texte);
        auto& step = h.modal.Expect(1028, FourChar("okok"));
        step.fields = {{FourChar("rbra"), "1"},
                       {FourChar("rayo"), Longueur(2 * M)},
                       {FourChar("angl"), texte}};
        XPoint3 point = clic;
        XPoint3 reference = clic;
        EXPECT_EQ(doc->Outils().EditClickPt(point, reference), uint32_t(FourChar("okok")));
        const double a = degres * kPi / 180;
        EXPECT_XY(point, 1 * M + 2 * M * std::cos(a), 2 * M + 2 * M * std::sin(a));
    }
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
}

} // namespace
