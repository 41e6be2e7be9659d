// Mask lists: filling in place, hiding and clip lists, the empty list's defaults, cuts, the
// object cut, the constant mask, the alias and the scratch list.

#include "FacetTestSupport.h"
#include "MaskTestSupport.h"

#include "foundation/BilanPers.h"
#include "hidden/CoupFac.h"
#include "hidden/EqAlias.h"
#include "hidden/EqConcave.h"
#include "hidden/Faclip.h"
#include "hidden/PCercle.h"

#include <functional>
#include <limits>
#include <random>
#include <string>

namespace {

constexpr const char* kSource = "hidden/EqListe";

int32_t Anomalies(int32_t code, const char* classe = "EqListe", const char* source = kSource) {
    return TallyCount(code, classe, source);
}

class EqListeTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }

    ScopedKbArret fKb;
};

// Appends constant members with the given codes, the first being the global entry.
void Remplir(EqListe& l, std::initializer_list<int32_t> codes) {
    for (int32_t c : codes)
        ASSERT_TRUE(l.AjouteFixe(c));
}

const XPoint3 kP(1, 2, 3);
const XPoint3 kQuatre[4] = {XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(0, 1, 0), XPoint3(1, 1, 0)};

// The twelve tests of a mask, by name, with the anomaly an empty list records for each.
struct Variante {
    const char* nom;
    int32_t anomalie;
    std::function<int32_t(const EqPers&)> test;
};

std::vector<Variante> Variantes() {
    static const PCercle cercle = [] {
        PCercle c;
        c.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 1), 10);
        return c;
    }();
    static const Envelope boite = [] {
        Envelope e;
        e.Init(XPoint3(0, 0, 0), XPoint3(1, 1, 1));
        return e;
    }();
    return {
        {"Voir", 23, [](const EqPers& m) { return m.Voir(boite); }},
        {"VoirP", 24, [](const EqPers& m) { return m.VoirP(kP); }},
        {"Voir4P", 25, [](const EqPers& m) { return m.Voir4P(kQuatre); }},
        {"VoirB", 26, [](const EqPers& m) { return m.VoirB(kQuatre); }},
        {"VoirC", 27, [](const EqPers& m) { return m.VoirC(cercle); }},
        {"VoirNP", 519, [](const EqPers& m) { return m.VoirNP(3, kQuatre); }},
        {"ExactVoir", 28, [](const EqPers& m) { return m.ExactVoir(boite); }},
        {"ExactVoirP", 29, [](const EqPers& m) { return m.ExactVoirP(kP); }},
        {"ExactVoir4P", 30, [](const EqPers& m) { return m.ExactVoir4P(kQuatre); }},
        {"ExactVoirB", 31, [](const EqPers& m) { return m.ExactVoirB(kQuatre); }},
        {"ExactVoirC", 32, [](const EqPers& m) { return m.ExactVoirC(cercle); }},
        {"ExactVoirNP", 520, [](const EqPers& m) { return m.ExactVoirNP(3, kQuatre); }},
    };
}

} // namespace

TEST_F(EqListeTest, MembersArePackedAfterTheHeader) {
    Arene arene(4096);
    EqListe& l = arene.Liste();
    EXPECT_EQ(l.GetDecisif(), kCA);
    EXPECT_EQ(l.GetDefaut(), kVI);
    const uint32_t entete = EqListe::EvalueTaille();
    EXPECT_EQ(l.GetTaille(), entete);
    EXPECT_EQ(entete % 8, 0u);

    const auto plans = Fenetre(0, 10, 0, 10);
    Faclip cible;
    ASSERT_TRUE(l.AjouteFixe(kPA));
    ASSERT_TRUE(l.AjouteClip(4, plans.data()));
    ASSERT_TRUE(l.AjouteAlias(&cible));
    EXPECT_EQ(l.GetNb(), 3);
    const uint32_t fixe = EqFixe::EvalueTaille(), faclip = Faclip::EvalueTaille(4),
                   alias = EqAlias::EvalueTaille();
    EXPECT_EQ(faclip, Faclip::EvalueTaille(0) + 4 * sizeof(XPlan));
    EXPECT_EQ(l.GetTaille(), entete + fixe + faclip + alias);

    // Each member right after the previous one, each accepted with its own size as capacity.
    const char* debut = reinterpret_cast<const char*>(&l);
    EXPECT_EQ(reinterpret_cast<char*>(l.GetGlobal()) - debut, int(entete));
    EXPECT_EQ(reinterpret_cast<char*>(l.GetFirst()) - debut, int(entete + fixe));
    EXPECT_EQ(reinterpret_cast<char*>(l.GetMembre(2)) - debut, int(entete + fixe + faclip));
    EXPECT_EQ(l.GetMembre(3), nullptr);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(l.GetMembre(i)->GetTailleMax(), l.GetMembre(i)->GetTaille());
    auto* f = static_cast<Faclip*>(l.GetFirst());
    EXPECT_EQ(f->GetNb(), 4);
    EXPECT_EQ(f->GetCodeFuite(), kCA);
    EXPECT_EQ(f->GetPlan(3).GetNormal(), plans[3].GetNormal());
    EXPECT_EQ(static_cast<EqAlias*>(l.GetMembre(2))->GetCible(), &cible);

    // Removing the last member forgets the size, which the next query recomputes.
    l.EnleveLeDernier();
    EXPECT_EQ(l.GetNb(), 2);
    EXPECT_EQ(l.GetTaille(), entete + fixe + faclip);
    l.EnleveLeDernier();
    l.EnleveLeDernier();
    EXPECT_EQ(l.GetTaille(), entete);
    EXPECT_EQ(Anomalies(569), 0);
    l.EnleveLeDernier();
    EXPECT_EQ(Anomalies(569), 1);
    EXPECT_EQ(l.GetNb(), 0);
    EXPECT_EQ(gBilanPers.GetTotal(), 1);
}

TEST_F(EqListeTest, SubListsAreAcceptedOnlyWithMoreThanTheirGlobalEntry) {
    Arene arene(4096);
    EqListe& l = arene.Liste();
    Remplir(l, {kPA});
    const uint32_t avant = l.GetTaille();

    // A sub-list left with its global entry alone is empty: dropped, nothing counted.
    EqListe* sous = l.GetSGroupe(kVI, kPA);
    ASSERT_NE(sous, nullptr);
    EXPECT_EQ(sous->GetDecisif(), kVI);
    EXPECT_EQ(sous->GetDefaut(), kCA);
    EXPECT_EQ(sous->GetNb(), 1);
    EXPECT_EQ(sous->GetTailleMax(), 4096u - avant);
    EXPECT_TRUE(sous->EstVide());
    EXPECT_FALSE(l.AjouteLeSuivant());
    EXPECT_EQ(l.GetNb(), 1);
    EXPECT_EQ(l.GetTaille(), avant);

    // Filled, it is accepted and keeps only its own size, so that it cannot grow over the next
    // member.
    sous = l.GetSGroupe(kVI, kPA);
    ASSERT_TRUE(sous->AjouteFixe(kVI));
    EXPECT_TRUE(l.AjouteLeSuivant());
    EXPECT_EQ(l.GetNb(), 2);
    EXPECT_EQ(sous->GetTailleMax(), sous->GetTaille());
    EXPECT_EQ(l.GetTaille(), avant + EqListe::EvalueTaille() + 2 * EqFixe::EvalueTaille());
    EXPECT_FALSE(sous->AjouteFixe(kCA));
    EXPECT_EQ(Anomalies(16), 1);
    EXPECT_EQ(sous->GetNb(), 2);

    // A Faclip without planes and an alias without target are empty too.
    Faclip* f = ConstruitAuBout<Faclip>(l);
    f->InitFac(0, nullptr);
    EXPECT_FALSE(l.AjouteLeSuivant());
    EXPECT_FALSE(l.AjouteAlias(nullptr));
    EXPECT_EQ(l.GetNb(), 2);
    EXPECT_EQ(gBilanPers.GetTotal(), 1);
}

TEST_F(EqListeTest, CodesOfTheInitialisers) {
    Arene arene(1024);
    EqListe& l = arene.Liste();
    struct Cas {
        int32_t code, decisif, defaut;
    };
    const Cas cas[] = {{kCA, kCA, kVI}, {kVI, kVI, kCA}, {kPA, kPA, kND}, {kND, kND, kND}};
    for (const Cas& c : cas) {
        l.Init(c.code);
        EXPECT_EQ(l.GetDecisif(), c.decisif);
        EXPECT_EQ(l.GetDefaut(), c.defaut);
        EXPECT_EQ(l.GetTailleMax(), 1024u); // the capacity stays
    }
    Remplir(l, {kPA, kCA});
    l.SetVue(kVI);
    EXPECT_EQ(l.GetNb(), 2);
    EXPECT_EQ(l.GetDefaut(), kCA);
    l.Init();
    EXPECT_EQ(l.GetNb(), 0);
    EXPECT_EQ(l.GetDecisif(), kCA);
    EXPECT_EQ(l.GetDefaut(), kVI);
}

TEST_F(EqListeTest, QuickTestsAskOnlyTheGlobalEntry) {
    Arene arene(1024);
    EqListe& l = arene.Liste();
    struct Cas {
        int32_t decisif, global, reponse;
    };
    // The member after the global entry always hides: the quick tests never ask it.
    const Cas cas[] = {
        {kCA, kVI, kVI}, {kCA, kPA, kPA}, {kCA, kCA, kPA},
        {kVI, kCA, kCA}, {kVI, kVI, kPA}, {kVI, kPA, kPA},
    };
    for (const Cas& c : cas) {
        l.Init(c.decisif);
        Remplir(l, {c.global, kCA});
        for (const Variante& v : Variantes()) {
            if (std::string(v.nom).find("Exact") != std::string::npos) continue;
            EXPECT_EQ(v.test(l), c.reponse) << v.nom << " global " << c.global;
        }
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(EqListeTest, ExactTestsWalkTheMembersUntilTheDecisiveCode) {
    Arene arene(2048);
    struct Cas {
        const char* nom;
        int32_t decisif;
        std::vector<int32_t> membres; // global entry first
        int32_t reponse;
        bool temoinInterroge; // a counting member appended last is asked
    };
    const Cas cas[] = {
        // Hiding lists: hidden at the first member that hides, even before a later '__PA'.
        {"all visible", kCA, {kPA, kVI, kVI}, kVI, true},
        {"first hiding decides", kCA, {kPA, kVI, kCA, kPA}, kCA, false},
        {"partial remembered", kCA, {kPA, kVI, kPA, kVI}, kPA, true},
        {"partial then hiding", kCA, {kPA, kPA, kCA}, kCA, false},
        {"global lets through", kCA, {kVI, kCA}, kVI, false},
        {"global hides: members decide", kCA, {kCA, kVI}, kVI, true},
        // Clip lists: visible at the first member that lets through.
        {"clip, one window", kVI, {kPA, kCA, kVI}, kVI, false},
        {"clip, all hiding", kVI, {kPA, kCA, kCA}, kCA, true},
        {"clip, partial", kVI, {kPA, kCA, kPA}, kPA, true},
        {"clip, global hides", kVI, {kCA, kVI}, kCA, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EqListe& l = arene.Liste(2048, c.decisif);
        for (int32_t m : c.membres)
            ASSERT_TRUE(l.AjouteFixe(m));
        // The counting member answers the default code: it never changes the answer.
        FixeCompteur* temoin = ConstruitAuBout<FixeCompteur>(l);
        temoin->Init(l.GetDefaut());
        ASSERT_TRUE(l.AjouteLeSuivant());
        EXPECT_EQ(l.ExactVoirP(kP), c.reponse);
        EXPECT_EQ(temoin->fQuestions, c.temoinInterroge ? 1 : 0);
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(EqListeTest, AnEmptyListRecordsItsAnomalyAndAnswersItsDefault) {
    Arene arene(1024);
    struct Cas {
        int32_t decisif;
        bool globalSeul;
        int32_t reponse;
    };
    // No member or the global entry alone: empty either way.
    const Cas cas[] = {
        {kCA, false, kVI},
        {kCA, true, kVI},
        {kVI, true, kCA},
        {kPA, false, kVI}, // default '__ND' answers '__VI'
    };
    for (const Cas& c : cas) {
        EqListe& l = arene.Liste(1024, c.decisif);
        if (c.globalSeul) Remplir(l, {kCA});
        EXPECT_TRUE(l.EstVide());
        for (const Variante& v : Variantes()) {
            gBilanPers.RAZGenerale();
            EXPECT_EQ(v.test(l), c.reponse) << v.nom;
            EXPECT_EQ(Anomalies(v.anomalie), 1) << v.nom;
            EXPECT_EQ(gBilanPers.GetTotal(), 1) << v.nom;
        }
    }

    // Cuts keep the default code.
    EqListe& l = arene.Liste(1024, kVI);
    Remplir(l, {kPA});
    gBilanPers.RAZGenerale();
    CoupSegE seg;
    l.Couper(kQuatre, seg);
    EXPECT_EQ(seg.VisibleGlobal(), kCA);
    PCercle cercle;
    cercle.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 1), 10);
    CoupSegE cer;
    l.Couper(cercle, cer);
    EXPECT_EQ(cer.VisibleGlobal(), kCA);
    CoupFac fac;
    l.Couper(kQuatre, fac);
    EXPECT_EQ(fac.VisibleGlobal(), kCA);
    EXPECT_EQ(Anomalies(33), 1);
    EXPECT_EQ(Anomalies(34), 1);
    EXPECT_EQ(Anomalies(35), 1);
    EXPECT_EQ(gBilanPers.GetTotal(), 3);
}

TEST_F(EqListeTest, HidingListCutsHideTheUnionOfItsMembers) {
    Arene arene(4096);
    EqListe& l = arene.Liste();
    // Two prisms over x 5000..10000 and 8000..12000 hide x 5000..12000 of the segment from x 0 to
    // x 20000 at y 5000: positions 0.25 and 0.6 of the range.
    const auto a = Prisme(5000, 10000, 0, 10000);
    const auto b = Prisme(8000, 12000, 0, 10000);
    Remplir(l, {kPA});
    ASSERT_TRUE(l.AjouteFac(4, a.data()));
    ASSERT_TRUE(l.AjouteFac(b.data(), 4));
    const XPoint3 seg[2] = {XPoint3(0, 5000, 0), XPoint3(20000, 5000, 0)};
    CoupSeg c; // a small record: the merge result is kept whole
    l.Couper(seg, c);
    EXPECT_EQ(Lire(c), (Positions{0, 262144000, 629145600, END}));
    EXPECT_EQ(l.ExactVoirB(seg), kPA);
    EXPECT_EQ(l.VoirB(seg), kPA);

    // A member that hides everything ends the cut: the members after it are not asked.
    Arene arene2(4096);
    EqListe& m = arene2.Liste();
    Remplir(m, {kPA});
    ASSERT_TRUE(m.AjouteFac(4, Prisme(-1000, 30000, 0, 10000).data()));
    FixeCompteur* temoin = ConstruitAuBout<FixeCompteur>(m);
    temoin->Init(kVI);
    ASSERT_TRUE(m.AjouteLeSuivant());
    m.Couper(seg, c);
    EXPECT_EQ(c.VisibleGlobal(), kCA);
    EXPECT_EQ(temoin->fQuestions, 0);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(EqListeTest, ClipListCutsKeepWhatAnyWindowLetsThrough) {
    Arene arene(4096);
    EqListe& l = arene.Liste(4096, kVI);
    // Windows over x 2000..6000 and 10000..16000 on the segment from x 0 to x 20000.
    Remplir(l, {kPA});
    ASSERT_TRUE(l.AjouteClip(4, Fenetre(2000, 6000, 0, 10000).data()));
    const auto b = Fenetre(10000, 16000, 0, 10000);
    ASSERT_TRUE(l.AjouteClip(b[0], b[1], b[2], b[3]));
    const XPoint3 seg[2] = {XPoint3(0, 5000, 0), XPoint3(20000, 5000, 0)};
    CoupSegE c;
    l.Couper(seg, c);
    EXPECT_EQ(Lire(c), (Positions{104857600, 314572800, 524288000, 838860800, END}));
    EXPECT_EQ(l.ExactVoirP(XPoint3(3000, 5000, 0)), kVI);
    EXPECT_EQ(l.ExactVoirP(XPoint3(8000, 5000, 0)), kCA);
    EXPECT_EQ(l.ExactVoirP(XPoint3(6000, 5000, 0)), kPA); // on a window's plane

    // A facet: visible in the two bands of u.
    const XPoint3 coins[4] = {XPoint3(0, 0, 0), XPoint3(20000, 0, 0), XPoint3(0, 10000, 0),
                              XPoint3(20000, 10000, 0)};
    CoupFac f;
    l.Couper(coins, f);
    ASSERT_EQ(f.VisibleGlobal(), kPA);
    Partition p(LireEntrees(f));
    ASSERT_TRUE(p.valide);
    const double fin = FIN;
    EXPECT_EQ(p.Code(0.05 * fin, 0.5 * fin), kCA);
    EXPECT_EQ(p.Code(0.2 * fin, 0.5 * fin), kVI);
    EXPECT_EQ(p.Code(0.4 * fin, 0.1 * fin), kCA);
    EXPECT_EQ(p.Code(0.7 * fin, 0.9 * fin), kVI);
    EXPECT_EQ(p.Code(0.9 * fin, 0.5 * fin), kCA);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(EqListeTest, SpaceShortagesAreRecordedAndAddNothing) {
    const auto plans = Fenetre(0, 10, 0, 10);
    const XPoint3 carre[4] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 10, 0),
                              XPoint3(0, 10, 0)};
    Faclip cible;
    struct Cas {
        const char* nom;
        uint32_t besoin; // the footprint the operation needs free
        std::function<bool(EqListe&)> operation;
        std::vector<int32_t> anomalies;
    };
    const uint32_t entete = EqListe::EvalueTaille();
    const Cas cas[] = {
        {"AjouteFixe", EqFixe::EvalueTaille(), [](EqListe& l) { return l.AjouteFixe(kVI); }, {16}},
        {"AjouteAlias",
         EqAlias::EvalueTaille(),
         [&](EqListe& l) { return l.AjouteAlias(&cible); },
         {17}},
        {"AjouteClip",
         Faclip::EvalueTaille(3),
         [&](EqListe& l) { return l.AjouteClip(3, plans.data()); },
         {14}},
        {"AjouteFac",
         Faclip::EvalueTaille(3),
         [&](EqListe& l) { return l.AjouteFac(3, plans.data()); },
         {15}},
        {"AjouteClip 4",
         Faclip::EvalueTaille(4),
         [&](EqListe& l) { return l.AjouteClip(plans[0], plans[1], plans[2], plans[3]); },
         {868}},
        {"AjouteFac 4",
         Faclip::EvalueTaille(4),
         [&](EqListe& l) { return l.AjouteFac(plans[0], plans[1], plans[2], plans[3]); },
         {869}},
        {"AjouteFaclip",
         Faclip::EvalueTaille(2),
         [&](EqListe& l) { return l.AjouteFaclip(plans.data(), 2, kCA); },
         {0}},
        {"GetSGroupe", entete, [](EqListe& l) { return l.GetSGroupe(kCA) != nullptr; }, {11}},
        // Room for the sub-list's header but not for its global entry.
        {"GetSGroupe with entry",
         entete + EqFixe::EvalueTaille(),
         [](EqListe& l) { return l.GetSGroupe(kCA, kPA) != nullptr; },
         {16, 13}},
        {"GetSEqConcave",
         EqConcave::EvalueTaille(),
         [](EqListe& l) { return l.GetSEqConcave() != nullptr; },
         {867}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        gBilanPers.RAZGenerale();
        Arene arene(1024);
        // The free space is 8 bytes short of the footprint.
        EqListe& l = arene.Liste(entete + c.besoin - 8, kCA);
        EXPECT_FALSE(c.operation(l));
        EXPECT_EQ(l.GetNb(), 0);
        EXPECT_EQ(l.GetTaille(), entete);
        for (int32_t a : c.anomalies)
            EXPECT_EQ(Anomalies(a), 1) << a;
        EXPECT_EQ(gBilanPers.GetTotal(), int32_t(c.anomalies.size()));
        // With the footprint free the operation succeeds.
        gBilanPers.RAZGenerale();
        l.Init(entete + c.besoin, kCA);
        EXPECT_TRUE(c.operation(l));
        EXPECT_EQ(gBilanPers.GetTotal(), 0);
    }

    // Less than a list header free: the sub-list with its entry cannot be opened at all.
    gBilanPers.RAZGenerale();
    Arene arene(1024);
    EqListe& l = arene.Liste(2 * entete - 8, kCA);
    EXPECT_EQ(l.GetSGroupe(kVI, kPA), nullptr);
    EXPECT_EQ(Anomalies(11), 1);
    EXPECT_EQ(Anomalies(12), 1);
    // Less than a concave mask's header: the outline's mask cannot be opened.
    EXPECT_FALSE(l.AjouteClipConcave(4, carre));
    EXPECT_EQ(Anomalies(627), 1);
    EXPECT_EQ(gBilanPers.GetTotal(), 3);
}

TEST_F(EqListeTest, CopiesAreDeepAndAliasesShareTheirTarget) {
    Arene arene(8192);
    EqListe& l = arene.Liste();
    Remplir(l, {kPA});
    EqListe* sous = l.GetSGroupe(kCA, kPA);
    ASSERT_TRUE(sous->AjouteFac(4, Prisme(0, 100, 0, 100).data()));
    ASSERT_TRUE(l.AjouteLeSuivant());
    EqListe* original = static_cast<EqListe*>(l.GetFirst());

    // A copy of the sub-list appended to the list: same size, same answers, its own planes.
    ASSERT_TRUE(l.Ajoute(original));
    auto* copie = static_cast<EqListe*>(l.GetMembre(2));
    EXPECT_NE(copie, original);
    EXPECT_EQ(copie->GetTaille(), original->GetTaille());
    EXPECT_EQ(copie->GetNb(), 2);
    EXPECT_EQ(copie->ExactVoirP(XPoint3(50, 50, 0)), kCA);
    EXPECT_NE(&static_cast<Faclip*>(copie->GetFirst())->GetPlan(0),
              &static_cast<Faclip*>(original->GetFirst())->GetPlan(0));

    // An alias answers what its target answers, now and after the target changes.
    ASSERT_TRUE(l.AjouteAlias(original));
    EqPers* alias = l.GetMembre(3);
    EXPECT_EQ(alias->ExactVoirP(XPoint3(50, 50, 0)), kCA);
    EXPECT_EQ(alias->ExactVoirP(XPoint3(150, 50, 0)), kVI);
    const XPoint3 seg[2] = {XPoint3(-100, 50, 0), XPoint3(300, 50, 0)};
    CoupSegE c;
    alias->Couper(seg, c);
    EXPECT_EQ(Lire(c), (Positions{0, 262144000, 524288000, END}));
    // The original's prism takes the window's codes (same size, so the list stays in place): a
    // point in front of one of its planes is now hidden.
    static_cast<Faclip*>(original->GetFirst())->SetClip();
    EXPECT_EQ(alias->ExactVoirP(XPoint3(150, 50, 0)), kCA);
    EXPECT_EQ(copie->ExactVoirP(XPoint3(150, 50, 0)), kVI);

    // The copy of an alias is an alias of the same target.
    ASSERT_TRUE(l.Ajoute(alias));
    EXPECT_EQ(static_cast<EqAlias*>(l.GetMembre(4))->GetCible(), original);

    // Refused copies: an empty mask, a mask larger than the free space.
    Arene autre(1024);
    EqListe& vide = autre.Liste();
    EXPECT_FALSE(l.Ajoute(&vide));
    EXPECT_EQ(Anomalies(18), 1);
    l.SetTaille(l.GetTaille() + original->GetTaille() - 8);
    EXPECT_FALSE(l.Ajoute(original));
    EXPECT_EQ(Anomalies(19), 1);
    EXPECT_EQ(l.GetNb(), 5);

    // A list made from a list without members.
    EqListe rien;
    rien.Init();
    vide.Init(rien);
    EXPECT_EQ(Anomalies(10), 1);
    EXPECT_EQ(vide.GetNb(), 0);
    EXPECT_EQ(gBilanPers.GetTotal(), 3);
}

TEST_F(EqListeTest, AnOverflowingSizeNeverLetsABuilderWriteOverTheHeader) {
    Arene arene(2048);
    EqListe& l = arene.Liste(2048, kVI);
    Remplir(l, {kPA, kCA, kVI});
    const uint32_t taille = l.GetTaille();
    // A capacity below the content: the size cannot be computed.
    l.SetTaille(taille - 8);
    EXPECT_EQ(l.GetTaille(), 0u);
    EXPECT_EQ(Anomalies(866), 1);
    EXPECT_FALSE(l.AjouteFixe(kCA));
    EXPECT_EQ(l.GetSGroupe(kCA), nullptr);
    EXPECT_EQ(l.GetNb(), 3);
    EXPECT_EQ(l.GetDecisif(), kVI);
    // Back to a capacity that holds it.
    l.SetTaille(2048);
    EXPECT_EQ(l.GetTaille(), taille);
    EXPECT_EQ(l.ExactVoirP(kP), kVI);
}

TEST_F(EqListeTest, ConstantMasks) {
    Arene arene(1024);
    EqListe& l = arene.Liste();
    Remplir(l, {kVI, kCA, kPA, kND});
    struct Cas {
        int32_t code, coupe;
        int32_t caches; // PartVisible hides the whole object
    };
    // A constant '__PA' answers '__PA' to every test and cuts everything as visible.
    const Cas cas[] = {{kVI, kVI, 0}, {kCA, kCA, 1}, {kPA, kVI, 1}, {kND, kND, 1}};
    const XPoint3 seg[2] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0)};
    for (int32_t i = 0; i < 4; ++i) {
        const Cas& c = cas[i];
        auto* f = static_cast<EqFixe*>(l.GetMembre(i));
        EXPECT_FALSE(f->EstVide());
        EXPECT_EQ(f->GetCodeCoupe(), c.coupe);
        for (const Variante& v : Variantes())
            EXPECT_EQ(v.test(*f), c.code) << v.nom;
        CoupSegE s;
        f->Couper(seg, s);
        EXPECT_EQ(s.GetEtat(), c.coupe);
        CoupFac fac;
        f->Couper(kQuatre, fac);
        EXPECT_EQ(fac.GetEtat(), c.coupe);
        SegmentTemoin objet(seg[0], seg[1]);
        f->PartVisible(objet);
        EXPECT_EQ(objet.fCaches, c.caches);
    }
}

TEST_F(EqListeTest, AnAliasWithoutTargetRecordsAnomalies) {
    Arene arene(256);
    auto* a = new (arene.Debut()) EqAlias();
    EXPECT_EQ(a->GetTaille(), EqAlias::EvalueTaille());
    EXPECT_TRUE(a->EstVide());
    const int32_t codes[] = {37, 38, 39, 40, 41, 521, 42, 43, 44, 45, 46, 522};
    int32_t i = 0;
    for (const Variante& v : Variantes()) {
        gBilanPers.RAZGenerale();
        EXPECT_EQ(v.test(*a), kCA) << v.nom;
        EXPECT_EQ(TallyCount(codes[i++], "EqAlias", "hidden/EqAlias"), 1) << v.nom;
    }
    gBilanPers.RAZGenerale();
    CoupSegE s;
    s.Init(kVI);
    const XPoint3 seg[2] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0)};
    a->Couper(seg, s);
    PCercle cercle;
    a->Couper(cercle, s);
    EXPECT_EQ(s.GetEtat(), kVI);
    CoupFac f;
    f.Init(kVI);
    a->Couper(kQuatre, f);
    EXPECT_EQ(f.GetEtat(), kVI);
    SegmentTemoin objet(seg[0], seg[1]);
    a->PartVisible(objet);
    EXPECT_EQ(Lire(objet.fCoupe), (Positions{0, END}));
    for (int32_t code : {47, 48, 49, 50})
        EXPECT_EQ(TallyCount(code, "EqAlias", "hidden/EqAlias"), 1) << code;
    EXPECT_EQ(gBilanPers.GetTotal(), 4);
}

TEST_F(EqListeTest, PartVisibleHandsTheMembersToTheObject) {
    Arene arene(4096);
    const XPoint3 a(0, 5000, 0), b(20000, 5000, 0);

    // A hiding list whose global entry lets the object's box through hides nothing.
    EqListe& l = arene.Liste();
    Remplir(l, {kVI});
    ASSERT_TRUE(l.AjouteFac(4, Prisme(5000, 10000, 0, 10000).data()));
    SegmentTemoin s1(a, b);
    l.PartVisible(s1);
    EXPECT_TRUE(s1.fMasques.empty());
    EXPECT_EQ(s1.fCoupe.VisibleGlobal(), kVI);

    // Otherwise each member after the global entry in turn.
    l.Init();
    Remplir(l, {kPA});
    ASSERT_TRUE(l.AjouteFac(4, Prisme(5000, 10000, 0, 10000).data()));
    ASSERT_TRUE(l.AjouteFac(4, Prisme(8000, 12000, 0, 10000).data()));
    SegmentTemoin s2(a, b);
    l.PartVisible(s2);
    ASSERT_EQ(s2.fMasques.size(), 2u);
    EXPECT_EQ(s2.fMasques[0], l.GetMembre(1));
    EXPECT_EQ(s2.fMasques[1], l.GetMembre(2));
    EXPECT_EQ(Lire(s2.fCoupe), (Positions{0, 262144000, 629145600, END}));

    // A clip list hands itself whole: the object cuts itself by the union of the windows.
    Arene arene2(4096);
    EqListe& c = arene2.Liste(4096, kVI);
    Remplir(c, {kPA});
    ASSERT_TRUE(c.AjouteClip(4, Fenetre(2000, 6000, 0, 10000).data()));
    ASSERT_TRUE(c.AjouteClip(4, Fenetre(10000, 16000, 0, 10000).data()));
    SegmentTemoin s3(a, b);
    c.PartVisible(s3);
    ASSERT_EQ(s3.fMasques.size(), 1u);
    EXPECT_EQ(s3.fMasques[0], &c);
    EXPECT_EQ(Lire(s3.fCoupe), (Positions{104857600, 314572800, 524288000, 838860800, END}));

    // Once the user has stopped the computation nothing more is handed.
    gKbArretStop = true;
    SegmentTemoin s4(a, b);
    c.PartVisible(s4);
    l.PartVisible(s4);
    EXPECT_TRUE(s4.fMasques.empty());
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(EqListeTest, TheScratchListIsFilledUsedAndEmptiedAgain) {
    std::vector<uint64_t> zone(15000 / 8 + 1);
    EqPers::InitAuxil(reinterpret_cast<char*>(zone.data()) + 4, 15000); // start aligned up
    ASSERT_NE(EqPers::fAuxil, nullptr);
    EqListe& aux = *EqPers::fAuxil;
    EXPECT_EQ(reinterpret_cast<char*>(&aux), reinterpret_cast<char*>(zone.data()) + 8);
    EXPECT_EQ(aux.GetTailleMax(), 15000u - 4);
    EXPECT_EQ(aux.GetNb(), 0);
    EXPECT_EQ(aux.GetDecisif(), kCA);

    // The contour of a surface: a clip sub-list with a constant '__PA' entry and the concave clip
    // of the outline, accepted, used, removed.
    const XPoint3 carre[4] = {XPoint3(0, 0, 0), XPoint3(10000, 0, 0), XPoint3(10000, 10000, 0),
                              XPoint3(0, 10000, 0)};
    EqListe* sous = aux.GetSGroupe(kVI, kPA);
    ASSERT_NE(sous, nullptr);
    ASSERT_TRUE(sous->AjouteClipConcave(4, carre));
    ASSERT_TRUE(aux.AjouteLeSuivant());
    EXPECT_EQ(aux.GetNb(), 1);
    const XPoint3 seg[2] = {XPoint3(-5000, 5000, 0), XPoint3(15000, 5000, 0)};
    CoupSegE c;
    aux.GetGlobal()->Couper(seg, c);
    EXPECT_EQ(Lire(c), (Positions{262144000, 786432000, END}));
    aux.EnleveLeDernier();
    EXPECT_EQ(aux.GetNb(), 0);
    EXPECT_EQ(aux.GetTaille(), EqListe::EvalueTaille());
    EXPECT_EQ(gBilanPers.GetTotal(), 0);

    // An area too small for a list's header leaves no scratch list.
    EqPers::InitAuxil(zone.data(), EqListe::EvalueTaille() - 1);
    EXPECT_EQ(EqPers::fAuxil, nullptr);
    EqPers::ResetAuxil();
}

// A facet's cut by a convex mask, or by a list shaped as a block crossing a section plane (a
// hiding volume, then a window made of near- and far-face outlines and the region before the
// plane), is the same, state and entries (for a whole cut, its code and its one visible cell or
// none), whether whole cuts are answered from the corners' sides or every plane and member is cut
// and merged: on random facets that cross the planes,
// lie wholly on one side, have corners on a plane or a hair beside it, or are a single point.
TEST_F(EqListeTest, WholeFacetCutsAnsweredFromTheCornersAreTheMergedCuts) {
    CoupesDirectesRemises remises;
    PoolCoupFac pool(1 << 20);
    std::mt19937_64 alea(20261217);
    PlansAuHasard hasard(alea);
    const auto uniforme = [&](double a, double b) { return hasard.Uniforme(a, b); };
    const auto plan = [&]() { return hasard.Plan(); };
    const auto plans = [&](XPlan* out, int32_t n) {
        for (int32_t i = 0; i < n; ++i)
            out[i] = plan();
    };
    // Corners in the parameter square's order: p, p + u, p + v, p + u + v.
    const auto facette = [&](XPoint3* c) {
        XPoint3 p(uniforme(-12, 12), uniforme(-12, 12), uniforme(-12, 12));
        XVecteur3 u(uniforme(-8, 8), uniforme(-8, 8), uniforme(-8, 8));
        XVecteur3 v(uniforme(-8, 8), uniforme(-8, 8), uniforme(-8, 8));
        switch (alea() % 6) {
        case 0: // on whole coordinates, in an axis plane
            p = XPoint3(double(int(alea() % 21) - 10), double(int(alea() % 21) - 10),
                        double(int(alea() % 21) - 10));
            u = XVecteur3(double(int(alea() % 9)), 0, 0);
            v = XVecteur3(0, double(int(alea() % 9)), 0);
            break;
        case 1: // a hair beside such a plane
            p = XPoint3(double(int(alea() % 21) - 10), double(int(alea() % 21) - 10),
                        double(int(alea() % 21) - 10) + (alea() % 2 ? 1e-9 : -1e-9));
            u = XVecteur3(double(int(alea() % 9)), 0, 0);
            v = XVecteur3(0, double(int(alea() % 9)), 0);
            break;
        case 2: // small, often wholly on one side
            u = u * 0.05;
            v = v * 0.05;
            break;
        case 3:
            if (alea() % 8 == 0) u = v = XVecteur3(0, 0, 0); // a single point
            break;
        default:
            break;
        }
        c[0] = p;
        c[1] = p + u;
        c[2] = p + v;
        c[3] = p + u + v;
    };
    // The list of a block crossing the section: hiding volume (its quick test, then itself),
    // then the window through which the part before the plane is seen.
    const auto listeCoupee = [&](EqListe& l) {
        XPlan p[8];
        plans(p, 6);
        ASSERT_TRUE(l.AjouteFaclip(p, 6, kCA));
        ASSERT_TRUE(l.AjouteFaclip(p, 6, kCA));
        EqListe* t = l.GetSGroupe(kCA);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->AjouteFixe(kPA));
        for (int32_t k = 0; k < 2; ++k) {
            EqListe* g = t->GetSGroupe(kVI);
            ASSERT_NE(g, nullptr);
            ASSERT_TRUE(g->AjouteFixe(kPA));
            const int32_t nb = 1 + int32_t(alea() % 3);
            for (int32_t j = 0; j < nb; ++j) {
                const int32_t n = j == nb - 1 && k == 1 ? 1 : 1 + int32_t(alea() % 5);
                plans(p, n);
                ASSERT_TRUE(g->AjouteFaclip(p, n, kVI));
            }
            ASSERT_TRUE(t->AjouteLeSuivant());
        }
        ASSERT_TRUE(l.AjouteLeSuivant());
    };
    int32_t entiers = 0, partiels = 0;
    for (int32_t essai = 0; essai < 20000; ++essai) {
        Arene arene(16384);
        EqPers* masque = nullptr;
        FaclipTaille<8> convexe;
        if (essai % 3 == 0) {
            XPlan p[8];
            const int32_t n = 1 + int32_t(alea() % 8);
            plans(p, n);
            if (alea() % 2)
                convexe.InitClip(n, p);
            else
                convexe.InitFac(n, p);
            masque = &convexe;
        } else {
            EqListe& l = arene.Liste(kVI);
            listeCoupee(l);
            masque = &l;
        }
        XPoint3 coins[4];
        facette(coins);
        if (essai % 211 == 5) coins[alea() % 4].x = std::numeric_limits<double>::quiet_NaN();
        CoupFac direct, merge;
        Faclip::fCoupesDirectes = true;
        masque->Couper(coins, direct);
        Faclip::fCoupesDirectes = false;
        masque->Couper(coins, merge);
        ASSERT_EQ(direct.VisibleGlobal(), merge.VisibleGlobal()) << "case " << essai;
        if (merge.VisibleGlobal() == kPA) {
            ++partiels;
            ASSERT_EQ(direct.GetEtat(), merge.GetEtat()) << "case " << essai;
            ASSERT_EQ(Texte(LireEntrees(direct)), Texte(LireEntrees(merge))) << "case " << essai;
        } else {
            // A whole cut may be written as a whole code or as one cell covering the square
            // (members merged before the deciding one covered it): one and the same facet.
            ++entiers;
            ASSERT_EQ(direct.GetNbSousFacetteVI(), merge.GetNbSousFacetteVI()) << "case " << essai;
        }
    }
    // Both kinds of answer are met often.
    EXPECT_GT(entiers, 5000);
    EXPECT_GT(partiels, 500);
}
