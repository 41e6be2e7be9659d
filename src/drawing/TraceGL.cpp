/*
 * Keeps a model's drawing in OpenGL display lists and replays them to show a view. FlushGL is the
 * redraw: it sets camera and light, clears, has CreerGL and CreerTrameGL recompile what the
 * database marks stale, then calls the lists and swaps the buffers. CreerGL refreshes the element
 * lists first and only then opens the model list, because OpenGL cannot compile one list inside
 * another. The entry points open their own context scope, while CreateGL, ListeCreee and
 * CouleurFond rely on the one their caller holds.
 */
#include "drawing/TraceGL.h"

#include "drawing/Photo.h"
#include "drawing/ProcDessinGL.h"
#include "drawing/TDessin.h"

#include "foundation/Helpers.h"
#include "foundation/PlanProj.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/services/ListesGLServices.h"
#include "model/settings/OpenGLParam.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/Trame.h"

#include "platform/gl/Contexte.h"

#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Bound on the coordinates of the followed point, so that an infinite one still gives a finite
// box: 1e300 becomes 1e20.
constexpr double kLimite = 1e20;
uint32_t gCompilations = 0;

// The display lists of the elements, made in the shared context.
class ListesGL : public ListesGLServices {
public:
    uint32_t NouvelleListeGL() override {
        gl::ContextScope scope;
        if (!scope.Valide()) return 0;
        return glGenLists(1);
    }
    // The scope is stored, not local, so that the context stays current until FinListeGL. It is
    // pushed even when invalid, so that each FinListeGL pops the scope of its own DebutListeGL.
    void DebutListeGL(uint32_t liste) override {
        auto scope = std::make_unique<gl::ContextScope>();
        const bool valide = scope->Valide();
        fScopes.push_back(std::move(scope));
        if (valide) glNewList(liste, GL_COMPILE);
        ++gCompilations;
    }
    // Does nothing when no list is open. The scope is popped last because glEndList still needs
    // its context.
    void FinListeGL() override {
        if (fScopes.empty()) return;
        if (fScopes.back()->Valide()) glEndList();
        fScopes.pop_back();
    }
    // A zero number stands for no list; when both are zero the context is not even opened.
    void LibereListesGL(uint32_t liste, uint32_t listeSection) override {
        if (!liste && !listeSection) return;
        gl::ContextScope scope;
        if (!scope.Valide()) return;
        if (liste) glDeleteLists(liste, 1);
        if (listeSection) glDeleteLists(listeSection, 1);
    }

private:
    std::vector<std::unique_ptr<gl::ContextScope>> fScopes;
};

ListesGL gListesGL;

void ChargeMatrice(const MatriceGL& m) {
    glLoadMatrixd(m.m);
}

// A head the model list calls: displayed, neither father nor mother, not built from a face.
bool AAppeler(const ElemBase& e) {
    return e.Is(ElemBase::kExplosion) && !e.GetPere() && !e.GetMere() &&
           !e.Is(ElemBase::kFaceDependante);
}

// Answers list i, making it on first use. It is compiled empty, so calling it before anything
// fills it draws nothing. When glGenLists fails, 0 is stored and the next call tries again.
uint32_t ListeCreee(BaseDD& base, int i) {
    uint32_t liste = base.GetListeGL(i);
    if (liste == 0) {
        liste = glGenLists(1);
        base.SetListeGL(i, liste);
        if (liste) {
            glNewList(liste, GL_COMPILE);
            glEndList();
        }
    }
    return liste;
}

void CouleurFond(BaseDD& base) {
    // Components are 16-bit: 65535 becomes 1.0 and 0 stays 0.
    const RGBColor c = BColor2RGBColor(base.GetCouleurFond());
    glClearColor(GLclampf(c.red / 65535.0), GLclampf(c.green / 65535.0), GLclampf(c.blue / 65535.0),
                 1);
}

double Borne(double v) {
    return std::clamp(v, -kLimite, kLimite);
}

} // namespace

// Neighbours within 0-3 and within 4-7 differ by one coordinate, and c[i] and c[i + 4] differ only
// in x. The edge table in TraceBoite depends on this numbering.
void CoinsBoite(const XPoint3& a, const XPoint3& b, XPoint3 c[8]) {
    c[0] = XPoint3(a.x, a.y, a.z);
    c[1] = XPoint3(a.x, a.y, b.z);
    c[2] = XPoint3(a.x, b.y, b.z);
    c[3] = XPoint3(a.x, b.y, a.z);
    c[4] = XPoint3(b.x, a.y, a.z);
    c[5] = XPoint3(b.x, a.y, b.z);
    c[6] = XPoint3(b.x, b.y, b.z);
    c[7] = XPoint3(b.x, b.y, a.z);
}

uint32_t CompteCompilationsGL() {
    return gCompilations;
}

int16_t CreerGL(BaseDD& base, TDessin* device) {
    if (!device || !device->HasContexteGL() || !device->UseOpenGL()) return 0;
    gl::ContextScope scope;
    if (!scope.Valide()) return 0;
    CouleurFond(base);
    glEnable(GL_DEPTH_TEST);
    ProcDessin* visitor = device->GetProcDessin();
    const uint32_t n = base.GetNbElem();
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = base.GetElem(id);
        // An index of 0 means the element has no list yet; the flag marks one that is out of date.
        if (e && (e->GetIndexGL() == 0 || e->Is(ElemBase::kListeGLPerimee))) e->TraceGL(visitor);
    }
    for (uint32_t id = 1; id <= n; ++id)
        if (ElemBase* e = base.GetElem(id)) e->TraceGreenGL(visitor);
    // Cleared once the working-plane lists have been visited; left set, it would make FlushGL call
    // CreerGL at every redraw.
    device->greenGLPerime = 0;
    if (base.GetListeModele() == 0) base.SetListeModele(glGenLists(1));
    if (const uint32_t liste = base.GetListeModele()) {
        glNewList(liste, GL_COMPILE);
        ++gCompilations;
        // The model list records calls to the element lists, not copies of their contents.
        CreateGL(base, device, nullptr);
        glEndList();
    }
    base.SetReconstruireModele(0);
    return 1;
}

// Must run between glNewList and glEndList with the context current, as CreerGL does: the commands
// are recorded here and take effect at replay.
void CreateGL(BaseDD& base, TDessin* device, EqListe*) {
    VerrouBase garde(&base);
    PreferenceDoc* pref = device->GetPreference();
    const OpenGLParam* param = pref ? pref->GetOpenGLParam() : nullptr;
    const int16_t typeClip = device->GetTypeClip();
    if (typeClip == 2) {
        // Keeps what lies behind the working plane or on it: n . (P - O) <= 0.
        XPoint3 o;
        XVecteur3 n;
        device->GetPlanTravail(o, n);
        // OpenGL keeps points where the equation gives 0 or more. With O = (0, 0, 5) and n = (0,
        // 0, 1) it is (0, 0, -1, 5): z = 3 gives 2 and is kept, z = 7 gives -2 and is cut.
        const GLdouble equation[4] = {-n.x, -n.y, -n.z, n * (o - XPoint3(0, 0, 0))};
        glClipPlane(GL_CLIP_PLANE0, equation);
        glEnable(GL_CLIP_PLANE0);
    }
    glBegin(GL_LINES);
    glEnd();
    glEnable(GL_LINE_SMOOTH);
    // The first switch of the settings shows the light as a grey line toward the origin.
    if (param && param->fOption1) {
        glLineStipple(1, 0xFFFF);
        glLineWidth(1);
        glColor3us(0x7FFF, 0x7FFF, 0x7FFF);
        glBegin(GL_LINES);
        glVertex3d(param->fLumX.Get(), param->fLumY.Get(), param->fLumZ.Get());
        glVertex3d(0, 0, 0);
        glEnd();
    }
    glLineStipple(1, 0xFFFF);
    glLineWidth(3);
    device->InitPrmPers();
    glLineWidth(1);
    glDisable(GL_LINE_SMOOTH);
    const uint32_t n = base.GetNbElem();
    if (typeClip != 3) {
        for (uint32_t id = 1; id <= n; ++id) {
            ElemBase* e = base.GetElem(id);
            if (e && AAppeler(*e) && e->GetIndexGL()) glCallList(e->GetIndexGL());
        }
        // The cut is lifted before the working-plane lists are called, so it does not clip them.
        if (typeClip == 2) glDisable(GL_CLIP_PLANE0);
    }
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = base.GetElem(id);
        if (e && AAppeler(*e) && e->GetIndexGreenGL()) glCallList(e->GetIndexGreenGL());
    }
}

// The grid list must already exist, which FlushGL ensures through ListeCreee. Without a grid or
// visitor the list is compiled empty, which drops the former grid.
void CreerTrameGL(BaseDD& base, Trame* grid, TDessin* device) {
    if (!device || !device->UseOpenGL()) return;
    gl::ContextScope scope;
    if (!scope.Valide()) return;
    const uint32_t liste = base.GetListeGL(0);
    if (liste == 0) return;
    ProcDessin* visitor = device->GetProcDessin();
    glNewList(liste, GL_COMPILE);
    if (grid && visitor) {
        PlanProj plan;
        device->GetPlanTravail(plan);
        grid->DoExplosion(*visitor, plan,
                          [device](ProcAction& v, const XPoint3& from, const XVecteur3& along) {
                              device->DoExplosionVecteur(v, from, along);
                          });
    }
    glEndList();
    base.SetReconstruireGL(0, 0);
}

int16_t FlushGL(BaseDD& base, TDessin* device, EqListe*) {
    if (!device) return 0;
    if (device->traceReticule) return 1;
    if (!device->HasContexteGL() || !device->UseOpenGL()) return 0;
    gl::ContextScope scope;
    if (!scope.Valide() || !device->LierContexteGL()) return 0;
    // Made before the stale tests below, since CreerTrameGL gives up when list 0 does not exist.
    ListeCreee(base, 0);
    ListeCreee(base, 1);
    ListeCreee(base, 2);
    ListeCreee(base, 3);

    int32_t w = 0, h = 0;
    device->GetGLWidthHeight(w, h);
    Photo photo;
    device->GetCurrentPhoto(&photo);
    XPoint3 min, max;
    base.GetEncombrement(&min, &max);
    // Equal corners mean a box without extent, so it is computed again before use.
    if (min == max) {
        base.CalculEncombrement(0);
        base.GetEncombrement(&min, &max);
    }
    // The extent is taken before either corner moves, then added on both sides: x from 0 to 10
    // becomes -10 to 20. This wider box goes to the projection matrix.
    const XVecteur3 e = max - min;
    min = min - e;
    max = max + e;
    if (const XPoint3* dernier = device->pointSuiviGL ? &*device->pointSuiviGL : nullptr) {
        // The box also grows to take in the followed point.
        const XPoint3 p(Borne(dernier->x), Borne(dernier->y), Borne(dernier->z));
        min = XPoint3(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
        max = XPoint3(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
    }
    const uint32_t index = device->GetIndexPhoto();
    glMatrixMode(GL_PROJECTION);
    photo.GL_MatrixProjection(index, w, h, min, max);
    glMatrixMode(GL_MODELVIEW);
    photo.GL_MatrixView(index);

    PreferenceDoc* pref = device->GetPreference();
    if (device->modeRendu == 1) {
        glPolygonMode(GL_FRONT, GL_LINE);
        glDisable(GL_LIGHT0);
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
        glDisable(GL_LINE_SMOOTH);
    } else {
        SetLighting(pref ? pref->GetOpenGLParam() : nullptr, device);
    }
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_POLYGON_SMOOTH);
    // The context is shared by the views: each clears in its own document's colour.
    CouleurFond(base);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Trame* grid = pref ? pref->GetTrame() : nullptr;
    // A new working plane also brings the working-plane lists up to date.
    if (base.GetReconstruireModele() || device->greenGLPerime) CreerGL(base, device);
    if (base.GetReconstruireGL(0)) CreerTrameGL(base, grid, device);

    // A hidden grid or box keeps its list; it is just not called.
    if (base.GetListeGL(0) && grid && grid->fAffiche) glCallList(base.GetListeGL(0));
    if (base.GetListeGL(1)) glCallList(base.GetListeGL(1));
    if (base.GetListeGL(2) && base.GetClipBoite()) glCallList(base.GetListeGL(2));
    if (base.GetListeModele()) glCallList(base.GetListeModele());
    device->SwapBuffers();
    return 1;
}

// Under OpenGL this only compiles list 2; the box appears when FlushGL calls it, provided
// GetClipBoite allows it. Otherwise it is drawn at once.
void TraceBoite(BaseDD& base, TDessin* device, const XPoint3& min, const XPoint3& max) {
    if (!device) return;
    XPoint3 c[8];
    CoinsBoite(min, max, c);
    const uint32_t couleur = gPref ? uint32_t(gPref->fCouleurBoite) : 0;
    if (device->UseOpenGL()) {
        gl::ContextScope scope;
        ProcDessin* visitor = device->GetProcDessin();
        if (!scope.Valide() || !visitor) return;
        if (base.GetListeGL(2) == 0) base.SetListeGL(2, glGenLists(1));
        const uint32_t liste = base.GetListeGL(2);
        if (liste == 0) return;
        // Four edges around the face at min's x, four around the one at max's x, then four joining
        // corner i to corner i + 4.
        static constexpr int kAretes[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                               {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        glNewList(liste, GL_COMPILE);
        // The list sets its own pen: otherwise the box would take the colour and dashes of
        // whatever the previous redraw drew last.
        visitor->ActionPlume(0, 0, couleur, 0);
        for (const auto& a : kAretes)
            visitor->ActionSeg(c[a[0]], c[a[1]]);
        glEndList();
        return;
    }
    device->SelectPen(0, 0, couleur);
    device->DrawOptBlocTrav(c);
    device->StartPath();
    device->DrawMarker(&min, 7, couleur);
    device->DrawMarker(&max, 7, couleur);
    device->EndPath();
}

void TraceEncombrement(BaseDD& base, TDessin* device) {
    XPoint3 min, max;
    base.GetEncombrement(&min, &max);
    TraceBoite(base, device, min, max);
}

void LaunchOpenGL() {
    gListesGLServices.Install(&gListesGL);
    SetChargeMatriceGL(&ChargeMatrice);
    if (!gHasOpenGL) gHasOpenGL = &HasOpenGLReel;
}

void ResetOpenGL() {
    gListesGLServices.Reset();
    ResetChargeMatriceGL();
    // Removes only the answer installed by LaunchOpenGL; one set elsewhere stays.
    if (gHasOpenGL == &HasOpenGLReel) gHasOpenGL = nullptr;
}
