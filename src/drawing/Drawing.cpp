/*
 * Connects the service interfaces that the model and foundation code call to the drawing device,
 * so that callers holding only a TDessin pointer can draw, query and set up a view. Three adapter
 * objects without data of their own forward each call to TDessin, ProcDessin or the element
 * concerned, converting argument types on the way. LaunchDrawing puts their addresses into global
 * service slots together with a few plain function pointers, and ResetDrawing takes them out
 * again. The two device adapters accept a null device: drawing then does nothing, and queries give
 * a fixed value or leave their outputs as they were.
 */
#include "drawing/Drawing.h"

#include "drawing/ProcDessin.h"
#include "drawing/ProjAxo.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "drawing/TraceGL.h"
#include "foundation/Hooks.h"
#include "foundation/ProjetteAxo.h"
#include "hidden/GenresResultat.h"
#include "model/services/DessinServices.h"
#include "model/elements/ElemBase.h"
#include "model/lists/PhotoBase.h"
#include "model/settings/SelectParam.h"
#include "model/services/TraceServices.h"
#include "model/services/VisiteurServices.h"

#include <algorithm>
#include <vector>

namespace {

class VisiteurDessin : public VisiteurServices {
public:
    ProcAction* EnAction(ProcDessin& visitor) override { return &visitor; }
    void ActionPlume(ProcDessin& visitor, int16_t lineType, int16_t width, uint32_t colour,
                     uint32_t brush) override {
        // The casts sign-extend: a line type of -1 arrives as 0xFFFFFFFF, not as 65535.
        visitor.ActionPlume(uint32_t(lineType), uint32_t(width), colour, brush);
    }
    // An element drawn by a drawing visitor sends what it explodes into.
    int32_t DoTrace(ElemBase& elem, ProcDessin& visitor) override {
        return elem.DoExplosion(visitor);
    }
};

// What the elements' drawing asks of the device, answered by the 3D drawing device.
class TraceDessin : public TraceServices {
public:
    void SelectPen(TDessin* d, int16_t lineType, int16_t width, uint32_t colour) override {
        if (d) d->SelectPen(lineType, width, colour);
    }
    void SelectBrush(TDessin* d, uint32_t pattern, uint32_t colour) override {
        if (d) d->SelectBrush(pattern, colour);
    }
    void RestartPattern(TDessin* d) override {
        // The phase is kept on the device from one call to the next, so it has to be cleared
        // explicitly for a pattern to start afresh.
        if (d) d->phaseTrait = 0;
    }
    void DrawBoite(TDessin* d, const XPoint3& min, const XPoint3& max) override {
        if (!d) return;
        XPoint3 c[8];
        // Corners 0 to 3 go round the bottom face and corner k + 4 lies straight above corner k.
        // For min (0, 0, 0) and max (2, 3, 4), c[1] is (2, 0, 0), c[2] is (2, 3, 0) and c[6] is
        // (2, 3, 4). The device receives a bare array, so this order is all that tells it which
        // corner is which.
        for (int k = 0; k < 4; ++k) {
            const double x = (k == 1 || k == 2) ? max.x : min.x;
            const double y = (k >= 2) ? max.y : min.y;
            c[k] = XPoint3(x, y, min.z);
            c[k + 4] = XPoint3(x, y, max.z);
        }
        d->DrawOptBlocTrav(c);
    }
    void DrawMarker(TDessin* d, const XPoint3& point, int kind, uint32_t colour) override {
        if (!d) return;
        // The marker gets a path of its own, as in DrawSeg, DrawPLine and DrawSegsDevice; the
        // other drawing calls of this class reach the device without one.
        d->StartPath();
        d->DrawMarker(&point, kind, colour);
        d->EndPath();
    }
    bool GetPlanTravail(TDessin* d, XPoint3& origin, XVecteur3& normal) override {
        return d && d->GetPlanTravail(origin, normal);
    }
    bool UseOpenGL(TDessin* d) override { return d && d->UseOpenGL(); }
    bool IsProjVerticale(TDessin* d) override { return d && d->IsProjVerticale(); }
    int16_t DrawBloc(TDessin* d, ElemBase& block) override {
        if (d) d->DrawBloc(block);
        return 0;
    }
    int16_t SetModeFaces(TDessin* d, int16_t mode) override {
        if (!d) return 0;
        // Read before the new mode is set, so that the caller can restore the old one by passing
        // the returned value back.
        const int16_t avant = d->GetModeFaces();
        d->SetModeFaces(mode);
        return avant;
    }
    int16_t GetModeFaces(TDessin* d) override { return d ? d->GetModeFaces() : 0; }
    void DrawFace(TDessin* d, const XPoint3* corners, int n, uint32_t colour) override {
        if (d) d->DrawFace(corners, n, colour);
    }
    void DrawSeg(TDessin* d, const XPoint3& a, const XPoint3& b) override {
        if (!d) return;
        d->StartPath();
        d->DrawSeg(a, b, 1);
        d->EndPath();
    }
    ProcDessin* GetProcDessin(TDessin* d) override { return d ? d->GetProcDessin() : nullptr; }
    // Without a device the answer is 1, where the face-mode calls answer 0.
    int16_t SetWrMode(TDessin* d, int16_t mode) override { return d ? d->SetWrMode(mode) : 1; }
    void BeginDrawing(TDessin* d) override {
        if (d) d->BeginDrawing(0);
    }
    void EndDrawing(TDessin* d, BaseDD* base) override {
        if (d) d->EndDrawing(base);
    }
    // Visitors draw as they go, but on an OpenGL device, where they compile display lists
    // unless a tool is drawing its rubber band.
    bool IsDessinDirect(ProcDessin& visitor) override {
        TDessin* d = visitor.GetDessin();
        // The null test has to come first, since the other two dereference the device; a visitor
        // without a device counts as direct.
        return !d || !d->UseOpenGL() || d->traceReticule;
    }
    void AvecProcDessin(TDessin* d, int32_t mode,
                        const std::function<void(ProcAction&)>& fn) override {
        if (!d) return;
        // The visitor lives on the stack for the length of the call, so fn must not keep a
        // reference to it. Without a device fn is not called at all.
        ProcDessin visitor(d, mode);
        fn(visitor);
    }
    void DrawTexte(TDessin* d, const StyleTexte& style, const XPoint3& origin,
                   const XVecteur3& height, const XVecteur3& width, double spacing,
                   double paragraphWidth, std::u16string_view text) override {
        if (!d) return;
        // DrawText takes no style, so the style must be set on the device first. It is not put
        // back afterwards.
        d->SetStyleTexte(style);
        d->DrawText(origin, height, width, spacing, paragraphWidth, text);
    }
    void DrawSegment3(TDessin* d, const XPoint3& first, const XPoint3& second) override {
        if (d) d->DrawSegment3(first, second);
    }
    void DrawPLine(TDessin* d, const XPoint3* points, int n, bool closed) override {
        // Tested before StartPath, so that an empty list opens no path.
        if (!d || !points || n < 1) return;
        d->StartPath();
        d->DrawPLine(points, n, closed ? 1 : 0);
        d->EndPath();
    }
    void DrawSegSansClip(TDessin* d, const XPoint3& a, const XPoint3& b) override {
        if (d) d->DrawSegSansClip(a, b);
    }
    void DrawFaceSansClip(TDessin* d, const XPoint3* corners, int n, uint32_t colour) override {
        if (d) d->DrawFaceSansClip(corners, n, colour);
    }
    void DrawArc(TDessin* d, const XPoint3& a, const XPoint3& b, const XPoint3& m,
                 bool whole) override {
        if (d) d->DrawArc(&a, &b, &m, whole ? 1 : 0);
    }
    void DrawPntB(TDessin* d, const XPoint3& p, double force) override {
        if (d) d->DrawPntB(p, force);
    }
    bool ProjetteDevice(TDessin* d, const XPoint3& p, XPoint2& projete,
                        XPoint2& device) override {
        const Projection* proj = d ? d->GetProj() : nullptr;
        if (!proj) return false;
        // Two stages: model point to projection plane, then plane to device. If the second fails,
        // projete already holds its new value while device is untouched; without a projection both
        // keep their old values.
        projete = proj->Projette(p);
        DevPointReel q;
        if (d->UserToDeviceCoord(&projete, &q, 1) != 0) return false;
        device = XPoint2(q.x, q.y);
        return true;
    }
    void DrawSegsDevice(TDessin* d, const XPoint2* starts, const XPoint2* ends, int n) override {
        if (!d || n <= 0) return;
        // The points are already in device coordinates and are only repacked into the type
        // DrawSegRc takes. Segment i runs from starts[i] to ends[i], so both arrays need n
        // entries. The test on n above also keeps a negative count from becoming a huge size_t
        // here.
        std::vector<DevPointReel> a(static_cast<size_t>(n));
        std::vector<DevPointReel> b(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            a[size_t(i)] = DevPointReel{starts[i].x, starts[i].y};
            b[size_t(i)] = DevPointReel{ends[i].x, ends[i].y};
        }
        d->StartPath();
        d->DrawSegRc(a.data(), b.data(), n, 1);
        d->EndPath();
    }
    void DrawContourRemplissage(TDessin* d, ElemBase& contour, uint32_t colour,
                                uint32_t pattern) override {
        if (!d) return;
        // The contour's points in order, as many as a device fill takes.
        std::vector<XPoint3> points;
        XPoint3 p;
        // Clamped before the conversion, as a limit of -1 would otherwise become 4294967295. The
        // loop ends at the first index GetPt refuses or at the limit, whichever comes first: with
        // a limit of 4, a contour of 6 points gives its first 4.
        const uint32_t limite = uint32_t(std::max<int32_t>(0, GetNBPointsMaxContour()));
        for (uint32_t i = 0; i < limite && contour.GetPt(&p, i) == 0; ++i)
            points.push_back(p);
        d->FillPolygone(points.data(), int32_t(points.size()), colour, pattern);
    }
    void SetStyleTexte(TDessin* d, StyleTexte& style) override {
        if (d) d->SetStyleTexte(style);
    }
};

// What the saved drawings and the work environments ask of the device.
class DessinDevice : public DessinServices {
public:
    void GetPlanTravail(TDessin* d, XPoint3& origine, XVecteur3& normale) override {
        // Nothing tells the caller that there was no device, so it should give both outputs a
        // value beforehand.
        if (d) d->GetPlanTravail(origine, normale);
    }
    void SetPlanTravail(TDessin* d, const XPoint3& origine, const XVecteur3& normale) override {
        if (d) d->SetPlanTravail(origine, normale);
    }
    void GetObsClic(TDessin* d, XPoint3& observateur) override {
        // Needs a projection as well as a device; otherwise observateur keeps the caller's value.
        if (d && d->GetProj()) observateur = d->GetObsClic();
    }
    void GetPlanProj(TDessin* d, XPoint3& origine, XVecteur3& normale) override {
        if (d) d->GetPlanProj(origine, normale);
    }
    int32_t GetTypeProj(TDessin* d) override { return d ? d->GetTypeProj() : 0; }
    int16_t GetTypeClip(TDessin* d) override { return d ? d->GetTypeClip() : 0; }
    void GetScale(TDessin* d, XPoint2& decalage, int32_t& numerateur,
                  int32_t& denominateur) override {
        if (!d) return;
        // The offset handed out is the device's centre, the same quantity SetScale takes, so the
        // three values read here can be passed back to it.
        decalage = d->centre;
        numerateur = d->numerateur;
        denominateur = d->denominateur;
    }
    void SetScale(TDessin* d, const XPoint2& centre, int32_t numerateur, int32_t denominateur,
                  uint8_t option) override {
        if (d) d->SetScale(&centre, numerateur, denominateur, option);
    }
    void SelectPhoto(TDessin* d, uint32_t slot, const PhotoBase& photo) override {
        // The interface knows only PhotoBase while the device takes a Photo, so one is built for
        // the length of the call.
        if (d) d->SelectPhoto(slot, Photo(photo));
    }
    void GetCurrentPhoto(TDessin* d, PhotoBase& photo) override {
        if (!d) return;
        // The device fills a full Photo, from which the caller gets what a PhotoBase can hold.
        Photo p;
        d->GetCurrentPhoto(&p);
        photo = p;
    }
    int32_t GetIndexPhoto(TDessin* d) override { return d ? int32_t(d->GetIndexPhoto()) : 0; }
    void InitProjectionPhoto(TDessin* d, uint32_t typeVue, const PhotoBase& photo) override {
        if (d) d->InitProjectionPhoto(typeVue, Photo(photo));
    }
    void MiseAJourClipVol(TDessin* d) override {
        if (d) d->MiseAJourClipVol();
    }
};

// Unlike the adapters above, this hook requires a non-null device.
void EchelleDessin(TDessin* d, int32_t& numerateur, int32_t& denominateur) {
    numerateur = d->numerateur;
    denominateur = d->denominateur;
}

// The projection that leaves the points of a hidden-line result unchanged (a dimension support
// converted as its dimension stands).
Projection* ProjectionRien() {
    // Built on the first call and kept until the program ends; all callers share this one object
    // and must not delete it.
    static ProjRien rien;
    return &rien;
}

// A plain function, because the slot in gGenresResultat takes a function's address and not a
// member call.
XPoint3 ProjeterZ0(const Projection& projection, const XPoint3& p) {
    return projection.BDDToProj2Z0(p);
}

// The service slots are given the addresses of these objects, which therefore need static
// lifetime.
VisiteurDessin gVisiteurDessin;
TraceDessin gTraceDessin;
DessinDevice gDessinDevice;

} // namespace

// Each installation made here has its counterpart in ResetDrawing; a service added to one must be
// added to the other, or its slot stays filled after a reset.
void LaunchDrawing() {
    InitUProjection();
    LaunchOpenGL();
    gVisiteurServices.Install(&gVisiteurDessin);
    gTraceServices.Install(&gTraceDessin);
    gDessinServices.Install(&gDessinDevice);
    SetDessinScaleHook(&EchelleDessin);
    gGenresResultat.projectionRien = &ProjectionRien;
    gGenresResultat.projeterZ0 = &ProjeterZ0;
    // One flag covers both function pointers, so it is raised only once both are set.
    MarkHook(Hook::kGenresProjection, true);
}

void ResetDrawing() {
    ResetProjetteAxo();
    ResetOpenGL();
    gVisiteurServices.Reset();
    gTraceServices.Reset();
    gDessinServices.Reset();
    SetDessinScaleHook(nullptr);
    gGenresResultat.projectionRien = nullptr;
    gGenresResultat.projeterZ0 = nullptr;
    MarkHook(Hook::kGenresProjection, false);
}
