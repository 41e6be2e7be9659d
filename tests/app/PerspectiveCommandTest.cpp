// The hidden-line commands through the running application: segments behind, in front of and
// across the shadow of a box seen in a conical view give the visible pieces worked out by hand;
// Escape stops the run with its report; the result becomes a new document that saves and
// reopens.

#include "support/app/Harness.h"

#include "app/KorView.h"
#include "app/PerspectiveDocument.h"
#include "drawing/Photo.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/Segment3.h"
#include "foundation/Envelope.h"
#include "foundation/PVec3.h"
#include "foundation/TMemo.h"
#include "hidden/CoupSeg.h"
#include "hidden/Faclip.h"
#include "elements/building/MultiFace.h"
#include "elements/drafting/PntB.h"
#include "foundation/BilanPers.h"
#include "hidden/AttributPers.h"
#include "hidden/PersCer.h"
#include "hidden/PersFac.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersPnt.h"
#include "hidden/PersSeg.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/lists/DListe.h"
#include "model/lists/ElemD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Element3D.h"
#include "model/lists/LCalque.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/events/KeyMap.h"

#include "platform/memory/Memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace ev = platform::events;

platform::events::FakeClock* gHorlogeBoite = nullptr;

// A box that hides what lies behind it (the hiding mask of its box) and makes no line; each of
// its creations lets a polling interval of the interrupt key go by.
class BoiteMasque : public Element3D {
public:
    static constexpr uint32_t kType = 0xE9;
    BoiteMasque() { SetTaille(sizeof(BoiteMasque)); }
    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "Box"; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t CalculEncombrement() override { return 1; }
    uint32_t GetTailleMasque() const override { return 2 * Faclip::EvalueTaille(16); }
    uint32_t GetTailleMasqueCoupe(PrmPers&) const override { return GetTailleMasque(); }
    void CreeMasque(PrmPers& prm) const override {
        if (gHorlogeBoite) gHorlogeBoite->Advance(600);
        GetVolume().CalculMasque(prm);
    }
};

// An element that gives a run what the kinds of points and faces give: a construction point of
// force 50 at (-3000, -3000, 2000) and a square facet (20000..21000, 5000..6000) at height 300,
// in its own render attribute.
class PointEtFacette : public Element3D {
public:
    static constexpr uint32_t kType = 0xEA;
    PointEtFacette() { SetTaille(sizeof(PointEtFacette)); }
    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "PointFacet"; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int16_t CalculEncombrement() override { return 1; }
    uint32_t GetTaillePnt() const override { return PersPnt::EvalueTaille(); }
    uint32_t GetTailleFac() const override { return PersFac::EvalueTaille(); }
    void CreePnt(PrmPers& prm) const override {
        PersPnt p;
        p.Init(XPoint3(-3000, -3000, 2000));
        p.SetForce(50);
        p.SetAttribut(GetAttributPers(*this, prm));
        if (prm.GetObjet()) prm.GetObjet()->AjoutePnt(p);
    }
    void CreeFac(PrmPers& prm) const override {
        const XPoint3 coins[4] = {XPoint3(20000, 5000, 300), XPoint3(21000, 5000, 300),
                                  XPoint3(21000, 6000, 300), XPoint3(20000, 6000, 300)};
        if (prm.GetObjet()) prm.GetObjet()->AjouteFac(coins, GetAttributPers(*this, prm));
    }
};

class PerspectiveCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<BoiteMasque>(BoiteMasque::kType));
        ElemTypeTable::Enregistrer(
            ElemTypeTable::GenreDe<PointEtFacette>(PointEtFacette::kType));
    }
    void TearDown() override {
        gHorlogeBoite = nullptr;
        ev::ReleaseAllKeys();
        ElemD::ResetHooks();
    }

    template <class K, class F> static void Ajoute(TKorDoc& d, F init) {
        BaseDD& base = *d.GetBase();
        const uint32_t size = uint32_t(sizeof(K));
        void* place = base.GetNouveau(size);
        ASSERT_NE(place, nullptr);
        auto* e = ::new (place) K;
        e->SetTaille(size);
        e->SetTailleMax(size);
        init(*e);
        ASSERT_EQ(base.AjouterElement(e, 1, 0), 0);
        base.Unlock();
    }
    // A linear dimension of one step from o to e (normal n), both extension lengths r.
    static void Cote(TKorDoc& d, const XPoint3& o, const XPoint3& e, const XVecteur3& n,
                     double r) {
        BaseDD& base = *d.GetBase();
        const uint32_t taille = CotationL::Taille(1);
        void* place = base.GetNouveau(taille);
        ASSERT_NE(place, nullptr);
        auto* c = ::new (place) CotationL;
        c->SetTaille(taille);
        c->SetTailleMax(taille);
        c->ICotationL(&base, nullptr, 1);
        c->SetCotation(o, e, n, 1);
        c->Init1(r, (e - o).Norme(), r, nullptr);
        ASSERT_EQ(base.AjouterElement(c, 1, 0), 0);
        base.Unlock();
    }
    static void Segment(TKorDoc& d, const XPoint3& a, const XPoint3& b) {
        Ajoute<Segment3>(d, [&](Segment3& s) { s.ISegment3(&a, &b, d.GetBase(), nullptr); });
    }

    // The box from (0, 0, 0) to (10000, 10000, 10000), three segments at z = 5000: one across
    // the box's shadow behind it, one wholly in its shadow, one in front of it; the eye at
    // (5000, -100000, 5000) looking at the box's front centre (a conical view).
    TKorDoc& Fixture() {
        TKorDoc& d = h.newDocument();
        Ajoute<BoiteMasque>(d, [&](BoiteMasque& b) {
            b.SetEncombrement(XPoint3(0, 0, 0), XPoint3(10000, 10000, 10000));
            b.FlagON(ElemBase::kTrace | ElemBase::kSelectionnable);
        });
        Segment(d, XPoint3(-40000, 50000, 5000), XPoint3(50000, 50000, 5000));
        Segment(d, XPoint3(4000, 50000, 5000), XPoint3(6000, 50000, 5000));
        Segment(d, XPoint3(-10000, -50000, 5000), XPoint3(20000, -50000, 5000));
        Camera(d, XPoint3(5000, -100000, 5000), XPoint3(5000, 0, 5000));
        return d;
    }
    // A conical view from obs towards cible.
    static void Camera(TKorDoc& d, const XPoint3& obs, const XPoint3& cible) {
        TDessin* dessin = d.GetDessin();
        Photo camera;
        dessin->GetPhoto(2, &camera);
        camera.SetCible(cible);
        camera.SetObs(obs);
        dessin->SetPhoto(2, camera);
        dessin->SelectPhoto(2);
        EXPECT_TRUE(dessin->GetProj()->EstDeTypeConique());
    }

    // The visible pieces (x of their ends) of each result segment, in model order.
    static std::vector<std::vector<std::pair<double, double>>> Visibles(TKorDoc& d) {
        std::vector<std::vector<std::pair<double, double>>> out;
        PrmPers* prm = d.GetDessin()->GetPrmPers();
        if (!prm || !prm->GetObjet()) return out;
        Collecte(*prm->GetObjet(), out);
        return out;
    }
    // The visible share of the turn of each result circle.
    static std::vector<double> CerclesVisibles(TKorDoc& d) {
        std::vector<double> out;
        PrmPers* prm = d.GetDessin()->GetPrmPers();
        if (prm && prm->GetObjet()) CollecteCercles(*prm->GetObjet(), out);
        return out;
    }
    static void CollecteCercles(const PersObj& o, std::vector<double>& out) {
        if (o.GetType() == PersObj::kTypeCer) {
            const CoupSeg& c = static_cast<const PersCer&>(o).GetCoupe();
            double part = 0;
            for (int32_t i = 0; i < c.GetNbSousSegment(); ++i)
                part += double(c.GetFinSousSegment(i) - c.GetDebutSousSegment(i)) / CoupSeg::kFin;
            out.push_back(part);
        }
        if (o.GetType() != PersObj::kTypeGroupe) return;
        const auto& g = static_cast<const PersGroupe&>(o);
        const PersObj* m = g.GetFirst();
        for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
            CollecteCercles(*m, out);
    }
    static void Collecte(const PersObj& o,
                         std::vector<std::vector<std::pair<double, double>>>& out) {
        if (o.GetType() == PersObj::kTypeSeg) {
            const auto& s = static_cast<const PersSeg&>(o);
            std::vector<std::pair<double, double>> pieces;
            for (int32_t i = 0; i < s.GetNbSousElement(); ++i) {
                double a = s.GetDebutSousElement(i).x, b = s.GetFinSousElement(i).x;
                if (a > b) std::swap(a, b);
                pieces.emplace_back(a, b);
            }
            out.push_back(pieces);
        }
        if (o.GetType() != PersObj::kTypeGroupe) return;
        const auto& g = static_cast<const PersGroupe&>(o);
        const PersObj* m = g.GetFirst();
        for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
            Collecte(*m, out);
    }

    // The wall from (0, 0, 0) to (10000, 200, 3000) with its door from x = 4000 to 5000 and z =
    // 0 to 2000; answers the wall's identifier.
    uint32_t MurPorte(TKorDoc& d) {
        BaseDD& base = *d.GetBase();
        Ajoute<Bloc>(d, [&](Bloc& b) {
            b.IBloc(&base, nullptr);
            const XPoint3 bas[4] = {XPoint3(0, 0, 0), XPoint3(0, 200, 0), XPoint3(10000, 200, 0),
                                    XPoint3(10000, 0, 0)};
            const XPoint3 haut[4] = {XPoint3(0, 0, 3000), XPoint3(0, 200, 3000),
                                     XPoint3(10000, 200, 3000), XPoint3(10000, 0, 3000)};
            b.SetPtBasHaut(bas, haut);
            b.FlagON(ElemBase::kTrace | ElemBase::kSelectionnable);
        });
        const uint32_t mur = base.GetNbElem();
        Ajoute<Ouv>(d, [&](Ouv& o) {
            const XPoint3 bas[4] = {XPoint3(4000, 0, 0), XPoint3(5000, 0, 0), XPoint3(5000, 200, 0),
                                    XPoint3(4000, 200, 0)};
            const XPoint3 haut[4] = {XPoint3(4000, 0, 2000), XPoint3(5000, 0, 2000),
                                     XPoint3(5000, 200, 2000), XPoint3(4000, 200, 2000)};
            o.IOuv(bas, haut, &base, nullptr, 0, mur);
            o.FlagON(ElemBase::kTrace);
        });
        base.GetElem(mur)->MiseAJourFamille(1);
        base.Unlock();
        return mur;
    }

    // Whether a point lies on a visible piece of the element's result segments.
    static auto Dessine(const PersGroupe& groupe, uint32_t id) {
        std::vector<std::pair<XPoint3, XPoint3>> pieces;
        CollecteMur(groupe, id, pieces);
        return [pieces](const XPoint3& p) {
            for (const auto& [a, b] : pieces) {
                const XVecteur3 ab = b - a;
                const double k = std::clamp(((p - a) * ab) / (ab * ab), 0.0, 1.0);
                if ((p - (a + ab * k)).Norme() < 2) return true;
            }
            return false;
        };
    }
    // The visible pieces of the segments the element gave.
    static void CollecteMur(const PersObj& o, uint32_t id,
                            std::vector<std::pair<XPoint3, XPoint3>>& out) {
        if (o.GetType() == PersObj::kTypeSeg && o.GetAttribut().GetId() == id) {
            const auto& s = static_cast<const PersSeg&>(o);
            for (int32_t i = 0; i < s.GetNbSousElement(); ++i)
                out.emplace_back(s.GetDebutSousElement(i), s.GetFinSousElement(i));
        }
        if (o.GetType() != PersObj::kTypeGroupe) return;
        const auto& g = static_cast<const PersGroupe&>(o);
        const PersObj* m = g.GetFirst();
        for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
            CollecteMur(*m, id, out);
    }

    Harness h;
};

TEST_F(PerspectiveCommandTest, ConicalViewHidesWhatLiesBehindTheBox) {
    TKorDoc& d = Fixture();
    // The upper half of a circle of radius 9000 behind the box, about (5000, 50000, 5000) in the
    // plane y = 50000.
    Ajoute<Cercle>(d, [&](Cercle& k) {
        k.ICercle(XPoint3(-4000, 50000, 5000), XPoint3(14000, 50000, 5000),
                  XPoint3(5000, 50000, 14000), d.GetBase(), nullptr);
    });
    h.post(27002);
    ASSERT_EQ(d.Perspective().GetCodePers(), 0);
    ASSERT_NE(d.Perspective().GetMemoirePers(), nullptr);
    EXPECT_TRUE(d.GetDessin()->IsPers());
    // The box's mask is widened by 10 on every side: its front face at y = -10 is 5010 on each
    // side of the eye's line; at y = 50000 the shadow is 5010 x 150000 / 99990 on each side.
    const double demi = 5010.0 * 150000 / 99990;
    const auto v = Visibles(d);
    ASSERT_EQ(v.size(), 3u);
    ASSERT_EQ(v[0].size(), 2u);
    EXPECT_NEAR(v[0][0].first, -40000, 1);
    EXPECT_NEAR(v[0][0].second, 5000 - demi, 1);
    EXPECT_NEAR(v[0][1].first, 5000 + demi, 1);
    EXPECT_NEAR(v[0][1].second, 50000, 1);
    EXPECT_TRUE(v[1].empty());
    ASSERT_EQ(v[2].size(), 1u);
    EXPECT_NEAR(v[2][0].first, -10000, 1);
    EXPECT_NEAR(v[2][0].second, 20000, 1);
    // The half circle is hidden where |cos t| and |sin t| are both within demi / 9000: on
    // [a, b] and [pi - b, pi - a], with a = acos(demi / 9000) and b = asin(demi / 9000).
    const double a = std::acos(demi / 9000), b = std::asin(demi / 9000);
    const auto cercles = CerclesVisibles(d);
    ASSERT_EQ(cercles.size(), 1u);
    EXPECT_NEAR(cercles[0], (std::numbers::pi - 2 * (b - a)) / (2 * std::numbers::pi), 1e-4);
    // The end line: the five elements took part.
    EXPECT_NE(d.GetMessageLigne().find("Perspective of 5 elements"), std::string::npos)
        << d.GetMessageLigne();
    EXPECT_TRUE(h.alertTexts().empty());
    // The section switch of the settings is off after 27002.
    EXPECT_EQ(d.GetPreferences()->GetPersParam()->fModeVuePers, 0);
    // Any other command releases the result.
    h.post(31007);
    EXPECT_EQ(d.Perspective().GetMemoirePers(), nullptr);
}

// A wall with a door draws its own lines in the perspective: from (4500, -8000, 1000) its front
// bottom edge stops at the door's jambs, and the door's back outline shows through the door
// (the corner (4000, 200, 2000) is seen at (4012, 0, 1976), inside the door).
TEST_F(PerspectiveCommandTest, AWallWithADoorDrawsItsEdgesAndTheDoorsOutlines) {
    TKorDoc& d = h.newDocument();
    const uint32_t mur = MurPorte(d);
    Camera(d, XPoint3(4500, -8000, 1000), XPoint3(4500, 0, 1000));
    h.post(27002);
    ASSERT_EQ(d.Perspective().GetCodePers(), 0);
    PrmPers* prm = d.GetDessin()->GetPrmPers();
    ASSERT_TRUE(prm && prm->GetObjet());
    const auto dessine = Dessine(*prm->GetObjet(), mur);
    EXPECT_TRUE(dessine(XPoint3(2000, 0, 0)));
    EXPECT_FALSE(dessine(XPoint3(4500, 0, 0)));     // across the door
    EXPECT_TRUE(dessine(XPoint3(4000, 0, 1000)));   // the door's jamb on the front
    EXPECT_TRUE(dessine(XPoint3(4500, 200, 2000))); // its head on the back, seen through it
    EXPECT_TRUE(dessine(XPoint3(5000, 200, 1000)));
    EXPECT_FALSE(dessine(XPoint3(2000, 200, 3000))); // the back top edge, behind the wall
}

// The section by the vertical working plane y = 100 through the wall's thickness: the cut's
// outline is the wall's rectangle, opened at the bottom where the door passes, with the door's
// jambs and head. The plane's normal is turned away from the eye, so that the opaque slab of the
// default section settings lies behind the plane and the part in front shows lines only.
TEST_F(PerspectiveCommandTest, TheSectionOfAWallByAVerticalPlaneHasTheDoorsHole) {
    TKorDoc& d = h.newDocument();
    const uint32_t mur = MurPorte(d);
    Camera(d, XPoint3(4500, -8000, 1000), XPoint3(4500, 0, 1000));
    d.GetDessin()->SetPlanTravail(XPoint3(0, 100, 0), XVecteur3(0, -1000, 0));
    h.post(27003);
    ASSERT_EQ(d.Perspective().GetCodePers(), 0);
    PrmPers* prm = d.GetDessin()->GetPrmPers();
    ASSERT_TRUE(prm && prm->GetObjet());
    const auto dessine = Dessine(*prm->GetObjet(), mur);
    for (const XPoint3& p :
         {XPoint3(2000, 100, 0), XPoint3(7000, 100, 0), XPoint3(2000, 100, 3000),
          XPoint3(0, 100, 1500), XPoint3(10000, 100, 1500), XPoint3(4000, 100, 1000),
          XPoint3(5000, 100, 1000), XPoint3(4500, 100, 2000)})
        EXPECT_TRUE(dessine(p)) << p.x << " " << p.z;
    EXPECT_FALSE(dessine(XPoint3(4500, 100, 0))); // across the door
    // The end line names the run a section.
    EXPECT_NE(d.GetMessageLigne().find("Section of "), std::string::npos) << d.GetMessageLigne();
    EXPECT_EQ(d.GetMessageLigne().find("Perspective of"), std::string::npos);
}

TEST_F(PerspectiveCommandTest, EscapeStopsTheRunWithItsReport) {
    TKorDoc& d = Fixture();
    gHorlogeBoite = &h.clock;
    ev::SetKeyDown(ev::kKeyEscape, true);
    h.post(27001);
    ev::ReleaseAllKeys();
    EXPECT_EQ(d.Perspective().GetCodePers(), 1);
    EXPECT_FALSE(d.GetDessin()->IsPers());
    EXPECT_NE(d.GetMessageLigne().find("stopped"), std::string::npos) << d.GetMessageLigne();
    // A stop asked by the user is no problem: no report of memory follows.
    EXPECT_TRUE(h.modal.questions.empty()) << h.modal.questions.front();
    EXPECT_TRUE(h.alerts.shown.empty());
    // The document's model is as it was.
    EXPECT_EQ(d.GetBase()->GetNbElem(), 4u);
}

// A run that cannot have its memory is a problem the user is told of, unlike a stop: the alert
// gives the size asked for, the count and the code (1 when not even the result's record could be
// had, 2 when the arena could not).
TEST_F(PerspectiveCommandTest, ARunThatCannotHaveItsMemoryIsReported) {
    TKorDoc& d = Fixture();
    struct Cas {
        uint64_t reste;
        int16_t code;
        const char* queue;
    };
    for (const Cas& c :
         {Cas{16, 1, " for 0 entities Pb=1"}, Cas{65536, 2, " for 4 entities Pb=2"}}) {
        SCOPED_TRACE(c.code);
        h.clearShown();
        platform::memory::SetAllocationLimit(platform::memory::BytesInUse() + c.reste);
        h.post(27001);
        platform::memory::SetAllocationLimit(0);
        EXPECT_EQ(d.Perspective().GetCodePers(), c.code);
        ASSERT_EQ(h.modal.questions.size(), 1u);
        EXPECT_NE(h.modal.questions[0].find(c.queue), std::string::npos) << h.modal.questions[0];
    }
}

TEST_F(PerspectiveCommandTest, ResultIntoANewDocumentThatSavesAndReopens) {
    TKorDoc& d = Fixture();
    h.post(27001);
    ASSERT_EQ(d.Perspective().GetCodePers(), 0);
    const size_t avant = h.documentCount();
    h.post(27011);
    ASSERT_EQ(h.documentCount(), avant + 1);
    EXPECT_EQ(d.Perspective().GetMemoirePers(), nullptr);
    TKorDoc* n = h.front();
    ASSERT_NE(n, &d);
    // Three visible pieces, flattened onto the projection plane.
    std::vector<Segment3*> segs;
    BaseDD& base = *n->GetBase();
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        if (auto* s = dynamic_cast<Segment3*>(base.GetElem(id))) segs.push_back(s);
    base.Unlock();
    ASSERT_EQ(segs.size(), 3u);
    const Projection& proj = *d.GetDessin()->GetProj();
    const XPoint3 attendu = proj.BDDToProj2Z0(XPoint3(-10000, -50000, 5000));
    bool trouve = false;
    for (Segment3* s : segs) {
        EXPECT_EQ(s->GetPt1Stocke().z, 0);
        EXPECT_EQ(s->GetPt2Stocke().z, 0);
        for (const XPoint3& p : {s->GetPt1Stocke(), s->GetPt2Stocke()})
            if (std::abs(p.x - attendu.x) < 1 && std::abs(p.y - attendu.y) < 1) trouve = true;
    }
    EXPECT_TRUE(trouve);
    const auto chemin = h.preferences() / "resultat.kor";
    h.save(32, chemin);
    ASSERT_TRUE(std::filesystem::exists(chemin));
    h.post(31); // the saved result closed, then read again
    ASSERT_EQ(h.documentCount(), avant);
    TKorDoc* relu = h.open(chemin);
    ASSERT_NE(relu, nullptr);
    uint32_t nb = 0;
    for (uint32_t id = 1; id <= relu->GetBase()->GetNbElem(); ++id)
        if (dynamic_cast<Segment3*>(relu->GetBase()->GetElem(id))) ++nb;
    relu->GetBase()->Unlock();
    EXPECT_EQ(nb, 3u);
}

TEST_F(PerspectiveCommandTest, AutomaticPerspectiveMakesEveryRedrawARun) {
    TKorDoc& d = Fixture();
    h.post(PerspectiveDocument::kCmdPersAuto);
    EXPECT_EQ(d.GetPreferences()->GetPersParam()->fVuePersActive, 1);
    EXPECT_EQ(d.Perspective().GetCodePers(), 0);
    EXPECT_TRUE(d.GetDessin()->IsPers());
    ASSERT_NE(d.Perspective().GetMemoirePers(), nullptr);
    EXPECT_TRUE(Visibles(d).at(1).empty());
    // A zoom releases the result, and its redraw runs again.
    h.post(31007);
    ASSERT_NE(d.Perspective().GetMemoirePers(), nullptr);
    EXPECT_TRUE(Visibles(d).at(1).empty());
    // Turned off: the redraw is the plain drawing.
    h.post(31057);
    EXPECT_EQ(d.GetPreferences()->GetPersParam()->fVuePersActive, 0);
    EXPECT_EQ(d.Perspective().GetMemoirePers(), nullptr);
    EXPECT_FALSE(d.GetDessin()->IsPers());
}

// 27014 after a run records a perspective drawing (a section with the section switch), without a
// result a plain view; every element shown belongs to it, a hidden one does not.
TEST_F(PerspectiveCommandTest, NewDrawingRecordsTheViewAndItsShownElements) {
    TKorDoc& d = Fixture();
    // The user names the drawing and confirms.
    ElemD::gEditDialog2 = [](TKorDoc*, ElemD&) { return true; };
    BaseDD& base = *d.GetBase();
    base.GetElem(2)->FlagOFF(ElemBase::kAffCalque); // the first segment's layer hidden
    base.Unlock();
    struct Cas {
        CommandNumber avant;
        int32_t mode;
    };
    for (const Cas c :
         {Cas{27002, ElemD::kPerspective}, Cas{27003, ElemD::kCoupe}, Cas{31007, ElemD::kVue}}) {
        h.post(c.avant);
        h.post(27014);
        DListe* liste = base.GetDrawingListe();
        ASSERT_NE(liste, nullptr);
        const uint32_t id = liste->GetNbElem();
        ASSERT_GT(id, 0u);
        const auto* dessin = static_cast<ElemD*>(liste->GetElement(id));
        ASSERT_NE(dessin, nullptr);
        EXPECT_EQ(dessin->fMode, c.mode);
        EXPECT_EQ(dessin->fTypeVue, 2);
        EXPECT_EQ(dessin->fPhoto.GetObs(), XPoint3(5000, -100000, 5000));
        liste->Unlock();
        EXPECT_TRUE(base.GetElem(1)->GetDrawingFlag().IsOn(uint16_t(id)));
        EXPECT_FALSE(base.GetElem(2)->GetDrawingFlag().IsOn(uint16_t(id)));
        EXPECT_TRUE(base.GetElem(3)->GetDrawingFlag().IsOn(uint16_t(id)));
        base.Unlock();
    }
}

// Grouped (command 333), the segments behind the box take part through their group: the same
// visible pieces, the two members' segments gathered in one member group of the result.
TEST_F(PerspectiveCommandTest, AGroupsMembersTakePartThroughItsFamily) {
    TKorDoc& d = Fixture();
    BaseDD& base = *d.GetBase();
    base.GetElem(2)->FlagON(ElemBase::kSelection);
    base.GetElem(3)->FlagON(ElemBase::kSelection);
    base.Unlock();
    h.post(333);
    ASSERT_EQ(base.GetNbElem(), 5u);
    ASSERT_EQ(base.GetElem(2)->GetIDPere(), 5u);
    base.Unlock();
    h.post(27002);
    ASSERT_EQ(d.Perspective().GetCodePers(), 0);
    const double demi = 5010.0 * 150000 / 99990;
    auto v = Visibles(d);
    ASSERT_EQ(v.size(), 3u);
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    ASSERT_EQ(v[0].size(), 2u);
    EXPECT_NEAR(v[0][0].second, 5000 - demi, 1);
    EXPECT_NEAR(v[0][1].first, 5000 + demi, 1);
    EXPECT_TRUE(v[2].empty());
    // One group of the result holds exactly the two members' segments.
    const auto membres = [](const PersGroupe& g) {
        int32_t segments = 0;
        const PersObj* m = g.GetFirst();
        for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
            if (m->GetType() == PersObj::kTypeSeg) ++segments;
        return segments;
    };
    int32_t groupesDeDeux = 0;
    std::vector<const PersGroupe*> pile = {d.GetDessin()->GetPrmPers()->GetObjet()};
    while (!pile.empty()) {
        const PersGroupe* g = pile.back();
        pile.pop_back();
        if (membres(*g) == 2) ++groupesDeDeux;
        const PersObj* m = g->GetFirst();
        for (int32_t i = 0; i < g->GetNb(); ++i, m = PersGroupe::Suivant(m))
            if (m->GetType() == PersObj::kTypeGroupe)
                pile.push_back(static_cast<const PersGroupe*>(m));
    }
    EXPECT_EQ(groupesDeDeux, 1);
    EXPECT_TRUE(h.alertTexts().empty());
}

// With Option held and a current drawing, the new document takes the drawing's name and is
// saved; without a current drawing it stays untitled.
class PerspectiveOptionTest : public PerspectiveCommandTest,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(PerspectiveOptionTest, NamesAndSavesTheNewDocumentAfterTheCurrentDrawing) {
    const bool courant = GetParam();
    TKorDoc& d = Fixture();
    if (courant) {
        ElemD::gEditDialog2 = [](TKorDoc*, ElemD& e) {
            e.SetName("Facade");
            return true;
        };
        h.post(27014);
        DListe* liste = d.GetBase()->GetDrawingListe();
        auto* dessin = static_cast<ElemD*>(liste->GetElement(liste->GetNbElem()));
        dessin->Reset(d.GetDessin(), &d); // the drawing applied to the view
        liste->Unlock();
        ASSERT_NE(d.Perspective().GetDessinCourant(), 0);
        h.files.Answer(h.preferences() / "Facade.kor");
    }
    const size_t avant = h.documentCount();
    ev::SetKeyDown(ev::kKeyOption, true);
    h.post(27011);
    ev::ReleaseAllKeys();
    ASSERT_EQ(h.documentCount(), avant + 1);
    TKorDoc* n = h.front();
    ASSERT_NE(n, &d);
    // The saved document is then titled by its file.
    EXPECT_EQ(n->GetTitle().rfind("Facade", 0) == 0, courant) << n->GetTitle();
    EXPECT_EQ(std::filesystem::exists(h.preferences() / "Facade.kor"), courant);
}

INSTANTIATE_TEST_SUITE_P(CurrentDrawing, PerspectiveOptionTest, ::testing::Bool());

// The result of a run in plan view, seen from above, flattened into a new document: the pieces of
// a segment passing under the box become segments, a circle a mesh of 48 chords, a point a
// construction point, a facet a mesh of one face, all at z = 0 in drawing 1; the document saves
// and reads back the same records.
TEST_F(PerspectiveCommandTest, EveryKindOfTheResultIsFlattenedIntoTheNewDocument) {
    TKorDoc& d = h.newDocument();
    d.GetPreferences()->GetPersParam()->fFaces = 1;
    Ajoute<BoiteMasque>(d, [&](BoiteMasque& b) {
        b.SetEncombrement(XPoint3(0, 0, 0), XPoint3(10000, 10000, 10000));
        b.FlagON(ElemBase::kTrace | ElemBase::kSelectionnable);
    });
    Segment(d, XPoint3(-5000, 5000, -1000), XPoint3(15000, 5000, -1000)); // under the box
    Segment(d, XPoint3(2000, 2000, -500), XPoint3(8000, 2000, -500));     // wholly under it
    Segment(d, XPoint3(-5000, -5000, 12000), XPoint3(15000, -5000, 12000));
    Ajoute<Cercle>(d, [&](Cercle& k) {
        k.ICercle(XPoint3(21000, 0, 0), XPoint3(19000, 0, 0), XPoint3(20000, 1000, 0), d.GetBase(),
                  nullptr);
        k.FlagON(Cercle::kPlein);
    });
    Ajoute<PointEtFacette>(d, [&](PointEtFacette& e) {
        e.IElement3D(d.GetBase(), nullptr);
        e.SetEncombrement(XPoint3(-3000, -3000, 0), XPoint3(21000, 6000, 2000));
        e.FlagON(ElemBase::kTrace | ElemBase::kSelectionnable);
    });
    // Every source on layer 2, which the result keeps.
    BaseDD& source = *d.GetBase();
    for (uint32_t id = 1; id <= source.GetNbElem(); ++id)
        source.GetElem(id)->SetCalque(2);
    source.Unlock();
    d.GetDessin()->SelectPhoto(0);
    ASSERT_EQ(d.GetDessin()->GetProj()->GetType(), 10);
    h.post(27011);
    ASSERT_EQ(d.Perspective().GetCodePers(), 0);
    TKorDoc* n = h.front();
    ASSERT_NE(n, &d);

    // Every record of the new database, by kind; points rounded to 0.01 (the cut of a piece is
    // exact to 2e-5 model units).
    const auto releve = [](BaseDD& base) {
        const auto pt = [](const XPoint3& p) {
            const auto r = [](double v) { return std::round(v * 100) / 100 + 0.0; };
            std::ostringstream s;
            s << "(" << r(p.x) << " " << r(p.y) << " " << r(p.z) << ")";
            return s.str();
        };
        std::vector<std::string> lignes;
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
            ElemBase* e = base.GetElem(id);
            std::string l = std::to_string(e->GetCalquePropre()) +
                            (*e->GetDrawingFlagPtr() == DFlag() ? " d1 " : " d? ");
            if (auto* s = dynamic_cast<Segment3*>(e)) {
                l += "segment " + pt(s->GetPt1Stocke()) + " " + pt(s->GetPt2Stocke());
            } else if (auto* p = dynamic_cast<PntB*>(e)) {
                l += "point " + pt(p->GetPntStocke()) + " " + std::to_string(p->GetForce());
            } else if (auto* m = dynamic_cast<MultiFace*>(e)) {
                l += "mesh " + std::to_string(m->GetNbPoint()) + " " +
                     std::to_string(m->GetNbSegment()) + " " +
                     std::to_string(m->GetNbFacette4());
                double zMax = 0, rMin = 1e9, rMax = 0;
                for (uint32_t i = 0; i < m->GetNbPoint(); ++i) {
                    const XPoint3 q = m->GetPoint(i);
                    zMax = std::max(zMax, std::abs(q.z));
                    const double r = std::hypot(q.x - 20000, q.y);
                    rMin = std::min(rMin, r);
                    rMax = std::max(rMax, r);
                }
                l += " z " + std::to_string(zMax);
                if (m->GetNbSegment() > 0)
                    l += " r " + std::to_string(std::lround(rMin)) + "-" +
                         std::to_string(std::lround(rMax));
                if (m->GetNbFacette4() == 1) {
                    XPoint3 c[4];
                    m->GetFacette4(0, c[0], c[1], c[2], c[3]);
                    for (const XPoint3& q : c)
                        l += " " + pt(q);
                }
            } else {
                l += "other";
            }
            lignes.push_back(l);
        }
        base.Unlock();
        std::sort(lignes.begin(), lignes.end());
        return lignes;
    };
    // The box's mask is widened by 10 on every side, and its silhouette edges are moved out by
    // the plane tolerance of 0.1 (the run's edge mode): the segment under it is hidden from
    // x = -10.1 to 10010.1.
    const std::vector<std::string> attendu = {
        "2 d1 mesh 4 0 1 z 0.000000 (20000 5000 0) (21000 5000 0) (21000 6000 0) (20000 6000 0)",
        "2 d1 mesh 48 48 0 z 0.000000 r 1000-1000",
        "2 d1 point (-3000 -3000 0) 50.000000",
        "2 d1 segment (-5000 -5000 0) (15000 -5000 0)",
        "2 d1 segment (-5000 5000 0) (-10.1 5000 0)",
        "2 d1 segment (10010.1 5000 0) (15000 5000 0)",
    };
    EXPECT_EQ(releve(*n->GetBase()), attendu);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);

    const auto chemin = h.preferences() / "plan.kor";
    h.save(32, chemin);
    h.post(31);
    TKorDoc* relu = h.open(chemin);
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(releve(*relu->GetBase()), attendu);
}

// PersToBaseDD gives the target the source's layers, every one enabled, and refuses without a
// result.
TEST_F(PerspectiveCommandTest, ResultIntoAGivenDatabase) {
    TKorDoc& d = Fixture();
    h.post(27001);
    BaseDD cible;
    ASSERT_EQ(cible.IBaseDD(nullptr, 0, 1), 0);
    BaseDD& source = *d.GetBase();
    LCalque* calques = source.GetListeCalque();
    ASSERT_NE(calques, nullptr);
    ASSERT_GE(calques->GetNbElem(), 1u);
    calques->GetElement<ECalque>(1)->SetState(ECalque::kCache);
    calques->Unlock();
    PrmPers& prm = *d.GetDessin()->GetPrmPers();
    PersParam reglages;
    ASSERT_EQ(PersToBaseDD(source, cible, prm, &reglages, *d.GetDessin()->GetProj()), 0);
    uint32_t segments = 0;
    for (uint32_t id = 1; id <= cible.GetNbElem(); ++id)
        if (dynamic_cast<Segment3*>(cible.GetElem(id))) ++segments;
    cible.Unlock();
    EXPECT_EQ(segments, 3u);
    ASSERT_NE(cible.GetListeCalque(), nullptr);
    EXPECT_EQ(cible.GetListeCalque()->GetNbElem(), source.GetListeCalque()->GetNbElem());
    EXPECT_EQ(cible.GetListeCalque()->GetElement<ECalque>(1)->GetState(), ECalque::kActif);
    cible.GetListeCalque()->Unlock();
    source.GetListeCalque()->Unlock();
    // No result: -1, nothing written.
    PrmPers vide;
    const uint32_t avant = cible.GetNbElem();
    EXPECT_EQ(PersToBaseDD(source, cible, vide, &reglages, *d.GetDessin()->GetProj()), -1);
    EXPECT_EQ(cible.GetNbElem(), avant);
}

// The light from the viewer's side, L = sin 45 V + cos 45 (sin 44 U + cos 44 W), worked out for a
// horizontal view, a view straight down of another length and the view (0, 0, 1) itself.
TEST(LumiereObservateur, FollowsTheViewer) {
    const double s45 = std::sqrt(0.5), s44 = std::sin(0.767944870877505),
                 c44 = std::cos(0.767944870877505);
    struct Cas {
        PVec3 obs;
        XVecteur3 attendu;
    };
    PVec3 horizontal, bas, haut;
    horizontal.Init(XPoint3(0, -1000, 300)); // V = (0, -1000, 300) laid flat: (0, -1, 0)
    bas.Init(XVecteur3(0, 0, 2));            // laid flat: null, so W is null too
    haut.Init(XVecteur3(0, 0, 1));           // kept; U = (0, 1, 0), W = (1, 0, 0)
    const Cas cas[] = {
        {horizontal, XVecteur3(s45 * c44, -s45, s45 * s44)},
        {bas, XVecteur3(0, 0, s45 * s44)},
        {haut, XVecteur3(s45 * c44, s45 * s44, s45)},
    };
    for (const Cas& c : cas) {
        const XVecteur3 l = LumiereObservateur(c.obs, XPoint3(0, 0, 0));
        EXPECT_NEAR(l.x, c.attendu.x, 1e-12);
        EXPECT_NEAR(l.y, c.attendu.y, 1e-12);
        EXPECT_NEAR(l.z, c.attendu.z, 1e-12);
    }
}

} // namespace

namespace {

// Result objects of a kind (and, for faces, of a face kind), in model order.
void CollecteObjets(const PersObj& o, int32_t type, std::vector<const PersObj*>& out) {
    if (o.GetType() == type) out.push_back(&o);
    if (o.GetType() != PersObj::kTypeGroupe) return;
    const auto& g = static_cast<const PersGroupe&>(o);
    const PersObj* m = g.GetFirst();
    for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m))
        CollecteObjets(*m, type, out);
}

} // namespace

// In the plan view (an axonometric projection square to the dimension's plane) the dimension
// comes into the new document as a dimension: its origin and extremity flattened, its step and
// its first extension length as they were.
TEST_F(PerspectiveCommandTest, ADimensionSquareToAnAxonometricViewStaysADimension) {
    TKorDoc& d = h.newDocument();
    Cote(d, XPoint3(-5000, -2000, 300), XPoint3(15000, -2000, 300), XVecteur3(0, 0, 1000), -400);
    d.GetDessin()->SelectPhoto(0);
    ASSERT_TRUE(d.GetDessin()->GetProj()->EstDeTypeAxo());
    h.post(27011);
    TKorDoc* n = h.front();
    ASSERT_NE(n, &d);
    BaseDD& resultat = *n->GetBase();
    std::vector<CotationL*> cotes;
    for (uint32_t id = 1; id <= resultat.GetNbElem(); ++id)
        if (auto* l = dynamic_cast<CotationL*>(resultat.GetElem(id))) cotes.push_back(l);
    ASSERT_EQ(cotes.size(), 1u);
    const Projection& proj = *d.GetDessin()->GetProj();
    const XPoint3 o = proj.BDDToProj2Z0(XPoint3(-5000, -2000, 300));
    const XPoint3 e = proj.BDDToProj2Z0(XPoint3(15000, -2000, 300));
    EXPECT_NEAR((cotes[0]->GetOrigineStockee() - o).Norme(), 0, 1e-6);
    EXPECT_NEAR((cotes[0]->GetExtremiteStockee() - e).Norme(), 0, 1e-6);
    EXPECT_EQ(cotes[0]->GetOrigineStockee().z, 0);
    ASSERT_EQ(cotes[0]->GetNbSousCotL(), 1u);
    EXPECT_EQ(cotes[0]->GetSousCotL(1)->fLongueur, 20000);
    EXPECT_EQ(cotes[0]->GetLRap1F(), -400);
    resultat.Unlock();
}

TEST_F(PerspectiveCommandTest, ContoursHideOrAreHiddenAndDimensionsGiveTheirFaces) {
    TKorDoc& d = Fixture();
    BaseDD& base = *d.GetBase();
    // A closed contour of four points of the plane y = y0 with the flags and hatch brush (the
    // default styles: 1 hatch lines 10000 apart, 2 a solid face).
    auto contour = [&](double y0, double x0, double x1, double z0, double z1, uint32_t brosse) {
        const uint32_t room = uint32_t(sizeof(Contour) + 1000);
        void* place = base.GetNouveau(room);
        ASSERT_NE(place, nullptr);
        auto* c = ::new (place) Contour;
        c->SetTaille(uint32_t(sizeof(Contour)));
        c->SetTailleMax(room);
        c->IElemBase(&base, nullptr);
        c->FlagON(Contour::kFerme | Contour::kRempli | Contour::kTraceContour);
        c->SetBrosse(brosse);
        ASSERT_EQ(c->AddNewType(Contour::kPolyligne, 4), 0);
        for (const XPoint3& p : {XPoint3(x0, y0, z0), XPoint3(x1, y0, z0), XPoint3(x1, y0, z1),
                                 XPoint3(x0, y0, z1)})
            ASSERT_EQ(c->AddPt(&p), 0);
        c->CalculNormal();
        ASSERT_EQ(base.AjouterElement(c, 1, 0), 0);
        base.Unlock();
    };
    // A solid square between the eye and the first segment, left of the box.
    contour(25000, -30000, -20000, 0, 10000, 2);
    // A hatched square behind the box, wholly in its shadow.
    contour(50000, -2000, 12000, -2000, 12000, 1);
    // Two dimensions 20 m long in front of the box: one facing the eye, one in the horizontal
    // plane through the eye (seen edge-on).
    for (const XVecteur3& normale : {XVecteur3(0, -1000, 0), XVecteur3(0, 0, 1000)})
        Cote(d, XPoint3(-5000, -20000, 5000), XPoint3(15000, -20000, 5000), normale, 0);

    // The result shows faces.
    d.GetPreferences()->GetPersParam()->fFaces = 1;
    h.post(27002);
    ASSERT_EQ(d.Perspective().GetCodePers(), 0);
    const auto v = Visibles(d);
    // The three segments, the solid square's four sides, then the hatched square's sides and
    // hatch lines.
    ASSERT_GE(v.size(), 3u + 4u + 5u);
    // The solid square, scaled by 150000 / 125000 about the eye onto the plane y = 50000, hides
    // x from -37000 to -25000 of the first segment; the box hides its middle as before.
    const double demi = 5010.0 * 150000 / 99990;
    ASSERT_EQ(v[0].size(), 3u);
    EXPECT_NEAR(v[0][0].first, -40000, 1);
    EXPECT_NEAR(v[0][0].second, -37000, 2);
    EXPECT_NEAR(v[0][1].first, -25000, 2);
    EXPECT_NEAR(v[0][1].second, 5000 - demi, 1);
    EXPECT_NEAR(v[0][2].first, 5000 + demi, 1);
    EXPECT_NEAR(v[0][2].second, 50000, 1);
    // The solid square does not hide its own outline.
    for (size_t i = 3; i < 7; ++i) {
        ASSERT_EQ(v[i].size(), 1u) << i;
    }
    EXPECT_NEAR(v[3][0].second - v[3][0].first, 10000, 1);
    // Everything of the hatched square is behind the box.
    for (size_t i = 7; i < v.size(); ++i)
        EXPECT_TRUE(v[i].empty()) << i;

    PrmPers* prm = d.GetDessin()->GetPrmPers();
    ASSERT_NE(prm, nullptr);
    std::vector<const PersObj*> facettes, faces;
    CollecteObjets(*prm->GetObjet(), PersObj::kTypeFac, facettes);
    CollecteObjets(*prm->GetObjet(), PersObj::kTypeFace, faces);
    // The solid square as one facet, wholly visible: 10000 x 10000.
    ASSERT_EQ(facettes.size(), 1u);
    EXPECT_NEAR(static_cast<const PersFac*>(facettes[0])->GetAire(), 1e8, 1e3);
    // One dimension face: the dimension seen edge-on gives none.
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(static_cast<const PersFace*>(faces[0])->GetTypeFace(), PersFace::kFaceCotation);
    EXPECT_TRUE(h.alertTexts().empty());

    // Into a new document: the visible pieces as segments (three of the first segment, the third
    // one and the solid square's four sides), the square's facet as a mesh, and the dimension
    // facing the eye as its own drafting elements flattened by the conical projection (a
    // dimension is copied as a dimension only under an axonometric projection square to it): its
    // line, two strokes of each end mark and its text. The dimension's extension lengths are 0:
    // no extension line. The projection plane lies 100000 from the eye, the dimension 80000:
    // x - 5000 from -10000 to 10000 becomes -12500 to 12500, at the eye's height y = 0.
    h.post(27011);
    TKorDoc* n = h.front();
    ASSERT_NE(n, &d);
    BaseDD& resultat = *n->GetBase();
    int segments = 0, meshes = 0, textes = 0, ligne = 0, traits = 0;
    auto pres = [](const XPoint3& p, double x, double y) {
        return std::abs(p.x - x) < 1 && std::abs(p.y - y) < 1 && p.z == 0;
    };
    for (uint32_t id = 1; id <= resultat.GetNbElem(); ++id) {
        ElemBase* e = resultat.GetElem(id);
        meshes += e->GetType() == MultiFace::kType;
        textes += e->GetType() == BaseDD::kTypeTexte;
        auto* s = dynamic_cast<Segment3*>(e);
        if (!s) continue;
        ++segments;
        const XPoint3 a = s->GetPt1Stocke(), b = s->GetPt2Stocke();
        if ((pres(a, -12500, 0) && pres(b, 12500, 0)) || (pres(a, 12500, 0) && pres(b, -12500, 0)))
            ++ligne;
        // An end-mark stroke: one end at an end of the line, the other off the line.
        else if ((pres(a, -12500, 0) || pres(a, 12500, 0) || pres(b, -12500, 0) ||
                  pres(b, 12500, 0)) &&
                 (std::abs(a.y) > 100 || std::abs(b.y) > 100))
            ++traits;
    }
    resultat.Unlock();
    EXPECT_EQ(segments, 8 + 5);
    EXPECT_EQ(ligne, 1);
    EXPECT_EQ(traits, 4);
    EXPECT_EQ(textes, 1);
    EXPECT_EQ(meshes, 1);
}
