#pragma once
// The views of a document: the drawing the document works with (that of its current drawing
// view) and its device, the composition of a drawing view's picture, the redraw levels over all
// the document's views, and the commands that change what the drawing shows: the work plane, the
// zoom, the stored views and their cameras, the OpenGL display modes.

#include "platform/framework/TEventHandler.h"

#include <cstdint>

class Photo;
class TDessin;
class TDessinDevice;
class TKorDoc;
class TKorView;
struct XPoint2;

class VuesDocument {
public:
    // The View menu's OpenGL display modes: kCommandOpenGL + mode (0 none, 1 segments, 2 faces),
    // offered where OpenGL is.
    static constexpr CommandNumber kCommandOpenGL = 0x20100;

    explicit VuesDocument(TKorDoc& document) : fDoc(document) {}
    VuesDocument(const VuesDocument&) = delete;
    VuesDocument& operator=(const VuesDocument&) = delete;

    // The document's drawing (that of its current drawing view; null without one) and the
    // device it draws on; SetVue sets both to a view's drawing.
    TDessin* GetDessin() const { return fDessin; }
    void SetDessin(TDessin* dessin) { fDessin = dessin; }
    TDessinDevice* GetDessinDevice() const { return fDevice; }
    void SetDessinDevice(TDessinDevice* device) { fDevice = device; }
    void SetVue(TDessin* dessin);
    // A document read from its file: its windows take the saved view once they are made
    // (AppliquerVueLue, which does nothing otherwise).
    void SetVueLue(bool on) { fVueLue = on; }
    bool GetVueLue() const { return fVueLue; }
    void AppliquerVueLue();

    // ---- Redraws
    // Composes the whole picture of one drawing view now: the square of the model's limits,
    // the page outlines, the grid, the display box, the model (a hidden-line run instead while
    // the automatic perspective is on).
    void Tracer(TKorView* view);
    // The grid's nodes as points in the drawing's work plane, when the grid is shown.
    void TraceTrame(TDessin* dessin);
    // Redraws the drawing views that the level names: 1 or less every view; 2 the current view
    // and the others that show no hidden-line result; 3 the current view; 4 the current view
    // when plain, and any view whose hidden-line result is a section following the work plane;
    // 5 or more none.
    void Tracer(long level);
    // Redraws the current view at once (its redraw flag set, not forced).
    void Retracer();
    // A redraw asked by a tool or a command (0: the current view now; else a level); counted.
    void Redessiner(int16_t level);
    uint32_t GetNbRedessins() const { return fNbRedessins; }
    // The scroll bars of the current view follow its drawing.
    void UpdateScrolls();

    // ---- The view commands (VuesDocument.cpp): answer a result code of the command road.
    // The work plane (32007, 32010-32019, 32220-32223, 32238-32241, 32251; drawing documents).
    int16_t DoCmdGreen(int16_t command);
    int16_t ChangePlanTrv(int16_t command, TDessin* dessin);
    // The zoom (31007-31020, 31022, 31044).
    int16_t DoCmdZoom(int16_t command);
    // The views and their cameras (32200-32345 and the view buttons 3000-3022).
    int16_t DoCmdPlan(int16_t command);
    int16_t ChangeObs(int16_t command, TDessin* dessin);
    int16_t ChangeObsCible(int16_t command, TDessin* dessin);
    bool ChangeDirObs(int16_t command, TDessin* dessin);
    // The drawing view renders in that mode: the device's OpenGL target released for mode 0, the
    // document's mode set, every display list to be compiled again, the view redrawn. Nothing
    // where OpenGL is not offered.
    void ActiveOpenGL(int32_t mode);

private:
    // A new scale of the drawing, or the message when its ratio does not fit; the stored view
    // selected and shown.
    int16_t AppliquerEchelle(int16_t command, const XPoint2& centre, int64_t num, int64_t den);
    void ChoisirVue(uint32_t index);
    // The camera of stored view index, never shown yet, given the scale of the view on screen
    // and centred on that view's middle.
    static void OuvrirCommeVueCourante(const TDessin& dessin, uint32_t index, Photo& camera);

    TKorDoc& fDoc;
    TDessin* fDessin = nullptr;
    TDessinDevice* fDevice = nullptr;
    uint32_t fNbRedessins = 0;
    bool fVueLue = false;
};
