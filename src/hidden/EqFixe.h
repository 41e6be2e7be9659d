#pragma once
// The constant mask: every test answers its code, every cut gets its cut code, which is the same
// except that a constant '__PA' cuts everything as '__VI' (a partial answer hides nothing when
// cutting). It serves as the global entry of lists: '__VI' lets everything through the quick
// tests, '__PA' sends everything on to the members.

#include "hidden/EqPers.h"

#include <cstdint>

class EqFixe : public EqPers {
public:
    EqFixe() = default;

    // Its own footprint.
    static uint32_t EvalueTaille();

    // Answer code, and the cut code that goes with it.
    void Init(int32_t code);
    int32_t GetCode() const { return fCode; }
    int32_t GetCodeCoupe() const { return fCodeCoupe; }

    // Never empty.
    bool EstVide() const override;
    uint32_t CalculTaille() const override;
    uint32_t GetTailleMini() const override;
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

    void Couper(const XPoint3* points, CoupSeg& coupe) const override;
    void Couper(const PCercle& cercle, CoupSeg& coupe) const override;
    void Couper(const XPoint3* coins, CoupFac& coupe) const override;
    // Nothing for '__VI'; otherwise the whole object is hidden.
    void PartVisible(PersObj& objet) override;

private:
    int32_t fCode = 0;
    int32_t fCodeCoupe = 0;
};
