#pragma once
// The alias: a mask that stands for another one, kept elsewhere and not owned, forwarding every
// test, cut and object cut to it. The target must stay in place as long as the alias is used.
// Without a target the alias is empty: its tests record an anomaly and answer '__CA', its cuts
// record an anomaly and leave the cut or the object untouched.

#include "hidden/EqPers.h"

#include <cstdint>

class EqAlias : public EqPers {
public:
    EqAlias();

    // Its own footprint.
    static uint32_t EvalueTaille();

    void Init(EqPers* cible) { fCible = cible; }
    EqPers* GetCible() const { return fCible; }

    // No target.
    bool EstVide() const override;
    uint32_t CalculTaille() const override;
    uint32_t GetTailleMini() const override;
    // An alias of the same target.
    EqPers* Copie(void* place, uint32_t capacite) const override;

    int32_t Voir(const Envelope& boite) const override;
    int32_t VoirP(const XPoint3& p) const override;
    int32_t Voir4P(const XPoint3* points) const override;
    int32_t VoirNP(int32_t n, const XPoint3* points) const override;
    int32_t VoirB(const XPoint3* points) const override;
    int32_t VoirC(const PCercle& cercle) const override;
    int32_t ExactVoir(const Envelope& boite) const override;
    int32_t ExactVoirP(const XPoint3& p) const override;
    int32_t ExactVoir4P(const XPoint3* points) const override;
    int32_t ExactVoirNP(int32_t n, const XPoint3* points) const override;
    int32_t ExactVoirB(const XPoint3* points) const override;
    int32_t ExactVoirC(const PCercle& cercle) const override;

    int32_t Coupe(const XPoint3* points, CoupSeg& coupe) const override;
    void Couper(const XPoint3* points, CoupSeg& coupe) const override;
    void Couper(const PCercle& cercle, CoupSeg& coupe) const override;
    void Couper(const XPoint3* coins, CoupFac& coupe) const override;
    void PartVisible(PersObj& objet) override;

private:
    EqPers* fCible = nullptr;
};
