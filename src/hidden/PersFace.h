#pragma once
// The perspective face: a surface (PersSur) that also carries a face kind (0 plain, 1 section
// face with hatching, 5 support of a text, 6 support of a dimension), the hatching of a section
// face, the placement of a supported text and the transform of a supported dimension. Its size
// is the fixed part plus its cut's; the capacity gives the cut its room (a cut of 48 entries at
// least).

#include "hidden/CoupFac.h"
#include "hidden/PCotation.h"
#include "hidden/PHachure.h"
#include "hidden/PTexte.h"
#include "hidden/PersSur.h"

#include <cstdint>

class PersFace : public PersSur {
public:
    enum TypePersFace : int32_t {
        kFaceSimple = 0,
        kFaceCoupe = 1,
        kFaceTexte = 5,
        kFaceCotation = 6,
    };

    // The bytes before the cut.
    static uint32_t TailleFixe();
    // The smallest face: the fixed part and a cut of 48 entries.
    static uint32_t EvalueTaille();

    // Init().
    PersFace();

    // Default attribute, hatching and text placement reset, corner colours of colour-table entry
    // 0, kind 0, corners at the origin, cut '__CA'.
    void Init();
    // Copies the attribute, corner colours and corners, the hatching, the text placement and the
    // kind, with the other's cut or the given one (not the dimension transform).
    void Init(const PersFace& other);
    void Init(const PersFace& other, const CoupFac& coupe);

    int32_t GetTypeFace() const { return fTypeFace; }
    void SetTypeFace(int32_t type) { fTypeFace = type; }
    void MAJTexte(const PTexte& texte) { fTexte.Init(texte); }
    void MAJCotation(const TMatrice4& m) { fCotation.SetMatrice(m); }
    void SetHachure(const PHachure& hachure) { fHachure.Init(hachure); }
    const PHachure& GetHachure() const { return fHachure; }
    const PTexte& GetTexte() const { return fTexte; }
    const PCotation& GetCotation() const { return fCotation; }

    uint32_t CalculTaille() const override;
    void SetTaille(uint32_t n) override;
    void SetVraieTaille() override;
    uint32_t GetTailleMini() const override { return EvalueTaille(); }
    // 0 when empty; else the fixed part and a cut of the own cut's entry count.
    uint32_t GetTailleCopie() const override;
    PersObj* Copie(void* place, uint32_t capacite) const override;
    int32_t GetType() const override { return kTypeFace; }

    bool SaveNewDecoupage(PersGroupe& groupe, const CoupFac& coupe) const override;
    CoupFac& Coupe() override { return fCoupe; }
    const CoupFac& Coupe() const override { return fCoupe; }

private:
    int32_t fTypeFace = kFaceSimple;
    PHachure fHachure;
    PTexte fTexte;
    PCotation fCotation;
    CoupFac fCoupe; // last: its entries run on into the capacity
};
