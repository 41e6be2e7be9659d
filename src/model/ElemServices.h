#pragma once
// What the element root asks of the subsystems built after the model: the drawing devices, the
// hidden-line engine, the pick sight, the perspective construction, the intersections of the
// drafting kinds and the element dialogs. The root's default operations that need them (Element
// root, ElemBase.h) call the installed services; each subsystem derives from ElemServices,
// overrides what it provides and installs the result at launch (SetElemServices).
//
// Until something is installed the services do the least the callers expect: nothing is drawn,
// a dialog answers "cancel", nothing takes part in a perspective (sizes 0, nothing created, not
// in sight), no intersection is found, no display list is made (so none needs releasing), no
// device draws through OpenGL, visitors take no element, and accessories name no library.

#include "foundation/FourCC.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>
#include <functional>

class BaseDD;
class CreePersK;
class CreePersM;
class ElemBase;
class Element3D;
class ElementPlat;
class EqListe;
class EqPers;
class PersFac;
class PrmCoupe;
class PrmPers;
class ProcAction;
class ProcDessin;
class StyleTexte;
class TDessin;
class TKorDoc;
class Viseur;
class XDroite;

class ElemServices {
public:
    // A distance that no picking ever prefers.
    static constexpr double kLoin = 2147483647.0;

    ElemServices() = default;
    virtual ~ElemServices();
    ElemServices(const ElemServices&) = delete;
    ElemServices& operator=(const ElemServices&) = delete;

    // ---- Drawing devices

    // Releases an element's display lists (names 0 are none).
    virtual void LibereListesGL(uint32_t liste, uint32_t listeSection);
    // An element traced by a drawing visitor: by default the element sends what it explodes
    // into (ElemBase::DoExplosion); nothing without a device.
    virtual int32_t DoTrace(ElemBase& elem, ProcDessin& visitor);
    // Selects the pen: line type, width index and 0x00RRGGBB colour.
    virtual void SelectPen(TDessin* drawing, int16_t lineType, int16_t width, uint32_t colour);
    // Selects the fill brush: pattern number and 0x00RRGGBB colour.
    virtual void SelectBrush(TDessin* drawing, uint32_t pattern, uint32_t colour);
    // Restarts the line-pattern phase of styled lines.
    virtual void RestartPattern(TDessin* drawing);
    // Draws the box (min, max) as the edges of a block.
    virtual void DrawBoite(TDessin* drawing, const XPoint3& min, const XPoint3& max);
    // Draws a marker of kind 1 to 7 at a point.
    virtual void DrawMarker(TDessin* drawing, const XPoint3& point, int kind, uint32_t colour);
    // The working plane of the drawing's projection; false when there is none.
    virtual bool GetPlanTravail(TDessin* drawing, XPoint3& origin, XVecteur3& normal);
    // The device draws through OpenGL display lists.
    virtual bool UseOpenGL(TDessin* drawing);
    // The drawing's projection looks vertically (a plan-like view).
    virtual bool IsProjVerticale(TDessin* drawing);
    // The device's own drawing of a block (a wall or slab): its visible edges and its cut by the
    // working plane. Answers 0; nothing is drawn without a device.
    virtual int16_t DrawBloc(TDessin* drawing, ElemBase& block);
    // What meshes draw on the device (0 faces and edges, 1 edges only, 2 faces only); answers
    // the previous mode (0 without a device).
    virtual int16_t SetModeFaces(TDessin* drawing, int16_t mode);
    // The visitor that compiles the device's display lists; null without a device.
    virtual ProcDessin* GetProcDessin(TDessin* drawing);
    // Sets the device's write mode (1 draw, 2 erase) and answers the previous one.
    virtual int16_t SetWrMode(TDessin* drawing, int16_t mode);
    // Opens and closes a drawing pass; closing shows the result.
    virtual void BeginDrawing(TDessin* drawing);
    virtual void EndDrawing(TDessin* drawing, BaseDD* base);

    // ---- Visitors (the primitive visitor and the drawing visitor derived from it)

    // The visitor's pen: line type, width, 0x00RRGGBB colour and brush.
    virtual void ActionPlume(ProcDessin& visitor, int16_t lineType, int16_t width, uint32_t colour,
                             uint32_t brush);
    // The drawing visitor as the primitive visitor it is (null without the drawing subsystem).
    virtual ProcAction* EnAction(ProcDessin& visitor);
    // The device of the drawing visitor asks for direct drawing instead of compiled lists.
    virtual bool IsDessinDirect(ProcDessin& visitor);
    // Runs fn with a drawing visitor built on the drawing in that mode, destroyed afterwards;
    // nothing without a device.
    virtual void AvecProcDessin(TDessin* drawing, int32_t mode,
                                const std::function<void(ProcAction&)>& fn);

    // ---- OpenGL display lists

    // A new list name; 0 when no list can be made.
    virtual uint32_t NouvelleListeGL();
    // Compiles what is drawn between the two calls into the list.
    virtual void DebutListeGL(uint32_t liste);
    virtual void FinListeGL();

    // ---- Dialogs

    // The element dialog of a kind: edits the element's attributes; answers 1 when confirmed.
    virtual uint8_t Edit(ElemBase& elem, TKorDoc* doc);

    // ---- Building kinds

    // The library number of an accessory (its library document's position in the document's
    // list of that kind); 0 for none.
    virtual uint32_t GetBibID(ElemBase& accessory);
    // A 2D accessory recomputes its projected drawing.
    virtual void RecalculPers(ElemBase& accessory);

    // ---- Drafting kinds

    // The intersection point of two elements: 0 with the point, -1 (out untouched) for kinds
    // that do not intersect. On entry out holds the point's last known position. By default the
    // procedure the drafting launch installs (SetIntersectionElement), -1 without one.
    virtual int16_t IntersectionElement(ElemBase* first, ElemBase* second, XPoint3* out);

    // ---- Masks, sight and intersections of the hidden-line engine

    // The exact verdict of a mask list on the element's volume ('__VI', '__CA', '__PA'): by
    // default the element's own exact answer.
    virtual int32_t VisibleGlobal(ElemBase& elem, EqListe& masks);
    // Whether the box of an element lies inside a clip volume (hidden by its first mask).
    virtual bool IsIn(Element3D& elem, EqListe* masks);
    // Crossings of a line with the element, the line first clipped to the element's box.
    virtual int32_t InterDroite2(ElemBase& elem, XDroite& line, double* out, int32_t max);
    virtual bool IsInSight(ElemBase& elem, Viseur& sight);
    virtual XPoint3 GetPointProche(ElemBase& elem, Viseur& sight);
    virtual double DistanceOeil(ElemBase& elem, Viseur& sight);
    virtual double DistanceLat(ElemBase& elem, Viseur& sight);
    // Whether the four corners of a quadrilateral lie in one plane (the engine's face test):
    // true by default, so that no face is taken for skew.
    virtual bool EstCoplanaire(const XPoint3* corners);
    // Whether an opening lies wholly outside its father: the opening's outline keeps nothing
    // visible against the wide anti-masks of the father's hiding volume. False by default.
    virtual bool OuvertureHorsBloc(ElemBase& opening, ElemBase& father);

    // ---- Perspective and section construction: the root's generic answers

    virtual void MAJTailles(ElemBase& elem, PrmPers& prm);
    virtual void MAJTaillesC(ElemBase& elem, PrmPers& prm);
    virtual uint32_t GetTailleObj(ElemBase& elem, PrmPers& prm);
    virtual uint32_t GetTailleObjCoupe(ElemBase& elem, PrmPers& prm);
    virtual void CreeObj(const ElemBase& elem, PrmPers& prm);
    virtual void CreeObjOrient(ElemBase& elem, PrmPers& prm);
    virtual void CreeMasque(const ElemBase& elem, PrmPers& prm);
    virtual void CreeMasqueGlobal(const ElemBase& elem, PrmPers& prm);
    virtual void CreeObjMasque(ElemBase& elem, PrmPers& prm);
    virtual void CreeObjMasqueCoupe(ElemBase& elem, PrmPers& prm);
    virtual bool IsMasqueCoupe(ElemBase& elem, PrmPers& prm);
    virtual void CreeMasqueCoupe(const ElemBase& elem, PrmPers& prm);
    virtual void CreeMasqueSansCoupe(const ElemBase& elem, PrmPers& prm);
    virtual void CreeMasqueInterCoupe(const ElemBase& elem, PrmPers& prm, int32_t slab);
    virtual bool IsObjCoupe(const ElemBase& elem, PrmPers& prm);
    virtual void CreeObjCoupe(const ElemBase& elem, PrmPers& prm);
    virtual void CreeObjSansCoupe(const ElemBase& elem, PrmPers& prm);
    virtual void CreeFaceCoupe(const ElemBase& elem, PrmPers& prm, int32_t plane);
    virtual void CreeFaceCoupeSeule(const ElemBase& elem, PrmPers& prm, int32_t plane);
    virtual void CoupeFace(const ElemBase& elem, PersFac& face);
    virtual void CreeObjInterCoupe(const ElemBase& elem, PrmPers& prm, int32_t slab);
    virtual void FCreeObj(const ElemBase& elem, PrmPers& prm, uint8_t all);
    virtual void FCreeObjMasque(ElemBase& elem, PrmPers& prm, EqPers* mask, uint8_t all);
    virtual void FCreeObjMasqueCoupe(ElemBase& elem, PrmPers& prm, EqPers* mask, uint8_t all);
    virtual void FCreeObjCoupe(const ElemBase& elem, PrmPers& prm);
    // The section objects and the lone cut face of flat elements (segments, circles, contours,
    // dimensions, texts).
    virtual void CreeObjCoupePlat(const ElementPlat& elem, PrmPers& prm);
    virtual void CreeFaceCoupeSeulePlat(const ElementPlat& elem, PrmPers& prm, int32_t plane);

    // ---- Texts: what the text element's drawing asks of the device

    // Draws a text element's characters (the device takes the text's style and drawing
    // parameters, Texte::GetParamDessin). Nothing without a device.
    virtual void DrawTexte(TDessin* drawing, ElemBase& text);
    // Draws a polyline of n points as one path, closed back to the first point when asked.
    // Nothing without a device.
    virtual void DrawPLine(TDessin* drawing, const XPoint3* points, int n, bool closed);

    // ---- Dimensions (their drawing on a device)

    // The text style of the texts drawn next on the drawing; nothing without a device.
    virtual void SetStyleTexte(TDessin* drawing, StyleTexte& style);

    // ---- Contours: the fill the device paints before the outline

    // Fills a filled contour on the device (hatching, vector pattern, solid face or interior
    // colour, by its hatch style); the contour draws its outline itself. Nothing without a device.
    virtual void DrawContourRemplissage(TDessin* drawing, ElemBase& contour);

    // ---- Perspective protocol of the element root (installed by the perspective construction)

    // The clip mask hides the whole box (min, max). False by default.
    virtual bool ClipCacheBoite(EqPers& clip, const XPoint3& min, const XPoint3& max);
    virtual uint32_t FGetTailleObj(ElemBase& elem, PrmPers& prm);         // 0
    virtual uint32_t FGetTailleObjCoupe(ElemBase& elem, PrmPers& prm);    // 0
    virtual uint32_t FGetTailleVolume(ElemBase& elem);                     // 0
    virtual uint32_t FGetTailleMasque(ElemBase& elem);                     // 0
    virtual uint32_t FGetTailleMasqueCoupe(ElemBase& elem, PrmPers& prm); // 0
    virtual void FMAJTaillesC(ElemBase& elem, PrmPers& prm);              // nothing
    virtual void DoFamillePK(const ElemBase& elem, PrmPers& prm, CreePersK& strategy);
    virtual void DoFamilleP(ElemBase& elem, PrmPers& prm, CreePersM& strategy);
    virtual void FCreeVolume(const ElemBase& elem, PrmPers& prm);
    virtual void FCreeMasque(const ElemBase& elem, PrmPers& prm);
    virtual void FCreeMasqueCoupe(const ElemBase& elem, PrmPers& prm);
    virtual void FCreeObjOrient(ElemBase& elem, PrmPers& prm);
    virtual void FCreeObjSansCoupe(ElemBase& elem, PrmPers& prm);
    virtual void FCreeMasqueSansCoupe(ElemBase& elem, PrmPers& prm);
    virtual void FCreeObjInterCoupe(ElemBase& elem, PrmPers& prm, int32_t slab);
    virtual void FCreeFaceCoupe(ElemBase& elem, PrmPers& prm, int32_t plane);
    virtual void FCreeMasqueInterCoupe(ElemBase& elem, PrmPers& prm, int32_t slab);
    virtual void FCreeMasqueGlobal(const ElemBase& elem, PrmPers& prm);
    virtual void CreeMasqueGlobalSimple(const ElemBase& elem, PrmPers& prm);
};

// The installed services; never null.
extern ElemServices* gElemServices;
// Installs services (null: back to the defaults). The caller keeps ownership.
void SetElemServices(ElemServices* services);
// Tests: back to the defaults.
void ResetElemServices();

// The intersection of two drafting elements, installed by the drafting launch and called by the
// default services' IntersectionElement (null: none, every pair answers -1).
using IntersectionElementProc = int16_t (*)(ElemBase* first, ElemBase* second, XPoint3* out);
void SetIntersectionElement(IntersectionElementProc proc);
