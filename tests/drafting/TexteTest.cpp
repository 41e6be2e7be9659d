// The text element: its record against hand-written fixtures (current layout, older layouts of
// version 1 and 2) and damaged records; the characters in Mac Roman; the layout, the frame, the
// attach points and the characteristic points against values worked out by hand with DejaVu Sans
// Mono (TexteTestSupport.h); picking; what a visitor receives; transforms; styles copied between
// bases; and the result kind that makes texts.

#include "TexteTestSupport.h"

#include "foundation/TAngle.h"
#include "foundation/TMatrice4.h"
#include "foundation/Table.h"
#include "foundation/XPlan.h"
#include "hidden/GenresResultat.h"
#include "model/settings/ElemParam.h"
#include "model/settings/TexteParam.h"
#include "model/services/TraceServices.h"

#include "platform/memory/Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// ---- Record

class TexteFichier : public AvecTexte {};

TEST_F(TexteFichier, TheCurrentRecordAsStoredAndReadBack) {
    ASSERT_EQ(style, 9u);
    ElemParam p = Reglages();
    const uint32_t id = Ajoute<Txt>([&](Txt& t) {
        t.ITexte(&base, &p, P(1000, 2000, 0), XVecteur3(0, 2000, 0), XVecteur3(1000, 0, 0), 9, true,
                 "abc");
        t.SetAttachPt(5);
        t.SetEncadrement(2);
        t.SetLargeurParagraphe(5000);
        t.SetCouleur(0x123456);
    });
    Txt* t = Elem<Txt>(id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetVersion(), 3);
    EXPECT_EQ(t->GetSecondOctet(), 1);
    const std::string attendu = Fixture("drafting/Texte-courant.hex", t->GetTaille());
    EXPECT_EQ(attendu.size(), 202u);
    const std::string bytes = RecordOf(t);
    EXPECT_EQ(bytes, attendu) << HexDump(bytes);

    BaseDD lue;
    ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
    OSErr code = -99;
    ASSERT_EQ(Lire(lue, attendu, &code), 0);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(lue.GetNbElem(), 1u);
    auto* r = dynamic_cast<Txt*>(lue.GetElem(1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetTexte(), u"abc");
    EXPECT_EQ(r->GetOrigineStockee(), P(1000, 2000, 0));
    EXPECT_EQ(r->GetVecHauteur(), XVecteur3(0, 2000, 0));
    EXPECT_EQ(r->GetVecLargeur(), XVecteur3(1000, 0, 0));
    EXPECT_EQ(r->GetStyleIndex(), 9u);
    EXPECT_EQ(r->GetAttachPt(), 5);
    EXPECT_EQ(r->GetEncadrement(), 2);
    EXPECT_EQ(r->GetLargeurParagraphe(), 5000);
    EXPECT_TRUE(r->HauteurPropre());
    EXPECT_EQ(RecordOf(r), attendu);
    lue.Unlock();
}

TEST_F(TexteFichier, OlderRecordsReadAndWrittenBackInTheCurrentLayout) {
    struct Cas {
        const char* fixture;
        int16_t attache, cadre;
        uint8_t second;
        std::u16string texte;
        std::string octets; // the characters as written back, zero included
    };
    const Cas cas[] = {
        {"drafting/Texte-ancien-v2.hex", 3, 2, 0, u"h\u00E9", std::string("h\x8E\0", 3)},
        {"drafting/Texte-ancien-v1.hex", 0, 1, 7, u"hi", std::string("hi\0", 3)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fixture);
        BaseDD lue;
        ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
        OSErr code = -99;
        ASSERT_EQ(Lire(lue, LoadHexFixture(c.fixture), &code), 0);
        EXPECT_EQ(code, 0);
        auto* r = dynamic_cast<Txt*>(lue.GetElem(1));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetType(), Txt::kType);
        EXPECT_EQ(r->GetVersion(), 3);
        EXPECT_EQ(r->GetSecondOctet(), c.second);
        EXPECT_EQ(r->GetAttachPt(), c.attache);
        EXPECT_EQ(r->GetEncadrement(), c.cadre);
        EXPECT_EQ(r->GetTexte(), c.texte);
        EXPECT_EQ(r->GetOrigineStockee(), P(1000, 2000, 0));
        EXPECT_EQ(r->GetVecHauteur(), XVecteur3(0, 2000, 0));
        EXPECT_EQ(r->GetVecLargeur(), XVecteur3(1000, 0, 0));
        EXPECT_EQ(r->GetStyleIndex(), 9u);
        EXPECT_EQ(r->GetLargeurParagraphe(), 0);
        EXPECT_EQ(r->GetCouleur(1), 0x123456u);

        // Written back: type 0x1000000D, version 3, the same second byte, the text part of the
        // current layout.
        const std::string ecrit = RecordOf(r);
        ASSERT_EQ(ecrit.size(), 84u + 114u + 3u);
        uint32_t type = 0;
        std::memcpy(&type, ecrit.data(), 4);
        EXPECT_EQ(type, 0x1000000Du);
        EXPECT_EQ(uint8_t(ecrit[84]), 3);
        EXPECT_EQ(uint8_t(ecrit[85]), c.second);
        int16_t attache = 0, cadre = 0, n = 0;
        std::memcpy(&attache, ecrit.data() + 86, 2);
        std::memcpy(&cadre, ecrit.data() + 88, 2);
        std::memcpy(&n, ecrit.data() + 84 + 112, 2);
        EXPECT_EQ(attache, c.attache);
        EXPECT_EQ(cadre, c.cadre);
        EXPECT_EQ(n, 3);
        EXPECT_EQ(ecrit.substr(84 + 114), c.octets);
        EXPECT_EQ(ecrit.substr(84 + 90, 22), std::string(22, '\0')); // reserved fields
        lue.Unlock();
    }
}

TEST_F(TexteFichier, DamagedRecordsGiveErrorCodes) {
    const std::string entier = Fixture("drafting/Texte-courant.hex", 0);
    auto avecN = [&](int16_t n) {
        std::string s = entier;
        std::memcpy(s.data() + 84 + 112, &n, 2);
        return s;
    };
    // A text count outside 1 to 2048: the element keeps its place, dead.
    for (int16_t n : {int16_t(0), int16_t(-5), int16_t(2049)}) {
        SCOPED_TRACE(n);
        BaseDD lue;
        ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
        OSErr code = 0;
        EXPECT_EQ(Lire(lue, avecN(n), &code), 0);
        EXPECT_NE(code, 0);
        ASSERT_EQ(lue.GetNbElem(), 1u);
        EXPECT_TRUE(lue.GetElem(1)->Is(ElemBase::kMort));
        lue.Unlock();
    }
    // A count larger than what the record holds.
    {
        BaseDD lue;
        ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
        OSErr code = 0;
        EXPECT_EQ(Lire(lue, avecN(40), &code), 0);
        EXPECT_NE(code, 0);
        lue.Unlock();
    }
    // Read on its own, a record cut anywhere in the text's part leaves the text as it was.
    for (size_t fin : {size_t(60), size_t(86), size_t(150), size_t(197), size_t(200)}) {
        Txt t;
        t.ITexte(nullptr, nullptr, P(1, 2, 3), XVecteur3(0, 4, 0), XVecteur3(5, 0, 0), 2, false,
                 "old");
        const std::string part = entier.substr(12, fin - 12);
        EXPECT_NE(ReadFromBytes(part, [&](TKorFile* f) { return t.Read(f); }), 0) << fin;
        EXPECT_EQ(t.GetTexte(), u"old") << fin;
        EXPECT_EQ(t.GetOrigineStockee(), P(1, 2, 3)) << fin;
        EXPECT_EQ(t.GetStyleIndex(), 2u) << fin;
    }
}

// ---- Characters

TEST(TexteCaracteres, MacRomanOnDiskAndLowBytesWhenAConversionFails) {
    Txt t;
    EXPECT_EQ(t.Length(), 0);
    t.SetTexteMac("caf\x8E\rdeux");
    EXPECT_EQ(t.GetTexte(), u"caf\u00E9\rdeux");
    char out[16];
    EXPECT_TRUE(t.GetCharTexte(out));
    EXPECT_STREQ(out, "caf\x8E\rdeux");

    // A character Mac Roman lacks: every unit written as its low byte.
    t.SetTexte(u"a\u4E2Db\u00E9");
    EXPECT_FALSE(t.GetCharTexte(out));
    EXPECT_STREQ(out, "a\x2D"
                      "b\xE9");
    int32_t taille = 0;
    t.DoNeedDiskSpace(taille);
    EXPECT_EQ(taille, 84 + 114 + 5);

    // At most 2047 units.
    t.SetTexte(std::u16string(3000, u'x'));
    EXPECT_EQ(t.Length(), 2047);
    t.SetTexte(std::u16string(2047, u'y'));
    EXPECT_EQ(t.Length(), 2047);
}

// ---- Layout, frame and points

class TexteMiseEnPage : public AvecTexte {};

TEST_F(TexteMiseEnPage, LinesWidthsAndStarts) {
    struct Cas {
        const char* texte;
        double paragraphe;
        std::vector<double> largeurs; // points
        std::vector<int32_t> debuts;
    };
    const double a = kAvance;
    const Cas cas[] = {
        {"abc", 0, {3 * a}, {0}},
        {"ab\rcd\nef", 0, {2 * a, 2 * a, 2 * a}, {0, 3, 6}},
        {"", 0, {0}, {0}},
        // Wrapped at 5000 / 2000 x 20 = 50 points: a line that does not end with a line break
        // counts as a full line.
        {"abc", 5000, {50}, {0}},
        // 61 points hold five characters: "aaa bbb" breaks after the blank.
        {"aaa bbb", 6100, {61, 61}, {0, 4}},
        {"ab\rcdef", 6100, {2 * a, 61}, {0, 3}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte + std::string(" / ") + std::to_string(c.paragraphe));
        Txt* t = Elem<Txt>(AjouteTexte(c.texte, P(0, 0, 0), 0, 1, c.paragraphe));
        ASSERT_NE(t, nullptr);
        Table largeurs, debuts;
        ASSERT_EQ(largeurs.ITable(sizeof(double)), 0);
        ASSERT_EQ(debuts.ITable(sizeof(int32_t)), 0);
        double W = -1;
        uint32_t N = 0;
        t->LargeurTexteNBLigne(&W, &N, &largeurs, 1);
        t->LargeurTexteNBLigne(nullptr, nullptr, &debuts, 2);
        ASSERT_EQ(N, c.largeurs.size());
        ASSERT_EQ(largeurs.GetNbElem(), N);
        ASSERT_EQ(debuts.GetNbElem(), N);
        double plusLarge = 0;
        for (uint32_t i = 0; i < N; ++i) {
            const double w = *static_cast<double*>(largeurs.GetElement(i + 1));
            EXPECT_NEAR(w, c.largeurs[i], 1e-3) << i;
            EXPECT_EQ(*static_cast<int32_t*>(debuts.GetElement(i + 1)), c.debuts[i]) << i;
            plusLarge = std::max(plusLarge, c.largeurs[i]);
        }
        EXPECT_NEAR(W, plusLarge / 20 * kHs, kPres);
        largeurs.UnlockAll();
        debuts.UnlockAll();
    }
}

// "abc" at the origin, style height 2000, line spacing 3000: W = 3 x 1204.1015625, the margin
// m = 1000, the frame from x = -1000 to W + 1000 and from y = -1500 (m and a quarter of the
// height below the base line) to 3000 (H + m).
TEST_F(TexteMiseEnPage, FrameAndCharacteristicPointsOfOneLine) {
    const double W = 3 * kCar;
    Txt* t = Elem<Txt>(AjouteTexte("abc", P(0, 0, 0)));
    ASSERT_NE(t, nullptr);
    XPoint3 c[4], p[14];
    t->Get4Pt(c, p);
    EXPECT_PRES(c[0], P(-1000, 3000, 0));
    EXPECT_PRES(c[1], P(-1000, -1500, 0));
    EXPECT_PRES(c[2], P(W + 1000, -1500, 0));
    EXPECT_PRES(c[3], P(W + 1000, 3000, 0));
    const XPoint3 attendus[14] = {
        P(0, 0, 0),         P(-1000, 3000, 0),     P(W / 2, 3000, 0),   P(W + 1000, 3000, 0),
        P(-1000, 750, 0),   P(W / 2, 750, 0),      P(W + 1000, 750, 0), P(-1000, -1500, 0),
        P(W / 2, -1500, 0), P(W + 1000, -1500, 0), P(-1000, 1000, 0),   P(W + 1000, 1000, 0),
        P(-1000, 1000, 0),  P(W + 1000, 1000, 0)};
    for (uint32_t i = 0; i < 14; ++i) {
        EXPECT_PRES(p[i], attendus[i]) << i;
        XPoint3 q;
        EXPECT_EQ(t->GetPt(&q, i), 0);
        EXPECT_PRES(q, attendus[i]) << i;
    }
    XPoint3 intact(1, 2, 3);
    EXPECT_EQ(t->GetPt(&intact, 14), -1);
    EXPECT_EQ(intact, P(1, 2, 3));
    EXPECT_PRES(t->GetOrigineTrace(), P(0, 0, 0));

    XPoint3 min, max;
    ASSERT_EQ(t->GetEncombrement(&min, &max), 1);
    EXPECT_PRES(min, P(-1000, -1500, 0));
    EXPECT_PRES(max, P(W + 1000, 3000, 0));
    EXPECT_PRES(AsPoint(t->GetNormal(0)), P(0, 0, 1));
}

TEST_F(TexteMiseEnPage, EachAttachPointComesOnTheOrigin) {
    const double W = 3 * kCar;
    const XPoint3 O(100, 200, 0);
    // Attach point -> the drawing origin (O - U).
    const XPoint3 trace[15] = {O,
                               O - XVecteur3(-1000, 3000, 0),
                               O - XVecteur3(W / 2, 3000, 0),
                               O - XVecteur3(W + 1000, 3000, 0),
                               O - XVecteur3(-1000, 750, 0),
                               O - XVecteur3(W / 2, 750, 0),
                               O - XVecteur3(W + 1000, 750, 0),
                               O - XVecteur3(-1000, -1500, 0),
                               O - XVecteur3(W / 2, -1500, 0),
                               O - XVecteur3(W + 1000, -1500, 0),
                               O - XVecteur3(-1000, 1000, 0),
                               O - XVecteur3(W + 1000, 1000, 0),
                               O - XVecteur3(-1000, 1000, 0),
                               O - XVecteur3(W + 1000, 1000, 0),
                               O};
    for (int16_t a = 0; a <= 14; ++a) {
        SCOPED_TRACE(a);
        Txt* t = Elem<Txt>(AjouteTexte("abc", O, a));
        ASSERT_NE(t, nullptr);
        EXPECT_PRES(t->GetOrigineTrace(), trace[a]);
        if (a >= 1 && a <= 13) {
            XPoint3 q;
            EXPECT_EQ(t->GetPt(&q, uint32_t(a)), 0);
            EXPECT_PRES(q, O);
        }
        // The frame moved with it: corner 0 at its place relative to the drawing origin.
        XPoint3 c[4];
        t->Get4Pt(c, nullptr);
        EXPECT_PRES(c[0], trace[a] + XVecteur3(-1000, 3000, 0));
    }
}

// Three lines "ab", "cd", "ef": W = 2 x 1204.1015625, D = 2 x 3000 + 2000; attach point 11 puts
// the right side at the middle of the first line on the origin.
TEST_F(TexteMiseEnPage, ThreeLinesWithAttachPoint11) {
    const double W = 2 * kCar;
    Txt* t = Elem<Txt>(AjouteTexte("ab\rcd\ref", P(0, 0, 0), 11));
    ASSERT_NE(t, nullptr);
    XPoint3 c[4], p[14];
    t->Get4Pt(c, p);
    const XVecteur3 U(W + 1000, 1000, 0);
    EXPECT_PRES(c[0], P(-1000, 3000, 0) - U);
    EXPECT_PRES(c[1], P(-1000, -7500, 0) - U);
    EXPECT_PRES(c[2], P(W + 1000, -7500, 0) - U);
    EXPECT_PRES(c[3], P(W + 1000, 3000, 0) - U);
    EXPECT_PRES(p[11], P(0, 0, 0));
    EXPECT_PRES(t->GetOrigineTrace(), P(-W - 1000, -1000, 0));
    // Point 12: the left side at the middle of the last line, two line steps lower.
    EXPECT_PRES(p[12], P(-1000, 1000 - 6000, 0) - U);
}

TEST_F(TexteMiseEnPage, OwnHeightAndStyleHeight) {
    // Own height 4000 (twice the style's): L = 6000, W = 2 x 3 x 1204.1015625, m = 2000.
    const uint32_t propre = Ajoute<Txt>([&](Txt& t) {
        t.ITexte(&base, nullptr, P(0, 0, 0), XVecteur3(0, 4000, 0), XVecteur3(4000, 0, 0), style,
                 true, "abc");
    });
    Txt* t = Elem<Txt>(propre);
    XPoint3 c[4];
    t->Get4Pt(c, nullptr);
    const double W = 6 * kCar;
    EXPECT_PRES(c[0], P(-2000, 6000, 0));
    EXPECT_PRES(c[1], P(-2000, -3000, 0));
    EXPECT_PRES(c[2], P(W + 2000, -3000, 0));
    EXPECT_PRES(c[3], P(W + 2000, 6000, 0));
    EXPECT_EQ(t->GetVecHauteur(), XVecteur3(0, 4000, 0));
    StyleTexte s;
    XPoint3 o;
    XVecteur3 h, w;
    double interligne = 0, paragraphe = -1;
    t->GetParamDessin(s, o, h, w, interligne, paragraphe);
    EXPECT_PRES(AsPoint(h), P(0, 4000, 0));
    EXPECT_PRES(AsPoint(w), P(4000, 0, 0));
    EXPECT_NEAR(interligne, 6000, 1e-9);
    EXPECT_EQ(paragraphe, 0);

    // A text that follows its style is brought to the style's height: both vectors by 1/2.
    const uint32_t suit = Ajoute<Txt>([&](Txt& x) {
        x.ITexte(&base, nullptr, P(0, 0, 0), XVecteur3(0, 4000, 0), XVecteur3(3000, 0, 0), style,
                 false, "abc");
    });
    t = Elem<Txt>(suit);
    t->Get4Pt(c, nullptr);
    EXPECT_EQ(t->GetVecHauteur(), XVecteur3(0, 2000, 0));
    EXPECT_EQ(t->GetVecLargeur(), XVecteur3(1500, 0, 0));
    EXPECT_PRES(c[2], P(3 * kCar + 1000, -1500, 0));
}

// A text standing in the plane y = 0, reading along +x, up along +z.
TEST_F(TexteMiseEnPage, AStandingText) {
    const uint32_t id = Ajoute<Txt>([&](Txt& t) {
        t.ITexte(&base, nullptr, P(0, 0, 0), XVecteur3(0, 0, kHs), XVecteur3(kHs, 0, 0), style,
                 false, "abc");
    });
    Txt* t = Elem<Txt>(id);
    XPoint3 c[4];
    t->Get4Pt(c, nullptr);
    EXPECT_PRES(c[0], P(-1000, 0, 3000));
    EXPECT_PRES(c[2], P(3 * kCar + 1000, 0, -1500));
    EXPECT_PRES(AsPoint(t->GetNormal(0)), P(0, -1, 0));
}

// A style of ratio 0.5: the frame is 0.5 x W + 2m wide.
TEST_F(TexteMiseEnPage, WidthRatio) {
    STxtListe* liste = base.GetListeStyleTxt();
    const uint32_t etroit = liste->AddStyleTexte(0, "Etroit", kHs, kLs, 0.5, 0, 1, 1,
                                                 "DejaVu Sans Mono", "DejaVu Sans Mono");
    liste->Unlock();
    const uint32_t id = Ajoute<Txt>([&](Txt& t) {
        t.ITexte(&base, nullptr, P(0, 0, 0), XVecteur3(0, kHs, 0), XVecteur3(kHs / 2, 0, 0), etroit,
                 false, "abc");
    });
    XPoint3 c[4];
    Elem<Txt>(id)->Get4Pt(c, nullptr);
    EXPECT_PRES(c[0], P(-1000, 3000, 0));
    EXPECT_PRES(c[2], P(1.5 * kCar + 1000, -1500, 0));
}

// In a base placed by a scale of 2 about the origin, everything comes out doubled: H = 4000,
// L = 6000, W = 2 x 3 x 1204.1015625, m = 2000; the stored vectors stay as they are.
TEST_F(TexteMiseEnPage, InAScaledBase) {
    const uint32_t id = AjouteTexte("abc", P(100, 0, 0), 0, 1, 5000);
    TMatrice4 m;
    m.InitScale(2, 2, 2);
    XVecteur3 echelle(2, 2, 2);
    base.SetMatrice(&m, &echelle);
    base.SetUseMatrice(1);
    Txt* t = Elem<Txt>(id);
    XPoint3 c[4];
    t->Get4Pt(c, nullptr);
    // Wrapped at 5000 / 2000 x 20 = 50 points (the stored height): W = 2 x 5000.
    EXPECT_PRES(c[0], P(200 - 2000, 6000, 0));
    EXPECT_PRES(c[1], P(200 - 2000, -3000, 0));
    EXPECT_PRES(c[2], P(200 + 10000 + 2000, -3000, 0));
    EXPECT_EQ(t->GetVecHauteur(), XVecteur3(0, kHs, 0));
    EXPECT_EQ(t->GetVecLargeur(), XVecteur3(kHs, 0, 0));

    StyleTexte s;
    XPoint3 o;
    XVecteur3 h, w;
    double interligne = 0, paragraphe = 0;
    t->GetParamDessin(s, o, h, w, interligne, paragraphe);
    EXPECT_PRES(o, P(200, 0, 0));
    EXPECT_PRES(AsPoint(h), P(0, 4000, 0));
    EXPECT_PRES(AsPoint(w), P(4000, 0, 0));
    EXPECT_NEAR(interligne, 6000, 1e-9);
    EXPECT_NEAR(paragraphe, 10000, 1e-9);
    base.SetUseMatrice(0);
}

// ---- Picking

TEST_F(TexteMiseEnPage, Picking) {
    const double W = 3 * kCar;
    Txt* t = Elem<Txt>(AjouteTexte("abc", P(0, 0, 0)));
    XPoint3 q(W + 900, 2900, 50);
    EXPECT_EQ(t->CoinProche(&q), 3u);
    q = P(10, 10, 0);
    EXPECT_EQ(t->CoinProche(&q), 0u);
    q = P(1e9, 1e9, 0);
    EXPECT_EQ(t->CoinProche(&q), 0u); // farther than 134217727 from every point

    EXPECT_TRUE(t->Contient(P(W / 2, 750, 0)));
    EXPECT_TRUE(t->Contient(P(-999, -1499, 0)));
    EXPECT_FALSE(t->Contient(P(W / 2, 3500, 0)));
    EXPECT_FALSE(t->Contient(P(-1200, 0, 0)));

    // Above the frame: left where it is, at distance 0.
    q = P(W / 2, 750, 500);
    t->PointProche(&q);
    EXPECT_PRES(q, P(W / 2, 750, 500));
    EXPECT_EQ(t->DistPtElem(&q), 0);
    // Beyond the top side: its foot on the top side.
    q = P(W / 2, 5000, 0);
    t->PointProche(&q);
    EXPECT_PRES(q, P(W / 2, 3000, 0));
    q = P(W / 2, 5000, 0);
    EXPECT_NEAR(t->DistPtElem(&q), 2000, 1e-9);
}

// ---- Visitors

class TexteExplosion : public AvecTexte {
protected:
    std::string Plume(Txt* t) { return "plume 0 0 " + std::to_string(t->GetCouleur(0)) + " 0"; }
};

TEST_F(TexteExplosion, FrameAndOneTextPerLine) {
    const double W = 2 * kCar;
    Txt* t = Elem<Txt>(AjouteTexte("ab\r\rcd", P(0, 0, 0), 0, 2));
    ASSERT_NE(t, nullptr);
    EnregistreurTexte v;
    EXPECT_EQ(t->DoExplosion(v), 0);
    // Three lines: D = 2 x 3000 + 2000.
    const XPoint3 c0(-1000, 3000, 0), c1(-1000, -7500, 0), c2(W + 1000, -7500, 0),
        c3(W + 1000, 3000, 0);
    const std::string h = Pt(P(0, kHs, 0));
    const std::string w = Pt(P(kHs, 0, 0));
    const std::vector<std::string> attendu = {
        Plume(t),
        "seg " + Pt1(c0) + " " + Pt1(c1),
        "seg " + Pt1(c1) + " " + Pt1(c2),
        "seg " + Pt1(c2) + " " + Pt1(c3),
        "seg " + Pt1(c3) + " " + Pt1(c0),
        "style Test Mono",
        Plume(t),
        "style Test Mono",
        "txt (0 0 0) " + h + " " + w + " 3000 0 'ab\\r'",
        "style Test Mono",
        "txt (0 -3000 0) " + h + " " + w + " 3000 0 '\\r'",
        "style Test Mono",
        "txt (0 -6000 0) " + h + " " + w + " 3000 0 'cd'",
    };
    EXPECT_EQ(v.journal, attendu);
}

TEST_F(TexteExplosion, SkeletonOfAPreviewAndOfAnEmptyText) {
    Txt* t = Elem<Txt>(AjouteTexte("ab\rcd", P(0, 0, 0)));
    t->FlagON(ElemBase::kApercu);
    EnregistreurTexte v;
    EXPECT_EQ(t->DoExplosion(v), 0);
    const std::vector<std::string> attendu = {
        Plume(t),
        Plume(t),
        "seg " + Pt1(P(2 * kCar, 0, 0)) + " (0 0 0)",
        "seg " + Pt1(P(2 * kCar, -3000, 0)) + " (0 -3000 0)",
        "seg (0 -3000 0) (0 2000 0)",
    };
    EXPECT_EQ(v.journal, attendu);

    Txt* vide = Elem<Txt>(AjouteTexte("", P(0, 0, 0)));
    EnregistreurTexte w;
    EXPECT_EQ(vide->DoExplosion(w), 0);
    const std::vector<std::string> seul = {Plume(vide), Plume(vide), "seg (0 0 0) (0 2000 0)"};
    EXPECT_EQ(w.journal, seul);
}

// What Trace asks of the device: the characters, or the skeleton when they cannot be shown; the
// frame for frame type 2 and for a selected text.
class ServicesTrace : public TraceServices {
public:
    void SelectPen(TDessin*, int16_t, int16_t, uint32_t colour) override {
        journal.push_back("pen " + std::to_string(colour));
    }
    void DrawTexte(TDessin*, const StyleTexte&, const XPoint3&, const XVecteur3&, const XVecteur3&,
                   double, double, std::u16string_view) override {
        journal.push_back("texte");
    }
    void DrawPLine(TDessin*, const XPoint3* p, int n, bool closed) override {
        std::string s = "pline";
        for (int i = 0; i < n; ++i)
            s += " " + Pt1(p[i]);
        journal.push_back(s + (closed ? " closed" : ""));
    }
    void AvecProcDessin(TDessin*, int32_t mode,
                        const std::function<void(ProcAction&)>& fn) override {
        EnregistreurTexte v;
        fn(v);
        int segments = 0;
        for (const std::string& l : v.journal)
            segments += l.rfind("seg", 0) == 0;
        journal.push_back("skeleton " + std::to_string(mode) + " " + std::to_string(segments));
    }
    bool GetPlanTravail(TDessin*, XPoint3& origin, XVecteur3& normal) override {
        origin = planOrigine;
        normal = XVecteur3(0, 0, 1);
        return true;
    }
    std::vector<std::string> journal;
    XPoint3 planOrigine;
};

TEST_F(TexteExplosion, Trace) {
    ServicesTrace services;
    gTraceServices.Install(&services);
    struct Cas {
        const char* nom;
        const char* texte;
        int16_t cadre;
        bool debout, choisi, apercu;
        std::vector<std::string> attendu;
    };
    const std::string cadre = "pline " + Pt1(P(-1000, 3000, 0)) + " " + Pt1(P(-1000, -1500, 0)) +
                              " " + Pt1(P(3 * kCar + 1000, -1500, 0)) + " " +
                              Pt1(P(3 * kCar + 1000, 3000, 0)) + " closed";
    const Cas cas[] = {
        {"plain", "abc", 1, false, false, false, {"texte"}},
        {"framed", "abc", 2, false, false, false, {"texte", cadre}},
        {"selected", "abc", 1, false, true, false, {"texte", cadre}},
        {"edge-on", "abc", 1, true, false, false, {"skeleton 3 2"}},
        {"empty", "", 1, false, false, false, {"skeleton 3 1"}},
        {"preview", "ab\rcd", 1, false, false, true, {"skeleton 3 3"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const uint32_t id = Ajoute<Txt>([&](Txt& t) {
            const XVecteur3 h = c.debout ? XVecteur3(0, 0, kHs) : XVecteur3(0, kHs, 0);
            t.ITexte(&base, nullptr, P(0, 0, 0), h, XVecteur3(kHs, 0, 0), style, false, c.texte);
            t.SetEncadrement(c.cadre);
        });
        Txt* t = Elem<Txt>(id);
        t->FlagON(ElemBase::kTrace);
        t->SetFlag(ElemBase::kSelection, c.choisi);
        t->SetFlag(ElemBase::kApercu, c.apercu);
        services.journal.clear();
        t->Trace(nullptr);
        std::vector<std::string> attendu = {
            "pen " + std::to_string(c.choisi ? ElemBase::CouleurSelection() : t->GetCouleur(0))};
        attendu.insert(attendu.end(), c.attendu.begin(), c.attendu.end());
        EXPECT_EQ(services.journal, attendu);

        // Not drawn unless every display bit is set.
        t->FlagOFF(ElemBase::kAffClip);
        services.journal.clear();
        t->Trace(nullptr);
        EXPECT_TRUE(services.journal.empty());
    }
    gTraceServices.Reset();
}

// The working plane z = h against a text standing in the plane y = 0, whose frame runs from
// z = -1500 to z = 3000: any side that touches or crosses the plane counts (the bottom side and
// the two upright ones here, not the top one).
TEST_F(TexteExplosion, WorkingPlane) {
    ServicesTrace services;
    gTraceServices.Install(&services);
    const uint32_t id = Ajoute<Txt>([&](Txt& t) {
        t.ITexte(&base, nullptr, P(0, 0, 0), XVecteur3(0, 0, kHs), XVecteur3(kHs, 0, 0), style,
                 false, "abc");
    });
    Txt* t = Elem<Txt>(id);
    const double cas[][2] = {{0, 1}, {-1500, 1}, {2999, 1}, {3500, 0}, {-1600, 0}};
    for (const auto& c : cas) {
        services.planOrigine = P(0, 0, c[0]);
        EXPECT_EQ(t->CoupeGreen(nullptr), int32_t(c[1])) << c[0];
        EXPECT_EQ(t->GetEncadrement(), 1); // restored
    }
    gTraceServices.Reset();
}

// ---- Element operations

class TexteOperations : public AvecTexte {};

TEST_F(TexteOperations, ScaleByTwo) {
    TMatrice4 m;
    m.InitScale(2, 2, 2);
    // Own height: the doubled height stays.
    const uint32_t propre = Ajoute<Txt>([&](Txt& t) {
        t.ITexte(&base, nullptr, P(100, 50, 0), XVecteur3(0, kHs, 0), XVecteur3(kHs, 0, 0), style,
                 true, "abc");
    });
    Txt* t = Elem<Txt>(propre);
    EXPECT_EQ(t->ModifierElem(&m, 1), 1);
    EXPECT_TRUE(t->Is(ElemBase::kBoitePerimee));
    EXPECT_EQ(t->GetOrigineStockee(), P(200, 100, 0));
    EXPECT_EQ(t->GetVecHauteur(), XVecteur3(0, 4000, 0));
    EXPECT_EQ(t->GetVecLargeur(), XVecteur3(4000, 0, 0));
    t->CalculEncombrement();
    EXPECT_EQ(t->GetVecHauteur(), XVecteur3(0, 4000, 0));

    // Following the style: back to the style's height at the next frame.
    Txt* s = Elem<Txt>(AjouteTexte("abc", P(100, 50, 0)));
    EXPECT_EQ(s->ModifierElem(&m, 1), 1);
    EXPECT_EQ(s->GetVecHauteur(), XVecteur3(0, 4000, 0));
    s->CalculEncombrement();
    EXPECT_EQ(s->GetVecHauteur(), XVecteur3(0, 2000, 0));
    EXPECT_EQ(s->GetVecLargeur(), XVecteur3(2000, 0, 0));
}

TEST_F(TexteOperations, CopyIntoABaseBringsTheStyle) {
    BaseDD dest;
    ASSERT_EQ(dest.IBaseDD(nullptr, 0, 0), 0);
    STxtListe* liste = dest.GetListeStyleTxt();
    ASSERT_NE(liste, nullptr);
    const uint32_t autre =
        liste->AddStyleTexte(0, "Autre", 500, 600, 1, 0, 1, 1, "Helvetica", "Arial");
    liste->Unlock();
    ASSERT_EQ(autre, 9u);

    Txt t;
    t.ITexte(&dest, nullptr, P(0, 0, 0), XVecteur3(0, kHs, 0), XVecteur3(kHs, 0, 0), style, false,
             "abc");
    t.MajListeAnnexe(&base);
    EXPECT_EQ(t.GetStyleIndex(), 10u);
    StyleTexte copie;
    t.GetStyleTexte(copie);
    std::string nom;
    copie.GetName(nom);
    EXPECT_EQ(nom, "Test Mono");
    EXPECT_EQ(copie.GetHauteurTexte(), kHs);
    EXPECT_EQ(copie.GetPoliceName(0), "DejaVu Sans Mono");

    // A second copy reuses it.
    t.SetStyleIndex(style);
    t.MajListeAnnexe(&base);
    EXPECT_EQ(t.GetStyleIndex(), 10u);
    dest.Unlock();
}

// While it lives, no memory beyond what is in use can be had.
struct SansMemoire {
    SansMemoire() { platform::memory::SetAllocationLimit(platform::memory::BytesInUse()); }
    ~SansMemoire() { platform::memory::SetAllocationLimit(0); }
};

TEST_F(TexteOperations, ACopyWhoseStyleTheListCannotTakeTakesStyle1AndIsCounted) {
    BaseDD dest;
    ASSERT_EQ(dest.IBaseDD(nullptr, 0, 0), 0);
    STxtListe* liste = dest.GetListeStyleTxt();
    ASSERT_NE(liste, nullptr);
    Txt t;
    t.ITexte(&dest, nullptr, P(0, 0, 0), XVecteur3(0, kHs, 0), XVecteur3(kHs, 0, 0), style, false,
             "abc");
    {
        SansMemoire plein;
        // The list takes styles while its block has room left, then none.
        bool pleine = false;
        for (int i = 0; i < 10000 && !pleine; ++i) {
            const std::string nom = "Plein " + std::to_string(i);
            pleine = liste->AddStyleTexte(0, nom.c_str(), 500, 600, 1, 0, 1, 1, "Helvetica",
                                          "Arial") == 0;
        }
        liste->Unlock();
        ASSERT_TRUE(pleine);
        t.MajListeAnnexe(&base);
    }
    EXPECT_EQ(t.GetStyleIndex(), 1u);
    EXPECT_EQ(dest.GetNbRenvoisPerdus(), 1u);

    // With room, the style comes along and nothing more is counted.
    t.SetStyleIndex(style);
    t.MajListeAnnexe(&base);
    EXPECT_GT(t.GetStyleIndex(), 9u);
    EXPECT_EQ(dest.GetNbRenvoisPerdus(), 1u);
    dest.Unlock();
}

TEST_F(TexteOperations, Orientation) {
    Txt* t = Elem<Txt>(AjouteTexte("abc", P(10, 20, 0)));
    TAngle a;
    EXPECT_EQ(t->GetOrientation(a), 0);
    EXPECT_NEAR(a.GetAngleDegres(), 0, 1e-9);
    // Turned a quarter: reading along +y, the characters' up side along -x.
    a.SetAngleDegres(90);
    EXPECT_EQ(t->SetOrientation(a), 0);
    EXPECT_POINT(AsPoint(t->GetVecLargeur()), P(0, kHs, 0));
    EXPECT_POINT(AsPoint(t->GetVecHauteur()), P(-kHs, 0, 0));
    TAngle b;
    t->GetOrientation(b);
    EXPECT_NEAR(b.GetAngleDegres(), 90, 1e-9);
}

TEST_F(TexteOperations, SettingsRecord) {
    Txt* t = Elem<Txt>(Ajoute<Txt>([&](Txt& x) {
        x.ITexte(&base, nullptr, P(0, 0, 0), XVecteur3(0, 3000, 0), XVecteur3(3000, 0, 0), style,
                 true, "abc");
        x.SetAttachPt(4);
        x.SetEncadrement(3);
        x.SetCouleur(0x445566);
    }));
    TexteParam p;
    t->GetVElemParam(&p);
    EXPECT_EQ(uint32_t(p.fStyle), style);
    EXPECT_EQ(p.fHauteur.Get(), 3000);
    EXPECT_EQ(p.fHauteurPropre, 1);
    EXPECT_EQ(int16_t(p.fAttache), 4);
    EXPECT_EQ(int16_t(p.fEncadre), 3);
    EXPECT_EQ(uint32_t(p.fCouleur), 0x445566u);
}

TEST_F(TexteOperations, TextsMadeByTheResultKind) {
    ASSERT_NE(gGenresResultat.tailleTexte, nullptr);
    ASSERT_NE(gGenresResultat.construitTexte, nullptr);
    const uint32_t taille = gGenresResultat.tailleTexte();
    std::vector<uint64_t> place(taille / 8 + 1);
    ElemBase* e =
        gGenresResultat.construitTexte(place.data(), taille, &base, nullptr, P(1, 2, 3),
                                       XVecteur3(0, 500, 0), XVecteur3(500, 0, 0), 4, "un\rdeux");
    auto* t = dynamic_cast<Txt*>(e);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetTexte(), u"un\rdeux");
    EXPECT_TRUE(t->HauteurPropre());
    EXPECT_EQ(t->GetAttachPt(), 0);
    EXPECT_EQ(t->GetStyleIndex(), 4u);
    EXPECT_EQ(t->GetOrigineStockee(), P(1, 2, 3));
    EXPECT_EQ(t->GetBase(), &base);
    t->~Txt();
    EXPECT_EQ(gGenresResultat.construitTexte(place.data(), taille - 1, &base, nullptr, P(0, 0, 0),
                                             XVecteur3(0, 1, 0), XVecteur3(1, 0, 0), 1, "x"),
              nullptr);
    ResetDrafting();
    EXPECT_EQ(gGenresResultat.tailleTexte, nullptr);
    EXPECT_EQ(gGenresResultat.construitTexte, nullptr);
}

} // namespace
