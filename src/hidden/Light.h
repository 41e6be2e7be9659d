#pragma once
// One light of the shading that follows a hidden-line computation: the sun of a date, time and
// place (InitHeliodon) or a light from a given direction (InitInfini), with three recolouring
// rules: the clip rule (parts the light's clip list shows), the shadow rule (parts in the shadow
// of the model's volumes) and the lit rule.
//
// Ombrer splits every object of the computation's group into the part the volumes hide from the
// light and the part they leave lit, and recolours each: the group then holds the lit parts
// first, then one group of the shaded parts. The work lies in at most two temporary blocks (a
// copy of the object group, then the shadow masks, the clip group and the shadow group in one
// block sized in advance by GetTailleOmbrage); blocks of 1024 bytes or less are never used. A
// shading that cannot be done leaves every object visible with its simple lighting.
//
// The clip list lives in the light's own area: a Light is neither copied nor moved; it lives on
// its caller's stack for one shading.

#include "foundation/PVec3.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"
#include "hidden/ColorLight.h"

#include <cstdint>

class EqListe;
class PersGroupe;
class PersParam;
class PrmPers;
class VolGroupe;

class Light {
public:
    static constexpr uint32_t kTailleClip = 1024;
    // Blocks of this size or less are not used.
    static constexpr uint32_t kTailleMini = 1024;

    Light();
    ~Light();
    Light(const Light&) = delete;
    Light& operator=(const Light&) = delete;

    // The clip list in the clip area: decisive code '__VI', a constant '__PA' global entry, no
    // member (an empty list: it clips nothing).
    void RAZClip();
    // Clip rule fixed grey (colour 7); shadow rule fixed black (colour 0).
    void SetGrisClip();
    void SetNoirOmbre();
    // Direction d; the clip list reset; grey clip, black shadow, no lit recolouring.
    void InitInfini(const XVecteur3& d);
    // InitInfini((3, 2, 1)), lit parts in their element colour.
    void InitTest();
    // The sun of the settings: its direction at the settings' date and time (turned by the
    // negated north), shadow attenuated by the attenuation percentage, lit parts amplified by the
    // amplification percentage, or attenuated too when the sun is below the horizon.
    void InitHeliodon(PersParam& param);
    // Direction d with the settings' percentages: shadow attenuated, lit parts amplified.
    void InitInfini(const XVecteur3& d, PersParam& param);

    const PVec3& GetDirection() const { return fDirection; }
    EqListe* GetClip() const { return fClip; }
    const ColorLight& GetRegleClip() const { return fRegleClip; }
    const ColorLight& GetRegleOmbre() const { return fRegleOmbre; }
    const ColorLight& GetRegleLumiere() const { return fRegleLumiere; }
    ColorLight& GetRegleClip() { return fRegleClip; }
    ColorLight& GetRegleOmbre() { return fRegleOmbre; }
    ColorLight& GetRegleLumiere() { return fRegleLumiere; }

    // The bytes the shading of a group needs: the volumes' mask size plus 7 times the group's.
    uint32_t GetTailleOmbrage(VolGroupe& volumes, PersGroupe& objets) const;
    // The shadow mask list built at the start of the area: the volumes' hiding masks seen from
    // the light, its capacity then cut to its size. Null when the area is 1024 bytes or less.
    EqListe* CalculMasqueOmbre(VolGroupe& volumes, char* zone, uint32_t longueur) const;
    // The clip group built in the area: a copy of src when the clip list is empty; otherwise the
    // part the clip list shows goes, recoloured by the clip rule, to a sub-group accepted into
    // dst and the rest to the clip group. Its capacity is then cut to its size. Null when the
    // area is 1024 bytes or less or no sub-group can be opened in dst.
    PersGroupe* CalculClipOmbre(PersGroupe& src, PersGroupe& dst, char* zone,
                                uint32_t longueur) const;

    // The shading of a computation: of its object group by its volume group.
    void Ombrer(PrmPers& pers) const;
    // The group shaded in place: copied into a temporary block, emptied, and the copy shaded
    // back into it. Without room for the copy, simple lighting (anomaly 735).
    void Ombrer(VolGroupe& volumes, PersGroupe& objets) const;
    // src shaded into dst, in a temporary block of GetTailleOmbrage bytes (a smaller block, 729,
    // is used as it is); without a usable block or when the shading fails, dst becomes a copy of
    // src with simple lighting (728, 730, or 0).
    void Ombrer(VolGroupe& volumes, PersGroupe& src, PersGroupe& dst) const;
    // The shading in a block of b bytes; false when it cannot be done.
    bool Ombrer(VolGroupe& volumes, PersGroupe& src, PersGroupe& dst, char* bloc, uint32_t b) const;

private:
    PVec3 fDirection;
    EqListe* fClip = nullptr;
    alignas(8) char fZoneClip[kTailleClip] = {};
    ColorLight fRegleClip;
    ColorLight fRegleOmbre;
    ColorLight fRegleLumiere;
};

// The light from the viewer's side: V the view vector (observer less target, or the direction
// of a parallel view) laid flat unless it is exactly (0, 0, 1) (then U = (0, 1, 0), else
// U = (0, 0, 1)), W = -V x U; all three of length 1; the light is sin 45 V + cos 45 (sin 44 U +
// cos 44 W).
XVecteur3 LumiereObservateur(const PVec3& obs, const XPoint3& cible);
