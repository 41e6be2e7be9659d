#pragma once
// The base of the dimensions (the linear dimension CotationL and the angular dimension
// CotationA): the two defining points, the normal of the plane the dimension lies in and the
// number of its dimension style in the base's dimension-style list (SCotListe, 1-based; -1 until
// a tool gives one).
//
// The points and the normal are stored untransformed; every point handed out goes through the
// owning base's point transform (BaseDD::TransformePt) and every drawing length through
// BaseDD::TransformeLongueur, so that a dimension of a library document is drawn at its
// placement.
//
// Stored part (little-endian), after the Element3D part (84 bytes with the common part):
//   offset  0  24  origin (x, y, z doubles)
//   offset 24  24  extremity
//   offset 48  24  normal
//   offset 72   2  style number (16-bit signed)
// The kinds' own fields follow.

#include "model/elements/Element3D.h"

#include <cstdint>
#include <string>
#include <string_view>

class EqListe;
class PrmPers;
class Projection;
class StyleCotation;
class StyleTexte;

class Cotation : public ElementTx {
public:
    static constexpr int32_t kDiskSize = Element3D::kDiskSize + 74;
    // Room of a stored text (template, formatted value, expanded text): 31 characters and the
    // terminating zero.
    static constexpr int kTailleTexte = 32;

    // Both points and the normal null, style -1.
    Cotation();

    // ---- Fields (stored as given; handed out transformed)

    // The three geometric fields; the style number too unless it is -1.
    void SetCotation(const XPoint3& origine, const XPoint3& extremite, const XVecteur3& normale,
                     int16_t style);
    void SetOrigine(const XPoint3& p) { fOrigine = p; }
    void SetExtremite(const XPoint3& p) { fExtremite = p; }
    void SetNormale(const XVecteur3& n) { fNormale = n; }
    // Answers 0.
    int16_t SetStyleIndex(int16_t index) {
        fStyle = index;
        return 0;
    }
    int16_t GetStyleIndex() const { return fStyle; }
    const XPoint3& GetOrigineStockee() const { return fOrigine; }
    const XPoint3& GetExtremiteStockee() const { return fExtremite; }
    const XVecteur3& GetNormaleStockee() const { return fNormale; }

    void GetOrigine(XPoint3* p) override;
    // 0 with the transformed extremity.
    int16_t GetExtremite(XPoint3* p) override;
    // The unit normal: the stored one, (0, 0, 1) when it is null, transformed as the difference
    // of the images of its tip and of the model origin, then scaled to 1. n is ignored.
    XVecteur3 GetNormal(uint32_t n) override;
    // The plane through the transformed origin with GetNormal.
    void GetPlan(XPlan& plan, uint32_t n) override;
    bool IsPlan() const override { return true; }
    // x = unit(extremity - origin), z = GetNormal, y = unit(z x x), from transformed points.
    void GetPlan(XVecteur3& x, XVecteur3& y, XVecteur3& z);

    // ---- The kinds' own operations

    // The tangent of the dimension line at its start; the base leaves v unchanged.
    virtual void GetTangenteDep(XVecteur3& v);
    // The frame of the texts; the base does nothing.
    virtual void GetPlanTexte(XVecteur3& x, XVecteur3& y, XVecteur3& z);
    // The text offset of text i back to its default place; the base does nothing.
    virtual void ResetTextePosition(uint32_t i);

    // ---- Styles and texts

    // The base's dimension style at the style number (whole record); style keeps the values it
    // had when the list holds no such style.
    void GetStyleCotation(StyleCotation& style) const;
    // The base's text style named by the dimension style; textStyle unchanged when there is none.
    void GetStyleTexteCotation(StyleTexte& textStyle) const;
    // The template with every "^0" replaced by the formatted value (FormateValeur), cut to 31
    // characters; a caret followed by anything else is copied unchanged.
    std::string TraiterTexte(const StyleCotation& style, std::string_view modele, double valeur);
    // The value as a dimension shows it, cut to 31 characters. Here a length in the style's
    // unit: the document's unit of length when the style's unit number is the document's, or
    // when the application's unit list has no such entry (0 stands for the current unit);
    // otherwise the application's unit of that number.
    virtual std::string FormateValeur(const StyleCotation& style, double valeur) const;

    // ---- Element operations

    // After a copy from source into this element's base: the common part, then the dimension
    // style of source added to this base's styles (a style of the same name reused) and its new
    // number taken (1 when none can be had), then the same for its text style.
    void MajListeAnnexe(BaseDD* source) override;
    // Into the dimension settings (a CotaParam): the own colour and the style number; then the
    // common attributes.
    void GetVElemParam(ElemParam* p) const override;
    // The selection colour when selected, else the displayed colour, as the pen; the box when the
    // view is vertical, the element selected and the preferences show boxes of selected
    // elements; then the dimension's text style given to the drawing and the element exploded
    // into a drawing visitor of mode 3.
    void Trace(TDessin* drawing) override;
    // The box of the explosion; answers 1.
    int16_t CalculEncombrement() override;
    // The box, recomputed first when stale, drawn as the edges of a block.
    void TraceEncombrement(TDessin* drawing) override;

    // ---- Hidden-line runs (CotationPers.cpp): one dimension face, drawn flat in its plane;
    // nothing hidden by it.

    // The run's observer lies in the dimension's plane (never without an observer).
    bool VueDeProfil(const PrmPers& prm) const;
    // The quadrilateral in the dimension's plane that encloses its box; false without a box or
    // when none encloses it.
    bool GetContour(XPoint3* out) const;
    // The list's answer for the four points of GetContour.
    int32_t ExactVisibleGlobal(EqListe& masques) override;
    // One dimension face, in runs that take segments or circles.
    uint32_t GetTailleSeg() const override;
    uint32_t GetTailleObj(PrmPers& prm) override;
    // The dimension face with the element's attribute and the base's placement (anomaly 579
    // without an object group); nothing when seen edge-on.
    void CreeSeg(PrmPers& prm) const override;
    void CreeObj(PrmPers& prm) const override;
    void CreeObjOrient(PrmPers& prm) override;
    void CreeObjMasque(PrmPers& prm) override;
    void CreeObjMasqueCoupe(PrmPers& prm) override;
    void CreeVolume(PrmPers&) const override {}
    void CreeMasque(PrmPers&) const override {}
    void CreeMasqueCoupe(PrmPers&) const override {}
    void CreeMasqueSansCoupe(PrmPers&) const override {}
    void CreeMasqueInterCoupe(PrmPers&, int32_t) const override {}
    bool IsMasqueCoupe(PrmPers&) override { return false; }

    // ---- Record

    // Element3D's part, then the dimension's fields; the fields change only when all were read.
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 158

protected:
    XPoint3 Transforme(const XPoint3& p) const;
    double TransformeLongueur(double l) const;
    // The unit direction of the dimension line, transformed.
    XVecteur3 GetDirection() const;
    // Copies what the projected copies share: common values, colour, the dimension style copied
    // into base (its number here taken), the points projected at height 0 and the normal
    // (0, 0, 1).
    void IProjection(BaseDD* base, Cotation& source, const Projection& projection);

    XPoint3 fOrigine;
    XPoint3 fExtremite;
    XVecteur3 fNormale;
    int16_t fStyle = -1;
};

// Copies a text into a fixed field of 32 bytes: at most 31 characters, the rest zeros.
void CopieTexteCotation(char* field, std::string_view text);
// The text of a fixed field of 32 bytes (up to its first zero, at most 32 characters).
std::string_view TexteCotation(const char* field);
