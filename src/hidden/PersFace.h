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

class PFace4;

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
    // Hatching and text placement reset, kind 0, corner colours of colour-table entry 0, then the
    // quadrilateral of four points in contour order (InitContour), with the attribute or the
    // default one.
    void Init(const XPoint3* points, const Attribut& attribut);
    void Init(const XPoint3* points);
    void Init(const PFace4& face);

    int32_t GetTypeFace() const { return fTypeFace; }
    void SetTypeFace(int32_t type) { fTypeFace = type; }
    void MAJTexte(const PTexte& texte) { fTexte.Init(texte); }
    void MAJCotation(const TMatrice4& m) { fCotation.SetMatrice(m); }
    void SetHachure(const PHachure& hachure) { fHachure.Init(hachure); }
    const PHachure& GetHachure() const { return fHachure; }
    const PTexte& GetTexte() const { return fTexte; }
    const PCotation& GetCotation() const { return fCotation; }
    // A section face whose hatch style (looked up in its database's hatch styles) is a bitmap
    // pattern (hatch kind 2); a section face with any other style, a true hatching. A style that
    // cannot be found counts as a true hatching. Both false for the other kinds.
    bool IsContourBitMap() const;
    bool IsVraieHachure() const;

    uint32_t CalculTaille() const override;
    void SetTaille(uint32_t n) override;
    void SetVraieTaille() override;
    uint32_t GetTailleMini() const override { return EvalueTaille(); }
    // 0 when empty; else the fixed part and a cut of the own cut's entry count.
    uint32_t GetTailleCopie() const override;
    PersObj* Copie(void* place, uint32_t capacite) const override;
    int32_t GetType() const override { return kTypeFace; }

    // By kind, nothing when empty: Trace draws a text or dimension support, a section face as
    // open contours, a plain face filled; TraceLin a support, a true hatching as closed
    // contours; TraceSur a plain face (lit in the colour of corner 0) and a bitmap section face
    // as closed contours. Another kind draws nothing.
    void Trace(TDessin* dessin) const override;
    void TraceLin(TDessin* dessin) const override;
    void TraceSur(TDessin* dessin, uint8_t eclaire) const override;

    // By kind, nothing when empty: 0 a mesh, 1 hatched contours, 5 a text, 6 a dimension.
    void GetBDD(BaseDD* base) const override;
    // What TraceLin draws: a true hatching, a text, a dimension.
    void GetBDDLin(BaseDD* base) const override;
    // What TraceSur draws: a plain face, a bitmap section face.
    void GetBDDSur(BaseDD* base) const override;
    // The same families flattened by the projection onto its plane at height 0.
    void GetBDD(BaseDD* base, Projection* projection) const override;
    void GetBDDLin(BaseDD* base, Projection* projection) const override;
    void GetBDDSur(BaseDD* base, Projection* projection) const override;
    using PersObj::GetBDDSeg;

    // A mesh of the visible sub-facets (776 when it cannot be made, 777 when a sub-facet is
    // refused: no mesh added).
    void GetFaceSimple(BaseDD* base) const;
    // With a projection: anomalies 774 and 775.
    void GetFaceSimple(BaseDD* base, Projection* projection) const;
    // A hatched closed contour of each visible sub-facet in the hatching's style (773 when one is
    // refused; the contours made so far stay).
    void GetFaceCoupe(BaseDD* base) const;
    // With a projection: anomaly 772.
    void GetFaceCoupe(BaseDD* base, Projection* projection) const;
    // A copy of the source text at the face's placement, free of the source's history and
    // family links (anomaly 0 when the source is not a text or no record is had).
    void GetFaceTexte(BaseDD* base) const;
    // With a projection: a temporary copy at the placement (attach point 0) turned by the base
    // into flattened drafting elements (without one, the copy added to the base).
    void GetFaceTexte(BaseDD* base, Projection* projection) const;
    // The source dimension converted as it stands in its database (not moved by the face's
    // transform), through a projection that leaves points unchanged.
    void GetFaceCotation(BaseDD* base) const;
    // The source dimension converted by the base through the projection (without one, as
    // GetFaceCotation(base)).
    void GetFaceCotation(BaseDD* base, Projection* projection) const;

    bool SaveNewDecoupage(PersGroupe& groupe, const CoupFac& coupe) const override;
    CoupFac& Coupe() override { return fCoupe; }
    const CoupFac& Coupe() const override { return fCoupe; }

private:
    // One contour of each visible sub-facet (not widened) drawn in the hatching's style, closed
    // when asked.
    void TraceContours(TDessin* dessin, bool ferme) const;
    void TraceHachure(TDessin* dessin) const { TraceContours(dessin, true); }
    void TraceFaceCoupe(TDessin* dessin) const { TraceContours(dessin, false); }
    // The source text or dimension drawn at the face's placement.
    void TraceFaceSupport(TDessin* dessin) const;
    // The source dimension converted by the base through the projection, as it stands.
    void ConvertitCotation(BaseDD* base, Projection* projection) const;
    // The hatch kind of the style, -1 when it cannot be found.
    int32_t GetGenreHachure() const;

    int32_t fTypeFace = kFaceSimple;
    PHachure fHachure;
    PTexte fTexte;
    PCotation fCotation;
    CoupFac fCoupe; // last: its entries run on into the capacity
};
