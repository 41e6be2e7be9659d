// Blocks: construction and initialisers, the edge-visibility bits and the visible edge pairs,
// drawing through a visitor and on a device, the explosion through the services with the
// openings after, the working-plane cut and its plane test, the children (openings, face meshes,
// joins), nearest corner and point, the lasso test, the block settings filled from a block, and
// the record against a hand-written fixture with damaged records.

#include "BuildingTestSupport.h"

#include "elements/building/BatimentServices.h"
#include "elements/building/BlocServicesBatiment.h"
#include "elements/building/Ouv.h"
#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/EqListe.h"
#include "model/database/BaseDD.h"
#include "model/settings/BlocParam.h"
#include "model/settings/ElemParam.h"
#include "model/elements/ElemRelation.h"
#include "model/settings/PreferenceApp.h"
#include "model/elements/Raccord0.h"
#include "model/elements/RaccordL.h"
#include "model/elements/RaccordT.h"

#include <gtest/gtest.h>

#include "model/services/ListesGLServices.h"
#include "model/services/TraceServices.h"
#include <new>
#include <vector>

namespace {

// ---- Test kinds and services

Journal* gJournal = nullptr;

// An opening: type 6, block-shaped; its explosion and its family drawing are written down.
class OuvertureTest : public Ouv {
public:
    // Records the size of the derived class, because the base stores elements as raw blocks of
    // that many bytes. The other test kinds do the same, and Ajoute sets it again for every kind.
    OuvertureTest() { SetTaille(sizeof(OuvertureTest)); }
    uint32_t GetType() const override { return Bloc::kTypeOuverture; }
    // The code 4 is a bit distinct from the 2 answered by DoSegFac34, so a combined result shows
    // which parts ran.
    int32_t DoExplosion(ProcAction&) override {
        if (gJournal) gJournal->push_back("ouverture " + std::to_string(GetID()));
        return 4;
    }
    // Writes the same text as DoExplosion, so a journal entry alone does not tell which of the two
    // was called; a test clears the journal before changing entry point.
    void TraceFamille(TDessin*) override {
        if (gJournal) gJournal->push_back("ouverture " + std::to_string(GetID()));
    }
};

// A face mesh of a block and the face it replaces.
class MailleTest : public Element3D {
public:
    MailleTest() { SetTaille(sizeof(MailleTest)); }
    uint32_t GetType() const override { return Bloc::kTypeMultiFace; }
    void Trace(TDessin*) override {
        if (gJournal) gJournal->push_back("maille " + std::to_string(GetID()));
    }
    // The index of the replaced face, from 0 to 5. GetTypeMF hands it back, which is how
    // GetEnfantMultiFace finds the mesh of a given face.
    int32_t face = 0;
};

// The relation of type 18, which no kind of the model makes.
class RaccordXTest : public ElemRelation {
public:
    RaccordXTest() { SetTaille(sizeof(RaccordXTest)); }
    uint32_t GetType() const override { return Bloc::kTypeRaccordX; }
};

// The building's block services, with the mesh kind of the test meshes.
class BlocServicesTest : public BlocServicesBatiment {
public:
    // Any element that is not a test mesh answers -1, which equals no face index and so cannot be
    // taken for the mesh of face 0.
    int32_t GetTypeMF(ElemBase& mesh) override {
        auto* m = dynamic_cast<MailleTest*>(&mesh);
        return m ? m->face : -1;
    }
};

// The explosion hooks, written down.
class BatimentTest : public BatimentServices {
public:
    // Answers 2 and draws nothing into the visitor. Only the journal shows that the block
    // delegated its part of the explosion.
    int16_t DoSegFac34(const Bloc& bloc, ProcAction&) override {
        if (gJournal) gJournal->push_back("segfac " + std::to_string(bloc.GetID()));
        return 2;
    }
    // Records the plane the block passes on, origin then normal. The normal is repacked as a point
    // so that the same Texte formats both. No segment is produced, which the plane test relies on
    // to get 0.
    int16_t DoGreenSegFac34(const Bloc&, ProcAction&, const XPlan& plane) override {
        if (gJournal)
            gJournal->push_back(
                "green " + Texte(plane.GetOrigine()) + " " +
                Texte(XPoint3(plane.GetNormal().x, plane.GetNormal().y, plane.GetNormal().z)));
        return 0;
    }
};

// An element of kind K built at the end of the base with its attributes, registered; its ID.
template <class K> uint32_t Ajoute(BaseDD& base, uint32_t pere = 0, uint32_t mere = 0) {
    // The memory belongs to the base: the element is built in place with placement new and must
    // not be deleted by the test.
    void* place = base.GetNouveau(sizeof(K));
    EXPECT_NE(place, nullptr);
    K* e = ::new (place) K;
    // Needed for kinds whose constructor knows nothing of K. It comes before IElemBase and
    // AjouterElement, so the element enters the base with its full size.
    e->SetTaille(sizeof(K));
    e->IElemBase(&base, nullptr);
    e->SetIDPere(pere);
    e->SetIDMere(mere);
    EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
    // The element was added last, so the count after the addition is its ID. IDs therefore start
    // at 1, which leaves 0 free to mean no father or no mother in the default arguments.
    return base.GetNbElem();
}

// Looks the element up again at each use and gives null when it is of another kind. Tests keep IDs
// rather than pointers while they are still adding elements.
template <class K> K* Elem(BaseDD& base, uint32_t id) {
    return dynamic_cast<K*>(base.GetElem(id));
}

template <class R>
uint32_t AjouteRaccord(BaseDD& base, uint32_t pere, uint32_t mere, int16_t f1, int16_t f2) {
    // The relation is registered first and gets its faces afterwards: f1 is the face on the
    // father's side, f2 the one on the mother's side.
    const uint32_t id = Ajoute<R>(base, pere, mere);
    Elem<ElemRelation>(base, id)->IRelation(&base, nullptr, pere, mere, f1, f2);
    return id;
}

const uint32_t kCouleur = 0x123456;

// ---- Construction

TEST(BlocCreation, ConstructorsAndInitialisers) {
    Bloc vide;
    EXPECT_EQ(vide.GetType(), 1u);
    std::string name;
    vide.GetName(name);
    EXPECT_EQ(name, "Bloc");
    // Eighteen bits set by the default constructor, against the twenty (0xFFFFF) that the
    // initialisers taking corners or a source block leave below.
    EXPECT_EQ(vide.GetVisibilite(), 0x3FFFFu);
    EXPECT_EQ(vide.GetParamBloc(), 0);
    EXPECT_EQ(vide.GetTaille(), sizeof(Bloc));
    for (int i = 0; i < 4; ++i)
        EXPECT_POINT(vide.GetPtHaut(i), P(0, 0, 0));

    // Two opposite corners are enough. The bottom ones then run (xmin, ymin), (xmin, ymax), (xmax,
    // ymax), (xmax, ymin), and the top ones follow the same order; the edge numbers used
    // throughout depend on it.
    Bloc boite(P(1, 2, 3), P(10, 20, 30));
    EXPECT_POINT(boite.GetPtBas(0), P(1, 2, 3));
    EXPECT_POINT(boite.GetPtBas(1), P(1, 20, 3));
    EXPECT_POINT(boite.GetPtBas(2), P(10, 20, 3));
    EXPECT_POINT(boite.GetPtBas(3), P(10, 2, 3));
    EXPECT_POINT(boite.GetPtHaut(3), P(10, 2, 30));
    EXPECT_EQ(boite.GetVisibilite(), 0x3FFFFu);

    BlocParam reglages;
    reglages.fFlagBloc = 1;
    Bloc b;
    b.IBloc(nullptr, &reglages);
    EXPECT_TRUE(b.Is(ElemBase::kInitial | Bloc::kSansFaces));
    // The same block is initialised again with the flag off, so the initialiser has to clear
    // kSansFaces and not merely set it.
    reglages.fFlagBloc = 0;
    b.IBloc(nullptr, &reglages);
    EXPECT_FALSE(b.Is(Bloc::kSansFaces));

    XPoint3 bas[4], haut[4];
    boite.GetPtBasHaut(bas, haut);
    b.IBloc(bas, haut, nullptr, nullptr, 77);
    EXPECT_EQ(b.GetParamBloc(), 77);
    EXPECT_EQ(b.GetVisibilite(), 0xFFFFFu);
    EXPECT_POINT(b.GetPtHaut(1), P(1, 20, 30));

    Bloc source = Boite();
    source.SetParamBloc(5);
    source.SetVisibilite(0x3);
    source.SetCouleur(kCouleur);
    source.SetReference(-7);
    source.SetIndexGL(3);
    Bloc copie;
    // Initialising from another block takes over the corners, parameter, colour and reference, but
    // not the visibility: 0x3 in the source becomes 0xFFFFF here. The display list index starts
    // again at 0, since list 3 stays with the source.
    copie.IBloc(source);
    EXPECT_EQ(copie.GetParamBloc(), 5);
    EXPECT_EQ(copie.GetVisibilite(), 0xFFFFFu);
    EXPECT_EQ(copie.GetCouleur(1), kCouleur);
    EXPECT_EQ(copie.GetReference(), -7);
    EXPECT_EQ(copie.GetIndexGL(), 0u);
    EXPECT_POINT(copie.GetPtHaut(2), P(1000, 200, 3000));
    // List 3 was never really made. Clearing the index before the block is destroyed keeps its end
    // from releasing it.
    source.SetIndexGL(0);
}

// ---- Edge visibility

TEST(BlocVisibilite, TheEdgesOfEachFace) {
    // Bits 0-3 are the bottom edges, 4-7 the verticals and 8-11 the top edges. Side face 0 is
    // 0x131: bottom edge 0, verticals 4 and 5, top edge 8. Face 3 wraps round to corner 0, hence
    // 0x898: bits 3, 4, 7 and 11. Faces 4 and 5 are the bottom and the top.
    const uint32_t attendus[6] = {0x131, 0x262, 0x4C4, 0x898, 0x00F, 0xF00};
    for (int16_t f = 0; f < 6; ++f)
        EXPECT_EQ(Bloc::AretesFace(f), attendus[f]) << f;
    // A face index outside 0 to 5 gives an empty mask, so switching such a face on or off changes
    // nothing, as checked further down.
    EXPECT_EQ(Bloc::AretesFace(6), 0u);
    EXPECT_EQ(Bloc::AretesFace(-1), 0u);

    Bloc b;
    b.SetVisibilite(0);
    b.VisibiliteFaceON(3);
    EXPECT_EQ(b.GetVisibilite(), 0x898u);
    b.SetVisibilite(0x3FFFF);
    b.VisibiliteFaceOFF(5);
    // 0x3FFFF without the top mask 0xF00. The bits above the twelve edges are left as they were.
    EXPECT_EQ(b.GetVisibilite(), 0x3F0FFu);
    EXPECT_TRUE(b.VisibiliteIs(0x0FF));
    // All the requested bits must be set: 0x1FF also asks for bit 8, which hiding the top face has
    // just cleared.
    EXPECT_FALSE(b.VisibiliteIs(0x1FF));
    b.VisibiliteFaceOFF(6);
    b.VisibiliteFaceOFF(-2);
    EXPECT_EQ(b.GetVisibilite(), 0x3F0FFu);
    // These two take raw masks and reach beyond the edge bits: 0x3F0FF loses 0x30000 and becomes
    // 0x0F0FF, then gains 0x40000. Bit 0 was already on.
    b.VisibiliteOFF(0x30000);
    b.VisibiliteON(0x40001);
    EXPECT_EQ(b.GetVisibilite(), 0x4F0FFu);
}

TEST(BlocVisibilite, VisibleEdgePairsInTheListOrder) {
    struct Cas {
        uint32_t bits;
        std::vector<std::pair<uint32_t, uint32_t>> paires;
    };
    // Corners 0-3 are the bottom and 4-7 the top. The pairs come out as bottom, top, then
    // verticals, whereas the bits run bottom, verticals, top. So 0x0F0 gives only the four
    // verticals, and 0xFFFFF000, with no edge bit set, gives an empty list.
    const Cas cas[] = {
        {0x3FFFF,
         {{0, 1},
          {1, 2},
          {2, 3},
          {3, 0},
          {4, 5},
          {5, 6},
          {6, 7},
          {7, 4},
          {0, 4},
          {1, 5},
          {2, 6},
          {3, 7}}},
        {0x3FFF0, {{4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}},
        {0x0F0, {{0, 4}, {1, 5}, {2, 6}, {3, 7}}},
        {0xFFFFF000, {}},
    };
    for (const Cas& c : cas) {
        Bloc b;
        b.SetVisibilite(c.bits);
        // The caller supplies room for all twelve edges; only the first n entries are filled and
        // may be read.
        uint32_t first[12];
        uint32_t second[12];
        const int32_t n = b.GetSegIndice(first, second);
        std::vector<std::pair<uint32_t, uint32_t>> paires;
        for (int32_t k = 0; k < n; ++k)
            paires.emplace_back(first[k], second[k]);
        EXPECT_EQ(paires, c.paires) << std::hex << c.bits;
    }
}

// ---- Drawing through a visitor

const Journal kCoupe1500 = {
    Seg(P(0, 200, 1500), P(0, 0, 1500)), Seg(P(1000, 200, 1500), P(0, 200, 1500)),
    Seg(P(1000, 0, 1500), P(1000, 200, 1500)), Seg(P(0, 0, 1500), P(1000, 0, 1500))};

Journal Concat(std::initializer_list<Journal> parts) {
    Journal all;
    for (const Journal& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(BlocTrace, VisibleEdgesInTheirOrderThenTheWorkingPlaneCut) {
    AvecDessin dessin;
    Bloc b = Boite();
    b.SetCouleur(kCouleur);
    b.FlagON(ElemBase::kInitial);
    b.VisibiliteOFF(0x1 | 0x200 | 0x40); // bottom edge 0, top edge 9, vertical edge 6
    // Nine edges remain of twelve. The missing ones are corners 0 to 1, 5 to 6 and 2 to 6,
    // matching bits 0, 9 and 6.
    const Journal aretes = {Plume(0, 0, kCouleur, 0),
                            Seg(P(0, 200, 0), P(1000, 200, 0)),
                            Seg(P(1000, 200, 0), P(1000, 0, 0)),
                            Seg(P(1000, 0, 0), P(0, 0, 0)),
                            Seg(P(0, 0, 3000), P(0, 200, 3000)),
                            Seg(P(1000, 200, 3000), P(1000, 0, 3000)),
                            Seg(P(1000, 0, 3000), P(0, 0, 3000)),
                            Seg(P(0, 0, 0), P(0, 0, 3000)),
                            Seg(P(0, 200, 0), P(0, 200, 3000)),
                            Seg(P(1000, 0, 0), P(1000, 0, 3000))};
    // The cut brings its own pen, so it can be moved before or after the edges as a whole.
    const Journal coupe = Concat({{Plume(0, 2, ColorFromClut(2), 0)}, kCoupe1500});

    Enregistreur v(FauxDessin(), ProcAction::kModeTrace);
    EXPECT_EQ(b.DoTrace(v), 0);
    EXPECT_EQ(v.journal, Concat({aretes, coupe}));

    Enregistreur d(FauxDessin(), ProcAction::kModeTrace);
    // Puts the cut ahead of the edges. Each part still starts with its own pen, so neither is
    // drawn in the other's colour.
    d.greenFirst = 1;
    b.DoTrace(d);
    EXPECT_EQ(d.journal, Concat({coupe, aretes}));

    // Without a drawing there is no cut.
    Enregistreur seul;
    b.DoTrace(seul);
    EXPECT_EQ(seul.journal, aretes);
}

TEST(BlocTrace, ASelectedBlockDrawsEveryEdge) {
    Bloc b = Boite();
    b.FlagON(ElemBase::kInitial | ElemBase::kSelection);
    b.SetVisibilite(0);
    Enregistreur v;
    b.DoTrace(v);
    // One pen and twelve edges: selection overrides a visibility of 0, and the pen takes colour 4
    // of the table instead of the block's own.
    ASSERT_EQ(v.journal.size(), 13u);
    EXPECT_EQ(v.journal[0], Plume(0, 0, ColorFromClut(4), 0));
    EXPECT_EQ(v.journal[1], Seg(P(0, 0, 0), P(0, 200, 0)));
    EXPECT_EQ(v.journal[12], Seg(P(1000, 0, 0), P(1000, 0, 3000)));
}

TEST(BlocGeoSortie, TwelveEdgesAndTheWorkingPlaneCut) {
    AvecDessin dessin;
    BlocGeo g;
    // The corners of this wall turn the other way from those of a Bloc box: the second one is
    // (1000, 0, 0), not (0, 200, 0). The expected edges and the cut follow that order.
    Mur(g);
    g.SetCouleur(kCouleur);
    Enregistreur v(FauxDessin(), ProcAction::kModeTrace);
    EXPECT_EQ(g.DoTrace(v), 0);
    const Journal attendu = {Plume(0, 0, kCouleur, 0),
                             Seg(P(0, 0, 0), P(1000, 0, 0)),
                             Seg(P(1000, 0, 0), P(1000, 200, 0)),
                             Seg(P(1000, 200, 0), P(0, 200, 0)),
                             Seg(P(0, 200, 0), P(0, 0, 0)),
                             Seg(P(0, 0, 3000), P(1000, 0, 3000)),
                             Seg(P(1000, 0, 3000), P(1000, 200, 3000)),
                             Seg(P(1000, 200, 3000), P(0, 200, 3000)),
                             Seg(P(0, 200, 3000), P(0, 0, 3000)),
                             Seg(P(0, 0, 0), P(0, 0, 3000)),
                             Seg(P(1000, 0, 0), P(1000, 0, 3000)),
                             Seg(P(1000, 200, 0), P(1000, 200, 3000)),
                             Seg(P(0, 200, 0), P(0, 200, 3000)),
                             Plume(0, 0, ColorFromClut(2), 0),
                             Seg(P(1000, 0, 1500), P(0, 0, 1500)),
                             Seg(P(1000, 200, 1500), P(1000, 0, 1500)),
                             Seg(P(0, 200, 1500), P(1000, 200, 1500)),
                             Seg(P(0, 0, 1500), P(0, 200, 1500))};
    EXPECT_EQ(v.journal, attendu);

    // The plain explosion has no pen and no cut.
    Enregistreur e;
    g.DoExplosion(e);
    // Entries 1 to 12 of the traced journal are the edges; the range leaves out the pen at 0 and
    // everything from the cut's pen at 13 onwards.
    EXPECT_EQ(e.journal, Journal(attendu.begin() + 1, attendu.begin() + 13));

    XPoint3 a[6], b[6];
    // Returns the number of segments, with the ends in two parallel arrays. Index 1 is the second
    // cut segment listed above, on the side x = 1000.
    ASSERT_EQ(g.GetSegGreen(FauxDessin(), a, b), 4);
    EXPECT_POINT(a[1], P(1000, 200, 1500));
    EXPECT_POINT(b[1], P(1000, 0, 1500));
    EXPECT_EQ(g.GetSegGreen(nullptr, a, b), 0);

    // Whether anything lies on the working plane.
    EXPECT_EQ(g.CoupeGreen(FauxDessin()), 1);
    dessin.services.origine = P(0, 0, 3000);
    EXPECT_EQ(g.CoupeGreen(FauxDessin()), 1); // the top lies in it
    dessin.services.origine = P(0, 0, 5000);
    EXPECT_EQ(g.CoupeGreen(FauxDessin()), 0);
    dessin.services.avecPlan = false;
    EXPECT_EQ(g.CoupeGreen(FauxDessin()), 0);
}

// ---- Explosion

class BlocAvecBase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
        gJournal = &journal;
        // Replaces the block services for the whole test, so that GetTypeMF recognises the test
        // meshes.
        gBlocServices.Install(&blocs);
    }
    void TearDown() override {
        base.Unlock();
        // The journal and the services are members of the fixture, so the globals must stop
        // pointing at them before it is destroyed. gBatimentServices is reset as well, because
        // some tests install a local hook there.
        gJournal = nullptr;
        gBlocServices.Reset();
        gBatimentServices.Reset();
    }
    // A block with the box's corners.
    uint32_t AjouteBloc() {
        const uint32_t id = Ajoute<Bloc>(base);
        Bloc* b = Elem<Bloc>(base, id);
        const Bloc boite = Boite();
        XPoint3 bas[4], haut[4];
        // Copied through plain arrays, so the stored block gets the box's corners while keeping
        // its own ID and place in the base.
        boite.GetPtBasHaut(bas, haut);
        b->SetPtBasHaut(bas, haut);
        b->SetCouleur(kCouleur);
        return id;
    }
    Bloc* B(uint32_t id) { return Elem<Bloc>(base, id); }

    BaseDD base;
    Journal journal;
    BlocServicesTest blocs;
};

TEST_F(BlocAvecBase, ExplosionPenThenTheServicesThenTheOpenings) {
    const uint32_t bloc = AjouteBloc();
    const uint32_t o1 = Ajoute<OuvertureTest>(base, bloc);
    // Placed between the two openings so that the walk has to step over a child of another kind;
    // the mesh must leave no trace in the journal.
    Ajoute<MailleTest>(base, bloc);
    const uint32_t o2 = Ajoute<OuvertureTest>(base, bloc);
    // Run once all the children are in the base and before the explosion that goes through them.
    B(bloc)->MiseAJourFamille(0);

    // Until the perspective construction is installed: the visible edges, none in mode 2.
    B(bloc)->SetVisibilite(0x00F);
    Enregistreur v;
    v.couleurReelle = 1;
    // The openings' codes are merged as bits: two openings answering 4 give 4, not 8. With the
    // hook's 2 added further down, the result is 6.
    EXPECT_EQ(B(bloc)->DoExplosion(v), 4);
    EXPECT_EQ(v.journal,
              Journal({Plume(0, 0, kCouleur, 0), Seg(P(0, 0, 0), P(0, 200, 0)),
                       Seg(P(0, 200, 0), P(1000, 200, 0)), Seg(P(1000, 200, 0), P(1000, 0, 0)),
                       Seg(P(1000, 0, 0), P(0, 0, 0))}));
    EXPECT_EQ(journal,
              Journal({"ouverture " + std::to_string(o1), "ouverture " + std::to_string(o2)}));
    Enregistreur faces(nullptr, ProcAction::kModeFaces);
    B(bloc)->DoExplosion(faces);
    // Only the pen is left in the visitor. The openings are still exploded in this mode, which is
    // one reason the journal is cleared before the next check.
    EXPECT_EQ(faces.journal.size(), 1u);

    // Installed: the block's part, then each opening's; the codes combined.
    BatimentTest hooks;
    gBatimentServices.Install(&hooks);
    journal.clear();
    Enregistreur w;
    EXPECT_EQ(B(bloc)->DoExplosion(w), 6);
    EXPECT_EQ(journal, Journal({"segfac " + std::to_string(bloc), "ouverture " + std::to_string(o1),
                                "ouverture " + std::to_string(o2)}));
}

TEST_F(BlocAvecBase, TheWorkingPlaneCutGoesThroughTheServicesWithTheDrawingsPlane) {
    AvecDessin dessin;
    const uint32_t bloc = AjouteBloc();
    BatimentTest hooks;
    gBatimentServices.Install(&hooks);
    Enregistreur v(FauxDessin(), ProcAction::kModeTrace);
    EXPECT_EQ(B(bloc)->DoExplosionGreen(v), 0);
    // The block sets the pen itself and leaves the segments to the hook, which adds none.
    EXPECT_EQ(v.journal, Journal({Plume(0, 2, ColorFromClut(2), 0)}));
    // The normal arrives with a length of 1000 rather than 1, so code receiving this plane must
    // not take it for a unit vector.
    EXPECT_EQ(journal, Journal({"green (0 0 1500) (0 0 1000)"}));
    // The plane test runs the block's own cut.
    EXPECT_EQ(B(bloc)->CoupeGreen(FauxDessin()), 0);
    gBatimentServices.Reset();
    EXPECT_EQ(B(bloc)->CoupeGreen(FauxDessin()), 1);
}

TEST_F(BlocAvecBase, WhatTheDeviceDrawsOfABlockInOneCall) {
    AvecDessin dessin;
    const uint32_t id = AjouteBloc();
    Bloc* b = B(id);
    b->SetVisibilite(0x0F0);
    XPoint3 a[BlocServices::kMaxCoupeTrace], e[BlocServices::kMaxCoupeTrace],
        coins[BlocServices::kMaxCoinsTrace];
    // Each edge is a pair of indices into coins, so the eight corners are given once and shared.
    uint8_t aretes[BlocServices::kMaxAretesTrace][2];
    int32_t nCoupe = -1;
    // The cut at z = 1500 as GetSegGreen gives it, the corners of the box, the vertical edges.
    ASSERT_EQ(blocs.GetTraceBloc(*b, FauxDessin(), a, e, nCoupe, coins, aretes), 4);
    ASSERT_EQ(nCoupe, 4);
    const XPoint3 coupe[4][2] = {{P(0, 200, 1500), P(0, 0, 1500)},
                                 {P(1000, 200, 1500), P(0, 200, 1500)},
                                 {P(1000, 0, 1500), P(1000, 200, 1500)},
                                 {P(0, 0, 1500), P(1000, 0, 1500)}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_POINT(a[i], coupe[i][0]);
        EXPECT_POINT(e[i], coupe[i][1]);
    }
    const XPoint3 attendus[8] = {P(0, 0, 0),         P(0, 200, 0),    P(1000, 200, 0),
                                 P(1000, 0, 0),      P(0, 0, 3000),   P(0, 200, 3000),
                                 P(1000, 200, 3000), P(1000, 0, 3000)};
    for (int i = 0; i < 8; ++i)
        EXPECT_POINT(coins[i], attendus[i]);
    for (int i = 0; i < 4; ++i) {
        // Vertical edge i joins bottom corner i to top corner i + 4.
        EXPECT_EQ(aretes[i][0], i);
        EXPECT_EQ(aretes[i][1], i + 4);
    }
    // A preview draws its twelve edges; a plane above the block cuts nothing.
    b->FlagON(ElemBase::kApercu);
    dessin.services.origine = P(0, 0, 5000);
    EXPECT_EQ(blocs.GetTraceBloc(*b, FauxDessin(), a, e, nCoupe, coins, aretes), 12);
    EXPECT_EQ(nCoupe, 0);
    // The services' default (no block kind installed): nothing.
    BlocServices aucun;
    EXPECT_EQ(aucun.GetTraceBloc(*b, FauxDessin(), a, e, nCoupe, coins, aretes), 0);
    EXPECT_EQ(nCoupe, 0);
}

// ---- Drawing on a device

TEST_F(BlocAvecBase, TraceOnTheDeviceAndTheFamilyWithEdgesOnlyForMeshes) {
    AvecDessin dessin;
    // Children and device calls go to one journal, which is what lets the test check their
    // relative order.
    gJournal = &dessin.services.journal;
    PreferenceApp pref;
    ASSERT_EQ(pref.InitPreference(), 0);
    pref.fBoiteSelection = 1;
    // Puts the previous preferences back when the test ends, even if an assertion leaves it early.
    // It is declared after pref, so it is destroyed first and gPref does not outlive the object it
    // points to.
    struct Preferences {
        explicit Preferences(PreferenceApp* p) : saved(gPref) { gPref = p; }
        ~Preferences() { gPref = saved; }
        PreferenceApp* saved;
    } preferences(&pref);

    const uint32_t bloc = AjouteBloc();
    const uint32_t maille = Ajoute<MailleTest>(base, bloc);
    const uint32_t ouverture = Ajoute<OuvertureTest>(base, bloc);
    B(bloc)->MiseAJourFamille(0);
    // The corners are final by now; the selection box checked further down has exactly these
    // extents.
    B(bloc)->CalculEncombrement();
    Journal& j = dessin.services.journal;
    const std::string dessine = "bloc " + std::to_string(bloc);

    B(bloc)->Trace(FauxDessin());
    EXPECT_EQ(j, Journal({dessine}));

    j.clear();
    B(bloc)->TraceFamille(FauxDessin());
    // The faces mode is switched on just around the mesh and off again before the opening. The pen
    // is then set a second time, so the opening does not inherit what the mesh left.
    EXPECT_EQ(j, Journal({Plume(0, 0, kCouleur, 0), dessine, "faces 1",
                          "maille " + std::to_string(maille), "faces 0", Plume(0, 0, kCouleur, 0),
                          "ouverture " + std::to_string(ouverture)}));
    // A block without children: itself, the faces' mode left alone.
    const uint32_t seul = AjouteBloc();
    B(seul)->CalculEncombrement();
    j.clear();
    B(seul)->TraceFamille(FauxDessin());
    EXPECT_EQ(j, Journal({Plume(0, 0, kCouleur, 0), "bloc " + std::to_string(seul)}));

    // Selected in a vertical projection, with the preferences' switch: the box first.
    const uint32_t selection = uint32_t(pref.fCouleurSelection);
    B(bloc)->FlagON(ElemBase::kSelection);
    dessin.services.verticale = true;
    j.clear();
    B(bloc)->Trace(FauxDessin());
    EXPECT_EQ(j, Journal({Plume(0, 0, selection, 0), "boite (0 0 0) (1000 200 3000)", dessine}));
    // The block is still selected and the preference still on, so the missing box is due to the
    // projection alone.
    dessin.services.verticale = false;
    j.clear();
    B(bloc)->Trace(FauxDessin());
    EXPECT_EQ(j, Journal({Plume(0, 0, selection, 0), dessine}));

    // Without every display bit, nothing; through OpenGL, nothing drawn by hand.
    B(bloc)->FlagOFF(ElemBase::kSelection | ElemBase::kAffClip);
    j.clear();
    B(bloc)->Trace(FauxDessin());
    B(bloc)->TraceFamille(FauxDessin());
    // Given back so that only the OpenGL switch can explain the silence of the next call. The
    // journal is not cleared in between, so the final check covers both cases.
    B(bloc)->FlagON(ElemBase::kAffClip);
    dessin.services.openGL = true;
    B(bloc)->TraceFamille(FauxDessin());
    EXPECT_TRUE(j.empty());
}

// ---- Children

TEST_F(BlocAvecBase, OpeningsMeshesAndJoinsAtAFace) {
    const uint32_t bloc = AjouteBloc();
    const uint32_t autre = AjouteBloc();
    const uint32_t o1 = Ajoute<OuvertureTest>(base, bloc);
    const uint32_t maille = Ajoute<MailleTest>(base, bloc);
    // GetEnfantMultiFace(5) must find this mesh, while face 4, which no mesh replaces, must give
    // null.
    Elem<MailleTest>(base, maille)->face = 5;
    const uint32_t o2 = Ajoute<OuvertureTest>(base, bloc);
    // The block is the mother of an L join at face 4 and of a T join at face 2, and the father
    // of a plain join at face 3 and of a relation of type 18 at face 1.
    const uint32_t l = AjouteRaccord<RaccordL>(base, autre, bloc, 0x0003, 0x0204);
    const uint32_t t = AjouteRaccord<RaccordT>(base, autre, bloc, 1, 2);
    const uint32_t r0 = AjouteRaccord<Raccord0>(base, bloc, autre, 3, 0);
    const uint32_t x = AjouteRaccord<RaccordXTest>(base, bloc, autre, 1, 3);
    // Called after the relations too, since the block has to find those where it is the mother as
    // well as those where it is the father.
    B(bloc)->MiseAJourFamille(1);

    EXPECT_EQ(B(bloc)->GetNbOuverture(), 2u);
    EXPECT_EQ(B(bloc)->GetFirstOuverture()->GetID(), o1);
    EXPECT_EQ(B(bloc)->GetNextOuverture(B(bloc)->GetFirstOuverture())->GetID(), o2);
    ASSERT_NE(B(bloc)->GetEnfantMultiFace(5), nullptr);
    EXPECT_EQ(B(bloc)->GetEnfantMultiFace(5)->GetID(), maille);
    EXPECT_EQ(B(bloc)->GetEnfantMultiFace(4), nullptr);

    struct Cas {
        int16_t face;
        uint8_t alsoMother;
        int16_t type;
        uint32_t join;
    };
    const Cas cas[] = {
        {4, 0, 15, l},  // an L join as the mother, even without alsoMother
        {2, 0, 0, x},   // a T join as the mother only with it; the last child in *join
        {2, 1, 16, t},  //
        {3, 0, 16, r0}, // a plain join as the father
        {1, 0, 18, x},  //
        {5, 1, 0, x},
    };
    for (const Cas& c : cas) {
        ElemBase* join = nullptr;
        // The returned type tells whether a join was found, not the pointer: at face 5 the answer
        // is 0, yet join holds x, the last child visited. Type 16 covers both the T join as mother
        // and the plain join as father.
        EXPECT_EQ(B(bloc)->GetEnfantRaccord(c.face, &join, c.alsoMother), c.type) << c.face;
        ASSERT_NE(join, nullptr);
        EXPECT_EQ(join->GetID(), c.join) << c.face;
    }
    // Matches x, made with the block's face 1 and the other's face 3. A different second face
    // fails, and so does exchanging the two blocks while keeping the faces in place.
    EXPECT_TRUE(B(bloc)->ExisteEnfantRaccord0(1, B(autre), 3));
    EXPECT_FALSE(B(bloc)->ExisteEnfantRaccord0(1, B(autre), 2));
    EXPECT_FALSE(B(autre)->ExisteEnfantRaccord0(1, B(bloc), 3));

    // The colour goes to the face meshes, not to the openings.
    B(bloc)->SetCouleur(0xABCDEF);
    EXPECT_EQ(Elem<MailleTest>(base, maille)->GetCouleur(1), 0xABCDEFu);
    EXPECT_NE(Elem<OuvertureTest>(base, o1)->GetCouleur(1), 0xABCDEFu);

    // Brought back to life with every child.
    for (uint32_t id : {bloc, o1, maille, l, x})
        base.GetElem(id)->FlagON(ElemBase::kMort);
    // The list includes l, of which the block is only the mother, so reviving must follow both
    // kinds of parentage.
    B(bloc)->Ressuciter();
    for (uint32_t id : {bloc, o1, maille, l, x})
        EXPECT_FALSE(base.GetElem(id)->Is(ElemBase::kMort)) << id;
}

TEST_F(BlocAvecBase, ABlockWithoutChildren) {
    const uint32_t bloc = AjouteBloc();
    EXPECT_EQ(B(bloc)->GetNbOuverture(), 0u);
    EXPECT_EQ(B(bloc)->GetFirstOuverture(), nullptr);
    EXPECT_EQ(B(bloc)->GetEnfantMultiFace(0), nullptr);
    // Starts as a valid pointer, so the null found afterwards proves that the method writes it
    // even when there is nothing to visit.
    ElemBase* join = B(bloc);
    EXPECT_EQ(B(bloc)->GetEnfantRaccord(0, &join, 1), 0);
    EXPECT_EQ(join, nullptr);
}

// ---- Picking and settings

TEST(BlocProche, NearestCornerAndCharacteristicPoint) {
    Bloc b = Boite();
    // Both corners are 100 away and the lower index wins. One unit further, at y = 101, corner 1
    // is only 99 away and takes over.
    XPoint3 p(0, 100, 0); // as near corners 0 and 1
    EXPECT_EQ(b.CoinProche8(&p), 0);
    p = P(0, 101, 0);
    EXPECT_EQ(b.CoinProche8(&p), 1);
    // Point 8 is the middle of bottom edge 0, at (0, 100, 0). At y = 50 it ties with corner 0,
    // which keeps the lower index; at y = 60 the distances are 60 and 40, so point 8 wins.
    p = P(0, 50, 0); // as near corner 0 and point 8
    EXPECT_EQ(b.CoinProche(&p), 0u);
    p = P(0, 60, 0);
    EXPECT_EQ(b.CoinProche(&p), 8u);
    p = P(510, 100, 1480);
    // Index 26 is the centre of the box, (500, 100, 1500), about 22 away. PointProche leaves the
    // point where it is instead of moving it there.
    EXPECT_EQ(b.CoinProche(&p), 26u);
    b.PointProche(&p);
    EXPECT_POINT(p, P(510, 100, 1480));
}

TEST(BlocLasso, InsideWhenAtMostFourCornersAreVisible) {
    // 16384 bytes, aligned for 64-bit values, that hold two lists: the first is given 8192 bytes
    // and the second starts at element 1024, exactly where the first ends. The vector owns the
    // memory, so neither list is deleted.
    std::vector<uint64_t> zone(2048);
    auto* liste = ::new (zone.data()) EqListe();
    liste->Init(8192, kCA);
    ASSERT_TRUE(liste->AjouteFixe(kPA));
    // The window -10 <= x <= 10, -10 <= y <= 300: the corners at x = 0 answer '__VI'.
    const XPlan fenetre[4] = {
        XPlan(P(-10, 0, 0), XVecteur3(1, 0, 0)), XPlan(P(10, 0, 0), XVecteur3(-1, 0, 0)),
        XPlan(P(0, -10, 0), XVecteur3(0, 1, 0)), XPlan(P(0, 300, 0), XVecteur3(0, -1, 0))};
    // The four normals point towards the inside of the window. Nothing bounds z, so the top
    // corners at 3000 count like the bottom ones.
    ASSERT_TRUE(liste->AjouteClip(4, fenetre));

    Bloc b = Boite();
    EXPECT_TRUE(b.IsIn(liste)); // four corners visible
    // Top corner 2 moves from x = 1000 to x = 5, inside the window, and joins corners 0, 1, 4 and
    // 5.
    b.SetPtHaut(P(5, 200, 3000), 2);
    EXPECT_FALSE(b.IsIn(liste)); // five
    EXPECT_FALSE(b.IsIn(nullptr));
    auto* vide = ::new (zone.data() + 1024) EqListe();
    vide->Init(4096, kCA);
    // A list that was initialised but received no entry answers like a null one.
    EXPECT_FALSE(b.IsIn(vide));
}

TEST(BlocParametres, TheBlockSettingsFromABlock) {
    Bloc b = Boite();
    b.SetParamBloc(42);
    b.SetCouleur(0x00FF00);
    b.SetReference(-7);
    BlocParam reglages;
    b.GetVElemParam(&reglages);
    EXPECT_EQ(reglages.fBlocLong, 42);
    EXPECT_EQ(reglages.fHauteur.Get(), 3000);
    // The length is the side from corner 0 to corner 1, along y, and the width the side from
    // corner 1 to corner 2, along x. The length can therefore be the smaller of the two, as here
    // with 200 and 1000.
    EXPECT_EQ(reglages.fLongueur.Get(), 200);
    EXPECT_EQ(reglages.fLargeur.Get(), 1000);
    EXPECT_EQ(uint32_t(reglages.fCouleur), 0x00FF00u);
    EXPECT_EQ(int32_t(reglages.fReference), -7);
    ElemParam commun;
    // The same call accepts the plain element settings and then fills in the common values, such
    // as the reference.
    b.GetVElemParam(&commun);
    EXPECT_EQ(int32_t(commun.fReference), -7);
}

TEST(BlocDialogues, UntilInstalledTheDialogsAnswerCancelAndNoDeviceDraws) {
    Bloc b = Boite();
    EXPECT_FALSE(b.Edit3Z(nullptr, 0, 1, 2));
    EXPECT_EQ(b.Edit(nullptr), 0);
    EXPECT_FALSE(gTraceServices->IsProjVerticale(FauxDessin()));
    EXPECT_EQ(gTraceServices->DrawBloc(FauxDessin(), b), 0);
    EXPECT_EQ(gTraceServices->SetModeFaces(FauxDessin(), 1), 0);
}

// Releases of display lists, written down.
class ListesTest : public ListesGLServices {
public:
    void LibereListesGL(uint32_t liste, uint32_t section) override {
        // Keeps the drawing list first and the section list second, in the order of the calls.
        liberees.push_back({liste, section});
    }
    std::vector<std::pair<uint32_t, uint32_t>> liberees;
};

TEST(BlocCopie, AWorkingCopyReleasesNoneOfTheSourcesLists) {
    ListesTest listes;
    // Installed before any block exists, so that every release made by the blocks below is
    // recorded.
    gListesGLServices.Install(&listes);
    {
        Bloc source = Boite();
        source.SetIndexGL(3);
        source.SetIndexGreenGL(4);
        source.SetParamBloc(8);
        source.SetVisibilite(0x5);
        {
            // Unlike IBloc(source), copy construction keeps the visibility, 0x5 here. The list
            // index is still not taken over, otherwise both blocks would release list 3.
            Bloc copie = source;
            EXPECT_EQ(copie.GetIndexGL(), 0u);
            EXPECT_EQ(copie.GetParamBloc(), 8);
            EXPECT_EQ(copie.GetVisibilite(), 0x5u);
            EXPECT_POINT(copie.GetPtHaut(2), P(1000, 200, 3000));
        }
        // Read when the copy is already destroyed and the source still alive, so any entry would
        // come from the copy.
        EXPECT_TRUE(listes.liberees.empty());
    }
    // The source's own end releases its lists.
    EXPECT_EQ(listes.liberees, (std::vector<std::pair<uint32_t, uint32_t>>{{3, 4}}));
    // The recorder is local, so the global must let go of it before the test returns, and only
    // after the source has made its release.
    gListesGLServices.Reset();
}

} // namespace
