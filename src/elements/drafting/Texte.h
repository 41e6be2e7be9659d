#pragma once
// The text element of the drafting elements (element type 0x1000000D, "Texte"): a block of text
// placed in space. It keeps its characters as UTF-16 (at most 2047 units and a terminating 0),
// an origin, a height vector (the characters' up side) and a width vector (the reading
// direction), the 1-based number of its text style in the owning base's style list, an attach
// point, a frame type and a paragraph width for wrapping (0: lines break only at line breaks).
// Everything that has a size (lines, frame, attach points) comes from a layout of the characters
// in the style's font at 20 points, scaled to the text height.
//
// Flag kHauteurPropre (bit 31): the text keeps its own height (the height vector's length);
// without it the text follows its style's height, and the next frame computation brings the
// stored vectors back to that height.
//
// The origin and the vectors are stored untransformed; GetOrigine and the frame, points and
// drawing parameters go through the owning base's transforms.
//
// Record (little-endian), after the Element3D part (84 bytes with the common part):
//   offset   0  1  record version (3)
//   offset   1  1  second byte (1 for texts made by the system; kept as read)
//   offset   2  2  attach point
//   offset   4  2  frame type
//   offset   6 24  origin (x, y, z doubles)
//   offset  30 24  height vector
//   offset  54 24  width vector
//   offset  78  4  style index
//   offset  82  8  paragraph width
//   offset  90  8  reserved double
//   offset  98  8  reserved double
//   offset 106  4  reserved long
//   offset 110  2  reserved, written 0, ignored on reading
//   offset 112  2  n: text bytes, the final zero included (1 to 2048)
//   offset 114  n  the characters in Mac Roman, one byte each, then a zero byte
// The older record (type code 13, read by Read240905): record version (1 or 2), second byte,
// attach point and frame type (version 2 only), origin, height vector, width vector, style index,
// n and the characters. The history, when there is one, follows the record.

#include "model/elements/Element3D.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Historique;
class StyleTexte;
class Table;
class TAngle;

class Texte : public ElementTx {
public:
    static constexpr uint32_t kType = 0x1000000D;
    // The type code of the record layout before the current one.
    static constexpr uint32_t kTypeAncien = 13;
    static constexpr uint8_t kVersion = 3;
    // UTF-16 units in memory, the terminating 0 included.
    static constexpr int32_t kTailleTexte = 2048;
    // Stored bytes after the Element3D part, the characters excepted.
    static constexpr int32_t kDiskSizeFixe = 114;

    // Flags of the kind.
    static constexpr uint32_t kHauteurPropre = 0x80000000;
    static constexpr uint32_t kAttachDonne = 0x40000000;      // attach point given by its tool
    static constexpr uint32_t kEncadrementDonne = 0x20000000; // frame type given by its tool

    // Frame types.
    static constexpr int16_t kSansCadre = 1, kCadre = 2, kCadreRond = 3;

    // Layout size of every text, in points.
    static constexpr double kTailleReference = 20;

    // One laid-out line: its first UTF-16 unit and its width in layout points.
    struct Ligne {
        int32_t debut = 0;
        double largeur = 0;
    };

    Texte();

    // The element set up from the settings (IElemBase), then origin, vectors, style, own height
    // (flag kHauteurPropre set or cleared), attach point 0 and the Mac Roman characters.
    void ITexte(BaseDD* base, ElemParam* p, const XPoint3& origine, const XVecteur3& hauteur,
                const XVecteur3& largeur, uint32_t style, bool hauteurPropre, const char* texte);

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "Texte"; }

    // ---- Characters

    // Copies at most 2047 UTF-16 units (up to the first 0) and a terminating 0.
    void SetTexte(std::u16string_view texte);
    // The Mac Roman characters (up to the first 0) converted to UTF-16.
    void SetTexteMac(std::string_view texte);
    std::u16string GetTexte() const;
    // UTF-16 units before the terminating 0.
    int32_t Length() const;
    // The characters in Mac Roman, zero-terminated, into out (Length() + 1 bytes); each unit's low
    // byte when some character has no Mac Roman form. Answers whether the conversion held.
    bool GetCharTexte(char* out) const;
    std::string GetCharTexte() const;

    // ---- Placement and settings (stored as given)

    void SetOrigine(const XPoint3* p) { fOrigine = *p; }
    void SetVecHauteur(const XVecteur3* v) { fVecHauteur = *v; }
    void SetVecLargeur(const XVecteur3* v) { fVecLargeur = *v; }
    void SetStyleIndex(uint32_t n) { fStyleIndex = n; }
    void SetEncadrement(int16_t type) { fEncadrement = type; }
    // These two also mark the element modified.
    void SetLargeurParagraphe(double width);
    void SetAttachPt(int16_t attach);
    uint32_t GetStyleIndex() const { return fStyleIndex; }
    int16_t GetEncadrement() const { return fEncadrement; }
    int16_t GetAttachPt() const { return fAttachPt; }
    double GetLargeurParagraphe() const { return fLargeurParagraphe; }
    uint8_t GetVersion() const { return fVersion; }
    uint8_t GetSecondOctet() const { return fSecond; }
    void SetSecondOctet(uint8_t b) { fSecond = b; }
    // The stored values, untransformed.
    const XPoint3& GetOrigineStockee() const { return fOrigine; }
    const XVecteur3& GetVecHauteur() const { return fVecHauteur; }
    const XVecteur3& GetVecLargeur() const { return fVecLargeur; }
    bool HauteurPropre() const { return Is(kHauteurPropre); }

    // The origin transformed by the owning base.
    void GetOrigine(XPoint3* p) override;
    // The text's style from the owning base's list (entry number = style index) unless it is
    // missing or erased: then style is left as it was.
    void GetStyleTexte(StyleTexte& style) const;
    // Width vector x height vector, transformed by the base, at length 1.
    XVecteur3 GetNormal(uint32_t n) override;
    // The plane through GetOrigine with that normal.
    void GetPlan(XPlan& plan, uint32_t n) override;
    bool IsPlan() const override { return true; }
    // The angle at the origin from the first axis of the normal's frame to the width vector,
    // oriented by the normal. Answers 0.
    int16_t GetOrientation(TAngle& a);
    // Turns both vectors in their plane so that the width vector makes angle a with the frame's
    // first axis; lengths and the angle between them kept. Answers 0; not marked modified.
    int16_t SetOrientation(const TAngle& a);

    // ---- Layout, frame and points

    // The lines of the text laid out in its style at 20 points (wrapped at the paragraph width):
    // each line's start and width (the measured width without wrapping or for a line ending with
    // a line break, else the full line width); *largeur (when given) the widest line in model
    // units along the reading direction before the ratio (at the style height).
    std::vector<Ligne> Lignes(const StyleTexte& style, double* largeur) const;
    // The same through a table: mode 1 appends each line's width (double, points), mode 2 each
    // line's start (int32_t); other modes nothing. *width the widest line, *lines their count.
    void LargeurTexteNBLigne(double* width, uint32_t* lines, Table* table, int16_t mode) const;
    // The four frame corners (top left, bottom left, bottom right, top right) and, when points is
    // given, the fourteen characteristic points; stores the drawing origin. Brings the stored
    // vectors to the style height for a text without own height.
    void Get4Pt(XPoint3* corners, XPoint3* points);
    // What the drawing device needs: style, drawing origin, height and width vectors, line
    // spacing and paragraph width, transformed.
    void GetParamDessin(StyleTexte& style, XPoint3& origin, XVecteur3& height, XVecteur3& width,
                        double& lineSpacing, double& paragraphWidth);
    // The drawing origin (the origin moved by the attach point); recomputed first when the box is
    // stale.
    XPoint3 GetOrigineTrace();
    // The box of the four corners. Answers 1.
    int16_t CalculEncombrement() override;

    // ---- Picking

    // Characteristic point n, 0 to 13 (0 answered); -1 otherwise.
    int16_t GetPt(XPoint3* out, uint32_t n) override;
    // The characteristic point nearest to p (lowest number on a tie); 0 when none is nearer than
    // 134217727.
    uint32_t CoinProche(XPoint3* p) override;
    // Whether p lies inside the frame (the angles its sides subtend at p).
    bool Contient(const XPoint3& p);
    // p unchanged when its projection on the plane lies inside the frame; else the nearest foot
    // of p on the lines of the four sides.
    void PointProche(XPoint3* p) override;
    // 0 inside the frame, else the distance to PointProche.
    double DistPtElem(XPoint3* p) override;

    // ---- Output

    // The frame's sides for frame type 2; the style and one text per line for a non-empty text
    // that is not a preview, else the skeleton. 0 or the frame's last answer.
    int32_t DoExplosion(ProcAction& visitor) override;
    // One ActionTxt per non-empty line. Answers 0.
    int32_t DoExploseMultiline(ProcAction& visitor);
    // A stroke per non-empty line and one along the left side. Answers 0.
    int32_t DoSkelette(ProcAction& visitor);
    void Trace(TDessin* drawing) override;
    void TraceSkelette(TDessin* drawing);
    // The stored box: the rectangle of its x and y extremes in a plan-like view; markers of kind 3
    // at its two extreme corners.
    void TraceEncombrement(TDessin* drawing) override;
    // Whether the frame meets the drawing's working plane (1), else 0.
    int32_t CoupeGreen(TDessin* drawing) override;

    // ---- Perspective: one text face on the frame, straight into the group it is given (no
    // sub-group); a text hides nothing (no volume, no mask) and ignores sections.

    // The four frame corners.
    void GetContour(XPoint3* corners) const;
    // A text face and one group header.
    uint32_t GetTailleSeg() const override;
    // GetTailleSeg when the run produces segments or circles, else 0.
    uint32_t GetTailleObj(PrmPers& prm) override;
    // The text face with its placement; nothing when the text is seen edge-on (anomaly 683
    // without an object group).
    void CreeSeg(PrmPers& prm) const override;
    void CreeObj(PrmPers& prm) const override;
    void CreeObjOrient(PrmPers& prm) override { CreeObj(prm); }
    void CreeObjMasque(PrmPers& prm) override { CreeObj(prm); }
    void CreeObjMasqueCoupe(PrmPers& prm) override { CreeObjCoupe(prm); }
    void CreeMasque(PrmPers&) const override {}
    void CreeMasqueCoupe(PrmPers&) const override {}
    void CreeMasqueSansCoupe(PrmPers&) const override {}
    void CreeMasqueInterCoupe(PrmPers&, int32_t) const override {}
    bool IsMasqueCoupe(PrmPers&) override { return false; }
    // The mask list's answer for the four frame corners.
    int32_t ExactVisibleGlobal(EqListe& masks) override;
    // Picking: the sight's answers for the frame as a quadrilateral.
    bool IsInSight(Viseur& sight) override;
    XPoint3 GetPointProche(Viseur& sight) override;
    double DistanceOeil(Viseur& sight) override;
    double DistanceLat(Viseur& sight) override;

    // ---- Element operations

    // Into the text settings (TexteParam): style, own height, attach point, frame, colour; then
    // the common attributes.
    void GetVElemParam(ElemParam* p) const override;
    // Origin and vectors transformed (only = 1 or no history), else the history. Answers 1.
    int16_t ModifierElem(TMatrice4* m, uint8_t only) override;
    // After a copy from source: the layer, then the style brought into the owning base's list.
    void MajListeAnnexe(BaseDD* source) override;

    // ---- Histories (TexteHisto.cpp)

    static constexpr uint32_t kHisto1Pt = 1400;    // normal, origin; height
    static constexpr uint32_t kHistoLTexte = 1401; // normal, origin, direction point; height
    static constexpr uint32_t kHisto2Pt = 1404;    // normal, two clicks; height, offset
    static constexpr uint32_t kHistoParagr = 1405; // as 1404, paragraph width between clicks
    static constexpr uint32_t kHistoPiece = 1607;  // normal, origin, the room; height

    int16_t ExecuteHisto(Historique* history) override;
    int16_t FCreaTxt1Pt(Historique* history);
    int16_t FCreaTxtLTexte(Historique* history);
    int16_t FCreaTxt2Pt(Historique* history);
    int16_t FCreaTxtPiece(Historique* history);

    // ---- Record

    OSErr Read(TKorFile* file) override;
    // The older layout (type code 13), from the layer on.
    OSErr Read240905(TKorFile* file);
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 114 + n
    void* GetHistoriquePos() override { return ApresObjet(this); }

private:
    // Whether every character has a Mac Roman form.
    bool TexteEnMac() const;
    // s in Mac Roman when mac is set (a character without a form gives '?'), else each unit's low
    // byte.
    static std::string EnMac(std::u16string_view s, bool mac);
    // H, the character height, and L, the line spacing, in model units.
    void Mesures(const StyleTexte& style, double* H, double* L) const;
    // The element's pen to the visitor.
    void Plume(ProcAction& visitor) const;
    XVecteur3 TransformeVec(const XVecteur3& v) const;
    double TransformeLongueur(double l) const;
    // The characters of n bytes read from a file (n counted with its zero).
    OSErr LireCaracteres(TKorFile* file, int16_t n);
    // Height and width vectors of a history text: the plane's in-plane directions at height h
    // and width ratio x h.
    void VecteursDuPlan(const XPlan& plan, double h, double ratio);
    // h and ratio of a history text.
    void HauteurEtRatio(Historique* history, double* h, double* ratio) const;

    uint8_t fVersion = kVersion;
    uint8_t fSecond = 1;
    int16_t fAttachPt = 0;
    int16_t fEncadrement = kSansCadre;
    XPoint3 fOrigine;
    XPoint3 fOrigineTrace;
    XVecteur3 fVecHauteur;
    XVecteur3 fVecLargeur;
    uint32_t fStyleIndex = 0;
    double fLargeurParagraphe = 0;
    double fReserve1 = 0;
    double fReserve2 = 0;
    int32_t fReserve3 = 0;
    char16_t fTexte[kTailleTexte] = {};
};

// Registers the kind (current and older type codes) and installs its result kind; 0 or -1.
OSErr EnregistrerTexte();
// Tests: the result kind uninstalled.
void ResetTexte();
