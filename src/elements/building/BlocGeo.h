#pragma once
// The shape shared by walls, slabs and openings: a hexahedron of eight corners, four at the
// bottom and four at the top, top corner i standing over bottom corner i. The corners need not
// form a box: faces may lean and need not be rectangles, and every operation works on the corners
// as they are. BlocGeo holds the corners and everything computed from them alone: the fixed
// numbering of corners, edges and faces and the tables relating them, the face planes, the 27
// characteristic points, the lengths, the nearest edge and face for picking, the box, the edges
// sent to a visitor, the cut by the working plane, moving one face onto a plane, and the corners'
// part of the element record.
//
// Numbering (every building kind, tool and edit operation relies on it):
//   corners (point numbering)  0-3 the bottom corners 0-3, 4-7 the top corners 0-3;
//   faces   0-3 the sides, 4 the bottom, 5 the top. Side face f runs through bottom f, top f,
//           top f+1, bottom f+1 (modulo 4); the bottom face lists bottom 0, 1, 2, 3, the top face
//           top 3, 2, 1, 0. Opposite faces: 0 and 2, 1 and 3, 4 and 5;
//   edges   0-3 the bottom edges (edge i from bottom i to bottom i+1), 4-7 the vertical edges
//           (edge 4+i from bottom i to top i), 8-11 the top edges (edge 8+i from top i to top
//           i+1);
//   segment pairs (GetSegIndice, point numbering): (0,1) (1,2) (2,3) (3,0) (4,5) (5,6) (6,7)
//           (7,4) (0,4) (1,5) (2,6) (3,7): bottom edges, top edges, then the verticals.
// The hiding volume of the hidden-line engine numbers its faces otherwise (0 bottom, 1-4 sides,
// 5 top); the two numberings are not mixed.
//
// The 27 characteristic points (GetPt): 0-7 the corners; 8-11 the middles of the bottom edges;
// 12-15 the middles of the vertical edges; 16-19 the middles of the top edges; 20 the centre of
// the bottom face; 21-24 the centres of the side faces 0-3; 25 the centre of the top face; 26 the
// centre of the block (the middle of 20 and 25). The centre of four points is the middle of the
// middles of the first two and of the last two.
//
// Corners are stored in the owning base's own coordinates. The readers said to be transformed
// pass each corner through the base's transform (BaseDD::TransformePt) when the element belongs
// to a base; the others hand out the stored values.
//
// Record (after the Element3D part, little-endian): the eight corners as three doubles each,
// interleaved by corner: bottom 0, top 0, bottom 1, top 1, bottom 2, top 2, bottom 3, top 3
// (192 bytes; 276 with the Element3D part).

#include "model/elements/Element3D.h"

#include <cstdint>

class ElemSec;
class XDroite;

class BlocGeo : public Element3D {
public:
    static constexpr int32_t kDiskSize = Element3D::kDiskSize + 192;
    static constexpr int16_t kNbFaces = 6;
    static constexpr int16_t kNbAretes = 12;
    static constexpr int16_t kNbPoints = 27;
    // The distance of nearest-feature searches that found nothing.
    static constexpr double kLoin = 2e20;

    // Every corner at the origin.
    BlocGeo();
    // The element fields (identity, family links, layer, flags, attributes, reference, the
    // Element3D fields) and the eight corners; the display-list numbers of the destination become
    // 0 (ElemBase::operator=).
    BlocGeo& operator=(const BlocGeo& other) = default;
    // A working copy: every field, but no display lists, so that dropping the copy releases
    // none of the lists the source still uses.
    BlocGeo(const BlocGeo& other);

    // ---- Numbering tables (signed 16-bit numbers in and out; arguments out of range give the
    // answers below and never write beyond the arrays)

    // 0<->2, 1<->3, 4<->5; any other value gives 0.
    static int16_t GetFaceOppose(int16_t face);
    // The four faces other than the face and its opposite, in increasing order; answers how many
    // were written (4, or 0 for a face outside 0-5).
    static int16_t GetFaceLateral(int16_t face, int16_t out[4]);
    // The two faces meeting at an edge: bottom edge i (4, i); vertical edge 4+i (i+3 mod 4, i);
    // top edge 8+i (5, i). Answers 2, or 0 (nothing written) for an edge outside 0-11.
    static int16_t GetFaceLateralSeg(int16_t edge, int16_t out[2]);
    // The faces at the edge's start and end: edges i and 8+i (i+3 mod 4, i+1 mod 4); vertical
    // edges (4, 5). Answers 2, or 0 for an edge outside 0-11.
    static int16_t GetFaceExtremiteSeg(int16_t edge, int16_t out[2]);
    // The edge opposite to the edge in each of its two faces, in the order of GetFaceLateralSeg:
    // bottom i (i+2 mod 4, 8+i); vertical 4+i (4 + (i+3 mod 4), 4 + (i+1 mod 4)); top 8+i
    // (8 + (i+2 mod 4), i). Answers 2, or 0 for an edge outside 0-11.
    static int16_t GetSegLateral(int16_t edge, int16_t out[2]);
    // The four edges of a face: side f (f, 4+f, 4 + (f+1 mod 4), 8+f); 4 (0, 1, 2, 3); 5 (8, 9,
    // 10, 11). Answers 4, or 0 for a face outside 0-5.
    static int16_t GetSegLateralFace(int16_t face, int16_t out[4]);
    // The edge of the face opposite to an edge of it: in side face f, f and 8+f, and 4+f and
    // 4 + (f+1 mod 4); in face 4, i and i+2 mod 4; in face 5, 8+i and 8 + (i+2 mod 4). An edge
    // that is not in the face gives 0.
    static int16_t GetSegOpposeFace(int16_t edge, int16_t face);
    // ---- Corners

    // All eight corners from two arrays of four.
    void SetPtBasHaut(const XPoint3* bas, const XPoint3* haut);
    // One corner; an index outside 0-3 changes nothing.
    void SetPtBas(const XPoint3& p, int32_t i);
    void SetPtHaut(const XPoint3& p, int32_t i);
    // Corner i, transformed (the origin for an index outside 0-3).
    XPoint3 GetPtBas(int32_t i) const;
    XPoint3 GetPtHaut(int32_t i) const;
    XPoint3* GetPtBas(XPoint3* out, int32_t i) const;
    XPoint3* GetPtHaut(XPoint3* out, int32_t i) const;
    // All eight, transformed.
    void GetPtBasHaut(XPoint3* bas, XPoint3* haut) const;
    // The stored corners, untransformed.
    const XPoint3& GetPtBasStocke(int32_t i) const { return ptBas[i & 3]; }
    const XPoint3& GetPtHautStocke(int32_t i) const { return ptHaut[i & 3]; }
    // Corner i in point numbering, transformed: 0, or -1 (nothing written) above 7.
    int16_t GetPt8(XPoint3* out, uint32_t i) const;
    // Characteristic point n, transformed: 0, or -1 with the origin above 26.
    int16_t GetPt(XPoint3* out, uint32_t n) override;
    int16_t GetPtConst(XPoint3* out, uint32_t n) const;

    // ---- Edges and faces (stored corners)

    uint32_t GetNbSegment() override { return kNbAretes; }
    // The start and end corners of an edge; an edge above 11 leaves both untouched.
    void GetSegment(uint32_t edge, XPoint3& a, XPoint3& b) override;
    // Pointers to the stored start and end corners of an edge, for editing in place; nothing
    // written above 11.
    void GetSegPt(XPoint3** a, XPoint3** b, uint32_t edge);
    // The four corners of a face in the face's order; nothing written outside 0-5.
    void GetContourFace(int32_t face, XPoint3 out[4]) const;
    // The segment pairs to draw, in point numbering; answers their number. Here all twelve.
    virtual int32_t GetSegIndice(uint32_t* first, uint32_t* second);

    // ---- Planes and measures (transformed corners)

    // A point of the face and its normal (length 1000, components below 1e-6 set to 0), from
    // three corners P, A, B: side f (bottom f, bottom f+1, top f+1); 4 (bottom 0, bottom 2,
    // bottom 1); 5 (top 0, top 2, top 3); the normal is (B - A) ^ (A - P), both factors first
    // brought to length 1000. It points out of the block for the corner order of Bloc(a, b), in
    // towards it for the other turning. A face outside 0-5 gives the origin and a null normal.
    void GetPlanCN(int32_t face, XPoint3* point, XVecteur3* normal) const;
    // The face's plane through P, turned so that the centre (point 26) lies on its hidden side:
    // always outward. A face outside 0-5 gives the empty plane.
    void GetPlan(XPlan& plan, uint32_t face) override;
    void GetPlanConst(XPlan& plan, int32_t face) const;
    // The plane of the opposite face.
    void GetPlanOppose(XPlan& plan, int32_t face) const;
    // The outward unit normal (length 1).
    XVecteur3 GetNormal(uint32_t face) override;
    // (0, 0, 1) plus the four vertical edge vectors (stored top i - stored bottom i); not
    // normalised.
    XVecteur3 GetVerticaleLocale() const;
    // Rounded to whole model units, half to even: the distance between points 24 and 22 (centres
    // of faces 3 and 1); between points 20 and 25; from point 21 (centre of face 0) to the plane
    // of face 2.
    double GetLongeur() const;
    double GetHauteur() const;
    double GetLargeur() const;

    // ---- Picking

    // The nearest edge (0-11), -1 for none. Each edge counts as the unbounded line through its
    // stored corners. With a drawing, the edge whose line meets the drawing's working plane
    // nearest to p; without, the edge whose line is nearest to p. Ties go to the lower number.
    // (SegProche: the element root's search over GetSegment is exactly this.)

    // The nearest face (0-5) whose bit is clear in mask, -1 for none. With a drawing: the block
    // cut by its working plane, the face of the section segment whose line is nearest to p;
    // without: the face whose plane is nearest to p.
    int32_t FaceProche(XPoint3* p, TDessin* drawing, uint32_t mask) override;
    // The nearest of the four faces lateral to face (GetFaceLateral) whose bit is clear in mask,
    // -1 for none or without a drawing. In a vertical projection only the side faces count, by
    // their distance to the plane through top j, bottom j and bottom j+1; otherwise as
    // FaceProche with a drawing.
    int32_t Face2LatProche(int16_t face, XPoint3* p, TDessin* drawing, uint32_t mask);

    // ---- Output

    // The twelve edges between transformed corners: bottom 0-1, 1-2, 2-3, 3-0, top 0-1, 1-2,
    // 2-3, 3-0, then bottom i to top i; no pen, no visibility bit. Answers 0.
    int32_t DoExplosion(ProcAction& visitor) override;
    // The working-plane cut first when the visitor asks for it, the pen (0, 0, the colour for
    // the visitor's colour mode, the pattern), the twelve edges, the cut after when it was not
    // first. Answers 0.
    int32_t DoTrace(ProcDessin& visitor) override;
    // With a visitor attached to a drawing: the pen (0, 0, the working-plane colour of the
    // preferences, the pattern) and the segments of the block cut by the drawing's working plane
    // (at most six, one per face). Answers 0.
    int32_t DoExplosionGreen(ProcDessin& visitor) override;
    // Whether anything of the element lies on the drawing's working plane: DoExplosionGreen (the
    // kind's own) through a plane-test visitor.
    int32_t CoupeGreen(TDessin* drawing) override;
    // The segments of the working-plane cut into a and b (room for six each); answers their
    // number (0 without a working plane).
    int32_t GetSegGreen(TDessin* drawing, XPoint3* a, XPoint3* b);
    // The same with the block's eight corners already taken (GetPtBasHaut: bottom, then top).
    int32_t GetSegGreen(TDessin* drawing, const XPoint3* coins, XPoint3* a, XPoint3* b);
    // The cut of the block by a plane through point with that normal into segs (room for six);
    // answers their number.
    int32_t CoupePlan(const XPoint3& point, const XVecteur3& normal, ElemSec* segs) const;

    // ---- Box, transformation, faces moved

    // The component-wise extremes of the transformed corners. Answers 1.
    int16_t CalculEncombrement() override;
    // Marks the element modified. With force 1, or without a history, the stored corners are
    // transformed; otherwise only the history's constrained points, so that the next rebuild
    // moves the element. Answers 1.
    int16_t ModifierElem(TMatrice4* m, uint8_t force) override;
    // Moves one face onto a plane, on a copy of the corners: the bottom (top) corners slide along
    // the vertical edge lines; a side face's corners slide along the horizontal edges of the
    // neighbouring side faces. Committed, and true, only when every line met the plane and, with
    // check set, the result is coherent; otherwise the corners stay. A face outside 0-5 gives
    // false. The element is not marked modified.
    bool AjusteSurPlan(const XPlan* plane, int16_t face, uint8_t check);

    // ---- Editing (BlocGeoEdition.cpp). Each face move is AjusteSurPlan with the check: a move
    // that fails leaves the corners as they were; the moves a sequence made before a later one
    // fails stay. Faces outside 0-5 fail at once.

    // Pushes or pulls a face: its plane shifted by distance along the outward normal, or, with
    // distance 0, moved through point (s = the point's signed distance from the face). together:
    // the opposite face first moves by the same displacement (its plane shifted by -s along its
    // own outward normal), so that the block is carried instead of widened; its failure answers
    // -1 at once. A face that will not move onto its plane is tried once more 100 units back.
    // 0 done, -1 failed.
    int16_t Elargir(XPoint3* point, double distance, int16_t face, uint8_t together);
    // Keeps the face and places the opposite face at width inside it. 0 done; 1 when the move
    // failed or the width is below 1 (nothing changed).
    int16_t ForceLargeur(double width, int16_t face);
    // Places the face and its opposite at width / 2 on either side of the centre (point 26),
    // square to the difference of their outward normals; each move succeeds or fails on its own.
    // 0 when at least one moved; 1 when both failed or the width is below 1.
    int16_t ForceLargeurSym(double width, int16_t face);
    // Moves faces 1 and 3, then 4 and 5, by the component of the displacement from -> to along
    // each one's normal; faces 0 and 2 keep their planes (a wall slides along its length and
    // height). In each pair the second face goes first when the first refuses, and then a
    // refusal of the second answers -1 at once. 0 when the last move of each pair succeeded and
    // the block is coherent, else -1.
    int16_t Dep4Faces(XPoint3* from, XPoint3* to);

    // ---- Validity (on the transformed corners)

    // Every corner within the model's range (else false, nothing tallied); no neighbouring
    // bottom corners (anomaly 552), top corners (553) or bottom and top corner (554) nearly
    // equal; the bottom face nearly planar (555) and convex (556); the top face likewise (557,
    // 558); each side face likewise (559, 560). The first failure tallies its anomaly.
    bool IsCoherent() override;
    static bool IsCoherent(const XPoint3* bas, const XPoint3* haut);
    // The side code of the sphere (its cube) against the six outward face planes: '__VI' as soon
    // as it lies wholly outside one; '__PA' when it straddles one; else '__CA'.
    int32_t Voir(const XPoint3& centre, double rayon) const;
    // 0 when p lies in the box widened by 1 unit and the sphere of radius 1 around p is not
    // outside the block; 2e20 otherwise: inside or on the shape, never a positive distance
    // (openings and blocks alike).
    double DistPtElem(XPoint3* p) override;

    // The pen of working-plane sections: the preferences' working-plane colour (palette colour
    // 2 without preferences).
    static uint32_t CouleurPlanTravail();

    // ---- Record

    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 276

protected:
    // A stored corner through the base's transform.
    XPoint3 Transforme(const XPoint3& p) const;

    XPoint3 ptBas[4];
    XPoint3 ptHaut[4];

private:
    // IsCoherent's test itself, without the memory of the last corners found coherent.
    static bool TesteCoherence(const XPoint3* bas, const XPoint3* haut);
};
