#pragma once
// What the elements' drawing asks of the drawing devices (the drawing of a view, TDessin): pens
// and brushes, boxes, markers, polylines and texts, fills, the working plane and the kind of
// projection, drawing passes and write modes, and the drawing visitor a device compiles its
// lists with. The drawing devices derive from TraceServices, override what they provide and
// install the result at launch (gTraceServices.Install).
//
// Until something is installed nothing is drawn: there is no working plane, no device draws
// through OpenGL or looks vertically, the write mode answers 1 (draw), and a drawing visitor is
// neither made nor asks for direct drawing.

#include "foundation/Hooks.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>
#include <functional>
#include <string_view>

class BaseDD;
class ElemBase;
class ProcAction;
class ProcDessin;
class StyleTexte;
class TDessin;

class TraceServices {
public:
    TraceServices() = default;
    virtual ~TraceServices();
    TraceServices(const TraceServices&) = delete;
    TraceServices& operator=(const TraceServices&) = delete;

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
    // What meshes draw on the device now (0 without a device).
    virtual int16_t GetModeFaces(TDessin* drawing);
    // Fills a face of n corners (3 or 4) in the colour, unlit, cut by the view's clip (the part
    // the clip shows, through a perspective facet); nothing without a device.
    virtual void DrawFace(TDessin* drawing, const XPoint3* corners, int n, uint32_t colour);
    // A 3D segment cut by the view's clip, in the current pen, as one path.
    virtual void DrawSeg(TDessin* drawing, const XPoint3& a, const XPoint3& b);
    // The visitor that compiles the device's display lists; null without a device.
    virtual ProcDessin* GetProcDessin(TDessin* drawing);
    // Sets the device's write mode (1 draw, 2 erase) and answers the previous one.
    virtual int16_t SetWrMode(TDessin* drawing, int16_t mode);
    // Opens and closes a drawing pass; closing shows the result.
    virtual void BeginDrawing(TDessin* drawing);
    virtual void EndDrawing(TDessin* drawing, BaseDD* base);
    // The device of the drawing visitor asks for direct drawing instead of compiled lists.
    virtual bool IsDessinDirect(ProcDessin& visitor);
    // Runs fn with a drawing visitor built on the drawing in that mode, destroyed afterwards;
    // nothing without a device.
    virtual void AvecProcDessin(TDessin* drawing, int32_t mode,
                                const std::function<void(ProcAction&)>& fn);

    // Texts: draws a text's characters in that style from its drawing parameters (origin,
    // height and width vectors, line spacing, paragraph width; Texte::GetParamDessin).
    virtual void DrawTexte(TDessin* drawing, const StyleTexte& style, const XPoint3& origin,
                           const XVecteur3& height, const XVecteur3& width, double spacing,
                           double paragraphWidth, std::u16string_view text);
    // Draws a 3D segment the same whichever way it was entered (its ends in lexicographic order
    // of x, y, z, the line pattern restarted) as one path.
    virtual void DrawSegment3(TDessin* drawing, const XPoint3& first, const XPoint3& second);
    // Draws a polyline of n points as one path, closed back to the first point when asked.
    virtual void DrawPLine(TDessin* drawing, const XPoint3* points, int n, bool closed);
    // Dimensions: the text style of the texts drawn next on the drawing.
    virtual void SetStyleTexte(TDessin* drawing, StyleTexte& style);
    // Perspective results: a segment already cut by the hidden-line masks, drawn through the
    // projection without the view's clip lists; an arc from a to b through m (the whole circle
    // through the three points when whole). Nothing is drawn without a device.
    virtual void DrawSegSansClip(TDessin* drawing, const XPoint3& a, const XPoint3& b);
    // A face of a perspective result (3 or 4 corners, already cut by the hidden-line masks)
    // filled in the colour without the view's clip lists; nothing without a device.
    virtual void DrawFaceSansClip(TDessin* drawing, const XPoint3* corners, int n,
                                  uint32_t colour);
    virtual void DrawArc(TDessin* drawing, const XPoint3& a, const XPoint3& b, const XPoint3& m,
                         bool whole);
    // A construction point of a perspective result at p with its force, drawn as the device
    // draws construction points (TDessin::DrawPntB) in the current pen.
    virtual void DrawPntB(TDessin* drawing, const XPoint3& p, double force);
    // A path of segments in device coordinates: p projected by the drawing's projection (false
    // without a device or projection) into its projection plane and into device coordinates
    // (false when beyond the device's range); then n device segments stroked as one path.
    virtual bool ProjetteDevice(TDessin* drawing, const XPoint3& p, XPoint2& projete,
                                XPoint2& device);
    virtual void DrawSegsDevice(TDessin* drawing, const XPoint2* starts, const XPoint2* ends,
                                int n);
    // Contours: fills the area a contour's points enclose, in order (GetPt), in the colour (its
    // interior colour, or its hatch style's for a bitmap pattern); the contour draws its hatch
    // lines and outline itself.
    virtual void DrawContourRemplissage(TDessin* drawing, ElemBase& contour, uint32_t colour,
                                        uint32_t pattern);
};

extern HookTable<TraceServices, Hook::kTraceServices> gTraceServices;
