// A hidden-line result of surfaces converted into a result database with the real kinds: a
// facet half hidden becomes a mesh of its visible part, a section face hatched contours, a text
// support a copy of its text at the support's placement (without the source's history and
// family links), a dimension support the dimension's own drafting elements. And how each kind of
// face draws itself: section faces by their hatch kind, text supports only when wholly visible. The
// records read back into another base, their points are the ones worked out by hand, and the
// consistency repair of the result base finds nothing to repair.

#include "TexteTestSupport.h"

#include "drawing/Drawing.h"
#include "drawing/ProjAxo.h"
#include "elements/building/Building.h"
#include "elements/building/MultiFace.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/Segment3.h"
#include "foundation/BilanPers.h"
#include "foundation/GeometryTestSupport.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPlan.h"
#include "hidden/ActionSF.h"
#include "hidden/Attribut.h"
#include "hidden/CoupFac.h"
#include "hidden/EqListe.h"
#include "hidden/PTexte.h"
#include "hidden/PersFac.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/StyleHachure.h"
#include "model/services/TraceServices.h"
#include "support/ElemRecord.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace drafting_tests;

// Room for the engine's objects and masks, in 8-byte words.
class Zone {
public:
    explicit Zone(uint32_t octets) : fMots(octets / 8 + 1), fOctets(octets) {}
    void* Debut() { return fMots.data(); }
    uint32_t Octets() const { return fOctets; }

private:
    std::vector<uint64_t> fMots;
    uint32_t fOctets;
};

std::string Lu(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ResultatSurfaces : public AvecTexte {
protected:
    void SetUp() override {
        AvecTexte::SetUp();
        LaunchDrawing();
        ASSERT_EQ(LaunchBuilding(), 0);
        ASSERT_EQ(resultat.IBaseDD(nullptr, 0, 0), 0);
        ASSERT_EQ(relu.IBaseDD(nullptr, 0, 0), 0);
        CoupFac::InitSurplu(pool.Debut(), pool.Octets());
        gBilanPers.RAZGenerale();
    }
    void TearDown() override {
        CoupFac::ResetSurplu();
        resultat.Unlock();
        relu.Unlock();
        ResetBuildingServices();
        ResetDrawing();
        AvecTexte::TearDown();
    }

    Attribut Source(uint32_t id) {
        Attribut a;
        a.Init();
        a.SetCouleur(0x336699);
        a.SetLayer(1);
        a.SetId(id);
        a.SetBase(&base);
        return a;
    }

    ScopedXdgHome home;
    Zone pool{200000};
    BaseDD resultat;
    BaseDD relu;
};

const XPoint3 kCarre[4] = {P(0, 0, 0), P(1000, 0, 0), P(1000, 1000, 0), P(0, 1000, 0)};

TEST_F(ResultatSurfaces, MeshesContoursTextsAndDimensionsReadBackAtTheirPointsAndNeedNoRepair) {
    // The source base: a segment, a text with a history made of one click and the segment as
    // its father, a linear dimension.
    const XPoint3 a(0, 0, 0), b(100, 0, 0);
    const uint32_t segment =
        Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, &base, nullptr); });
    const uint32_t texte = Ajoute<Txt>(
        [&](Txt& t) {
            t.ITexte(&base, nullptr, P(100, 200, 0), XVecteur3(0, kHs, 0), XVecteur3(kHs, 0, 0),
                     style, true, "KOR");
        },
        2, 1, Txt::kHisto1Pt, {Vecteur(0, 0, 1), Libre(100, 200, 0)}, {3000});
    base.GetElem(texte)->SetIDPere(segment);
    base.GetElem(texte)->SetIDFrereP(segment);
    base.Unlock();
    ASSERT_TRUE(base.GetElem(texte)->HasHistorique());
    base.Unlock();
    const uint32_t taille = CotationL::Taille(1);
    void* place = base.GetNouveau(taille);
    ASSERT_NE(place, nullptr);
    auto* c = ::new (place) CotationL;
    c->SetTaille(taille);
    c->ICotationL(&base, nullptr, 1);
    c->SetCotation(P(0, -5000, 0), P(100000, -5000, 0), XVecteur3(0, 0, 1), 1);
    c->Init2(2000);
    c->Init3(1, 100000, 2000, nullptr, "^0");
    ASSERT_EQ(base.AjouterElement(c, 1, 0), 0);
    base.Unlock();
    const uint32_t cotation = base.GetNbElem();

    // The result: a facet hidden left of x = 400, a section face, a text and a dimension
    // support.
    Zone objets(60000);
    auto* groupe = ::new (objets.Debut()) PersGroupe();
    groupe->Init(objets.Octets());
    ASSERT_TRUE(groupe->AjouteFac(kCarre, Source(segment)));
    Zone zoneMasques(20000);
    auto* masques = ::new (zoneMasques.Debut()) EqListe();
    masques->Init(zoneMasques.Octets(), kCA);
    ASSERT_TRUE(masques->AjouteFixe(kPA));
    const XPlan coupe(P(400, 0, 0), XVecteur3(1, 0, 0));
    ASSERT_TRUE(masques->AjouteClip(1, &coupe));
    groupe->GetFirst()->PartVisible(*masques);

    PersFace* section = groupe->GetSFace();
    ASSERT_NE(section, nullptr);
    const XPoint3 plan[4] = {P(0, 0, 500), P(300, 0, 500), P(300, 200, 500), P(0, 200, 500)};
    section->Init(plan, Source(segment));
    section->SetTypeFace(PersFace::kFaceCoupe);
    PHachure hachure;
    hachure.Init(1, &base);
    section->SetHachure(hachure);
    ASSERT_TRUE(groupe->AjouteSuivantFace(*section));

    PTexte placement;
    placement.Init(P(5000, 0, 0), XVecteur3(0, 3000, 0), XVecteur3(3000, 0, 0), 4500);
    ASSERT_TRUE(groupe->AjouteFaceT(kCarre, Source(texte), placement));
    TMatrice4 identite;
    ASSERT_TRUE(groupe->AjouteFaceC(kCarre, Source(cotation), identite));
    ASSERT_EQ(groupe->GetNb(), 4);

    groupe->GetBDD(&resultat);
    EXPECT_EQ(gBilanPers.GetNbKinds(), 0);

    // Mesh, contour, text, then the dimension's drafting elements.
    ASSERT_GE(resultat.GetNbElem(), 4u);
    resultat.Unlock();
    std::vector<uint32_t> types;
    for (uint32_t id = 1; id <= resultat.GetNbElem(); ++id)
        types.push_back(resultat.GetElem(id)->GetType());
    resultat.Unlock();
    EXPECT_EQ(types[0], MultiFace::kType);
    EXPECT_EQ(types[1], Contour::kType);
    EXPECT_EQ(types[2], Txt::kType);

    // Every record writes and reads back into another base as the same kind.
    for (uint32_t id = 1; id <= resultat.GetNbElem(); ++id) {
        SCOPED_TRACE(id);
        const std::string octets = test_records::RecordOf(resultat.GetElem(id));
        resultat.Unlock();
        OSErr code = 0;
        ASSERT_EQ(test_records::Lire(relu, octets, &code), 0);
        EXPECT_EQ(code, 0);
        ASSERT_EQ(relu.GetNbElem(), id);
        EXPECT_EQ(relu.GetElem(id)->GetType(), types[id - 1]);
        relu.Unlock();
    }

    // The mesh: the visible part of the facet, x from 400 to 1000, one quadrilateral.
    auto* mesh = dynamic_cast<MultiFace*>(relu.GetElem(1));
    relu.Unlock();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetNbFacette4(), 1u);
    EXPECT_EQ(mesh->GetNbFacette3(), 0u);
    XPoint3 q[4];
    mesh->GetFacette4(0, q[0], q[1], q[2], q[3]);
    const XPoint3 attendus[4] = {P(400, 0, 0), P(1000, 0, 0), P(1000, 1000, 0), P(400, 1000, 0)};
    for (int i = 0; i < 4; ++i)
        EXPECT_PRES(q[i], attendus[i]);
    EXPECT_EQ(mesh->GetCouleur(1), 0x336699u);

    // The contour: the section face's four corners, closed, in the hatching's style.
    auto* contour = dynamic_cast<Contour*>(relu.GetElem(2));
    relu.Unlock();
    ASSERT_NE(contour, nullptr);
    ASSERT_EQ(contour->GetNbPt(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        XPoint3 p;
        ASSERT_EQ(contour->GetPt(&p, i), 0);
        EXPECT_PRES(p, plan[i]);
    }
    EXPECT_TRUE(contour->Is(0x80000000));
    EXPECT_EQ(contour->GetBrosse(), 1u);

    // The text: the source's characters at the placement, its own height, no history, no
    // family.
    auto* copie = dynamic_cast<Txt*>(relu.GetElem(3));
    relu.Unlock();
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(copie->GetTexte(), u"KOR");
    EXPECT_EQ(copie->GetOrigineStockee(), P(5000, 0, 0));
    EXPECT_EQ(AsPoint(copie->GetVecHauteur()), P(0, 3000, 0));
    EXPECT_TRUE(copie->Is(Txt::kHauteurPropre));
    EXPECT_FALSE(copie->HasHistorique());
    EXPECT_EQ(copie->GetIDPere(), 0u);
    EXPECT_EQ(copie->GetIDFrereP(), 0u);
    auto* original = resultat.GetElem(3);
    resultat.Unlock();
    EXPECT_FALSE(original->HasHistorique());
    EXPECT_EQ(original->GetIDPere(), 0u);
    EXPECT_EQ(original->GetBase(), &resultat);

    // The dimension: its drafting elements where the dimension stands, from x = 0 to 100000.
    for (uint32_t id = 4; id <= relu.GetNbElem(); ++id) {
        ElemBase* e = relu.GetElem(id);
        relu.Unlock();
        XPoint3 min, max;
        ASSERT_EQ(e->GetEncombrement(&min, &max), 1) << id;
        EXPECT_GE(min.x, -1000) << id;
        EXPECT_LE(max.x, 101000) << id;
        EXPECT_NEAR(min.z, 0, 1e-6) << id;
    }

    // The repair finds nothing: the report holds its end mark only, every element is kept.
    const uint32_t avant = resultat.GetNbElem();
    resultat.Unlock();
    resultat.CleanUp();
    EXPECT_EQ(Lu(home.Preferences() / "CleanUp.txt"), "\nFIN\n");
    EXPECT_EQ(resultat.GetNbElem(), avant);
    resultat.Unlock();
}

TEST_F(ResultatSurfaces, APartlyHiddenTextSupportStillConvertsAndAnEmptyFacetGivesAnEmptyMesh) {
    const uint32_t texte = Ajoute<Txt>([&](Txt& t) {
        t.ITexte(&base, nullptr, P(0, 0, 0), XVecteur3(0, kHs, 0), XVecteur3(kHs, 0, 0), style,
                 true, "A");
    });
    Zone objets(40000);
    auto* groupe = ::new (objets.Debut()) PersGroupe();
    groupe->Init(objets.Octets());
    PTexte placement;
    placement.Init(P(10, 20, 0), XVecteur3(0, 30, 0), XVecteur3(30, 0, 0), 45);
    ASSERT_TRUE(groupe->AjouteFaceT(kCarre, Source(texte), placement));
    Zone zoneMasques(20000);
    auto* masques = ::new (zoneMasques.Debut()) EqListe();
    masques->Init(zoneMasques.Octets(), kCA);
    ASSERT_TRUE(masques->AjouteFixe(kPA));
    const XPlan coupe(P(400, 0, 0), XVecteur3(1, 0, 0));
    ASSERT_TRUE(masques->AjouteClip(1, &coupe));
    groupe->PartVisible(*masques);
    ASSERT_EQ(groupe->GetFirst()->VisibleGlobal(), kPA);
    groupe->GetBDDLin(&resultat);
    ASSERT_EQ(resultat.GetNbElem(), 1u);
    EXPECT_EQ(resultat.GetElem(1)->GetType(), Txt::kType);
    resultat.Unlock();

    // A facet wholly hidden converts into an empty mesh.
    PersFac vide;
    vide.Init(kCarre, Source(texte));
    vide.CacherTout();
    vide.GetBDD(&resultat);
    ASSERT_EQ(resultat.GetNbElem(), 2u);
    auto* mesh = dynamic_cast<MultiFace*>(resultat.GetElem(2));
    resultat.Unlock();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetNbFacette4() + mesh->GetNbFacette3(), 0u);

    // A lit facet converts in the colour of its corner 0.
    PersFac allumee;
    allumee.Init(kCarre, Source(texte));
    allumee.LumiereSimple();
    allumee.GetBDDLum(&resultat, 1);
    ASSERT_EQ(resultat.GetNbElem(), 3u);
    EXPECT_EQ(resultat.GetElem(3)->GetCouleur(1), allumee.GetCouleurCoin(0));
    resultat.Unlock();
}

TEST_F(ResultatSurfaces, WithAProjectionEveryPointIsFlattenedAndAFaceSeenEdgeOnGivesNothing) {
    ProjZ plan; // the plan: (x, y, z) -> (x, y, 0)
    // A wall face seen edge-on from above: no face is left, no mesh is added.
    PersFac mur;
    const XPoint3 vertical[4] = {P(0, 0, 0), P(1000, 0, 0), P(1000, 0, 1000), P(0, 0, 1000)};
    mur.Init(vertical, Source(0));
    mur.GetBDD(&resultat, &plan);
    EXPECT_EQ(resultat.GetNbElem(), 0u);
    resultat.Unlock();

    // A facet and a section face at height 500: a mesh and a contour at height 0.
    const XPoint3 haut[4] = {P(0, 0, 500), P(300, 0, 500), P(300, 200, 500), P(0, 200, 500)};
    PersFac sol;
    sol.Init(haut, Source(0));
    sol.LumiereSimple();
    sol.GetBDDLum(&resultat, &plan, 1);
    PersFace section;
    section.Init(haut, Source(0));
    section.SetTypeFace(PersFace::kFaceCoupe);
    section.GetBDD(&resultat, &plan);
    ASSERT_EQ(resultat.GetNbElem(), 2u);
    auto* mesh = dynamic_cast<MultiFace*>(resultat.GetElem(1));
    resultat.Unlock();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->GetNbFacette4(), 1u);
    XPoint3 q[4];
    mesh->GetFacette4(0, q[0], q[1], q[2], q[3]);
    for (int i = 0; i < 4; ++i)
        EXPECT_PRES(q[i], P(haut[i].x, haut[i].y, 0));
    auto* contour = dynamic_cast<Contour*>(resultat.GetElem(2));
    resultat.Unlock();
    ASSERT_NE(contour, nullptr);
    ASSERT_EQ(contour->GetNbPt(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        XPoint3 p;
        ASSERT_EQ(contour->GetPt(&p, i), 0);
        EXPECT_PRES(p, P(haut[i].x, haut[i].y, 0));
    }

    // A text support at height 500 becomes flat drafting elements; the source stays as it is.
    const uint32_t texte = AjouteTexte("A", P(0, 0, 500));
    PersFace support;
    support.Init(haut, Source(texte));
    support.SetTypeFace(PersFace::kFaceTexte);
    PTexte placement;
    placement.Init(P(10, 20, 500), XVecteur3(0, kHs, 0), XVecteur3(kHs, 0, 0), kLs);
    support.MAJTexte(placement);
    support.GetBDDLin(&resultat, &plan);
    ASSERT_GT(resultat.GetNbElem(), 2u);
    for (uint32_t id = 3; id <= resultat.GetNbElem(); ++id) {
        XPoint3 min, max;
        ElemBase* e = resultat.GetElem(id);
        resultat.Unlock();
        ASSERT_EQ(e->GetEncombrement(&min, &max), 1) << id;
        EXPECT_NEAR(min.z, 0, 1e-6) << id;
        EXPECT_NEAR(max.z, 0, 1e-6) << id;
    }
    EXPECT_EQ(base.GetNbElem(), texte);
    base.Unlock();
    EXPECT_EQ(gBilanPers.GetNbKinds(), 0);
}

// A device stand-in that writes down what the faces ask of it.
class Journal : public TraceServices {
public:
    void DrawContourRemplissage(TDessin*, ElemBase& contour, uint32_t, uint32_t) override {
        std::string s = contour.Is(0x80000000) ? "closed" : "open";
        const auto& c = static_cast<Contour&>(contour);
        s += " " + std::to_string(c.GetNbPt());
        lignes.push_back(s);
    }
    void AvecProcDessin(TDessin*, int32_t, const std::function<void(ProcAction&)>&) override {
        lignes.push_back("hatch lines");
    }
    void DrawPLine(TDessin*, const XPoint3*, int n, bool closed) override {
        lignes.push_back("frame " + std::to_string(n) + (closed ? " closed" : ""));
    }
    void DrawTexte(TDessin*, const StyleTexte&, const XPoint3& o, const XVecteur3&,
                   const XVecteur3&, double, double, std::u16string_view) override {
        lignes.push_back("text at " + Pt(o));
    }
    std::string Tout() {
        std::string s;
        for (const std::string& l : lignes)
            s += (s.empty() ? "" : ", ") + l;
        lignes.clear();
        return s;
    }
    std::vector<std::string> lignes;
};

TEST_F(ResultatSurfaces, SectionFacesDrawByTheirHatchKindAndTextSupportsOnlyWhenWhollyVisible) {
    Journal journal;
    gTraceServices.Install(&journal);
    SHachureListe* hachures = base.GetListeHachure();
    ASSERT_NE(hachures, nullptr);
    const double cellule[6] = {0, 0, 0, 0, 0, 0};
    const uint32_t bitmap = hachures->AddStyleHachure(0, StyleHachure::kMotif, "B", 0, 100, 0, 1, 1,
                                                      0x112233, 0, "", 1, cellule, 0, nullptr);
    const uint32_t traits =
        hachures->AddStyleHachure(0, StyleHachure::kHachures, "H", 0.5, 100, 0, 1, 1, 0x112233, 0,
                                  "", 0, cellule, 0, nullptr);
    hachures->Unlock();
    ASSERT_NE(bitmap, 0u);
    ASSERT_NE(traits, 0u);

    struct Cas {
        uint32_t style;
        const char* trace;
        const char* surfaces;
        const char* lignes;
    };
    const Cas cas[] = {
        {bitmap, "open 4", "closed 4", ""},
        {traits, "hatch lines", "", "hatch lines"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.style);
        PersFace face;
        face.Init(kCarre, Source(0));
        face.SetTypeFace(PersFace::kFaceCoupe);
        PHachure h;
        h.Init(c.style, &base);
        face.SetHachure(h);
        EXPECT_EQ(face.IsContourBitMap(), c.style == bitmap);
        EXPECT_EQ(face.IsVraieHachure(), c.style == traits);
        face.Trace(nullptr);
        EXPECT_EQ(journal.Tout(), c.trace);
        face.TraceSur(nullptr, 0);
        EXPECT_EQ(journal.Tout(), c.surfaces);
        face.TraceLin(nullptr);
        EXPECT_EQ(journal.Tout(), c.lignes);
        // Converted by the family that draws it: a bitmap face with the surfaces, a true
        // hatching with the lines.
        const uint32_t avant = resultat.GetNbElem();
        resultat.Unlock();
        face.GetBDDSur(&resultat);
        const uint32_t surfaces = resultat.GetNbElem() - avant;
        resultat.Unlock();
        face.GetBDDLin(&resultat);
        const uint32_t lignes = resultat.GetNbElem() - avant - surfaces;
        resultat.Unlock();
        EXPECT_EQ(surfaces, c.style == bitmap ? 1u : 0u);
        EXPECT_EQ(lignes, c.style == bitmap ? 0u : 1u);
    }

    // A section face cut to a triangle (the half of the square on corners 0, 1 and 2) draws a
    // contour of its three corners, not four with a side of no length.
    {
        PersFace carre;
        carre.Init(kCarre, Source(0));
        carre.SetTypeFace(PersFace::kFaceCoupe);
        PHachure h;
        h.Init(bitmap, &base);
        carre.SetHachure(h);
        CoupFac demi;
        demi.InitDemi(2);
        PersFace triangle;
        triangle.Init(carre, demi);
        triangle.TraceSur(nullptr, 0);
        EXPECT_EQ(journal.Tout(), "closed 3");
    }

    // A text with a rectangular frame: the frame, then the text at the support's placement;
    // nothing once part of the support is hidden.
    const uint32_t texte = AjouteTexte("AB", P(0, 0, 0), 0, Txt::kCadre);
    PersFace support;
    support.Init(kCarre, Source(texte));
    support.SetTypeFace(PersFace::kFaceTexte);
    PTexte placement;
    placement.Init(P(10, 20, 0), XVecteur3(0, 30, 0), XVecteur3(30, 0, 0), 45);
    support.MAJTexte(placement);
    support.TraceLin(nullptr);
    EXPECT_EQ(journal.Tout(), "frame 4 closed, text at " + Pt(P(10, 20, 0)));
    Zone zoneMasques(20000);
    auto* masques = ::new (zoneMasques.Debut()) EqListe();
    masques->Init(zoneMasques.Octets(), kCA);
    ASSERT_TRUE(masques->AjouteFixe(kPA));
    const XPlan coupe(P(400, 0, 0), XVecteur3(1, 0, 0));
    ASSERT_TRUE(masques->AjouteClip(1, &coupe));
    support.PartVisible(*masques);
    support.TraceLin(nullptr);
    EXPECT_EQ(journal.Tout(), "");
    gTraceServices.Reset();
}

} // namespace

namespace {

int32_t Anomalies(int32_t code, const std::string& classe) {
    int32_t n = 0;
    for (int32_t i = 0; i < gBilanPers.GetNbKinds(); ++i) {
        const BilanPers::Kind& k = gBilanPers.GetKind(i);
        if (k.code == code && classe == k.className.data()) n += k.count;
    }
    return n;
}

} // namespace

TEST_F(ResultatSurfaces, FaceConversionsTakeTrianglesRefuseLessAndFlagFlattenedMeshes) {
    ScopedTolerances tolerances{kApresMiseEnPlace}; // points within 2 units are one
    // Hatched form: corners collapsing to three points give a triangle contour; to two points
    // nothing, anomaly 813 (814 when flattened), and the face is refused.
    ActionSFHachure hachure;
    hachure.Init(&resultat, Source(0), 2);
    const XPoint3 triangle[4] = {P(0, 0, 0), P(1000, 0, 0), P(1000, 0.5, 0), P(0, 1000, 0)};
    EXPECT_TRUE(hachure.ActionFace4(triangle));
    const XPoint3 deux[4] = {P(0, 0, 0), P(0, 1, 0), P(1000, 0, 0), P(1000, 1, 0)};
    EXPECT_FALSE(hachure.ActionFace4(deux));
    EXPECT_EQ(Anomalies(813, "ActionSFHachure"), 1);
    ProjZ plan;
    ActionSFHachure aplatie;
    aplatie.Init(&resultat, Source(0), 2, &plan);
    EXPECT_FALSE(aplatie.ActionFace4(deux));
    EXPECT_EQ(Anomalies(814, "ActionSFPHachure"), 1);
    ASSERT_EQ(resultat.GetNbElem(), 1u);
    auto* contour = dynamic_cast<Contour*>(resultat.GetElem(1));
    resultat.Unlock();
    ASSERT_NE(contour, nullptr);
    EXPECT_EQ(contour->GetNbPt(), 3u);
    EXPECT_EQ(contour->GetBrosse(), 2u);

    // Mesh form: seven faces make one mesh sized for 28 points and 7 quadrilaterals; kept in 3D it
    // is not flagged, flattened it carries 0x80000000 and lies at z = 0.
    for (Projection* projection :
         {static_cast<Projection*>(nullptr), static_cast<Projection*>(&plan)}) {
        const uint32_t avant = resultat.GetNbElem();
        ActionSFMultiFace mesh;
        ASSERT_TRUE(mesh.Init(&resultat, projection, Source(0), 7));
        for (int i = 0; i < 7; ++i) {
            const double x = 2000.0 * i;
            const XPoint3 q[4] = {P(x, 0, 500), P(x + 1000, 0, 500), P(x + 1000, 1000, 500),
                                  P(x, 1000, 500)};
            ASSERT_TRUE(mesh.ActionFace4(q));
        }
        mesh.Termine();
        ASSERT_EQ(resultat.GetNbElem(), avant + 1);
        auto* m = dynamic_cast<MultiFace*>(resultat.GetElem(avant + 1));
        resultat.Unlock();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetNbPoint(), 28u);
        EXPECT_EQ(m->GetNbFacette4(), 7u);
        EXPECT_EQ(m->Is(0x80000000), projection != nullptr);
        XPoint3 c[4];
        m->GetFacette4(0, c[0], c[1], c[2], c[3]);
        EXPECT_EQ(c[0].z, projection ? 0 : 500);
    }
    // Ending without a mesh records 816.
    ActionSFMultiFace vide;
    vide.Termine();
    EXPECT_EQ(Anomalies(816, "ActionSFMultiFace"), 1);
}
