// 2D accessories of a library document's saved drawing: the plain drawing is shown from the
// library, placed by T(origine) R(angle) S(echelle); only the elements of that drawing are drawn
// and exploded; a perspective drawing is computed by the hidden-line run and placed the same way;
// a missing drawing keeps the box around the origin.
//
// The library: block A (0, 0, 0)-(1000, 500, 800) in drawing 1, block B (5000, 0, 0)-(6000, 500,
// 800) in drawing 2 only. The accessory at (1000, 2000, 0), scale 2, a quarter turn: a library
// point (x, y, z) lands at (1000 - 2 y, 2000 + 2 x, 2 z). Coordinates are compared to 1e-6.

#include "support/app/Harness.h"

#include "drafting/DraftingTestSupport.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/Bloc.h"
#include "elements/drafting/Segment3.h"
#include "elements/drafting/Texte.h"
#include "files/BddListeKor.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/elements/ProcAction.h"
#include "model/lists/DListe.h"
#include "model/lists/ElemD.h"
#include "platform/graphics/Image.h"
#include "platform/memory/Memory.h"
#include "support/ElemRecord.h"
#include "support/EtendueSegments.h"
#include "support/HexFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace {

using drafting_tests::PointsProches;

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}
#define EXPECT_PROCHE(a, b) EXPECT_PRED_FORMAT2(PointsProches, a, b)

class Acc2DDessin : public ::testing::Test {
public:
    Acc2DDessin() {
        TKorDoc& lib = h.newDocument();
        BaseDD& b = *lib.GetBase();
        EXPECT_EQ(b.GetDrawingListe()->AddDListe("Plan", &lib), 0);
        EXPECT_EQ(b.GetDrawingListe()->AddDListe("Vue", &lib), 0);
        for (const auto& [min, max] : {std::pair{P(0, 0, 0), P(1000, 500, 800)},
                                       std::pair{P(5000, 0, 0), P(6000, 500, 800)}}) {
            auto* bloc = ::new (b.GetNouveau(sizeof(Bloc))) Bloc(min, max);
            bloc->IBloc(&b, nullptr);
            EXPECT_EQ(b.AjouterElement(bloc, 1, 0), 0);
            b.Unlock();
        }
        ElemBase* blocB = b.GetElem(2);
        blocB->GetDrawingFlagPtr()->SetOFF(1);
        blocB->GetDrawingFlagPtr()->SetON(2);
        b.Unlock();
        // Drawing 2 is a conical perspective.
        b.GetDrawingListe()->GetElement<ElemD>(2)->fTypeVue = 2;
        b.GetDrawingListe()->Unlock();
        h.save(32, folder.Path() / "Plans");
        h.post(31);

        doc = &h.newDocument();
        auto* liste = dynamic_cast<BddListeKor*>(doc->GetBase()->GetAcc2Liste());
        EXPECT_NE(liste, nullptr);
        if (liste) {
            EXPECT_EQ(liste->AjouterBibliotheque(folder.Path() / "Plans", 2, ""), 1u);
        }
    }

    Accessoire2D* Placer(int16_t dessin) {
        BaseDD& b = *doc->GetBase();
        auto* a = ::new (b.GetNouveau(sizeof(Accessoire2D))) Accessoire2D;
        a->IAccessoire2D(&b, nullptr, 1, 0);
        a->SetOrigine(P(1000, 2000, 0));
        a->SetEchelle(2);
        a->SetAngle(std::numbers::pi / 2);
        a->SetNumDessin(dessin);
        EXPECT_EQ(b.AjouterElement(a, 1, 0), 0);
        a = dynamic_cast<Accessoire2D*>(b.GetElem(b.GetNbElem()));
        return a;
    }

    // The extent of what the living 2D accessories of d show.
    static Etendue Explose(TKorDoc& d) {
        Etendue e;
        BaseDD& b = *d.GetBase();
        for (uint32_t id = 1; id <= b.GetNbElem(); ++id)
            if (auto* a = dynamic_cast<Accessoire2D*>(b.GetElem(id)); a && !a->Is(ElemBase::kMort))
                a->DoExplosion(e);
        b.Unlock();
        return e;
    }

    Harness h;
    TempFolder folder;
    TKorDoc* doc = nullptr;
};

TEST_F(Acc2DDessin, APlainDrawingIsPlacedAndShowsOnlyItsElements) {
    Accessoire2D* a = Placer(1);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->UsePers());
    ASSERT_NE(a->GetAccBase(), nullptr);
    // Exploded: block A alone, x in 1000 - 2 [0, 500], y in 2000 + 2 [0, 1000], z in 2 [0, 800].
    Etendue e;
    a->DoExplosion(e);
    ASSERT_GT(e.n, 0);
    EXPECT_PROCHE(e.min, P(0, 2000, 0));
    EXPECT_PROCHE(e.max, P(1000, 4000, 1600));
    // The box is that of what the drawing shows (block B, at y = 2000 + 2 [5000, 6000], is
    // not).
    ASSERT_EQ(a->CalculEncombrement(), 1);
    XPoint3 min, max;
    a->GetEncombrement(&min, &max);
    EXPECT_PROCHE(min, P(0, 2000, 0));
    EXPECT_PROCHE(max, P(1000, 4000, 1600));
    // The library is given back unplaced.
    BaseDD* lib = doc->GetBase()->GetAcc2Base(1);
    ASSERT_NE(lib, nullptr);
    EXPECT_FALSE(lib->UseMatrice());
    doc->GetBase()->Unlock();
}

TEST_F(Acc2DDessin, AMissingDrawingKeepsTheBoxAroundTheOrigin) {
    Accessoire2D* a = Placer(3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetAccBase(), nullptr);
    EXPECT_FALSE(a->UsePers());
    Etendue e;
    a->DoExplosion(e);
    EXPECT_EQ(e.n, 0);
    EXPECT_EQ(a->CalculEncombrement(), 0);
    XPoint3 min, max;
    a->GetEncombrement(&min, &max);
    EXPECT_PROCHE(min, P(0, 1000, -1000));
    EXPECT_PROCHE(max, P(2000, 3000, 1000));
    doc->GetBase()->Unlock();
}

// Drawing 2 as a hidden-line drawing, a parallel view of block B (5000, 0, 0)-(6000, 500, 800):
// from above (its outline, 1000 wide and 500 high) or from the front (its front face, 1000 wide
// and 800 high). Placed at scale 2 and a quarter turn, the drawing's width runs along y (2000)
// and its height along x (1000 and 1600), flat at z = 0. The drawing has the target at its origin
// (the view's plane through the target): placed at (1000, 2000) it spans y in [1000, 3000] and x
// in 1000 -+ half its height.
TEST_F(Acc2DDessin, APerspectiveDrawingIsComputedFromTheLibrary) {
    struct Cas {
        const char* nom;
        int32_t typeVue;
        XPoint3 cible, obs;
        double hauteur;    // the drawing's height (along y before the turn) x 2
        uint8_t ombre = 0; // with faces, lit from the viewer's side (2)
    };
    uint32_t nbLignes = 0; // what the front view without faces holds
    for (const Cas& c :
         {Cas{"front", 1, P(5500, 0, 400), P(5500, -20000, 400), 1600},
          Cas{"top", 1, P(5500, 250, 0), P(5500, 250, 20000), 1000},
          Cas{"front, lit faces", 1, P(5500, 0, 400), P(5500, -20000, 400), 1600, 2}}) {
        SCOPED_TRACE(c.nom);
        {
            BaseDD* lib = doc->GetBase()->GetAcc2Base(1);
            ASSERT_NE(lib, nullptr);
            auto* v = lib->GetDrawingListe()->GetElement<ElemD>(2);
            v->fTypeVue = c.typeVue;
            v->fMode = ElemD::kPerspective;
            v->fPhoto.SetCible(c.cible);
            v->fPhoto.SetObs(c.obs);
            v->fFaces = c.ombre != 0;
            v->fOmbre = c.ombre;
            lib->GetDrawingListe()->Unlock();
            doc->GetBase()->Unlock();
        }
        Accessoire2D* a = Placer(2);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->UsePers());
        BaseDD* calcule = a->GetAccBase();
        ASSERT_NE(calcule, nullptr);
        EXPECT_GT(calcule->GetNbElem(), 0u);
        // The lit front view adds its face to the lines.
        if (c.ombre != 0) {
            EXPECT_GT(calcule->GetNbElem(), nbLignes);
        }
        if (c.typeVue == 1 && c.hauteur == 1600 && c.ombre == 0) nbLignes = calcule->GetNbElem();
        Etendue e;
        a->DoExplosion(e);
        ASSERT_GT(e.n, 0);
        EXPECT_PROCHE(e.min, P(1000 - c.hauteur / 2, 1000, 0));
        EXPECT_PROCHE(e.max, P(1000 + c.hauteur / 2, 3000, 0));
        ASSERT_EQ(a->CalculEncombrement(), 1);
        XPoint3 min, max;
        a->GetEncombrement(&min, &max);
        EXPECT_PROCHE(min, e.min);
        EXPECT_PROCHE(max, e.max);
        doc->GetBase()->Unlock();
    }
}

// The computed drawing is kept until the document's recomputation (command 31035) computes it
// again: drawing 2 turned from the front view to the top view in the library changes nothing
// until then; afterwards the accessory shows the top view (x in 1000 -+ 500).
TEST_F(Acc2DDessin, TheRecomputationCommandComputesTheDrawingAgain) {
    const auto vue = [&](const XPoint3& cible, const XPoint3& obs) {
        BaseDD* lib = doc->GetBase()->GetAcc2Base(1);
        ASSERT_NE(lib, nullptr);
        auto* v = lib->GetDrawingListe()->GetElement<ElemD>(2);
        v->fTypeVue = 1;
        v->fMode = ElemD::kPerspective;
        v->fPhoto.SetCible(cible);
        v->fPhoto.SetObs(obs);
        lib->GetDrawingListe()->Unlock();
        doc->GetBase()->Unlock();
    };
    const auto etendue = [&] {
        auto* a = dynamic_cast<Accessoire2D*>(doc->GetBase()->GetElem(1));
        Etendue e;
        if (a) a->DoExplosion(e);
        doc->GetBase()->Unlock();
        return e;
    };
    vue(P(5500, 0, 400), P(5500, -20000, 400));
    Accessoire2D* a = Placer(2);
    ASSERT_NE(a, nullptr);
    a->FlagON(Accessoire2D::kRecalcul);
    ASSERT_NE(a->GetAccBase(), nullptr);
    doc->GetBase()->Unlock();
    vue(P(5500, 250, 0), P(5500, 250, 20000));
    Etendue e = etendue();
    ASSERT_GT(e.n, 0);
    EXPECT_PROCHE(e.min, P(200, 1000, 0));
    EXPECT_PROCHE(e.max, P(1800, 3000, 0));
    h.post(31035);
    e = etendue();
    ASSERT_GT(e.n, 0);
    EXPECT_PROCHE(e.min, P(500, 1000, 0));
    EXPECT_PROCHE(e.max, P(1500, 3000, 0));
}

// A record written by hand (tests/fixtures/building/Accessoire2D-dessin.hex): drawing 2, a
// computed drawing, placed at (1000, 2000, 0) at scale 2, its stored lists holding one segment
// (0, 0, 0)-(500, 250, 0). Read, the accessory shows that segment, placed at (1000, 2000, 0)-(2000,
// 2500, 0), and computes nothing (the library's drawing 2 would show block B); written, the
// record keeps the same fields up to the tag, then the drawing's lists (no 3D accessory library),
// which read back to the same drawing.
TEST_F(Acc2DDessin, TheRecordKeepsTheComputedDrawingAndReadsItWithoutComputing) {
    const std::string octets = LoadHexFixture("building/Accessoire2D-dessin.hex");
    ASSERT_EQ(octets.size(), 315u);
    BaseDD& b = *doc->GetBase();
    auto lire = [&](const std::string& record) -> Accessoire2D* {
        OSErr code = 0;
        EXPECT_EQ(test_records::Lire(b, record, &code), 0);
        EXPECT_EQ(code, 0);
        return dynamic_cast<Accessoire2D*>(b.GetElem(b.GetNbElem()));
    };
    auto verifie = [&](Accessoire2D* a) {
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->UsePers());
        BaseDD* lu = a->GetBaseDessin();
        ASSERT_NE(lu, nullptr);
        EXPECT_EQ(lu->GetNbElem(), 1u);
        lu->Unlock();
        EXPECT_EQ(a->GetAccBase(), lu) << "computed again";
        Etendue e;
        a->DoExplosion(e);
        EXPECT_EQ(e.n, 2);
        EXPECT_PROCHE(e.min, P(1000, 2000, 0));
        EXPECT_PROCHE(e.max, P(2000, 2500, 0));
    };
    Accessoire2D* a = lire(octets);
    verifie(a);
    const std::string ecrit = test_records::RecordOf(a);
    b.Unlock();
    // The type code, then every field from the layer to the tag 'DRAR' (offset 155).
    EXPECT_EQ(ecrit.substr(0, 4), octets.substr(0, 4));
    EXPECT_EQ(HexDump(ecrit.substr(12, 147)), HexDump(octets.substr(12, 147)));
    ASSERT_GT(ecrit.size(), 163u);
    int32_t longueur = 0;
    std::memcpy(&longueur, ecrit.data() + 159, 4);
    EXPECT_EQ(size_t(longueur), ecrit.size() - 163);
    EXPECT_EQ(ecrit.substr(ecrit.size() - 4), octets.substr(octets.size() - 4)) << "'FINI' last";
    EXPECT_EQ(ecrit.find("1CCA"), std::string::npos) << "no 3D accessory library";
    verifie(lire(ecrit));
    b.Unlock();
}

// Damaged stored lists are an error of the record, never a crash: lists longer than the record,
// a chunk that runs past the lists, lists that end before their length.
TEST_F(Acc2DDessin, DamagedStoredListsAreErrors) {
    const std::string octets = LoadHexFixture("building/Accessoire2D-dessin.hex");
    struct Cas {
        const char* nom;
        size_t at;
        int32_t valeur;
        std::string ajout;
    };
    const Cas cas[] = {{"lists past the record", 159, 1000, ""},
                       {"a chunk past the lists", 167, 0x200, ""},
                       {"lists ending before their length", 159, 156, std::string(4, '\0')}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::string abime = octets + c.ajout;
        std::memcpy(abime.data() + c.at, &c.valeur, 4);
        const int32_t total = int32_t(abime.size() - 8);
        std::memcpy(abime.data() + 4, &total, 4);
        OSErr code = 0;
        const OSErr err = test_records::Lire(*doc->GetBase(), abime, &code);
        EXPECT_TRUE(err != 0 || code != 0);
        doc->GetBase()->Unlock();
    }
}

// The computed drawing is saved with the document and shown again when it is reopened, without
// being computed: the library's drawing 2 turned meanwhile from the front view to the top view
// changes nothing until the recomputation command (31035).
TEST_F(Acc2DDessin, AComputedDrawingSurvivesSaveAndReopenWithoutRecomputation) {
    auto vue = [&](BaseDD& lib, const XPoint3& cible, const XPoint3& obs) {
        auto* v = lib.GetDrawingListe()->GetElement<ElemD>(2);
        v->fTypeVue = 1;
        v->fMode = ElemD::kPerspective;
        v->fPhoto.SetCible(cible);
        v->fPhoto.SetObs(obs);
        lib.GetDrawingListe()->Unlock();
    };
    auto etendue = [](TKorDoc& d) { return Explose(d); };
    vue(*doc->GetBase()->GetAcc2Base(1), P(5500, 0, 400), P(5500, -20000, 400));
    doc->GetBase()->Unlock();
    Accessoire2D* a = Placer(2);
    ASSERT_NE(a, nullptr);
    a->FlagON(Accessoire2D::kRecalcul);
    ASSERT_NE(a->GetAccBase(), nullptr);
    doc->GetBase()->Unlock();
    Etendue e = etendue(*doc);
    ASSERT_GT(e.n, 0);
    EXPECT_PROCHE(e.min, P(200, 1000, 0));
    EXPECT_PROCHE(e.max, P(1800, 3000, 0));
    h.save(32, folder.Path() / "Maison");
    h.post(31);

    // The library's drawing 2 now looks from above.
    TKorDoc* lib = h.open(folder.Path() / "Plans");
    ASSERT_NE(lib, nullptr);
    vue(*lib->GetBase(), P(5500, 250, 0), P(5500, 250, 20000));
    lib->GetBase()->Modified(1);
    h.save(30);
    h.post(31);

    TKorDoc* lu = h.open(folder.Path() / "Maison");
    ASSERT_NE(lu, nullptr);
    e = etendue(*lu);
    ASSERT_GT(e.n, 0);
    EXPECT_PROCHE(e.min, P(200, 1000, 0));
    EXPECT_PROCHE(e.max, P(1800, 3000, 0));
    h.post(31035);
    e = etendue(*lu);
    ASSERT_GT(e.n, 0);
    EXPECT_PROCHE(e.min, P(500, 1000, 0));
    EXPECT_PROCHE(e.max, P(1500, 3000, 0));
}

// A plain saved drawing is kept with the accessory: saved, its library changed (block B put
// into drawing 1 too), the document reopened shows block A alone, as it was stored; the
// recomputation command (31035) then takes the library as it is now.
TEST_F(Acc2DDessin, APlainDrawingIsStoredWithTheAccessoryAndOutlivesAChangeOfItsLibrary) {
    Accessoire2D* a = Placer(1);
    ASSERT_NE(a, nullptr);
    a->FlagON(Accessoire2D::kRecalcul);
    doc->GetBase()->Unlock();
    const XPoint3 aMin = P(0, 2000, 0), aMax = P(1000, 4000, 1600);
    Etendue e = Explose(*doc);
    ASSERT_GT(e.n, 0);
    EXPECT_PROCHE(e.min, aMin);
    EXPECT_PROCHE(e.max, aMax);
    h.save(32, folder.Path() / "Maison");
    h.post(31);

    TKorDoc* lib = h.open(folder.Path() / "Plans");
    ASSERT_NE(lib, nullptr);
    lib->GetBase()->GetElem(2)->GetDrawingFlagPtr()->SetON(1);
    lib->GetBase()->Unlock();
    lib->GetBase()->Modified(1);
    h.save(30);
    h.post(31);

    TKorDoc* lu = h.open(folder.Path() / "Maison");
    ASSERT_NE(lu, nullptr);
    e = Explose(*lu);
    ASSERT_GT(e.n, 0);
    EXPECT_PROCHE(e.min, aMin);
    EXPECT_PROCHE(e.max, aMax);
    // Block B at y = 2000 + 2 [5000, 6000].
    h.post(31035);
    e = Explose(*lu);
    ASSERT_GT(e.n, 0);
    EXPECT_PROCHE(e.min, aMin);
    EXPECT_PROCHE(e.max, P(1000, 14000, 1600));
}

// A copy of an accessory gets a copy of its drawing: pasted into another document it shows what
// the original shows, from a database of its own; the original keeps its own, which deleting the
// copy leaves alone.
TEST_F(Acc2DDessin, ACopyOfAnAccessoryGetsADrawingOfItsOwn) {
    Accessoire2D* a = Placer(1);
    ASSERT_NE(a, nullptr);
    BaseDD* original = a->GetAccBase();
    ASSERT_NE(original, nullptr);
    a->FlagON(ElemBase::kSelection);
    doc->GetBase()->Unlock();
    const Etendue avant = Explose(*doc);
    h.post(104);
    TKorDoc& autre = h.newDocument();
    h.post(105);
    BaseDD& b = *autre.GetBase();
    ASSERT_EQ(b.GetNbElem(), 1u);
    auto* copie = dynamic_cast<Accessoire2D*>(b.GetElem(1));
    ASSERT_NE(copie, nullptr);
    BaseDD* sienne = copie->GetBaseDessin();
    ASSERT_NE(sienne, nullptr);
    EXPECT_NE(sienne, original);
    EXPECT_EQ(sienne->GetNbElem(), original->GetNbElem());
    b.Unlock();
    const Etendue collee = Explose(autre);
    EXPECT_PROCHE(collee.min, avant.min);
    EXPECT_PROCHE(collee.max, avant.max);
    b.GetElem(1)->FlagON(ElemBase::kSelection);
    b.Unlock();
    h.post(106);
    a = dynamic_cast<Accessoire2D*>(doc->GetBase()->GetElem(1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetBaseDessin(), original);
    doc->GetBase()->Unlock();
}

// An accessory deleted and brought back by undo shows what it kept, not its library as it has
// become since (block B put into drawing 1 after the accessory was placed).
TEST_F(Acc2DDessin, AnAccessoryBroughtBackByUndoShowsTheDrawingItKept) {
    Accessoire2D* a = Placer(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->GetAccBase(), nullptr);
    a->FlagON(ElemBase::kSelection);
    doc->GetBase()->Unlock();
    const Etendue avant = Explose(*doc);
    ASSERT_GT(avant.n, 0);
    BaseDD* lib = doc->GetBase()->GetAcc2Base(1);
    ASSERT_NE(lib, nullptr);
    lib->GetElem(2)->GetDrawingFlagPtr()->SetON(1);
    lib->Unlock();
    doc->GetBase()->Unlock();
    h.post(cmd::kEffacer);
    ASSERT_EQ(Explose(*doc).n, 0);
    h.post(cmd::kAnnuler);
    const Etendue apres = Explose(*doc);
    ASSERT_GT(apres.n, 0);
    EXPECT_PROCHE(apres.min, avant.min);
    EXPECT_PROCHE(apres.max, avant.max);
}

// The record of the fixture made to show the plain saved drawing 1 (its drawing number, at byte
// 128, set to 1) and its segment put in drawing 1 (the first byte of the segment's drawing flags,
// byte 237): read, the accessory shows the stored segment, not the library's block A, and
// written again it keeps the segment.
TEST_F(Acc2DDessin, AStoredPlainDrawingIsShownAsStored) {
    std::string octets = LoadHexFixture("building/Accessoire2D-dessin.hex");
    ASSERT_EQ(octets.size(), 315u);
    ASSERT_EQ(octets[128], '\x02');
    ASSERT_EQ(octets[237], '\x00');
    octets[128] = '\x01';
    octets[237] = '\x01';
    BaseDD& b = *doc->GetBase();
    for (int passe = 0; passe < 2; ++passe) {
        SCOPED_TRACE(passe == 0 ? "read" : "written and read again");
        OSErr code = 0;
        ASSERT_EQ(test_records::Lire(b, octets, &code), 0);
        EXPECT_EQ(code, 0);
        auto* a = dynamic_cast<Accessoire2D*>(b.GetElem(b.GetNbElem()));
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->UsePers());
        Etendue e;
        a->DoExplosion(e);
        EXPECT_EQ(e.n, 2);
        EXPECT_PROCHE(e.min, P(1000, 2000, 0));
        EXPECT_PROCHE(e.max, P(2000, 2500, 0));
        octets = test_records::RecordOf(a);
        b.Unlock();
    }
}

// A library whose drawing 2, a parallel view from above of block B, also shows a text on the
// block: the computed drawing keeps the text, unless the accessory hides the library's texts and
// dimensions (flag 0x20000000). The library shows its text again afterwards.
TEST_F(Acc2DDessin, TheTextsAndDimensionsSwitchHidesTheLibrarysTexts) {
    BaseDD* lib = doc->GetBase()->GetAcc2Base(1);
    ASSERT_NE(lib, nullptr);
    {
        auto* t = ::new (lib->GetNouveau(sizeof(::Texte)))::Texte;
        t->SetTaille(sizeof(::Texte));
        t->ITexte(lib, nullptr, P(5200, 200, 800), XVecteur3(0, 100, 0), XVecteur3(100, 0, 0), 1,
                  true, "AB");
        t->GetDrawingFlagPtr()->SetOFF(1);
        t->GetDrawingFlagPtr()->SetON(2);
        ASSERT_EQ(lib->AjouterElement(t, 1, 0), 0);
        lib->Unlock();
        auto* v = lib->GetDrawingListe()->GetElement<ElemD>(2);
        v->fTypeVue = 1;
        v->fMode = ElemD::kPerspective;
        v->fPhoto.SetCible(P(5500, 250, 0));
        v->fPhoto.SetObs(P(5500, 250, 20000));
        lib->GetDrawingListe()->Unlock();
    }
    const uint32_t texte = lib->GetNbElem();
    doc->GetBase()->Unlock();
    auto textes = [](BaseDD& d) {
        uint32_t n = 0;
        for (uint32_t id = 1; id <= d.GetNbElem(); ++id)
            n += (d.GetElem(id)->GetType() & 0xFF) == 0x0D;
        d.Unlock();
        return n;
    };
    for (const bool sans : {false, true}) {
        SCOPED_TRACE(sans ? "texts hidden" : "texts shown");
        Accessoire2D* a = Placer(2);
        ASSERT_NE(a, nullptr);
        a->SetFlag(Accessoire2D::kSansTextes, sans);
        BaseDD* calcule = a->GetAccBase();
        ASSERT_NE(calcule, nullptr);
        EXPECT_GT(calcule->GetNbElem(), 0u);
        EXPECT_EQ(textes(*calcule), sans ? 0u : 1u);
        doc->GetBase()->Unlock();
        lib = doc->GetBase()->GetAcc2Base(1);
        EXPECT_TRUE(lib->GetElem(texte)->Is(ElemBase::kAffGenre));
        lib->Unlock();
        doc->GetBase()->Unlock();
    }
}

// A conical perspective sees nothing nearer than one unit in front of its observer: a segment that
// starts half a unit in front of it, a little aside, shows as its part from one unit on. Drawing 2
// looks along +y from (5500, -20000, 400) at (5500, 0, 400) and holds only the segment, from
// 0.05 aside at half a unit to the target; seen from there, its near end would lie twice as far
// aside as the point one unit in front.
TEST_F(Acc2DDessin, AConicalDrawingIsCutOneUnitInFrontOfTheObserver) {
    const XPoint3 obs = P(5500, -20000, 400), loin = P(5500, 0, 400);
    const XPoint3 pres = P(5500.05, -19999.5, 400);
    const XPoint3 un = pres + (loin - pres) * (0.5 / 19999.5);
    uint32_t segment = 0;
    {
        BaseDD* lib = doc->GetBase()->GetAcc2Base(1);
        ASSERT_NE(lib, nullptr);
        lib->GetElem(2)->GetDrawingFlagPtr()->SetOFF(2);
        lib->Unlock();
        auto* s = ::new (lib->GetNouveau(sizeof(Segment3))) Segment3;
        s->SetTaille(sizeof(Segment3));
        s->ISegment3(&pres, &loin, lib, nullptr);
        s->GetDrawingFlagPtr()->SetOFF(1);
        s->GetDrawingFlagPtr()->SetON(2);
        ASSERT_EQ(lib->AjouterElement(s, 1, 0), 0);
        lib->Unlock();
        segment = lib->GetNbElem();
        auto* v = lib->GetDrawingListe()->GetElement<ElemD>(2);
        v->fTypeVue = 2;
        v->fMode = ElemD::kPerspective;
        v->fPhoto.SetCible(loin);
        v->fPhoto.SetObs(obs);
        lib->GetDrawingListe()->Unlock();
        doc->GetBase()->Unlock();
    }
    Accessoire2D* a = Placer(2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->GetAccBase(), nullptr);
    Etendue depuisPres;
    a->DoExplosion(depuisPres);
    ASSERT_GT(depuisPres.n, 0);
    // The same segment from one unit in front of the observer on.
    BaseDD* lib = doc->GetBase()->GetAcc2Base(1);
    dynamic_cast<Segment3*>(lib->GetElem(segment))->SetPt1(&un);
    lib->Unlock();
    a = dynamic_cast<Accessoire2D*>(doc->GetBase()->GetElem(doc->GetBase()->GetNbElem()));
    ASSERT_EQ(a->RecalculPers(), 0);
    Etendue depuisUn;
    a->DoExplosion(depuisUn);
    doc->GetBase()->Unlock();
    ASSERT_GT(depuisUn.n, 0);
    EXPECT_PROCHE(depuisPres.min, depuisUn.min);
    EXPECT_PROCHE(depuisPres.max, depuisUn.max);
}

// A computation that runs out of memory keeps what the accessory showed and posts message 239.
TEST_F(Acc2DDessin, AComputationOutOfMemoryKeepsTheDrawingAndSaysSo) {
    {
        BaseDD* lib = doc->GetBase()->GetAcc2Base(1);
        ASSERT_NE(lib, nullptr);
        auto* v = lib->GetDrawingListe()->GetElement<ElemD>(2);
        v->fTypeVue = 1;
        v->fMode = ElemD::kPerspective;
        v->fPhoto.SetCible(P(5500, 250, 0));
        v->fPhoto.SetObs(P(5500, 250, 20000));
        lib->GetDrawingListe()->Unlock();
        doc->GetBase()->Unlock();
    }
    Accessoire2D* a = Placer(2);
    ASSERT_NE(a, nullptr);
    BaseDD* calcule = a->GetAccBase();
    ASSERT_NE(calcule, nullptr);
    const uint32_t n = calcule->GetNbElem();
    ASSERT_GT(n, 0u);
    h.clearShown();
    {
        namespace mem = platform::memory;
        mem::SetAllocationLimit(mem::BytesInUse() + 16384);
        const int16_t code = a->RecalculPers();
        mem::SetAllocationLimit(0);
        EXPECT_EQ(code, 2);
    }
    ASSERT_EQ(a->GetBaseDessin(), calcule);
    EXPECT_EQ(calcule->GetNbElem(), n);
    doc->GetBase()->Unlock();
    h.drain();
    EXPECT_TRUE(h.alertShows(239));
}

} // namespace

namespace {

// The extent of the ink the document's view draws: left, right, top, bottom in pixels.
struct Encre {
    int left, right, top, bottom;
};
Encre EncreVue(TKorDoc& d) {
    TKorView* view = d.Fenetres().GetKorWin()->GetKorView();
    view->Draw();
    const platform::graphics::Image* image = view->GetDessin()->GetHorsEcran();
    Encre e{image->Width(), -1, image->Height(), -1};
    const uint32_t fond = image->Pixel(0, 0) & 0xFFFFFF;
    for (int y = 0; y < image->Height(); ++y)
        for (int x = 0; x < image->Width(); ++x)
            if ((image->Pixel(x, y) & 0xFFFFFF) != fond) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
            }
    return e;
}

// The ink of drawing n placed at the origin, scale 400 and no turn, first whole, then cut by
// the clip (-100000, -100000)-(200000, 100000); pixels about the view's middle (mx, my).
void VerifierVue(Acc2DDessin& f, int16_t n, Encre entier, Encre coupe);

// Drawn in the document's view (plan at 1 / 5000 about the origin): block A at scale 400 and
// no turn spans (0, 0)-(400000, 200000), 80 x 40 pixels right of and above the view's middle;
// the clip keeps its part up to 40 pixels right and 20 pixels up.
TEST_F(Acc2DDessin, TheDrawingIsShownInTheViewAndCutByTheClip) {
    VerifierVue(*this, 1, Encre{0, 80, -40, 0}, Encre{0, 40, -20, 0});
}

// A computed drawing in the view: block B from above, 1000 x 500 about the target, at scale 400
// spans (-200000, -100000)-(200000, 100000), 40 and 20 pixels about the middle; the clip cuts its
// left part away at 20 pixels left of the middle.
TEST_F(Acc2DDessin, AComputedDrawingIsShownInTheViewAndCutByTheClip) {
    {
        BaseDD* lib = doc->GetBase()->GetAcc2Base(1);
        ASSERT_NE(lib, nullptr);
        auto* v = lib->GetDrawingListe()->GetElement<ElemD>(2);
        v->fTypeVue = 1;
        v->fMode = ElemD::kPerspective;
        v->fPhoto.SetCible(P(5500, 250, 0));
        v->fPhoto.SetObs(P(5500, 250, 20000));
        lib->GetDrawingListe()->Unlock();
        doc->GetBase()->Unlock();
    }
    VerifierVue(*this, 2, Encre{-40, 40, -20, 20}, Encre{-20, 40, -20, 20});
}

void VerifierVue(Acc2DDessin& f, int16_t n, Encre entier, Encre coupe) {
    TKorDoc* doc = f.doc;
    Accessoire2D* a = f.Placer(n);
    ASSERT_NE(a, nullptr);
    a->SetOrigine(P(0, 0, 0));
    a->SetAngle(0);
    a->SetEchelle(400);
    a->FlagOFF(Accessoire2D::kTraceContour);
    doc->GetBase()->Unlock();
    const platform::graphics::Image* image =
        doc->Fenetres().GetKorWin()->GetKorView()->GetDessin()->GetHorsEcran();
    ASSERT_NE(image, nullptr);
    const int mx = image->Width() / 2, my = image->Height() / 2;
    for (const bool avecClip : {false, true}) {
        const Encre& attendu = avecClip ? coupe : entier;
        if (avecClip) {
            a = dynamic_cast<Accessoire2D*>(doc->GetBase()->GetElem(1));
            ASSERT_NE(a, nullptr);
            a->SetClipRectangle(P(-100000, -100000), P(200000, 100000));
            doc->GetBase()->Unlock();
        }
        const Encre e = EncreVue(*doc);
        ASSERT_GE(e.right, 0) << "nothing drawn";
        EXPECT_NEAR(e.left, mx + attendu.left, 1);
        EXPECT_NEAR(e.right, mx + attendu.right, 1);
        EXPECT_NEAR(e.top, my + attendu.top, 1);
        EXPECT_NEAR(e.bottom, my + attendu.bottom, 1);
    }
}

} // namespace
