/*
 * Shades a group of objects in two successive splits: the clip list first takes out the parts that
 * get the clip colour, then a shadow mask, computed from the volumes along the light's direction,
 * separates the rest into lit and shaded parts. The Init methods set the direction and the colour
 * rules beforehand. The Ombrer overloads call down from the computation to a copy of the group,
 * then to a work block, then to the split itself, which lays mask list, clip group and shadow
 * group end to end in that block. When a step fails, the callers fall back to simple lighting.
 */
#include "hidden/Light.h"

#include "foundation/BilanPers.h"
#include "foundation/TmpBuffer.h"
#include "foundation/Visibilite.h"
#include "hidden/EqListe.h"
#include "hidden/Heliodon.h"
#include "hidden/PersGroupe.h"
#include "hidden/PrmPers.h"
#include "hidden/VolGroupe.h"
#include "model/settings/PersParam.h"

#include <cmath>
#include <new>
#include <numbers>

namespace {

constexpr const char* kClasse = "Light";

// dst becomes a copy of src, every object with its simple lighting.
void CopieSimple(PersGroupe& src, PersGroupe& dst) {
    // A group that is its own destination is not copied, only relit.
    if (&src != &dst) dst.Init(src);
    dst.LumiereSimple();
}

} // namespace

Light::Light() {
    InitInfini(XVecteur3(3, 2, 1));
}

Light::~Light() = default;

void Light::RAZClip() {
    // The list is built inside the light's own array, so fClip points into this very object.
    fClip = new (fZoneClip) EqListe();
    fClip->Init(kTailleClip, kVI);
    fClip->AjouteFixe(kPA);
}

void Light::SetGrisClip() {
    fRegleClip.InitFixe();
    fRegleClip.SetCouleurGris();
}

void Light::SetNoirOmbre() {
    fRegleOmbre.InitFixe();
    fRegleOmbre.SetCouleurNoir();
}

void Light::InitInfini(const XVecteur3& d) {
    fDirection.Init(d);
    RAZClip();
    SetGrisClip();
    SetNoirOmbre();
    fRegleLumiere.InitNoColor();
}

void Light::InitTest() {
    InitInfini(XVecteur3(3, 2, 1));
    fRegleLumiere.InitObjetFixe();
}

void Light::InitHeliodon(PersParam& param) {
    Heliodon soleil;
    soleil.Init(param);
    // Must come before the lines below: it resets the direction and all the rules, which they then
    // replace in part.
    InitTest();
    // The sun serves as its own date, and GetNord is already negated, so it is passed as the
    // rotation unchanged.
    const XVecteur3 d = soleil.GetDirSoleil(soleil, soleil.GetNord());
    fDirection.Init(d);
    fRegleOmbre.InitAttenue(int32_t(soleil.GetAttenuation()));
    ColorLight amplifie;
    amplifie.InitAmplifie(int32_t(soleil.GetAmplification()));
    // A sun exactly on the horizon still counts as up. Below it, lit and shaded parts share one
    // rule and so get the same attenuation.
    fRegleLumiere = d.z >= 0 ? amplifie : fRegleOmbre;
}

void Light::InitInfini(const XVecteur3& d, PersParam& param) {
    Heliodon soleil;
    soleil.Init(param);
    InitTest();
    fDirection.Init(d);
    fRegleOmbre.InitAttenue(int32_t(soleil.GetAttenuation()));
    // Unlike InitHeliodon, the height of d is not tested: lit parts are amplified even for a light
    // from below.
    fRegleLumiere.InitAmplifie(int32_t(soleil.GetAmplification()));
}

uint32_t Light::GetTailleOmbrage(VolGroupe& volumes, PersGroupe& objets) const {
    return volumes.GetTailleMasque() + 7 * objets.GetTaille();
}

EqListe* Light::CalculMasqueOmbre(VolGroupe& volumes, char* zone, uint32_t longueur) const {
    if (!zone || longueur <= kTailleMini) {
        KOR_SET_BUG(0, kClasse);
        return nullptr;
    }
    auto* liste = new (zone) EqListe();
    liste->Init(longueur, kCA);
    liste->AjouteFixe(kPA);
    PrmPers pers;
    pers.InitSp7(&volumes, liste, fDirection);
    pers.CalculMasque();
    // Until here the list's capacity is the whole area. Cutting it to the real size lets the
    // caller place the clip group right behind it.
    liste->SetVraieTaille();
    return liste;
}

PersGroupe* Light::CalculClipOmbre(PersGroupe& src, PersGroupe& dst, char* zone,
                                   uint32_t longueur) const {
    if (!zone || longueur <= kTailleMini) {
        KOR_SET_BUG(0, kClasse);
        return nullptr;
    }
    auto* clip = new (zone) PersGroupe();
    clip->Init(longueur);
    if (!fClip || fClip->EstVide()) {
        clip->Init(src);
    } else {
        PersGroupe* sous = dst.GetSGroupe();
        if (!sous) {
            KOR_SET_BUG(0, kClasse);
            return nullptr;
        }
        // The visible part goes to the sub-group in dst and the hidden part to clip, which alone
        // goes on to the shadow split.
        src.PartieVisibleCache(*sous, *clip, *fClip);
        sous->Colorer(fRegleClip);
        // An empty sub-group is not accepted, so it adds no entry to dst.
        if (!sous->EstVide()) dst.AjouteLeSuivant();
    }
    clip->SetVraieTaille();
    return clip;
}

void Light::Ombrer(PrmPers& pers) const {
    PersGroupe* objets = pers.GetObjet();
    if (!objets) return;
    if (!pers.GetVolume()) {
        objets->LumiereSimple();
        return;
    }
    Ombrer(*pers.GetVolume(), *objets);
}

void Light::Ombrer(VolGroupe& volumes, PersGroupe& objets) const {
    const uint32_t taille = objets.GetTaille();
    TmpBuffer tampon;
    void* bloc = tampon.InitPossible(taille);
    const uint32_t obtenu = tampon.GetTaille();
    if (bloc && obtenu > kTailleMini && obtenu >= taille) {
        auto* copie = new (bloc) PersGroupe();
        copie->Init(obtenu);
        copie->Init(objets);
        copie->SetVraieTaille();
        // The copy must be complete before this line, because the emptied group becomes the
        // destination.
        objets.Init();
        Ombrer(volumes, *copie, objets);
        return;
    }
    // The group has not been emptied on this path, so its objects are still there to be relit.
    objets.LumiereSimple();
    KOR_SET_BUG(735, kClasse);
}

void Light::Ombrer(VolGroupe& volumes, PersGroupe& src, PersGroupe& dst) const {
    const uint32_t besoin = GetTailleOmbrage(volumes, src);
    TmpBuffer tampon;
    void* bloc = tampon.InitPossible(besoin);
    const uint32_t b = tampon.GetTaille();
    if (!bloc) {
        CopieSimple(src, dst);
        KOR_SET_BUG(730, kClasse);
        return;
    }
    if (b < besoin) KOR_SET_BUG(729, kClasse);
    if (b <= kTailleMini) {
        CopieSimple(src, dst);
        KOR_SET_BUG(728, kClasse);
        return;
    }
    // The split may already have put clipped parts into dst when it fails, hence the fresh copy of
    // src.
    if (!Ombrer(volumes, src, dst, static_cast<char*>(bloc), b)) {
        CopieSimple(src, dst);
        KOR_SET_BUG(0, kClasse);
    }
}

bool Light::Ombrer(VolGroupe& volumes, PersGroupe& src, PersGroupe& dst, char* bloc,
                   uint32_t b) const {
    EqListe* ombre = CalculMasqueOmbre(volumes, bloc, b);
    if (!ombre) {
        KOR_SET_BUG(0, kClasse);
        return false;
    }
    const uint32_t tailleListe = ombre->GetTaille();
    // The first test keeps the unsigned subtraction from wrapping. With b = 5000 and a list of
    // 4100 bytes, 900 are left and the shading is refused.
    if (tailleListe >= b || b - tailleListe <= kTailleMini) {
        KOR_SET_BUG(0, kClasse);
        return false;
    }
    PersGroupe* clip = CalculClipOmbre(src, dst, bloc + tailleListe, b - tailleListe);
    if (!clip) {
        KOR_SET_BUG(0, kClasse);
        return false;
    }
    const uint32_t tailleClip = clip->GetTaille();
    const uint32_t reste = b - tailleListe - tailleClip;
    PersGroupe* lumiere = nullptr;
    // The left-hand test comes first because reste would have wrapped to a huge value had the clip
    // group overrun its space.
    if (tailleClip <= b - tailleListe && reste >= PersGroupe::EvalueTaille())
        lumiere = dst.GetSGroupe();
    if (!lumiere) {
        KOR_SET_BUG(0, kClasse);
        return false;
    }
    auto* cache = new (bloc + tailleListe + tailleClip) PersGroupe();
    cache->Init(reste);
    clip->PartieVisibleCache(*lumiere, *cache, *ombre);
    cache->Colorer(fRegleOmbre);
    lumiere->Colorer(fRegleLumiere);
    // Accepting the lit parts before adding the shadow group gives the order lit first, shaded
    // last.
    if (!lumiere->EstVide()) dst.AjouteLeSuivant();
    dst.Ajoute(*cache);
    return true;
}

XVecteur3 LumiereObservateur(const PVec3& obs, const XPoint3& cible) {
    XVecteur3 v = obs.GetVecteur(cible);
    XVecteur3 u(0, 0, 1);
    if (v.x == u.x && v.y == u.y && v.z == u.z)
        u = XVecteur3(0, 1, 0);
    else
        v.z = 0;
    // For V = (1, 0, 0) and U = (0, 0, 1), W is (0, 1, 0) and the result is about (0.71, 0.51,
    // 0.49).
    XVecteur3 w(-v.x, -v.y, -v.z);
    w = XVecteur3(w.y * u.z - w.z * u.y, w.z * u.x - w.x * u.z, w.x * u.y - w.y * u.x);
    const auto unite = [](XVecteur3& x) {
        const double n = std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
        // A vector of length zero stays as it is, which avoids a division by zero.
        if (n > 0) x = XVecteur3(x.x / n, x.y / n, x.z / n);
    };
    unite(w);
    unite(u);
    unite(v);
    const double a = std::numbers::pi / 4;
    const double b = 0.767944870877505;
    const double sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b);
    return XVecteur3(sa * v.x + ca * (sb * u.x + cb * w.x), sa * v.y + ca * (sb * u.y + cb * w.y),
                     sa * v.z + ca * (sb * u.z + cb * w.z));
}
