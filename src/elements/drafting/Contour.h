#pragma once
// The contour of the drafting elements (element type 0x2000000B, "Contour"): a polyline or a
// closed outline lying in one plane (plan lines, outlines of hatched or filled areas, leader
// lines, the flat faces of a hidden-line result), and the room (ContourPiece, 0x1000010B,
// "ContourPiece"): a contour with a label template, an average height and four reserved values.
//
// The outline is a packed run of sub-elements kept in the element's own record, right after the
// object: each a 16-bit type, a 16-bit count and its points (three doubles, 24 bytes each):
//   type 1 (polyline)  count points;
//   type 2 (arcs)      2 x count points: for each arc an intermediate point and an end point;
//   any other type     no point (the header alone).
// The construction history, when there is one, follows the data directly: it moves whenever the
// data length changes. The record's size (GetTaille) covers the object, the data and the
// history; its room (GetTailleMax) is fixed by the creator and never grows.
//
// Points are indexed 0-based over all sub-elements (an arc sub-element counts 2 x count points),
// stored untransformed and handed out through the owning base's point transform
// (BaseDD::TransformePt), lengths through TransformeLongueur, directions through TransformeVec.
//
// Record (little-endian), after the ElementTEB part (92 bytes with the common part):
//   offset  0   4  interior colour (converted from the palette in files of old colour levels)
//   offset  4   2  Ext0Type
//   offset  6   2  Ext1Type
//   offset  8   2  Ext2Type
//   offset 10   8  ExtVal
//   offset 18  24  normal (x, y, z doubles)
//   offset 42   4  reserved, written 0
//   offset 46   4  L, byte length of the sub-element data
//   offset 50   L  the sub-elements, each: type (2), count (2), its points (24 each)
// A room then adds: n (2) = length of the label template plus its NUL, the template and its NUL
// (n bytes), the average height (8) and four reserved doubles (32).
// Older layouts (read by type code): 0xB, of 17.02.00, has only the reserved value, L and the
// sub-elements (end kinds 0, ExtVal 100, normal (0, 0, 1), the interior colour left as it is);
// 0x1000000B, of 19.06.06, is the current layout without the interior colour; a room of code
// 0x10B is that layout followed by the room part.

#include "model/elements/Element3D.h"

#include <cstdint>

class Attribut;
class EqListe;
class Historique;
class PersFac;
class PVec3;
class PrmPers;
class StyleHachure;
class Viseur;
class XPlan;

class Contour : public ElementTEB {
public:
    static constexpr uint32_t kType = 0x2000000B;
    static constexpr uint32_t kType170200 = 0x0000000B;
    static constexpr uint32_t kType190606 = 0x1000000B;
    // Stored bytes after the ElementTEB part, without the sub-element data.
    static constexpr int32_t kDiskSize = ElementTEB::kDiskSize + 50;

    // Flags of the contour.
    static constexpr uint32_t kFerme = 0x80000000;        // the outline returns to its first point
    static constexpr uint32_t kRempli = 0x40000000;       // the interior is filled
    static constexpr uint32_t kOption = 0x20000000;       // stored and edited; nothing tests it
    static constexpr uint32_t kTraceContour = 0x10000000; // the outline is drawn
    static constexpr uint32_t kRempliCouleur = 0x4000000; // filled in the interior colour

    // Sub-element types and sizes.
    static constexpr int16_t kPolyligne = 1;
    static constexpr int16_t kArcs = 2;
    static constexpr uint32_t kTailleEntete = 4;
    static constexpr uint32_t kTaillePoint = 24;

    // The interior colour of palette entry 0, no end symbol, ExtVal 0, the normal (0, 0, 0), no
    // sub-element; size and room the object's own.
    Contour();

    // The element of a hidden-line result: IElemBase without settings, normal (0, 0, 1) and one
    // polyline of the n points. False, with no sub-element, when the room cannot hold them (or n
    // is outside 0 to 32767).
    bool IContour(BaseDD* base, const XPoint3* points, int32_t n);
    // The record size of a contour of one polyline of n points, without history; 0 for an n
    // outside 0 to 32767.
    static uint32_t TailleContour(int32_t n);

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "Contour"; }

    bool EstFerme() const { return Is(kFerme); }

    // ---- Fields

    // The interior colour; the base's uniform colour when its override is on.
    virtual uint32_t GetCouleurInt() const;
    void SetCouleurInt(uint32_t colour) { fCouleurInt = colour; }
    int16_t GetExt0Type() const { return fExt0Type; }
    int16_t GetExt1Type() const { return fExt1Type; }
    int16_t GetExt2Type() const { return fExt2Type; }
    void SetExt0Type(int16_t k) { fExt0Type = k; }
    void SetExt1Type(int16_t k) { fExt1Type = k; }
    void SetExt2Type(int16_t k) { fExt2Type = k; }
    double GetExtVal() const { return fExtVal; }
    void SetExtVal(double v) { fExtVal = v; }
    void SetNormal(const XVecteur3& n) { fNormal = n; }
    // The normal as stored (not unit, maybe null).
    const XVecteur3& GetNormalStockee() const { return fNormal; }
    int32_t GetReserveContour() const { return fReserve; }
    uint32_t GetLongueurDonnees() const { return fLongueur; }

    // ---- Sub-elements

    // The start of the sub-element data (after the room part for a room).
    virtual unsigned char* GetFirstSousElem();
    const unsigned char* GetFirstSousElem() const {
        return const_cast<Contour*>(this)->GetFirstSousElem();
    }
    // Iteration: with courant null, suivant becomes the first sub-element and the answer is
    // whether there is one; otherwise suivant becomes the header after courant (its points
    // skipped by type and count) and the answer whether it starts before the end of the data.
    bool GetSousElem(const unsigned char* courant, const unsigned char*& suivant) const;
    // A sub-element's type and count.
    static int16_t TypeSousElem(const unsigned char* s);
    static uint16_t NombreSousElem(const unsigned char* s);
    // The points a header calls for: count for a polyline, 2 x count for arcs, 0 otherwise.
    static uint32_t NbPtSousElem(const unsigned char* s);

    // Appends a header at the end of the data (the history moves along): 0, or -1, nothing
    // changed, when the room cannot take it.
    int16_t AddNewType(int16_t type, uint16_t count);
    // Appends a point at the end of the data, likewise.
    int16_t AddPt(const XPoint3* p);
    // Drops every sub-element (the history moves along).
    void ViderSousElem();

    // The number of points over all sub-elements.
    uint32_t GetNbPt() const;
    // Point i of one sub-element, transformed; -1 (out untouched) beyond its points.
    int16_t GetPnt(const unsigned char* s, XPoint3* out, uint32_t i) const;
    // Point i over all sub-elements, transformed: 0, or -1 (out untouched) beyond the last.
    int16_t GetPt(XPoint3* out, uint32_t i) override;
    // Stores the point unchanged at index i: 0, or -1 beyond the last point.
    int16_t SetPt(const XPoint3* p, uint32_t i);
    // The stored (untransformed) point i; the origin beyond the last.
    XPoint3 GetPtStocke(uint32_t i) const;

    // The index of the point nearest p (transformed points; first of equal distances); 0
    // without points.
    uint32_t CoinProche(XPoint3* p) override;

    // ---- Geometry

    // Computes and stores the unit normal from the points (null when they define no plane).
    void CalculNormal();
    // The stored normal at length 1, computed first when it is null; n is ignored.
    XVecteur3 GetNormal(uint32_t n) override;
    // The plane through point 0 with the unit normal (transformed by the base's matrix).
    void GetPlan(XPlan& plan, uint32_t n) override;
    // Marks the element modified; with only = 1 or without history the normal and every stored
    // point are transformed, otherwise the history is. 1.
    int16_t ModifierElem(TMatrice4* m, uint8_t only) override;
    // The box of the outline and end symbol. 1 when there is one, else 0.
    int16_t CalculEncombrement() override;

    // ---- Measures over the outline's sides (ContourVisiteurs.h; arcs are not measured)

    // The point lies inside the outline (a winding count about the unit normal; the point is
    // taken as it is, not projected).
    bool Contient(XPoint3* p);
    // p becomes the contour's point nearest to it: for a filled contour, its projection on the
    // plane when that lies inside; otherwise the nearest point of the sides (of the projection,
    // for a filled contour). p is left when the outline has no side.
    void PointProche(XPoint3* p) override;
    // The distance from p to PointProche of it; 0 for a filled contour that contains p.
    double DistPtElem(XPoint3* p) override;
    // The number (from 1, in walk order, the closing side last) of the side nearest p; 0 without
    // sides.
    int16_t CoteProche(XPoint3* p);
    // Every side's end lies in the plane of GetPlan.
    bool IsPlan() const override;
    // Whether the outline touches or crosses the drawing's working plane: 1 or 0.
    int32_t CoupeGreen(TDessin* drawing) override;
    // The sum of the side lengths.
    double GetPerimetrePiece();
    // The area inside the outline in square metres (ContourMesures.cpp): the outline taken as
    // one polygon through every point in order back to the first (an arc by its two chords),
    // its area measured about the unit normal whatever its orientation. The plane is not used.
    double GetSurface(XPlan* plan);
    // The area in the preferred area unit (square metres, feet or yards); 0 for another unit.
    double GetValeurSurface();
    // "number unit" of the area into a buffer of 256 characters.
    void GetTexteSurface(char* text);
    // The perimeter as a length of the document's unit into a buffer of 256 characters.
    void GetTextePerimetre(char* text);

    // ---- Output

    // Fill (when filled and not a preview) and outline (when drawn) to the visitor. 0.
    int32_t DoExplosion(ProcAction& visitor) override;
    // The end symbol, then the outline walk; 1 when the visitor asked to stop.
    int32_t DoExplosionContour(ProcAction& visitor);
    // The outline walk: a path per sub-element, the closing side when closed. 1 when the visitor
    // asked to stop, else 0.
    int32_t DoExplosionContourBase(ProcAction& visitor);
    // The fill alone, as DoExplosion gives it (filled contours with a hatch style, not in
    // preview): the style's pen and normal, then the fill of its kind. 0.
    int32_t DoExplosionRemplissage(ProcAction& visitor);
    // The fills (ContourHachure.cpp), by kind of hatch style. Hatch lines: the style's pen, then
    // the lines of its angle, spacing and offset, anchored on the model origin's projection on
    // the plane and clipped at the outline (without a style: pi/4, 20000, 0, no pen). 0.
    virtual int32_t DoExplosionHachure(ProcAction& visitor);
    // The interior drawn on the screen by the hatch style's kind (filled contours only).
    void TraceRemplissage(TDessin* drawing);
    // One face of the points 0 to 3 (a missing point at the origin). 0.
    virtual int32_t DoExplosionFace(ProcAction& visitor);
    // The style's vector pattern tiled over the area and clipped at the outline: 1 when the brush
    // names no style, else 0.
    virtual int32_t DoExplosionPatVec(ProcAction& visitor);
    // Opens a concave mask in the list letting through what lies inside the outline, one wedge
    // per side seen along vue and swept along balayage (an arc by its two chords), and accepts
    // it. False when the list had no room for it or the mask came out empty.
    bool GetClip(EqListe& masque, const XVecteur3& vue, const XVecteur3& balayage);
    // A copy of the hatch style the brush names in the base's list; false when there is none.
    bool GetStyleHachure(StyleHachure& copie) const;
    // Nothing unless every display bit 0x7E0 is set; the pen, the device's contour drawing
    // (through the services), the selection marks.
    void Trace(TDessin* drawing) override;

    // ---- Hidden-line runs (ContourPers.cpp)

    // The kind of the hatch style the brush names; 1 (hatch lines) when there is none.
    uint8_t GetGenreHachure() const;
    // Filled with a hatch style of kind 2 (a solid face): the contour hides what lies behind it.
    bool IsOpaque() const;
    // When the contour is planar, its plane (GetPlan), and whether that plane has a normal.
    bool GetPlanSupport(XPlan& plan) const;
    // The unit normal of GetPlan (through the base's transform).
    XVecteur3 GetNormalModele() const;
    // The rectangle in the contour's plane that encloses its outline (circles by their squares,
    // arcs by their boxes), as four corners in order. False without a support plane (anomaly
    // 201), when the outline cannot be walked (748) or when the rectangle is flat.
    bool GetFaceEnglobante(XPoint3* out) const;
    // The render attribute of the filling: the interior colour for the facets of a contour
    // filled in it, else the hatch style's line type, thickness, pattern and colour; the plain
    // attribute of the element (anomaly 747) when the style is missing.
    void SetAttributHachure(Attribut& attribut) const;
    // The contour as one facet: its enclosing rectangle in the hatch attribute, cut to the
    // inside of its outline. False when there is no rectangle.
    bool Converti(PersFac& facette) const;
    // The outline point nearest to a point (the point itself, anomaly 812, without outline).
    XPoint3 GetProche(const XPoint3& point) const;
    // The edge masks of the first sub-element (the closing edge included) as one concave mask
    // hiding the inside of the outline, seen from a point or along a direction, each edge's
    // wedge swept along balayage.
    void GetFac(EqListe& masques, const XPoint3& obs, const XVecteur3& balayage) const;
    void GetFac(EqListe& masques, const XVecteur3& vue, const XVecteur3& balayage) const;
    // The mask of the contour for an observer: the contour's plane turned to face it and moved
    // back by the plane tolerance as a one-plane hiding clip, then the edge masks; nothing for
    // an observer exactly in the plane.
    void CreeMasque(EqListe& masques, const PVec3& obs) const;

    // The pick sight: the nearest point of the contour's plane when it lies inside the outline,
    // else the outline point nearest to it.
    bool IsInSight(Viseur& sight) override;
    XPoint3 GetPointProche(Viseur& sight) override;
    double DistanceOeil(Viseur& sight) override;
    double DistanceLat(Viseur& sight) override;
    // The edge test: '__PA' at the first outline edge the list decides, '__VI' (anomaly 527)
    // when it decides none.
    int32_t ExactVisibleGlobal(EqListe& masques) override;
    // Outline and fill segments; one facet a point; the chords of the arc sub-elements.
    uint32_t GetTailleSeg() const override;
    uint32_t GetTailleFac() const override;
    uint32_t GetTailleCer() const override;
    uint32_t GetTailleObj(PrmPers& prm) override;
    uint32_t GetTailleVolume() const override { return 0; }
    uint32_t GetTailleMasque() const override;
    uint32_t GetTailleMasqueCoupe(PrmPers& prm) const override;
    // The outline (when drawn) in the element's attribute, the hatch lines or vector pattern
    // (when filled with another kind than a solid face) in the hatch attribute.
    void CreeSeg(PrmPers& prm) const override;
    // The facet of Converti.
    void CreeFac(PrmPers& prm) const override;
    // The arcs of arc sub-elements as segments between their points (the outline collector
    // takes segments only).
    void CreeCer(PrmPers& prm) const override;
    // One sub-group: the segments, the chords of arcs when the run takes circles, the facet of a
    // solidly filled contour when it takes facets.
    void CreeObj(PrmPers& prm) const override;
    void CreeObjOrient(PrmPers& prm) override;
    void CreeVolume(PrmPers&) const override {}
    // An opaque contour seen by an observer not in its plane: a sub-list of the run's masks with
    // its mask for the observer.
    void CreeMasque(PrmPers& prm) const override;
    void CreeObjMasque(PrmPers& prm) override;
    void CreeObjMasqueCoupe(PrmPers& prm) override;
    bool IsMasqueCoupe(PrmPers&) override { return false; }
    // An opaque contour in a section: its facet's part inside the section domain hides what lies
    // behind it, bounded by the contour's own mask.
    void CreeMasqueCoupe(PrmPers& prm) const override;
    void CreeMasqueSansCoupe(PrmPers&) const override {}
    void CreeMasqueInterCoupe(PrmPers&, int32_t) const override {}

    // ---- Element operations

    // The construction function of the history's number (ContourHisto.cpp): its answer, or -1
    // for a number that is not a contour's.
    int16_t ExecuteHisto(Historique* history) override;
    void* GetHistoriquePos() override { return GetFirstSousElem() + fLongueur; }
    // The hatch style named by the brush brought from source's list into the own base's list.
    void MajListeAnnexe(BaseDD* source) override;
    // Into the contour settings: line type, thickness, brush, the switches, interior colour,
    // own colour; then the common attributes.
    void GetVElemParam(ElemParam* p) const override;

    // ---- Record

    OSErr Read(TKorFile* file) override;
    OSErr Read170200(TKorFile* file);
    OSErr Read190606(TKorFile* file);
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override;

    // The most room the data of a record of that many stored bytes needs.
    static uint32_t Queue(uint32_t stored);

    // ---- In-place edits of the outline (ContourSommets.cpp): they change the first sub-element
    // only, which must be a polyline, and the record of the contour in the base grows or shrinks
    // by one point (24 bytes) in place, so that the contour keeps its ID. A contour with a
    // construction history is refused: its points would be recomputed from the history. The box
    // and the display lists become stale. 0, or -1 with nothing changed.

    // Inserts p as point s (0 to the count) of the first sub-element of contour id: it comes
    // between points s - 1 and s, after the last point for s = count.
    static int16_t InsererSommet(BaseDD& base, uint32_t id, uint32_t s, const XPoint3& p);
    // Removes point v of the first sub-element of contour id; refused when that leaves fewer
    // than three points.
    static int16_t RetirerSommet(BaseDD& base, uint32_t id, uint32_t v);
    // The points of the first sub-element (0 when it is not a polyline).
    uint32_t GetNbPtPremier() const;
    // The drafting attributes of another contour: line type, thickness, colour, interior colour
    // (as stored), brush, end symbols and their size, normal.
    void CopierAttributs(const Contour& source);

    // ---- Construction functions (ContourHisto.cpp): each rewrites the whole outline as one
    // polyline; 0, or -1 with the outline left as it was.

    // Free outline through the constrained points (two points: an open line); the code of
    // resolving the last point.
    int16_t FCrCont(Historique* history);
    // Rectangle from the normal, two opposite corners and the direction of the first side.
    int16_t FCrContR(Historique* history);
    // Rounded rectangle: as FCrContR with the corner radius as parameter 1; 28 points.
    int16_t FCrContR2(Historique* history);
    // Regular polygon from the normal, centre, first vertex and the number of sides.
    int16_t FCrContPoly(Historique* history);
    // Ellipse from the normal, centre, end of the first axis, a point giving the second axis
    // and the number of points.
    int16_t FCrContEllipse(Historique* history);
    // The quadrilateral between two referenced segments, filled, its outline not drawn.
    int16_t FCrCont2Seg(Historique* history);
    // Points f to l (wrapping round the start when f >= l) of a referenced contour.
    int16_t FCoupeContour2(Historique* history);

protected:
    // Replaces every sub-element by one polyline of the n points: -1, nothing changed, when the
    // record's room cannot hold them with the history (or n is above 65535). The record's size
    // covers the history replayed when the element's own is held aside.
    int16_t EcrirePolyligne(const Historique* history, const XPoint3* points, uint32_t n);
    // Recomputes the normal from the points, putting the stored one back when none comes out.
    void GarderNormale();
    // Marks modified and recomputes the box.
    void Terminer();

public:
protected:
    // The layouts of the contour part.
    enum : int { kDisp170200, kDisp190606, kDispCourante };
    // ElementTEB's part, the contour's fields of that layout, then the sub-elements: the OR of
    // the codes. The fields change only when all were read; the data length then counts the
    // whole sub-elements read.
    OSErr LireContour(TKorFile* file, int disposition);
    OSErr EcrireContour(TKorFile* file);
    // Sets the data length, the record size following (object, data, history).
    void SetLongueur(uint32_t longueur);
    // Offset of the data from the start of the record.
    uint32_t DebutDonnees() const;

private:
    // An opaque contour and a run whose observer (obs) is not nearly in its plane: it hides.
    bool CacheVu(const PrmPers& prm, PVec3& obs) const;
    template <class Operation> auto Viser(Operation operation);
    template <class Vue>
    void AjouteFacettesBord(EqListe& masques, const Vue& vue, const XVecteur3& balayage,
                            int line) const;
    XPoint3 Transforme(const XPoint3& p) const;
    // Inserts n bytes at the end of the data, the history moved after them; false when the room
    // cannot take them.
    unsigned char* Ouvrir(uint32_t n);
    // The stored point i, written to or read from the data; false beyond the last point.
    unsigned char* AdressePt(uint32_t i) const;

    uint32_t fCouleurInt;
    int16_t fExt0Type = 0;
    int16_t fExt1Type = 0;
    int16_t fExt2Type = 0;
    double fExtVal = 0;
    XVecteur3 fNormal;
    int32_t fReserve = 0;
    uint32_t fLongueur = 0;
};

class ContourPiece : public Contour {
public:
    static constexpr uint32_t kType = 0x1000010B;
    static constexpr uint32_t kType190606 = 0x0000010B;
    static constexpr uint32_t kTailleTexte = 256;

    // Empty template, average height and reserved values 0, the normal (0, 0, 1).
    ContourPiece();

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "ContourPiece"; }

    const char* GetTexteBase() const { return fTexteBase; }
    // The text cut to 255 characters.
    void SetTexteBase(const char* text);
    double GetHauteurMoyenne() const { return fHauteurMoyenne; }
    void SetHauteurMoyenne(double h) { fHauteurMoyenne = h; }

    // ---- Measures and label (ContourMesures.cpp); text buffers hold 256 characters

    // Area (square metres) x average height / 100000: cubic metres.
    double GetVolumePiece();
    // The volume in the preferred volume unit, which follows the area unit; 0 for another unit.
    double GetValeurVolume();
    // "number unit" of the volume; the area unit and precision are first copied into the
    // volume preferences.
    void GetTexteVolume(char* text);
    // The average height as a length of the document's unit.
    void GetTexteHauteurMoyenne(char* text);
    // The template with "^S" (area), "^V" (volume) and "^L" (perimeter) expanded into out;
    // out is left untouched when the template and the area and volume texts together exceed
    // 255 characters or when the label would. Whether out was written.
    bool GenererTexte(char* out);
    // The record size without history: the room's own part, 28 bytes per sub-element and 24
    // per point (an arc sub-element counting 2 x count + 1 points).
    uint32_t CalculTailleSansHist() const;
    // Drops the history; the record's size and room become size (CalculTailleSansHist for 0),
    // kept between the end of the data and the room the record has.
    void EffaceHistorique(uint32_t size) override;

    unsigned char* GetFirstSousElem() override;
    int16_t ExecuteHisto(Historique* history) override;
    // The automatic room: the free area around the clicked point bounded by the walls (at most
    // 100 points; the record must have the room for them).
    int16_t FCrPieceAuto(Historique* history);
    static constexpr int32_t kPointsPieceAuto = 100;
    // Stores the average height in the settings, then as a contour.
    void GetVElemParam(ElemParam* p) const override;

    OSErr Read(TKorFile* file) override;
    OSErr Read190606(TKorFile* file);
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override;

private:
    OSErr LirePiece(TKorFile* file);

    char fTexteBase[kTailleTexte];
    double fHauteurMoyenne = 0;
    double fReservePiece[4] = {0, 0, 0, 0};
};

// A contour that holds the room of one polyline of four points inside itself (all at the
// origin when made); the hidden-line code loads a face into it with Set4Pt.
class Contour4 : public Contour {
public:
    Contour4();
    unsigned char* GetFirstSousElem() override { return fPlace; }
    // p0, then each of p1, p2, p3 unless it is within the point tolerance of the last point
    // kept. Four kept: stored; three: the third repeated; fewer: nothing changes. The normal is
    // then recomputed.
    void Set4Pt(const XPoint3 p[4]);

private:
    unsigned char fPlace[kTailleEntete + 4 * kTaillePoint];
};

// The number text of a measure by formatting kind (the precision preference): 2 no decimals
// from 1 on, else 2; 3 six decimals; 4 no decimals from 400 on, else 1; 5 one; 6 two; any
// other kind by magnitude (six decimals below 0.001 down to none from 100 on). The buffer holds
// 256 characters.
void GetTexteValue(double value, char* text, int32_t kind);

// Registers Contour (current code and both older ones) and ContourPiece (current and older
// code) and installs the contour of the hidden-line results. 0, or -1 when the table refuses one.
OSErr EnregistrerContour();
// Tests: the contour of the results uninstalled.
void ResetContour();
