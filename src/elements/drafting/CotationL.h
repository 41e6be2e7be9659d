#pragma once
// The linear dimension (element type 0x10C, "CotationL"): a chain of n sub-dimensions (SousCotL)
// laid end to end along one dimension line, each with its signed length, the signed extension
// length of the point that ends it, its text offset and its text template ("^0" stands for the
// value).
//
// Chain point 0 is the origin; point i is origin + u (length 1 + ... + length i), u the unit
// vector from origin to extremity (the extremity gives the direction; point n need not be the
// extremity). The measured point of point i lies at point i + e w, e its extension length (the
// first extension length for point 0) and w the unit vector normal x (extremity - origin).
//
// The sub-dimensions are stored inline right after the object, in chain order, and the history
// follows the last of them: a record of n sub-dimensions needs Taille(n) bytes before its
// history. The tools size the record for the sub-dimensions they make.
//
// Stored part (little-endian), after the Cotation part (158 bytes with the common part):
//   offset  0   4  count n (32-bit)
//   offset  4   8  first extension length
//   then n times 64 bytes: length (8), extension length (8), text offset along and across the
//   line (8 + 8), text (32, zero-padded, at most 31 characters).

#include "elements/drafting/Cotation.h"

#include "foundation/XVecteur2.h"

#include <cstdint>

class Historique;
class Projection;

// One step of a linear dimension: 64 bytes in memory as on file.
struct SousCotL {
    double fLongueur = 0; // signed length along the dimension line
    double fLRappel = 0;  // signed extension length of the point that ends the step
    XVecteur2 fDecalage;  // text offset: along the line, then across it
    char fTexte[32] = {}; // template, zero-padded
};
static_assert(sizeof(SousCotL) == 64);

class CotationL : public Cotation {
public:
    static constexpr uint32_t kType = 0x10C;
    static constexpr int32_t kDiskSize = Cotation::kDiskSize + 12; // without the sub-dimensions
    static constexpr int32_t kTailleSousCotL = 64;

    // The record size of a dimension of n sub-dimensions, without history.
    static constexpr uint32_t Taille(uint32_t n) {
        return uint32_t(sizeof(CotationL)) + uint32_t(sizeof(SousCotL)) * n;
    }

    // No sub-dimension.
    CotationL();
    ~CotationL() override;

    // The common initialisation (IElemBase), n sub-dimensions all zero with empty texts. The
    // record must hold them (Taille(n)): n is cut to what its room holds. The record's size
    // becomes at least Taille(n) (a record sized for a history keeps its size).
    void ICotationL(BaseDD* base, ElemParam* p, uint32_t n);
    // This dimension made in base as a flat copy of source seen through the projection: the
    // common values, colour and line attributes of source, its dimension style copied into base,
    // origin and extremity the source's transformed points projected at height 0, normal
    // (0, 0, 1); count, sub-dimensions and first extension length copied unchanged. The record
    // must hold the source's sub-dimensions: -1, nothing done, when it does not; else 0.
    int16_t ICotationL(BaseDD* base, CotationL& source, const Projection& projection);

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "CotationL"; }

    // ---- Chain

    // First extension length e0; sub-dimension 1 gets length1 and extension length e1 and the
    // offset (reset when null). Marks the element modified.
    void Init1(double e0, double length1, double e1, const XVecteur2* offset);
    void Init2(double e0) { fLRap1F = e0; }
    // Sub-dimension i (1 to n) gets length and extension length e; the text when not null; the
    // offset when not null, else its offset is reset. Nothing for i outside 1 to n.
    void Init3(uint32_t i, double length, double e, const XVecteur2* offset, const char* text);
    // i = 0: every sub-dimension's text (nothing for null); else sub-dimension i's. At most 31
    // characters are kept.
    void SetTexte(uint32_t i, const char* text);
    // The text offset of sub-dimension i back to (0, 0); the element marked modified.
    void ResetTextePosition(uint32_t i) override;
    double GetLRap1F() const { return fLRap1F; }
    uint32_t GetNbSousCotL() const { return fNb; }
    // Sub-dimension i, 1-based; null outside 1 to n.
    SousCotL* GetSousCotL(uint32_t i);
    const SousCotL* GetSousCotL(uint32_t i) const;
    // The extension length of chain point i: the first one for 0, sub-dimension i's otherwise
    // (0 beyond n).
    double GetLRappel(uint32_t i) const;

    // Chain point i as stored (untransformed); beyond n, point n.
    XPoint3 GetPtStocke(uint32_t i) const;
    // Chain point i (0 to n), transformed: 0, or -1 with out unchanged when i > n.
    int16_t GetPt(XPoint3* out, uint32_t i) override;
    // Point i - 1 + along X + across Y, (X, Y) the first two axes of GetPlanTexte and the
    // offsets of sub-dimension i transformed as lengths.
    XPoint3 GetTextePos(uint32_t i);
    // The 1-based index of the sub-dimension nearest to p: mode 1 by its text position, mode 2
    // by the middle of its step; ties keep the lower index; 1 when none is nearer than 1e20.
    uint32_t ChercherSousCotLIndex(const XPoint3& p, int16_t mode);
    // Removes chain point k; false when n is 1 or k > n. Point 0: the origin moves to point 1,
    // the extremity by the same vector, the first extension length becomes step 1's and step 1
    // goes. An inner point: its two steps merge (summed lengths, the first's text and offset, the
    // second's extension length). Point n: the last step goes. The later sub-dimensions move
    // down one place and n decreases; the record keeps its size: the caller shrinks it by 64
    // bytes keeping its history at its end (Liste::AgrandirElement(id, -64, history size)).
    bool SuppressionSousCot(uint32_t k);

    // ---- Geometry

    // v = extremity - origin (transformed points, not scaled).
    void GetTangenteDep(XVecteur3& v) override;
    // GetPlan's frame; with the style's readable-text bit, x and y are negated when x points to
    // negative X, or when x.X = 0 and y.X > 0, or when x.X = y.X = 0 and x.Y < 0.
    void GetPlanTexte(XVecteur3& x, XVecteur3& y, XVecteur3& z) override;
    // Extremity - origin not almost parallel to the normal (1e-6 radian).
    bool IsCoherent() override;
    // p becomes its foot on the dimension line (through point 0 along the direction).
    void PointProche(XPoint3* p) override;
    // The distance from p to that foot.
    double DistPtElem(XPoint3* p) override;
    // The chain point 0 to n nearest to p (ties keep the lower index).
    uint32_t CoinProche(XPoint3* p) override;
    // With only = 1 or without history: origin and extremity transformed, the normal as the
    // image of origin + normal less the image of origin, each length the distance between the
    // images of the origin and of the step's old end (lengths follow the matrix's stretch along
    // the line); otherwise the history's points. Marks modified; answers 1.
    int16_t ModifierElem(TMatrice4* m, uint8_t only) override;

    // ---- Picking (CotationPers.cpp): the sight's answers for the segment from chain point 0 to
    // chain point n. A point that cannot be had leaves its end at the origin (anomalies 908 to
    // 915, class "Viseur").
    bool IsInSight(Viseur& sight) override;
    XPoint3 GetPointProche(Viseur& sight) override;
    double DistanceOeil(Viseur& sight) override;
    double DistanceLat(Viseur& sight) override;

    // ---- Drawing (CotationDessin.cpp)

    // The extension line of chain point i as a-b; false when there is none. force: the whole
    // line from the dimension line to the measured point, whatever the style.
    bool GetLigneRappel(const StyleCotation& style, XPoint3& a, XPoint3& b, uint32_t i, bool force);
    // The pen, the extension lines, the dimension line, then (unless a preview) the end marks and
    // one text per sub-dimension. Answers 0.
    int32_t DoExplosion(ProcAction& visitor) override;

    // ---- Histories (CotationLHisto.cpp)

    // The construction functions of the dimension tools (constrained point 1: the normal N).
    static constexpr uint32_t kHistoLineaire = 1500;    // N, P1, P2, position click R
    static constexpr uint32_t kHistoAuto = 1501;        // N, P, Q, R: every element crossed
    static constexpr uint32_t kHistoChaine = 1502;      // N, direction, the m points, R
    static constexpr uint32_t kHistoChaine2 = 1503;     // as 1502
    static constexpr uint32_t kHistoRayonInt = 1504;    // N, a click on a circle, R
    static constexpr uint32_t kHistoRayon = 1505;       // as 1504, the text at R
    static constexpr uint32_t kHistoDiametreInt = 1506; // as 1504, a diameter
    static constexpr uint32_t kHistoDiametre = 1507;    // as 1506, the text at R
    static constexpr uint32_t kHistoAutoSO = 1511;      // as 1501, walls without their openings
    static constexpr uint32_t kHistoAutoTotal = 1513;   // as 1516, the first and last only
    static constexpr uint32_t kHistoAutoSel = 1516;     // as 1501, displayed pickable elements
    static constexpr uint32_t kHistoAutoSelSO = 1517;   // as 1516, walls without openings

    // Dispatches on the function number; -1 for any other number.
    int16_t ExecuteHisto(Historique* history) override;
    // Each answers the OR of the codes of the reads it counts, or -1 on failure (the element
    // then keeps what was written so far).
    // 1500: the dimension line through R parallel to P1-P2, one step of |P2 - P1|, both
    // extension lengths the signed distance from the line to P1-P2.
    int16_t FCrCotationL(Historique* history);
    // 1501, 1511, 1513, 1516, 1517: one step between consecutive crossings of the segment P-Q
    // with the elements (rounded to 0.1 mm), the dimension line through R; as many steps as the
    // record's room holds (at most 200); the record's size follows the steps.
    int16_t FCrCotationLAuto(Historique* history);
    // 1502, 1503: the steps between consecutive points projected on a line through R along the
    // stored direction (turned towards the last point), in whole model units.
    int16_t FCrCotationLChaine(Historique* history);
    // 1504, 1506: the radius from the centre, or the diameter from the point opposite R, of the
    // circle that point 2 references, towards R; the text at the middle.
    int16_t FCrCotationLRadialInt(Historique* history);
    // 1505, 1507: the same with the text moved to R.
    int16_t FCrCotationLRadial(Historique* history);

    // ---- Record

    // Cotation's part, the count and first extension length, then the sub-dimensions; the count
    // is checked against the bytes left and the record's room (the element unchanged when it
    // fails). The OR of the codes.
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 170 + 64 n
    void* GetHistoriquePos() override;
    // The most room the sub-dimensions of a stored record can need.
    static uint32_t Queue(uint32_t stored);

private:
    SousCotL* SousCots();
    const SousCotL* SousCots() const;
    // The record's size made at least size (its room at least as large).
    void TailleAuMoins(uint32_t size);

    uint32_t fNb = 0;
    double fLRap1F = 0;
};

// Inserts x into the ascending table t of *count values unless a value within 1 of it is there
// already; *count grows by one when it inserts. The table must have room for one more.
void InserTab(double x, double* t, uint32_t* count);

// Registers the kind in the type-code table; 0 or -1.
OSErr EnregistrerCotationL();
