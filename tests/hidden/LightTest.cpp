// A light of the shading: the rules and direction each initialiser sets (the sun above and below
// the horizon, a light from a given direction), the room the shading asks for, and the shading
// of a computation's faces under a square roof lit from above, split into lit parts (first) and
// one group of shaded parts, each recoloured by its rule; then the fall-backs when memory is
// short, which leave every object visible with its simple lighting.

#include "VolumeTestSupport.h"

#include "foundation/ClutColors.h"
#include "hidden/ColorLight.h"
#include "hidden/Light.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "hidden/VolGroupe.h"
#include "model/settings/PersParam.h"
#include "platform/memory/Memory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <vector>

namespace {

namespace mem = platform::memory;

constexpr const char* kSource = "hidden/Light";

// The facet colour of the test faces.
constexpr uint32_t kCouleurFace = 0x4080C0;

TEST(LightTest, ALightFromADirectionHasAnEmptyClipListGreyClipBlackShadowAndNoLitColour) {
    Light l;
    l.InitInfini(XVecteur3(0, -500, 1000));
    EXPECT_TRUE(l.GetDirection().IsVecteur());
    EXPECT_TRUE(Proches(l.GetDirection().GetVecteur(XPoint3()), XVecteur3(0, -500, 1000), 0));
    ASSERT_NE(l.GetClip(), nullptr);
    EXPECT_TRUE(l.GetClip()->EstVide());
    EXPECT_EQ(l.GetClip()->GetDecisif(), kVI);
    EXPECT_EQ(l.GetClip()->GetDefaut(), kCA);
    EXPECT_EQ(l.GetClip()->GetNb(), 1) << "the constant '__PA' global entry";
    EXPECT_EQ(l.GetRegleClip().GetType(), ColorLight::kFixe);
    EXPECT_EQ(l.GetRegleClip().GetCouleurRegle(), ColorFromClut(7));
    EXPECT_EQ(l.GetRegleOmbre().GetType(), ColorLight::kFixe);
    EXPECT_EQ(l.GetRegleOmbre().GetCouleurRegle(), ColorFromClut(0));
    EXPECT_EQ(l.GetRegleLumiere().GetType(), ColorLight::kAucune);

    l.InitTest();
    EXPECT_TRUE(Proches(l.GetDirection().GetVecteur(XPoint3()), XVecteur3(3, 2, 1), 0));
    EXPECT_EQ(l.GetRegleLumiere().GetType(), ColorLight::kObjet);
    EXPECT_TRUE(l.GetClip()->EstVide());
}

TEST(LightTest, TheSunAttenuatesTheShadowAndAmplifiesTheLitPartsUnlessItIsBelowTheHorizon) {
    PersParam param; // 14 July 2000 at 14:00, latitude 45, attenuation 75
    param.fAmplification.Set(uint16_t(30));
    Light l;
    l.InitHeliodon(param);
    // The sun of those settings (HeliodonTest): (-0.46510, -0.31010, 0.82917) with north 0.
    EXPECT_TRUE(Proches(l.GetDirection().GetVecteur(XPoint3()),
                        XVecteur3(-0.46510, -0.31010, 0.82917), 5e-5));
    EXPECT_EQ(l.GetRegleOmbre().GetType(), ColorLight::kAttenue);
    EXPECT_EQ(l.GetRegleOmbre().GetPourcentage(), 75);
    EXPECT_EQ(l.GetRegleLumiere().GetType(), ColorLight::kAmplifie);
    EXPECT_EQ(l.GetRegleLumiere().GetPourcentage(), 30);
    EXPECT_EQ(l.GetRegleClip().GetCouleurRegle(), ColorFromClut(7));

    // At 02:00 the sun is below the horizon: the lit parts are attenuated too.
    param.fHeure.Set(int16_t(3)); // hour + 1
    l.InitHeliodon(param);
    EXPECT_LT(l.GetDirection().GetVecteur(XPoint3()).z, 0);
    EXPECT_EQ(l.GetRegleLumiere().GetType(), ColorLight::kAttenue);
    EXPECT_EQ(l.GetRegleLumiere().GetPourcentage(), 75);

    // A light from a given direction always amplifies the lit parts.
    l.InitInfini(XVecteur3(0, 0, -1000), param);
    EXPECT_TRUE(Proches(l.GetDirection().GetVecteur(XPoint3()), XVecteur3(0, 0, -1000), 0));
    EXPECT_EQ(l.GetRegleOmbre().GetType(), ColorLight::kAttenue);
    EXPECT_EQ(l.GetRegleLumiere().GetType(), ColorLight::kAmplifie);
    EXPECT_EQ(l.GetRegleLumiere().GetPourcentage(), 30);
}

// The scene: a square roof [0, 1000] x [0, 1000] at height 1000, lit from straight above (the
// light's direction points towards it). Its shadow on the ground is the same square. The objects
// are faces [x0, x1] x [100, 900] at a height, in the facet colour 0x4080C0 (their edges kept
// away from the roof's, where the plane thickness would leave slivers).
//
// Per channel of 0x40, 0x80, 0xC0 (16448, 32896, 49344): attenuated by 75 % 12336, 24672, 37008
// (0x30, 0x60, 0x90); amplified by 50 % 16448 + 49087 / 2 = 40991 (0xA0), 32896 + 32639 / 2 =
// 49215 (0xC0), 49344 + 16191 / 2 = 57439 (0xE0).
constexpr uint32_t kOmbre = 0x306090;
constexpr uint32_t kAllume = 0xA0C0E0;

class OmbrerTest : public ::testing::Test {
protected:
    void SetUp() override {
        gBilanPers.RAZGenerale();
        volumes = new (areneVolumes.Debut()) VolGroupe();
        volumes->Init(areneVolumes.Octets());
        const XPoint3 toit[4] = {XPoint3(0, 0, 1000), XPoint3(1000, 0, 1000),
                                 XPoint3(1000, 1000, 1000), XPoint3(0, 1000, 1000)};
        volumes->AjouteFac4(toit);
        objets = Groupe(areneObjets);

        param.fAttenuation.Set(uint16_t(75));
        param.fAmplification.Set(uint16_t(50));
        lumiere.InitInfini(XVecteur3(0, 0, 1000), param);
    }
    void TearDown() override {
        mem::SetAllocationLimit(0);
        gBilanPers.RAZGenerale();
    }

    static PersGroupe* Groupe(Arene& arene) {
        auto* g = new (arene.Debut()) PersGroupe();
        g->Init(arene.Octets());
        return g;
    }
    void AjouteFace(double x0, double x1, double z) {
        PersFace* f = objets->GetSFace();
        ASSERT_NE(f, nullptr);
        const XPoint3 coins[4] = {XPoint3(x0, 100, z), XPoint3(x1, 100, z), XPoint3(x1, 900, z),
                                  XPoint3(x0, 900, z)};
        f->InitRectangle(coins);
        Attribut a;
        a.Init();
        a.SetCouleurFac(kCouleurFace);
        f->SetAttribut(a);
        ASSERT_TRUE(objets->AjouteSuivantFace(*f));
    }

    // The faces the group holds, in storage order, with their depth, colour and visible area.
    struct Vu {
        int profondeur;
        uint32_t couleur;
        double aire;
        double xmin;
    };
    static void Parcourir(const PersGroupe& g, int profondeur, std::vector<Vu>& vus) {
        const PersObj* m = g.GetFirst();
        for (int32_t i = 0; i < g.GetNb(); ++i, m = PersGroupe::Suivant(m)) {
            if (m->GetType() == PersObj::kTypeGroupe) {
                Parcourir(static_cast<const PersGroupe&>(*m), profondeur + 1, vus);
                continue;
            }
            ASSERT_EQ(m->GetType(), PersObj::kTypeFace);
            const auto& f = static_cast<const PersFace&>(*m);
            for (int k = 1; k < 4; ++k)
                EXPECT_EQ(f.GetCouleurCoin(k), f.GetCouleurCoin(0));
            vus.push_back({profondeur, f.GetCouleurCoin(0), f.GetAire(), f.GetVolume().GetMin().x});
        }
    }
    std::vector<Vu> Contenu(const PersGroupe& g) const {
        std::vector<Vu> vus;
        Parcourir(g, 0, vus);
        return vus;
    }

    ScopedTolerances tolerances{kApresMiseEnPlace};
    Arene areneVolumes{4000};
    Arene areneObjets{60000};
    Arene areneCopie{20000};
    VolGroupe* volumes = nullptr;
    PersGroupe* objets = nullptr;
    PersParam param;
    Light lumiere;
};

TEST_F(OmbrerTest, FacesUnderTheRoofAreShadedAndTheOthersLitTheLitPartsFirst) {
    AjouteFace(200, 800, 0);     // under the roof
    AjouteFace(2000, 3000, 0);   // beside it
    AjouteFace(0, 1000, 2000);   // above it
    AjouteFace(-3000, -2000, 0); // beside it on the other side
    ASSERT_GT(objets->GetTaille(), 1024u) << "larger than the smallest block the shading uses";
    lumiere.Ombrer(*volumes, *objets);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);

    // A sub-group of the lit faces, then the group of the shaded one.
    ASSERT_EQ(objets->GetNb(), 2);
    const std::vector<Vu> vus = Contenu(*objets);
    ASSERT_EQ(vus.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(vus[i].couleur, kAllume) << i;
        EXPECT_NEAR(vus[i].aire, 8.0e5, 1e-3) << i;
    }
    EXPECT_EQ(vus[0].xmin, 2000);
    EXPECT_EQ(vus[1].xmin, 0);
    EXPECT_EQ(vus[2].xmin, -3000);
    EXPECT_EQ(vus[3].couleur, kOmbre);
    EXPECT_EQ(vus[3].xmin, 200);
    EXPECT_NEAR(vus[3].aire, 4.8e5, 1e-3);
    const PersObj* dernier = PersGroupe::Suivant(objets->GetFirst());
    EXPECT_EQ(dernier->GetType(), PersObj::kTypeGroupe) << "the shadow group comes last";
}

TEST_F(OmbrerTest, AFaceHalfUnderTheRoofIsSplitIntoALitAndAShadedPart) {
    AjouteFace(-1000, 2000, 0);
    AjouteFace(5000, 6000, 0); // lit, so that the group is larger than 1024 bytes
    AjouteFace(7000, 8000, 0);
    lumiere.Ombrer(*volumes, *objets);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);

    double aireAllumee = 0, aireOmbre = 0;
    int ombres = 0;
    for (const Vu& v : Contenu(*objets)) {
        if (v.xmin >= 5000) continue;
        if (v.couleur == kAllume) {
            aireAllumee += v.aire;
        } else {
            EXPECT_EQ(v.couleur, kOmbre);
            aireOmbre += v.aire;
            ++ombres;
        }
    }
    EXPECT_EQ(ombres, 1);
    // The shadow [0, 1000] x [100, 900]; the rest of the 3000 x 800 face is lit (within the
    // plane thickness of the roof's sight planes).
    EXPECT_NEAR(aireOmbre, 8.0e5, 1.0e3);
    EXPECT_NEAR(aireAllumee, 1.6e6, 1.0e3);
}

TEST_F(OmbrerTest, TheShadingOfAComputationShadesItsObjectGroupByItsVolumeGroup) {
    AjouteFace(200, 800, 0);
    AjouteFace(2000, 3000, 0);
    AjouteFace(4000, 5000, 0);
    PrmPers pers;
    pers.SetObjet(objets);
    pers.SetVolume(volumes);
    lumiere.Ombrer(pers);
    pers.SetObjet(nullptr);
    pers.SetVolume(nullptr);
    const std::vector<Vu> vus = Contenu(*objets);
    ASSERT_EQ(vus.size(), 3u);
    EXPECT_EQ(vus[0].couleur, kAllume);
    EXPECT_EQ(vus[1].couleur, kAllume);
    EXPECT_EQ(vus[2].couleur, kOmbre);
    EXPECT_EQ(vus[2].xmin, 200);
}

TEST_F(OmbrerTest, TheRoomAskedIsTheVolumesMasksAndSevenTimesTheObjects) {
    AjouteFace(200, 800, 0);
    EXPECT_EQ(lumiere.GetTailleOmbrage(*volumes, *objets),
              volumes->GetTailleMasque() + 7 * objets->GetTaille());
}

TEST_F(OmbrerTest, WithoutRoomToCopyTheObjectsEveryObjectGetsItsSimpleLighting) {
    AjouteFace(200, 800, 0);
    // The object group's size (one face) is under 1024 bytes: never a usable block.
    ASSERT_LE(objets->GetTaille(), 1024u);
    lumiere.Ombrer(*volumes, *objets);
    EXPECT_EQ(TallyCount(735, "Light", kSource), 1);
    EXPECT_EQ(gBilanPers.GetTotal(), 1);
    // Nothing split: the face as it was, in its element colour.
    std::vector<Vu> vus = Contenu(*objets);
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].profondeur, 0);
    EXPECT_EQ(vus[0].couleur, kCouleurFace);

    // A larger group of which less than its size can be obtained.
    AjouteFace(2000, 3000, 0);
    AjouteFace(4000, 5000, 0);
    mem::SetAllocationLimit(mem::BytesInUse() + objets->GetTaille() / 2 + 16);
    lumiere.Ombrer(*volumes, *objets);
    mem::SetAllocationLimit(0);
    EXPECT_EQ(TallyCount(735, "Light", kSource), 2);
    EXPECT_EQ(gBilanPers.GetTotal(), 2);
    vus = Contenu(*objets);
    ASSERT_EQ(vus.size(), 3u);
    for (const Vu& v : vus) {
        EXPECT_EQ(v.profondeur, 0);
        EXPECT_EQ(v.couleur, kCouleurFace);
    }
}

TEST_F(OmbrerTest, ABlockTooSmallForTheShadingGivesACopyWithSimpleLighting) {
    AjouteFace(200, 800, 0);
    AjouteFace(2000, 3000, 0);
    AjouteFace(4000, 5000, 0);
    PersGroupe* copie = Groupe(areneCopie);
    // A block of 1024 bytes at most: smaller than asked (729) and too small to use (728).
    mem::SetAllocationLimit(mem::BytesInUse() + 1024);
    lumiere.Ombrer(*volumes, *objets, *copie);
    mem::SetAllocationLimit(0);
    EXPECT_EQ(TallyCount(729, "Light", kSource), 1);
    EXPECT_EQ(TallyCount(728, "Light", kSource), 1);
    EXPECT_EQ(gBilanPers.GetTotal(), 2);
    const std::vector<Vu> vus = Contenu(*copie);
    ASSERT_EQ(vus.size(), 3u);
    for (const Vu& v : vus)
        EXPECT_EQ(v.couleur, kCouleurFace);

    // The shading in a block of 1024 bytes or less fails at once, adding nothing.
    PersGroupe* vide = Groupe(areneCopie);
    alignas(8) char bloc[1024];
    gBilanPers.RAZGenerale();
    EXPECT_FALSE(lumiere.Ombrer(*volumes, *objets, *vide, bloc, sizeof bloc));
    EXPECT_EQ(vide->GetNb(), 0);
    EXPECT_EQ(TallyCount(0, "Light", kSource), 2) << "no masks, then the failed shading";
}

} // namespace
