#pragma once
// The drawing of one document view: the 2D device extended with the third dimension. It owns the
// projection of the current view (plan, parallel or conical), the seven stored views of the
// window (a camera each), the clip state of the view (none, section cut, section) with its clip
// window and three clip lists, the hidden-line parameters of the view and a saved working plane.
// Its primitives take model points: a point goes through the projection to the projection plane's
// 2D coordinates (the 2D device's user coordinates) and from there to the device. Segments,
// markers and faces are first cut by the active clip list, so that a section-cut view shows only
// what lies behind the working plane and a section view only what lies in it.
//
// Stored views: 0 plan, 1 3D view (parallel), 2 conical perspective, 3 section cut (clip type 2),
// 4 section (clip type 3), 5 and 6 elevations along +x and +y.
//
// Clip lists (hiding lists, each opened by a constant '__PA' entry):
//   window  the sight planes of the visible window seen from the observer;
//   cut     a one-plane hiding volume on the working plane reversed and moved 1 unit away, then
//           the window's planes: what lies behind the plane or less than 1 unit in front of it;
//   section the working plane reversed and the working plane, each moved 1 unit along its own
//           normal: what lies within 1 unit of the plane.
// The element drawing operations (DrawBloc ... DrawPntB) are in TDessinElements.cpp, the arcs,
// texts, arrows and cross-hair in TDessinArcTexte.cpp, the accessories' pages and images in
// TDessinImage.cpp.

#include "drawing/Photo.h"
#include "drawing/TDessin2D.h"

#include "foundation/PlanProj.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"
#include "hidden/VolClip.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class BaseDD;
class ElemBase;
class EqListe;
class PrmPers;
class ProcAction;
class Projection;
class XPlan;

class TDessin : public TDessin2D {
public:
    static constexpr uint32_t kNbPhotos = 7;
    // The storage of each clip list, in bytes.
    static constexpr uint32_t kTailleClip = 512;

    TDessin();
    ~TDessin() override;

    // ---- Overrides of the 2D device

    // Ends a pass: no longer drawing, the buffer copied to the window at once, the clip back to
    // the visible rectangle, the context given back.
    void EndDrawing(BaseDD* base) override;
    // The 2D scale, then the camera and the clip window and lists rebuilt (see the source).
    // 0 on success; the 2D device's code; 1 when the visible rectangle is empty.
    int16_t SetScale(const XPoint2* centre, int32_t num, int32_t den, uint8_t keepOld) override;
    using TDessin2D::SetScale;

    // ---- Projection and points

    Projection* GetProj() const { return projection; }
    // Replaces the projection (the old one is not deleted: the caller keeps it).
    void SetProj(Projection* p) { projection = p; }
    int16_t GetTypeProj() const;
    bool IsProjVerticale() const;
    XPoint2 Projette(const XPoint3& p) const;
    XPoint3 GetObsClic() const;
    // 1 without a projection; else the OR of the 2D conversions (nonzero: a point out of range).
    int16_t User3ToDeviceCoord(const XPoint3* points, DevPointReel* out, int32_t n) const;
    void MoveTo(const XPoint3* p);
    void LineTo(const XPoint3* p);
    void DrawPLine(const XPoint3* points, int32_t n, uint8_t closed);
    void FillArea(const XPoint3* points, int32_t n);
    // The area the points enclose filled in the colour with the 8 x 8 pattern of that number in the
    // pattern list (0: solid); the brush is restored.
    void FillPolygone(const XPoint3* points, int32_t n, uint32_t colour, uint32_t pattern = 0);
    // Nothing when the first mask of the active clip list (after its global entry) hides p.
    void DrawMarker(const XPoint3* p, int32_t type, uint32_t colour);
    using TDessin2D::DrawMarker;

    // ---- Segments

    // The segment cut by the active clip list and projected; flag goes to the first MoveTo2.
    void DrawSeg(const XPoint3& a, const XPoint3& b, uint8_t flag);
    // Cut by the window list whatever the clip type.
    void DrawSegTrav(const XPoint3& a, const XPoint3& b);
    // Not cut: the projected polyline as one path.
    void DrawSegSansClip(const XPoint3& a, const XPoint3& b);
    // The twelve edges of an eight-corner box, each drawn once, as one path.
    void DrawOptBlocTrav(const XPoint3* corners);
    // The visible piece of a cut segment: false unless exactly one piece remains.
    bool CouperSegment(const EqListe* liste, const XPoint3& a, const XPoint3& b, XPoint3& s,
                       XPoint3& e) const;

    // ---- Stored views

    uint32_t GetIndexPhoto() const { return indexPhoto; }
    void SetIndexPhoto(uint32_t i) { indexPhoto = i; }
    void GetPhoto(uint32_t i, Photo* photo) const;
    void SetPhoto(uint32_t i, const Photo& photo);
    void GetCurrentPhoto(Photo* photo) const { GetPhoto(indexPhoto, photo); }
    void SetPhotoScale();
    void InitProjectionPhoto(uint32_t i, const Photo& photo);
    void SelectPhoto(uint32_t i, const Photo& photo);
    void SelectPhoto(uint32_t i);
    void ResetPhoto(const XPoint3& cible, const XPoint3& observateur);
    // Whether stored view i has been shown on this device (its camera installed) since the
    // device was made: a view never shown still has the camera it started with.
    bool VueMontree(uint32_t i) const { return i < kNbPhotos && vuesMontrees[i]; }

    // ---- Clip state

    int16_t GetTypeClip() const { return typeClip; }
    void SetTypeClip(int16_t t) { typeClip = t; }
    void MakeNewClip() { nouveauClip = 1; }
    void SetNewClip(uint8_t v) { nouveauClip = v; }
    bool IsNewClip() const { return nouveauClip != 0; }
    void MiseAJourClipVol();
    bool IsPers() const { return resultatPers != 0; }
    void SetPers(uint8_t v) { resultatPers = v; }
    EqListe* GetClipActif() const { return clipActif; }
    EqListe* GetClipFenetre() const { return clipFenetre; }
    EqListe* GetClipCoupe() const { return clipCoupe; }
    EqListe* GetClipSection() const { return clipSection; }
    int16_t GetModeFaces() const { return modeFaces; }
    void SetModeFaces(int16_t m) { modeFaces = m; }

    // ---- Working plane

    bool GetPlanTravail(XPoint3& origine, XVecteur3& normale) const;
    bool GetPlanTravail(PlanProj& plan) const;
    bool GetPlanTravail(XPlan& plan) const;
    bool GetPlanProj(XPoint3& origine, XVecteur3& normale) const;
    void SetPlanTravail(const XPoint3& origine, const XVecteur3& normale);
    void PermuteGreen();
    // Copies the working plane into the saved plane (the owning view's palette has nothing to
    // refresh until views exist).
    void ChangeOldGreen();

    // ---- Scale

    // Zooms so that the boxes of the displayable family heads fill the view (5 % margin).
    void SetAutoScale(BaseDD* base);
    // The rectangle of the projection plane that holds the boxes of the displayable family heads
    // as the current projection shows them; false when no element has a box.
    bool EncombrementProjete(BaseDD* base, Rect2& r);

    // ---- Hidden-line parameters

    void InitPrmPers();
    PrmPers* GetPrmPers() const { return prmPers; }

    // ---- Arcs, texts, arrows and cross-hair (TDessinArcTexte.cpp)

    // The arc from p1 to p2 through p3; whole = 1: the full circle through the three points.
    void DrawArc(const XPoint3* p1, const XPoint3* p2, const XPoint3* p3, int32_t whole);
    // The circle through a, b and m (entier) or the arc from a to b through m, cut by the active
    // clip list: drawn whole when nothing of it is hidden, else each visible piece as an arc.
    void DrawCercle(const XPoint3& a, const XPoint3& b, const XPoint3& m, bool entier);
    // A text of one or more lines (line feeds or carriage returns), laid out at 20 points and
    // drawn line by line scaled and sheared to the projection of its height and width vectors.
    void DrawText(const XPoint3& origine, const XVecteur3& hauteur, const XVecteur3& largeur,
                  double interligne, double largeurParagraphe, std::u16string_view texte);
    // Widens (min, max) to hold the text's lines (at most 2047 characters).
    static void EncombrementText(const XPoint3& origine, const XVecteur3& hauteur,
                                 const XVecteur3& largeur, double interligne, const char* texte,
                                 XPoint3& min, XPoint3& max);
    // An arrow from p along v (v rescaled in place to 30 pixels).
    void DrawVecteur(const XPoint3* p, XVecteur3* v);
    // The same arrow sent to a visitor as segments, at the vector's own length (its head a fifth
    // of it), turned to face the view.
    void DoExplosionVecteur(ProcAction& visitor, const XPoint3& p, const XVecteur3& v) const;
    // The cross-hair through p turned by angle in the working plane.
    void LineVH(const XPoint3* p, double angle);
    void VisualiseCible();

    // ---- Element drawing (TDessinElements.cpp)

    // A block's working-plane cut and edges, in whole pixels. Within a session of kept blocks,
    // what a block of the base drew is kept and drawn again as it was while nothing it depends on
    // changed: the base (its count of modifications, regenerations and element-list changes, its
    // element count), the view (see DebutBlocsGardes), the block's pen colour and selection, and
    // the blocks whose mouths it shows (their flags). On the screen's image the pixels its paths
    // lit when drawn again so are kept too, and the next redraws write them without walking the
    // paths while the image and its frame are the same (TDessinDevice::RedrawPathNoted).
    virtual void DrawBloc(ElemBase& bloc);
    // How many kept blocks were drawn again from their pixels, over this drawing's life.
    int64_t BlocsRedessinesEnPixels() const;
    // A redraw of the model opens a session of kept blocks for its passes and closes it at their
    // end. Opening compares what the drawing of a block takes from the view (the projection, the
    // scale and centre, the drawable, the active clip list's content and type, the working plane,
    // the work-plane and selection colours, paper or screen) with the last session's, and forgets
    // every kept block when anything differs. No session in a conical view, nor when the active
    // clip list is not one of the view's own.
    void DebutBlocsGardes();
    void FinBlocsGardes();
    // The box of corners bas[4] and haut[4]: the bottom outline, and when the view is not
    // vertical the top outline and the verticals.
    void DrawFastBloc(const XPoint3* bas, const XPoint3* haut);
    void DrawSegment3(const XPoint3& p1, const XPoint3& p2);
    // A face of n corners (3 or 4) filled unlit in the colour: whole when the active clip list
    // leaves it wholly visible, not at all when it hides it; a face it cuts is filled whole in a
    // view without clip type (the 2D device clips it to the view) and left out in a section.
    // A face of 3 or 4 corners filled in the colour: wholly when the active clip shows it
    // whole, nothing when it hides it, otherwise the part it shows, cut as a perspective facet
    // and drawn unlit. DrawFaceSansClip fills it without any clip (a face of a hidden-line
    // result, already cut).
    void DrawFace(const XPoint3* corners, int32_t n, uint32_t colour);
    void DrawFaceSansClip(const XPoint3* corners, int32_t n, uint32_t colour);
    // A construction point of that force (user units): a square around it when the force is
    // larger than a pixel, else a dot.
    void DrawPntB(const XPoint3& p, double force);

    // ---- Pages and images of 2D accessories (TDessinImage.cpp)

    // Draws page `page` (1-based; brought into range) of a PDF document, or an image, placed as
    // an accessory: origin in model coordinates, orientation in radians, scale echelle; the
    // media box centred when mediaBox is set, else the crop box; multiply blend when asked; the
    // clip polygon of nbClip model points (x and y taken as user coordinates) limits it.
    // False when nothing could be read.
    bool DrawImageAccessoire(const std::string& chemin, const XPoint3& origine, double orientation,
                             double echelle, int32_t page, bool mediaBox, bool multiplier,
                             const XPoint3* clip = nullptr, int32_t nbClip = 0);
    // The mark of a missing library item: a type-3 marker in colour 0 at the middle of the box,
    // and the message centred there at 1/25 of the box's diagonal.
    void DrawElementManquant(const XPoint3& min, const XPoint3& max, std::u16string_view message);

    // ---- Fields, in the order of the design

    Projection* projection = nullptr;
    Projection* projectionPrecedente = nullptr;
    PlanProj planTravailPrecedent;
    PrmPers* prmPers = nullptr;
    EqListe* clipActif = nullptr;
    EqListe* clipFenetre = nullptr;
    EqListe* clipCoupe = nullptr;
    EqListe* clipSection = nullptr;
    alignas(8) char zoneFenetre[kTailleClip] = {};
    alignas(8) char zoneCoupe[kTailleClip] = {};
    alignas(8) char zoneSection[kTailleClip] = {};
    VolClip volumeClip;
    uint8_t nouveauClip = 0;
    int16_t typeClip = 0;
    uint32_t indexPhoto = 0;
    Photo photos[kNbPhotos];
    bool vuesMontrees[kNbPhotos] = {};
    uint8_t resultatPers = 0;
    int16_t modeFaces = 0;
    uint8_t greenGLPerime = 1;
    // The active tool's last point under OpenGL: it widens the depth range of the projection.
    std::optional<XPoint3> pointSuiviGL;

private:
    struct BlocsGardes;
    std::shared_ptr<BlocsGardes> blocsGardes;
};

// The page of a document of nbPages pages that an accessory asking for `demande` shows: the
// request when within 1..nbPages, the last page above, the first page below (0 or negative).
int32_t PageAccessoire(int32_t demande, int32_t nbPages);
