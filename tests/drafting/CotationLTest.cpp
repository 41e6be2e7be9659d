// The linear dimension: its record against a hand-written fixture and damaged records; its chain
// points, normal and frames against values worked out by hand; the value text with its units;
// the editing operations (points removed, transforms, texts) and picking; and the two
// initialisations the database uses (n empty sub-dimensions, a projected copy).

#include "CotationTestSupport.h"

#include "drawing/ProjAxo.h"
#include "elements/drafting/CotationL.h"
#include "foundation/TMatrice4.h"
#include "foundation/Unite.h"
#include "foundation/XPlan.h"
#include "model/settings/CotaParam.h"
#include "model/settings/ElemParam.h"
#include "model/elements/Historique.h"
#include "model/lists/SCotListe.h"
#include "model/lists/UniteListe.h"
#include "platform/memory/Memory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The dimension of the fixture: origin (1000, 2000, 0) towards (11000, 2000, 0), null normal,
// style 2, steps of 3000 and 4500.
void RemplitChaine(CotationL& c) {
    c.SetCotation(P(1000, 2000, 0), P(11000, 2000, 0), XVecteur3(0, 0, 0), 2);
    c.SetCouleur(0x123456);
    c.Init2(-500);
    const XVecteur2 decalage(100, 200);
    c.Init3(1, 3000, -500, &decalage, "L=^0");
    c.Init3(2, 4500, 250, nullptr, nullptr);
}

class CotationLFichier : public AvecDrafting {
protected:
    // A linear dimension of n sub-dimensions added to the base; its ID.
    template <class Init> uint32_t AjouteL(uint32_t n, Init init) {
        const uint32_t size = CotationL::Taille(n);
        void* place = base.GetNouveau(size);
        EXPECT_NE(place, nullptr);
        auto* c = ::new (place) CotationL;
        c->SetTaille(size);
        ElemParam p = Reglages();
        c->ICotationL(&base, &p, n);
        init(*c);
        EXPECT_EQ(base.AjouterElement(c, 1, 0), 0);
        base.Unlock();
        return base.GetNbElem();
    }
};

TEST_F(CotationLFichier, TheRecordAsStoredAndReadBack) {
    const uint32_t id = AjouteL(2, RemplitChaine);
    auto* c = Elem<CotationL>(id);
    ASSERT_NE(c, nullptr);
    const std::string attendu = Fixture("drafting/CotationL-chaine.hex", c->GetTaille());
    EXPECT_EQ(attendu.size(), 298u);
    const std::string bytes = RecordOf(c);
    EXPECT_EQ(bytes, attendu) << HexDump(bytes);

    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    OSErr code = -99;
    ASSERT_EQ(Lire(lue, attendu, &code), 0);
    EXPECT_EQ(code, 0);
    auto* r = dynamic_cast<CotationL*>(lue.GetElem(1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetTaille(), CotationL::Taille(2));
    EXPECT_EQ(r->GetOrigineStockee(), P(1000, 2000, 0));
    EXPECT_EQ(r->GetExtremiteStockee(), P(11000, 2000, 0));
    EXPECT_EQ(r->GetStyleIndex(), 2);
    ASSERT_EQ(r->GetNbSousCotL(), 2u);
    EXPECT_EQ(r->GetLRap1F(), -500);
    EXPECT_EQ(r->GetSousCotL(1)->fLongueur, 3000);
    EXPECT_EQ(r->GetSousCotL(1)->fDecalage.y, 200);
    EXPECT_EQ(TexteCotation(r->GetSousCotL(1)->fTexte), "L=^0");
    EXPECT_EQ(r->GetSousCotL(2)->fLRappel, 250);
    EXPECT_EQ(TexteCotation(r->GetSousCotL(2)->fTexte), "");
    EXPECT_EQ(RecordOf(r), attendu);
    lue.Unlock();
}

TEST_F(CotationLFichier, AHistoryFollowsTheLastSubDimension) {
    // One sub-dimension and a history of four points (the linear dimension tool's).
    const uint32_t size = CotationL::Taille(1) + Historique::Taille(4, 0);
    void* place = base.GetNouveau(size);
    ASSERT_NE(place, nullptr);
    auto* c = ::new (place) CotationL;
    c->SetTaille(size);
    c->ICotationL(&base, nullptr, 1);
    ASSERT_EQ(c->GetNbSousCotL(), 1u);
    Historique* h = nullptr;
    ASSERT_EQ(c->GetNewHistorique(&h, 1500, 4, 0), 0);
    uint32_t offset = 0;
    ASSERT_TRUE(c->GetHistoriqueOffset(&offset));
    EXPECT_EQ(offset, CotationL::Taille(1));
    PntC normale;
    const XVecteur3 z(0, 0, 1);
    normale.Init(&z);
    h->SetPntC(normale, 1);
    h->SetPntC(Libre(0, 0, 0), 2);
    h->SetPntC(Libre(1000, 0, 0), 3);
    h->SetPntC(Libre(500, 300, 0), 4);
    ASSERT_EQ(base.AjouterElement(c, 1, 0), 0);
    base.Unlock();

    const std::string bytes = RecordOf(Elem<CotationL>(1));
    EXPECT_EQ(bytes.size(), size_t(170 + 64 + 12 + 4 * 68));
    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    OSErr code = -99;
    ASSERT_EQ(Lire(lue, bytes, &code), 0);
    EXPECT_EQ(code, 0);
    auto* r = dynamic_cast<CotationL*>(lue.GetElem(1));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->HasHistorique());
    Historique* lu = nullptr;
    ASSERT_EQ(r->GetHistorique(&lu), 0);
    EXPECT_EQ(lu->GetNumFonction(), 1500u);
    XPoint3 p;
    EXPECT_EQ(lu->GetPt(&p, 4, &lue), 0);
    EXPECT_EQ(p, P(500, 300, 0));
    // Regenerated from it, the history staying in place.
    EXPECT_EQ(r->ExecuteHistos(), 0);
    EXPECT_TRUE(r->HasHistorique());
    EXPECT_EQ(r->GetOrigineStockee(), P(0, 300, 0));
    EXPECT_EQ(r->GetSousCotL(1)->fLongueur, 1000);
    ASSERT_EQ(r->GetHistorique(&lu), 0);
    EXPECT_EQ(lu->GetNumFonction(), 1500u);
    lue.Unlock();
}

TEST_F(CotationLFichier, RemovingAPointThenShrinkingTheRecordKeepsTheHistory) {
    const uint32_t histo = Historique::Taille(4, 0);
    const uint32_t size = CotationL::Taille(3) + histo;
    void* place = base.GetNouveau(size);
    ASSERT_NE(place, nullptr);
    auto* c = ::new (place) CotationL;
    c->SetTaille(size);
    c->ICotationL(&base, nullptr, 3);
    c->SetCotation(P(0, 0, 0), P(1, 0, 0), XVecteur3(0, 0, 1), 1);
    c->Init3(1, 100, 0, nullptr, "a");
    c->Init3(2, 200, 0, nullptr, "b");
    c->Init3(3, 300, 0, nullptr, "c");
    Historique* h = nullptr;
    ASSERT_EQ(c->GetNewHistorique(&h, 1502, 4, 0), 0);
    for (uint32_t i = 1; i <= 4; ++i)
        h->SetPntC(Libre(i, 2 * i, 3 * i), i);
    ASSERT_EQ(base.AjouterElement(c, 1, 0), 0);
    base.Unlock();
    const uint32_t id = base.GetNbElem();

    ASSERT_TRUE(Elem<CotationL>(id)->SuppressionSousCot(2));
    ASSERT_EQ(base.AgrandirElement(id, -64, histo), 0);
    auto* r = Elem<CotationL>(id);
    EXPECT_EQ(r->GetTaille(), CotationL::Taille(2) + histo);
    ASSERT_EQ(r->GetNbSousCotL(), 2u);
    EXPECT_EQ(r->GetSousCotL(2)->fLongueur, 500);
    EXPECT_EQ(TexteCotation(r->GetSousCotL(2)->fTexte), "b");
    Historique* lu = nullptr;
    ASSERT_EQ(r->GetHistorique(&lu), 0);
    EXPECT_EQ(lu->GetNumFonction(), 1502u);
    XPoint3 p;
    EXPECT_EQ(lu->GetPt(&p, 4, &base), 0);
    EXPECT_EQ(p, P(4, 8, 12));
    // The record as stored is the shorter one.
    EXPECT_EQ(RecordOf(r).size(), size_t(170 + 2 * 64) + histo);
    base.Unlock();
}

TEST_F(CotationLFichier, DamagedRecordsGiveErrorCodes) {
    const std::string entier = Fixture("drafting/CotationL-chaine.hex", 0);
    // The file ends inside the record its length announces: nothing is read.
    OSErr code = 0;
    EXPECT_NE(Lire(base, entier.substr(0, 250), &code), 0);
    EXPECT_EQ(base.GetNbElem(), 0u);

    // A count of sub-dimensions the record does not hold: an error code, the element dead.
    std::string faux = entier;
    const uint32_t n = 0x01000000;
    std::memcpy(faux.data() + 158, &n, 4);
    code = 0;
    EXPECT_EQ(Lire(base, faux, &code), 0);
    EXPECT_NE(code, 0);
    ASSERT_EQ(base.GetNbElem(), 1u);
    EXPECT_TRUE(base.GetElem(1)->Is(ElemBase::kMort));
    base.Unlock();

    // Read on its own, a record cut anywhere in the dimension's part leaves the chain as it was.
    for (size_t fin : {size_t(100), size_t(160), size_t(175), size_t(200), size_t(297)}) {
        CotL c(2);
        RemplitChaine(*c);
        c->SetCotation(P(1, 2, 3), P(4, 5, 6), XVecteur3(0, 0, 1), 4);
        const std::string part = entier.substr(12, fin - 12);
        EXPECT_NE(ReadFromBytes(part, [&](TKorFile* f) { return c->Read(f); }), 0) << fin;
        EXPECT_EQ(c->GetNbSousCotL(), 2u) << fin;
        EXPECT_EQ(c->GetLRap1F(), -500) << fin;
        EXPECT_EQ(c->GetSousCotL(2)->fLongueur, 4500) << fin;
        if (fin < 158) {
            EXPECT_EQ(c->GetOrigineStockee(), P(1, 2, 3)) << fin;
        }
    }

    // More sub-dimensions than the element's room: refused, the chain unchanged.
    CotL petit(1);
    petit->Init2(7);
    EXPECT_NE(ReadFromBytes(entier.substr(12), [&](TKorFile* f) { return petit->Read(f); }), 0);
    EXPECT_EQ(petit->GetNbSousCotL(), 1u);
    EXPECT_EQ(petit->GetLRap1F(), 7);
}

TEST(CotationLTextes, TextsAreCutToThirtyOneCharactersAndWrittenZeroPadded) {
    CotL c(3);
    c->SetTexte(0, "^0 m");
    for (uint32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(TexteCotation(c->GetSousCotL(i)->fTexte), "^0 m") << i;
    c->SetTexte(2, "0123456789012345678901234567890123456789");
    EXPECT_EQ(TexteCotation(c->GetSousCotL(2)->fTexte), "0123456789012345678901234567890");
    c->SetTexte(1, nullptr); // nothing
    EXPECT_EQ(TexteCotation(c->GetSousCotL(1)->fTexte), "^0 m");
    c->SetTexte(9, "x"); // no such sub-dimension
    EXPECT_EQ(c->GetSousCotL(9), nullptr);
    EXPECT_EQ(c->GetSousCotL(0), nullptr);

    // A field read from a file with 32 characters and no zero is written back with 31 and the
    // terminating zero.
    std::memset(c->GetSousCotL(3)->fTexte, 'A', 32);
    EXPECT_EQ(TexteCotation(c->GetSousCotL(3)->fTexte).size(), 32u);
    const std::string bytes = BytesWrittenBy([&](TKorFile* f) { return c->Write(f); });
    ASSERT_EQ(bytes.size(), size_t(170 + 3 * 64));
    EXPECT_EQ(bytes.substr(bytes.size() - 32), std::string(31, 'A') + '\0');
}

// ---- Chain points, normal and frames

TEST(CotationLGeometrie, ChainPointsAddSignedLengthsFromTheOrigin) {
    CotL c(3);
    c->SetCotation(P(100, 100, 50), P(100, 1100, 50), XVecteur3(0, 0, 7), 1);
    c->Init3(1, 400, 0, nullptr, nullptr);
    c->Init3(2, -1000, 0, nullptr, nullptr);
    c->Init3(3, 250, 0, nullptr, nullptr);
    const XPoint3 attendus[] = {P(100, 100, 50), P(100, 500, 50), P(100, -500, 50),
                                P(100, -250, 50)};
    for (uint32_t i = 0; i <= 3; ++i) {
        XPoint3 p;
        EXPECT_EQ(c->GetPt(&p, i), 0);
        EXPECT_POINT(p, attendus[i]);
    }
    XPoint3 inchange = P(9, 9, 9);
    EXPECT_EQ(c->GetPt(&inchange, 4), -1);
    EXPECT_EQ(inchange, P(9, 9, 9));

    // The normal at unit length; the tangent is the whole origin-to-extremity vector.
    EXPECT_POINT(AsPoint(c->GetNormal(0)), P(0, 0, 1));
    XVecteur3 t(1, 1, 1);
    c->GetTangenteDep(t);
    EXPECT_POINT(AsPoint(t), P(0, 1000, 0));
}

TEST(CotationLGeometrie, ANullNormalStandsForTheVertical) {
    CotL c(1);
    c->SetCotation(P(0, 0, 300), P(500, 0, 300), XVecteur3(0, 0, 0), -1);
    EXPECT_EQ(c->GetStyleIndex(), -1);
    EXPECT_POINT(AsPoint(c->GetNormal(0)), P(0, 0, 1));
    XPlan plan;
    c->GetPlan(plan, 0);
    EXPECT_TRUE(plan.Contient(P(-4000, 7000, 300)));
    EXPECT_FALSE(plan.Contient(P(0, 0, 301)));
    XVecteur3 x, y, z;
    c->GetPlan(x, y, z);
    EXPECT_POINT(AsPoint(x), P(1, 0, 0));
    EXPECT_POINT(AsPoint(y), P(0, 1, 0));
    EXPECT_POINT(AsPoint(z), P(0, 0, 1));
    EXPECT_TRUE(c->IsPlan());
    EXPECT_TRUE(c->IsCoherent());
    // A dimension line along its own normal is not coherent.
    c->SetExtremite(P(0, 0, 900));
    EXPECT_FALSE(c->IsCoherent());
    c->SetExtremite(P(0, 0, 300));
    EXPECT_FALSE(c->IsCoherent());
}

class CotationLStyle : public AvecDrafting {};

TEST_F(CotationLStyle, TheReadableFrameReadsLeftToRightAndBottomToTop) {
    StyleCotation lisible;
    lisible.SetFlag(StyleCotation::kTtop, 1);
    MetStyleCotation(base, 1, lisible);
    StyleCotation brut;
    MetStyleCotation(base, 2, brut);

    struct Cas {
        XPoint3 vers;  // extremity (origin at 0)
        int16_t style; // 1 readable, 2 not
        XPoint3 x, y;  // the frame's first two axes
    };
    const Cas cas[] = {
        {P(1000, 0, 0), 1, P(1, 0, 0), P(0, 1, 0)},
        {P(-1000, 0, 0), 1, P(1, 0, 0), P(0, 1, 0)}, // right to left: the same frame
        {P(-1000, 0, 0), 2, P(-1, 0, 0), P(0, -1, 0)},
        {P(0, 1000, 0), 1, P(0, 1, 0), P(-1, 0, 0)},  // vertical, upwards: kept
        {P(0, -1000, 0), 1, P(0, 1, 0), P(-1, 0, 0)}, // downwards: turned to read upwards
        {P(0, -1000, 0), 2, P(0, -1, 0), P(1, 0, 0)},
    };
    for (const Cas& k : cas) {
        CotL c(1);
        c->ICotationL(&base, nullptr, 1);
        c->SetCotation(P(0, 0, 0), k.vers, XVecteur3(0, 0, 1), k.style);
        XVecteur3 x, y, z;
        c->GetPlanTexte(x, y, z);
        EXPECT_POINT(AsPoint(x), k.x) << Texte(k.vers) << " " << k.style;
        EXPECT_POINT(AsPoint(y), k.y) << Texte(k.vers) << " " << k.style;
        EXPECT_POINT(AsPoint(z), P(0, 0, 1));
    }
}

TEST_F(CotationLStyle, AStyleNumberThatNamesNoStyleGivesTheDefaults) {
    CotL c(1);
    c->ICotationL(&base, nullptr, 1);
    for (int16_t index : {int16_t(-1), int16_t(0), int16_t(400)}) {
        c->SetStyleIndex(index);
        StyleCotation s;
        s.SetExtVal(7);
        c->GetStyleCotation(s);
        EXPECT_EQ(s.GetExtVal(), 7) << index; // left as it was
        StyleTexte t;
        t.SetHauteurTexte(123);
        c->GetStyleTexteCotation(t);
        // The default dimension style names text style 1, which the base has.
        auto* un = base.GetListeStyleTxt()->GetElement<StyleTexte>(1);
        const double hauteur = un->GetHauteurTexte();
        base.GetListeStyleTxt()->Unlock();
        EXPECT_EQ(t.GetHauteurTexte(), hauteur) << index;
    }
    StyleCotation cinq;
    cinq.SetExtVal(4321);
    MetStyleCotation(base, 5, cinq);
    c->SetStyleIndex(5);
    StyleCotation s;
    c->GetStyleCotation(s);
    EXPECT_EQ(s.GetExtVal(), 4321);
}

// ---- The value text

TEST_F(CotationLStyle, TemplatesReplaceEveryCaretZeroWithTheValue) {
    CotL c(1);
    c->ICotationL(&base, nullptr, 1);
    StyleCotation style; // unit 0: the document's unit; this base has none: centimetres
    struct Cas {
        const char* modele;
        const char* texte;
    };
    const Cas cas[] = {
        {"^0", "12,3"},
        {"^0^0", "12,312,3"},
        {"L = ^0 cm", "L = 12,3 cm"},
        {"no value", "no value"},
        {"end ^", "end ^"},
        {"^1 ^^0", "^1 ^12,3"},
        {"", ""},
        // The expansion is cut at 31 characters.
        {"^0^0^0^0^0^0^0^0^0", "12,312,312,312,312,312,312,312,"},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(c->TraiterTexte(style, k.modele, 12345), k.texte) << k.modele;
}

TEST(CotationLUnites, TheStyleUnitOrTheDocumentUnitFormatsTheValue) {
    AvecPreferences preferences; // application units: 1 "X,X cm", 2 "X mm", 3 "X cm", ...
    ElemTypeTable::Reset();
    ASSERT_EQ(LaunchDrafting(), 0);
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 1), 0);
    ASSERT_EQ(base.GetUniteLongeurIndex(), 1u);
    base.GetUniteLongeur()->Initm1000(); // the document's unit shows metres
    CotL c(1);
    c->ICotationL(&base, nullptr, 1);
    struct Cas {
        int16_t unite;
        const char* texte;
    };
    const Cas cas[] = {
        {1, "0,123"},   // the document's own index: its unit, though the list has cm there
        {2, "123"},     // the application's millimetres
        {3, "12"},      // the application's whole centimetres
        {0, "0,123"},   // 0: the document's unit
        {999, "0,123"}, // no such unit in the list
    };
    for (const Cas& k : cas) {
        StyleCotation style;
        style.SetUnite(k.unite);
        EXPECT_EQ(c->TraiterTexte(style, "^0", 12345), k.texte) << k.unite;
    }
    base.Unlock();
    ElemTypeTable::Reset();
    ResetDrafting();
}

// ---- Editing and picking

TEST(CotationLEdition, RemovingChainPoints) {
    auto chaine = [](CotL& c) {
        c->SetCotation(P(0, 0, 0), P(10, 0, 0), XVecteur3(0, 0, 1), 1);
        c->Init2(11);
        c->Init3(1, 100, 21, nullptr, "a");
        c->Init3(2, 200, 22, nullptr, "b");
        c->Init3(3, 300, 23, nullptr, "c");
    };
    {
        // Point 0: the origin moves to the old P1, the direction is kept.
        CotL c(3);
        chaine(c);
        EXPECT_TRUE(c->SuppressionSousCot(0));
        ASSERT_EQ(c->GetNbSousCotL(), 2u);
        EXPECT_EQ(c->GetOrigineStockee(), P(100, 0, 0));
        EXPECT_EQ(c->GetExtremiteStockee(), P(110, 0, 0));
        EXPECT_EQ(c->GetLRap1F(), 21);
        EXPECT_EQ(c->GetSousCotL(1)->fLongueur, 200);
        EXPECT_EQ(TexteCotation(c->GetSousCotL(2)->fTexte), "c");
        XPoint3 p;
        c->GetPt(&p, 2);
        EXPECT_POINT(p, P(600, 0, 0));
    }
    {
        // An inner point: the two steps merge, keeping the first's text and the second's
        // extension length.
        CotL c(3);
        chaine(c);
        EXPECT_TRUE(c->SuppressionSousCot(1));
        ASSERT_EQ(c->GetNbSousCotL(), 2u);
        EXPECT_EQ(c->GetSousCotL(1)->fLongueur, 300);
        EXPECT_EQ(c->GetSousCotL(1)->fLRappel, 22);
        EXPECT_EQ(TexteCotation(c->GetSousCotL(1)->fTexte), "a");
        EXPECT_EQ(c->GetSousCotL(2)->fLongueur, 300);
        EXPECT_EQ(c->GetOrigineStockee(), P(0, 0, 0));
    }
    {
        // The last point drops the last step only.
        CotL c(3);
        chaine(c);
        EXPECT_TRUE(c->SuppressionSousCot(3));
        ASSERT_EQ(c->GetNbSousCotL(), 2u);
        EXPECT_EQ(c->GetSousCotL(2)->fLongueur, 200);
        EXPECT_EQ(TexteCotation(c->GetSousCotL(2)->fTexte), "b");
        // Beyond the chain, and down to one step: refused.
        EXPECT_FALSE(c->SuppressionSousCot(3));
        EXPECT_TRUE(c->SuppressionSousCot(2));
        EXPECT_FALSE(c->SuppressionSousCot(0));
        EXPECT_FALSE(c->SuppressionSousCot(1));
        EXPECT_EQ(c->GetNbSousCotL(), 1u);
    }
}

TEST(CotationLEdition, TransformsStretchTheStepsAndKeepTheirSigns) {
    CotL c(2);
    c->SetCotation(P(0, 0, 0), P(10, 0, 0), XVecteur3(0, 0, 5), 1);
    c->Init2(40);
    c->Init3(1, 100, 50, nullptr, nullptr);
    c->Init3(2, -30, -60, nullptr, nullptr);
    TMatrice4 m;
    // A scale of 2 along x, then a move by (1, 2, 3).
    m.InitTranslate(1, 2, 3);
    m.SetHomothetie(2, 1, 1);
    EXPECT_EQ(c->ModifierElem(&m, 0), 1); // no history: the element itself
    EXPECT_EQ(c->GetOrigineStockee(), P(1, 2, 3));
    EXPECT_EQ(c->GetExtremiteStockee(), P(21, 2, 3));
    EXPECT_POINT(AsPoint(c->GetNormaleStockee()), P(0, 0, 5));
    EXPECT_DOUBLE_EQ(c->GetSousCotL(1)->fLongueur, 200);
    EXPECT_DOUBLE_EQ(c->GetSousCotL(2)->fLongueur, -60);
    EXPECT_EQ(c->GetSousCotL(1)->fLRappel, 50);
    EXPECT_EQ(c->GetLRap1F(), 40);
    EXPECT_TRUE(c->Is(ElemBase::kBoitePerimee));
}

TEST(CotationLEdition, PickingTheNearestPointsAndSteps) {
    CotL c(2);
    c->SetCotation(P(0, 0, 0), P(1, 0, 0), XVecteur3(0, 0, 1), 1);
    c->Init3(1, 100, 0, nullptr, nullptr);
    c->Init3(2, 300, 0, nullptr, nullptr);

    XPoint3 p = P(250, 70, 9);
    EXPECT_DOUBLE_EQ(c->DistPtElem(&p), std::sqrt(70.0 * 70 + 81));
    c->PointProche(&p);
    EXPECT_POINT(p, P(250, 0, 0));
    // Beyond the chain the line goes on.
    p = P(-500, 3, 0);
    c->PointProche(&p);
    EXPECT_POINT(p, P(-500, 0, 0));

    struct Cas {
        XPoint3 p;
        uint32_t coin;
    };
    const Cas coins[] = {{P(-20, 5, 0), 0}, {P(50, 0, 0), 0} /* a tie keeps the lower */,
                         {P(51, 0, 0), 1},  {P(240, 10, 0), 1},
                         {P(260, 0, 0), 2}, {P(9000, 0, 0), 2}};
    for (const Cas& k : coins) {
        XPoint3 q = k.p;
        EXPECT_EQ(c->CoinProche(&q), k.coin) << Texte(k.p);
    }

    // Sub-dimensions by the middle of their steps (50 and 250) or by their text positions.
    EXPECT_EQ(c->ChercherSousCotLIndex(P(140, 0, 0), 2), 1u);
    EXPECT_EQ(c->ChercherSousCotLIndex(P(160, 0, 0), 2), 2u);
    const XVecteur2 loin(0, 1000);
    c->Init3(2, 300, 0, &loin, nullptr);
    // Text positions: step 1 at P0, step 2 at P1 + 1000 across.
    EXPECT_POINT(c->GetTextePos(2), P(100, 1000, 0));
    EXPECT_EQ(c->ChercherSousCotLIndex(P(160, 0, 0), 1), 1u);
    EXPECT_EQ(c->ChercherSousCotLIndex(P(100, 900, 0), 1), 2u);
    c->ResetTextePosition(2);
    EXPECT_EQ(c->GetSousCotL(2)->fDecalage.y, 0);
}

TEST(CotationLEdition, InitialisationsOfTheTools) {
    CotL c(1);
    c->SetCotation(P(0, 0, 0), P(1, 0, 0), XVecteur3(0, 0, 1), 1);
    const XVecteur2 decalage(3, 4);
    c->Init1(10, 500, 20, &decalage);
    EXPECT_EQ(c->GetLRap1F(), 10);
    EXPECT_EQ(c->GetSousCotL(1)->fLongueur, 500);
    EXPECT_EQ(c->GetSousCotL(1)->fLRappel, 20);
    EXPECT_EQ(c->GetSousCotL(1)->fDecalage.x, 3);
    c->FlagOFF(ElemBase::kModifie);
    c->Init1(10, 500, 20, nullptr);
    EXPECT_EQ(c->GetSousCotL(1)->fDecalage.x, 0);
    EXPECT_TRUE(c->Is(ElemBase::kModifie));

    // n sub-dimensions cut to the room of the record.
    CotL petit(2);
    petit->ICotationL(nullptr, nullptr, 5);
    EXPECT_EQ(petit->GetNbSousCotL(), 2u);
    EXPECT_EQ(petit->GetSousCotL(2)->fTexte[0], 0);
}

class CotationLCopie : public AvecDrafting {};

TEST_F(CotationLCopie, SettingsAndAProjectedCopyInAnotherBase) {
    CotL source(2);
    source->ICotationL(&base, nullptr, 2);
    RemplitChaine(*source);
    source->SetCotation(P(0, 0, 100), P(0, 1000, 100), XVecteur3(1, 0, 0), 3);
    StyleCotation trois;
    trois.SetName("Trois");
    trois.SetExtVal(777);
    MetStyleCotation(base, 3, trois);

    CotaParam reglages;
    source->GetVElemParam(&reglages);
    EXPECT_EQ(uint32_t(reglages.fCouleur), 0x123456u);
    EXPECT_EQ(uint32_t(reglages.fStyle), 3u);

    BaseDD autre;
    ASSERT_EQ(autre.IBaseDD(nullptr, 0, 0), 0);
    const uint32_t avant = autre.GetListeStyleCot()->GetNbElem();
    // Seen along +x onto the plane through the origin: model y, z become plane coordinates.
    ProjectionAxo projection;
    projection.Init(XVecteur3(1, 0, 0), P(0, 0, 0));
    CotL copie(2);
    ASSERT_EQ(copie->ICotationL(&autre, *source, projection), 0);
    EXPECT_EQ(copie->GetBase(), &autre);
    EXPECT_EQ(copie->GetCouleur(1), 0x123456u);
    EXPECT_EQ(copie->GetNormaleStockee(), XVecteur3(0, 0, 1));
    EXPECT_EQ(copie->GetOrigineStockee(), projection.BDDToProj2Z0(P(0, 0, 100)));
    EXPECT_EQ(copie->GetExtremiteStockee(), projection.BDDToProj2Z0(P(0, 1000, 100)));
    EXPECT_EQ(copie->GetOrigineStockee().z, 0);
    EXPECT_NEAR(Distance(copie->GetOrigineStockee(), copie->GetExtremiteStockee()), 1000, 1e-9);
    // The chain is copied unchanged: the copy shows the true values.
    ASSERT_EQ(copie->GetNbSousCotL(), 2u);
    EXPECT_EQ(copie->GetLRap1F(), -500);
    EXPECT_EQ(copie->GetSousCotL(2)->fLongueur, 4500);
    EXPECT_EQ(TexteCotation(copie->GetSousCotL(1)->fTexte), "L=^0");
    // The style came along under a number of the other base.
    EXPECT_EQ(autre.GetListeStyleCot()->GetNbElem(), avant + 1);
    EXPECT_EQ(copie->GetStyleIndex(), int16_t(avant + 1));
    StyleCotation lu;
    copie->GetStyleCotation(lu);
    EXPECT_EQ(lu.GetExtVal(), 777);

    // A record without room for the source's chain: refused.
    CotL petit(1);
    EXPECT_EQ(petit->ICotationL(&autre, *source, projection), -1);
    EXPECT_EQ(petit->GetNbSousCotL(), 1u);
    autre.Unlock();
}

TEST_F(CotationLCopie, ACopyInAnotherBaseTakesItsStylesAlong) {
    // In this base: style 3 "Trois" names text style 2, made taller than the default one.
    StyleCotation trois;
    trois.SetName("Trois");
    trois.SetStyleTexteIndex(2);
    MetStyleCotation(base, 3, trois);
    MetStyleTexte(base, 2, 12345, 99);

    BaseDD autre;
    ASSERT_EQ(autre.IBaseDD(nullptr, 0, 0), 0);
    const uint32_t cotes = autre.GetListeStyleCot()->GetNbElem();
    const uint32_t textes = autre.GetListeStyleTxt()->GetNbElem();
    CotL copie(1);
    copie->ICotationL(&autre, nullptr, 1);
    copie->SetStyleIndex(3);
    copie->MajListeAnnexe(&base);
    EXPECT_EQ(copie->GetStyleIndex(), int16_t(cotes + 1));
    StyleCotation lu;
    copie->GetStyleCotation(lu);
    EXPECT_EQ(lu.GetStyleTexteIndex(), textes + 1);
    StyleTexte texte;
    copie->GetStyleTexteCotation(texte);
    EXPECT_EQ(texte.GetHauteurTexte(), 12345);

    // A second copy reuses both; a style number the source does not have gives style 1.
    CotL seconde(1);
    seconde->ICotationL(&autre, nullptr, 1);
    seconde->SetStyleIndex(3);
    seconde->MajListeAnnexe(&base);
    EXPECT_EQ(seconde->GetStyleIndex(), int16_t(cotes + 1));
    EXPECT_EQ(autre.GetListeStyleTxt()->GetNbElem(), textes + 1);
    seconde->SetStyleIndex(300);
    seconde->MajListeAnnexe(&base);
    EXPECT_EQ(seconde->GetStyleIndex(), 1);
    autre.Unlock();
}

TEST_F(CotationLCopie, AStyleTheListCannotTakeIsCountedAndStyle1KeepsItsTextStyle) {
    StyleCotation trois;
    trois.SetName("Trois");
    trois.SetStyleTexteIndex(2);
    MetStyleCotation(base, 3, trois);

    BaseDD autre;
    ASSERT_EQ(autre.IBaseDD(nullptr, 0, 0), 0);
    SCotListe* cotes = autre.GetListeStyleCot();
    const uint32_t texteUn = cotes->GetElement<StyleCotation>(1)->GetStyleTexteIndex();
    cotes->Unlock();
    CotL copie(1);
    copie->ICotationL(&autre, nullptr, 1);
    copie->SetStyleIndex(3);
    {
        // No memory beyond what is in use: the list takes styles while its block has room.
        platform::memory::SetAllocationLimit(platform::memory::BytesInUse());
        bool pleine = false;
        for (int i = 0; i < 10000 && !pleine; ++i)
            pleine = cotes->AddStyleCotation(0, ("Plein " + std::to_string(i)).c_str(), 1, 0, 0, 0,
                                             0) == 0;
        cotes->Unlock();
        copie->MajListeAnnexe(&base);
        platform::memory::SetAllocationLimit(0);
        ASSERT_TRUE(pleine);
    }
    EXPECT_EQ(copie->GetStyleIndex(), 1);
    EXPECT_EQ(autre.GetNbRenvoisPerdus(), 1u);
    EXPECT_EQ(cotes->GetElement<StyleCotation>(1)->GetStyleTexteIndex(), texteUn)
        << "the stand-in keeps its own text style";
    cotes->Unlock();
    autre.Unlock();
}

} // namespace
