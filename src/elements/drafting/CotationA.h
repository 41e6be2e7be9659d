#pragma once
// The angular dimension (element type 0x1000020C, "CotationA"): the angle between two legs that
// meet at a vertex, drawn as an arc of the dimension's radius from the first leg to the second,
// radial extension lines towards the picked points of the legs, end marks at both ends of the arc
// and one text showing the angle in degrees.
//
// The Cotation origin and extremity are the two ends of the arc (both at the radius from the
// centre) and the normal is the normal of the plane of the angle; the angle runs from the first
// leg counter-clockwise about the normal. The text is placed from the centre by a position taken
// along unit(origin - centre), then along unit(normal x (origin - centre)), and turned about the
// normal by the text angle (degrees).
//
// Stored part (little-endian), after the Cotation part (158 bytes with the common part):
//   offset  0   8  angle, radians
//   offset  8   8  minimum of the angle's window, radians
//   offset 16   8  first extension length
//   offset 24   8  second extension length
//   offset 32  16  text position (two doubles)
//   offset 48   8  text angle, degrees
//   offset 56  24  centre (x, y, z)
//   offset 80  32  text, zero-padded, at most 31 characters
// The older layout (type 0x20C) has the angle as one double, both extension lengths, the text
// position, the centre and the text: no window minimum and no text angle.

#include "elements/drafting/Cotation.h"

#include "foundation/TAngle.h"
#include "foundation/XVecteur2.h"

#include <cstdint>

class Historique;
class PCercle;
class Projection;

class CotationA : public Cotation {
public:
    static constexpr uint32_t kType = 0x1000020C;
    static constexpr uint32_t kTypeAncien = 0x20C;
    static constexpr int32_t kDiskSize = Cotation::kDiskSize + 112;
    // The construction function of the angular tool.
    static constexpr uint32_t kHistoAngle = 1508;
    // The dimension style a construction gives.
    static constexpr int16_t kStyleAngle = 9;

    CotationA();
    ~CotationA() override;

    // The common initialisation (IElemBase).
    void ICotationA(BaseDD* base, ElemParam* p);
    // This dimension made in base as a flat copy of source seen through the projection: common
    // values, colour and dimension style as for CotationL; origin, extremity and centre the
    // source's transformed points projected at height 0; normal (0, 0, 1); both extension
    // lengths, the angle (value and window), the text position, the text angle and the text
    // copied unchanged.
    void ICotationA(BaseDD* base, CotationA& source, const Projection& projection);

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "CotationA"; }

    // ---- Fields

    // At most 31 characters are kept.
    void SetTexte(const char* text);
    std::string_view GetTexte() const { return TexteCotation(fTexte); }
    void SeTextePos(const XVecteur2& position) { fTextePos = position; }
    const XVecteur2& GetTextePos() const { return fTextePos; }
    void SetCentre(const XPoint3& p) { fCentre = p; }
    const XPoint3& GetCentreStocke() const { return fCentre; }
    // The centre, transformed.
    void GetCentre(XPoint3* p) const;
    const TAngle& GetAngle() const { return fAngle; }
    void SetAngle(const TAngle& a) { fAngle = a; }
    double GetLRappel1() const { return fLRappel1; }
    double GetLRappel2() const { return fLRappel2; }
    void SetLRappels(double first, double second) {
        fLRappel1 = first;
        fLRappel2 = second;
    }
    double GetAngleTexte() const { return fAngleTexte; }
    void SetAngleTexte(double degrees) { fAngleTexte = degrees; }
    // Nothing: the text position stays.
    void ResetTextePosition(uint32_t i) override;

    // ---- Geometry

    // 0: the origin, 1: the extremity (transformed); -1 (out unchanged) for any other n.
    int16_t GetPt(XPoint3* out, uint32_t n) override;
    // normal x (origin - centre): the tangent of the arc at the origin (not scaled).
    void GetTangenteDep(XVecteur3& v) override;
    // x = unit(origin - centre), z = GetNormal, y = unit(z x x).
    void GetPlanTexte(XVecteur3& x, XVecteur3& y, XVecteur3& z) override;
    // The value printed with two decimals, no unit.
    std::string FormateValeur(const StyleCotation& style, double valeur) const override;
    // p becomes the nearest point of the full circle of the arc (the centre itself stays).
    void PointProche(XPoint3* p) override;
    double DistPtElem(XPoint3* p) override;
    // 0 or 1: the nearer of origin and extremity (ties give 0).
    uint32_t CoinProche(XPoint3* p) override;
    // (extremity - centre) x (origin - centre) not almost orthogonal to the normal.
    bool IsCoherent() override;
    // The dimension's arc as a circle of the hidden-line engine: centred on the centre with the
    // normal, through the origin, cut from the origin through the arc's middle to the extremity.
    void GetSupportArc(PCercle& cercle);
    // Picking (CotationPers.cpp): the sight's answers for that arc.
    bool IsInSight(Viseur& sight) override;
    XPoint3 GetPointProche(Viseur& sight) override;
    double DistanceOeil(Viseur& sight) override;
    double DistanceLat(Viseur& sight) override;
    // With only = 1 or without history: origin, extremity and centre transformed, the normal
    // as the image of origin + normal less the image of origin; otherwise the history's points.
    // Marks modified; answers 1.
    int16_t ModifierElem(TMatrice4* m, uint8_t only) override;

    // ---- Drawing

    // The extension line of leg i (0 the first, 1 the second) as p-q; false when there is none.
    bool GetLigneRappel(const StyleCotation& style, XPoint3& p, XPoint3& q, uint32_t i, bool force);
    // The extension lines, the arc, then (unless a preview) the end marks and the text. 0.
    int32_t DoExplosion(ProcAction& visitor) override;

    // ---- Histories

    // 1508 runs FCrCotationA; any other function -1.
    int16_t ExecuteHisto(Historique* history) override;
    // The dimension rebuilt from the angular tool's history (normal, vertex, a point of each leg,
    // a point of the arc, optionally the text position): the OR of the codes of the first five
    // reads, -1 when the vertex equals the first leg's point, the two leg points coincide or the
    // result is not coherent.
    int16_t FCrCotationA(Historique* history);

    // ---- Record

    // Cotation's part, then the angular fields; they change only when all were read.
    OSErr Read(TKorFile* file) override;
    // The older layout: no window minimum (it keeps its value) and no text angle (0).
    OSErr Read260199(TKorFile* file);
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 270
    void* GetHistoriquePos() override { return ApresObjet(this); }

private:
    XPoint3 fCentre;
    double fLRappel1 = 0;
    TAngle fAngle;
    double fLRappel2 = 0;
    XVecteur2 fTextePos;
    double fAngleTexte = 0;
    char fTexte[32] = {};
};

// Registers the kind (and the reader of its older layout) in the type-code table; 0 or -1.
OSErr EnregistrerCotationA();
