#pragma once
// The drawing device: the lowest drawing layer of a view. It draws device-space primitives
// (points, lines, polylines, arcs, filled polygons, rectangles and texts, in pixels of the view,
// y downwards) on the view's port with a pen made of a line type (0 continuous, 1-16 dashes), a
// width index, a colour 0x00RRGGBB and a fill pattern.
//
// The pen is requested (SelectPen, SelectBrush) and applied apart: every primitive calls
// ResetPen, which passes on only what differs from what was applied last.
//
// Two ways of drawing, chosen per pass:
// - with a context (the live path on the screen, gUseQuartz set): figures are built as paths and
//   stroked at EndPath with a pen of width index + 1 pixels and the dash lengths of the line
//   type (LongueursTiret); fills take the pen colour;
// - without one (the pixel path): lines are drawn on the current port with a square pen of
//   (width index + 1) pixels hanging below and right of the line, dashed by this device itself
//   from the line type's dash word (gSysLineType), and fills paint the pen's pattern.
// A context and a port are both platform::graphics::Port objects; the device's off-screen
// buffer serves as both during a pass on the screen.
//
// The off-screen buffer, the throttled copy to the window, the rubber-band overlay and the
// preview picture of the same class are in TDessinDeviceHorsEcran.cpp.

#include "drawing/DevPoint.h"

#include "foundation/FourCC.h"
#include "foundation/TObject.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/LongRect.h"
#include "platform/graphics/Port.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FenetreReticule;
class PreferenceDoc;
class StyleTexte;
class Table;
class TKorFile;
class TMemo;
class VueDessin;

namespace platform::graphics {
class Image;
class Port;
} // namespace platform::graphics

// ---- The drawing system's process-wide state

// Drawing passes on the screen take a context (path drawing); set by the application at start-up.
extern uint8_t gUseQuartz;
// The correction drawn after each polygon fill of the pixel path: 1 frames the polygon moved by
// (1, 1), 2 frames it with the origin at (1, 1), 3 fills it again with the origin at (1, 1),
// 4 frames it with a 1 x 1 pen; anything else nothing.
extern int16_t gCORRIGE_FILL;
// Texts of the pixel path prefer outline fonts (kept for the text attributes; always true here).
extern uint8_t goutline;
// The shared buffers of polygon fills: n x 16, n x 16 and n x 32 bytes for n points.
extern TMemo* gBuffer0ForArea;
extern TMemo* gBuffer1ForArea;
extern TMemo* gBuffer2ForArea;
// Paths begun and not yet stroked, over every device (StartPath counts up, EndPath down).
extern int32_t gCheminsOuverts;
// The tick count (1/60 s) of the last copy of a buffer to its window, shared by all devices.
extern uint32_t gTickStartFlushRel;

// The dash words of line types 0 to 16, bit 0 used first: a 1 bit draws, a 0 bit skips.
extern const uint32_t gSysLineType[17];
// The dash lengths (on, off, on, off ...) in device pixels of line types 1 to 15 for path
// drawing; empty (continuous) for every other line type.
const std::vector<double>& LongueursTiret(int32_t lineType);

// A device rectangle in whole pixels: each side rounded half away from zero and kept within
// +-32767.
LongRect RectPixels(const DevRectReel& r);

// The fill buffers: kept when buffer 0 exists and n x 16 is smaller than its size; otherwise made
// anew. 0, or 512 when one cannot be made (then none is left).
int16_t AllouerBuffersFillArea(int32_t n);
void LibererBuffersFillArea();
// The 2D points of 16 bytes buffer 2 holds (4000 after start-up); 0 without buffers.
int32_t GetNBPointsMaxContour();

// The preview picture of a view: its size and its JPEG bytes.
struct ImagePreview {
    int32_t largeur = 0;
    int32_t hauteur = 0;
    // The image compressed as JPEG, and the picture that holds it (the JPEG codec's compressed
    // image), which is what the preview resource stores.
    std::string jpeg;
    std::string pict;
};

// Stores one resource of a saved file (type, id, name and bytes) in the place the platform keeps
// a file's resources; answers 0 or an error code. Installed by the document files at launch;
// until then it stores nothing and answers kErrStockageAbsent.
constexpr OSErr kErrStockageAbsent = -192;
using StockeRessourceFn = OSErr (*)(TKorFile* file, uint32_t type, int16_t id,
                                    std::string_view name, const std::string& bytes);
void SetStockeRessource(StockeRessourceFn fn);
void ResetStockeRessource();
StockeRessourceFn GetStockeRessource();

namespace platform::text {
struct TextFace;
}

// The font and face of a text style (the default font without a style).
platform::text::TextFace FaceDe(const StyleTexte* style);

class TDessinDevice : public TObject {
public:
    // Pattern of the pattern list 'PAT#' 1000 used to paint (entries beyond the list are solid).
    static constexpr int16_t kListeMotifs = 1000;
    // The 8 rows of the pattern list entry (solid beyond the list).
    static void MotifListe(uint32_t entry, uint8_t rows[8]);
    // Nothing applied yet.
    static constexpr int32_t kRienApplique = 0xFFFF;
    // The preview: its resource id, the note template's, and the size when no picture is made.
    static constexpr int16_t kIdPreview = -1999;
    static constexpr int32_t kTaillePreviewInconnue = 90000;
    static constexpr int32_t kSurcoutPreview = 62;

    TDessinDevice();
    virtual ~TDessinDevice();
    TDessinDevice(const TDessinDevice&) = delete;
    TDessinDevice& operator=(const TDessinDevice&) = delete;

    // ---- Virtual operations

    // Second construction step: binds the view, couleursImpression = the first flag (the second
    // is read by the 2D device), builds the dash table from gSysLineType, pixel factors 1.0.
    // 0, or 1 when the table cannot be made.
    virtual int16_t ITDessinDevice(VueDessin* vue, uint8_t impression, uint8_t b);
    virtual uint8_t UseOpenGL();
    // Takes the port to draw into: the first port given becomes the device's port; afterwards a
    // port given makes the device's port current again when the current one is neither it nor
    // the off-screen buffer. A null port is reported on the standard output. Answers 0.
    virtual int16_t GetDrawPort(platform::graphics::Port* p, uint8_t flag);
    virtual void ReleaseDrawPort(platform::graphics::Port* p, uint8_t flag);
    virtual void FillRectRc(const DevRectReel& r);
    // A polyline of n points in one path.
    virtual void DrawPLineRc(const DevPointReel* points, uint16_t n);
    // One line of text: P its origin, A the end of its baseline, B its top (device pixels); size
    // in pixels; scaleH its horizontal scale (0 draws its skeleton); rotation the baseline angle
    // in radians; slant and mirrored are not read here; texte the whole text (UTF-16) of which
    // the range [start, start + length) is drawn, in the current text style's font and face.
    virtual void DrawTextRc(const DevPointReel& P, const DevPointReel& A, const DevPointReel& B,
                            double size, double scaleH, double rotation, double slant,
                            uint8_t mirrored, std::u16string_view texte, int32_t start,
                            int32_t length);
    // A point strictly inside the drawable rectangle; nothing elsewhere.
    virtual void DrawPoint(double x, double y);
    virtual void MoveToRc(double x, double y);
    virtual void LineToRc(double x, double y);
    // n lines between whole device pixels (x0, y0, x1, y1), each as MoveToRc then LineToRc would
    // draw it, in one call to the port on the pixel path.
    virtual void LignesPixels(const int32_t (*lignes)[4], int32_t n);
    // A batch of lines on the pixel path (Port::DebutLot): the lines of LignesPixels wait and are
    // drawn together at the next other drawing, at a copy to the window or at the batch's end.
    // Nothing on a context. A redraw of the model opens one for its pass.
    void DebutLotLignes();
    void FinLotLignes();
    // A line in the requested line type and width (see the header comment).
    virtual void DrawStyledLine(const DevPointReel& p, const DevPointReel& q);
    // n segments; with unique set, zero-length segments and repeats of an earlier segment of the
    // call (either way round, exact coordinates) are skipped. Answers n.
    virtual int32_t DrawSegRc(const DevPointReel* starts, const DevPointReel* ends, int32_t n,
                              uint8_t unique);
    // Pixel path: frames the arc of the oval of `rect` (each side moved out by the applied width
    // index, right and bottom one more) from angles[0] over angles[1] - angles[0] radians,
    // counterclockwise; answers 0. With a context: -1, nothing drawn.
    virtual int16_t DrawArcRc(const DevRectReel& rect, const DevPointReel& start,
                              const DevPointReel& end, const double* angles);
    // With a context: the arc of that centre and radius from a0 to a1 (counterclockwise on the
    // screen) added to the path; nothing on the pixel path.
    virtual void DrawArcRc(const DevPointReel& centre, double radius, double a0, double a1);
    // The polygon of n points (xy: x0, y0, x1, y1 ...) filled in the pen colour or pattern.
    virtual void FillAreaRc(uint16_t n, const double* xy);
    virtual void EraseRectRc(const DevRectReel& r);
    virtual void ResetPen();
    virtual void ResetTextAttributs();
    // The preview picture of the view's drawn area: its larger side at most `size` pixels, JPEG
    // at the lowest quality when lowQuality is set, else the highest; none when no picture can
    // be made.
    virtual std::optional<ImagePreview> PreviewPict(int16_t size, uint8_t lowQuality);
    // The image of the view's drawn area, its larger side at most `size` pixels (scaled down
    // by the nearest pixel, keeping its proportions); none without a view or a drawn image.
    std::optional<platform::graphics::Image> ImageVue(int32_t size);

    // ---- Pen and state

    // Requests a pen (the pattern back to 0); see SelectPen in the source for the printing
    // colours. Nothing is applied before the next primitive.
    void SelectPen(int32_t lineType, int32_t width, uint32_t colour);
    void SelectBrush(uint32_t pattern, uint32_t colour);
    // 1 copy, 0 and 3 exclusive-or, 2 erase (draws in the background colour); answers the
    // previous mode.
    int16_t SetWrMode(int16_t mode);
    void SetDrawingMode(int32_t mode) { modeTrace = mode; }
    void StartPath();
    void EndPath();
    // LignesPixels then EndPath, noting what the lines lit when they went straight into the
    // screen's image (Port::StrokePathNoted on a context, Port::PenLinesNoted on the pixel
    // path); answers whether it noted it. RedrawPathNoted draws pixels so noted again in the
    // current pen, without the lines, and answers whether it could (the same image, frame and
    // way, a pen that would write them straight); the current point and the pen position are
    // left as they are. On paper neither notes nor draws.
    virtual bool LignesPixelsNotees(const int32_t (*lignes)[4], int32_t n,
                                    std::vector<uint32_t>& places,
                                    platform::graphics::DirectStroke& trace);
    virtual bool RedrawPathNoted(const uint32_t* places, size_t n,
                                 const platform::graphics::DirectStroke& trace);
    // The dash word of a line type; 0 when there is none.
    uint32_t GetPatternLine(int32_t lineType);
    // Makes the context current (null: the pixel path) and forgets every applied pen value.
    void SetCurrentCGContext(platform::graphics::Port* context);
    void SetBColor(uint32_t colour);
    void ApplyBackGroundColor();
    // The background colour: *couleurFond, or colour number 15.
    uint32_t GetCouleurFond() const;
    // The view produces its image; nothing here.
    void* GetImage() { return nullptr; }
    VueDessin* GetProprietaire() const { return proprietaire; }
    PreferenceDoc* GetPreference();
    platform::graphics::Port* GetGrafPort() const { return port; }
    platform::graphics::Port* GetCGrafPort() const { return port; }
    // The port the pixel path draws on: the off-screen buffer or the device's port.
    platform::graphics::Port* GetPortCourant() const { return portCourant; }
    platform::graphics::Port* GetContexte() const { return contexte; }
    // The text style whose font and face the texts take; none in this class.
    virtual const StyleTexte* GetStyleTexteCourant() const { return nullptr; }

    // ---- Off-screen buffer, flush, overlay, preview

    // Prepares the buffer for a pass over rect (device pixels; its top-left is the buffer's
    // pixel (0, 0), the devices pass (0, 0, width, height)): 1 on a printing device, else 0.
    int16_t GererPixMap(const DevRectReel& rect);
    int16_t ReleasePixMap();
    static void ResetFlushPixMapTime();
    // Copies the drawn area to the window when forced or when the preference interval has
    // passed since the last copy; 0, or 1 when there was nothing to copy from.
    int16_t FlushPixMap(uint8_t force);
    void SetReticuleContext(FenetreReticule* overlay);
    void UnsetReticuleContext(FenetreReticule* overlay);
    void FlushReticuleContext();
    // The preview's size in bytes plus the resource overhead; 90000 when none can be made.
    int32_t PreviewSize();
    // Stores the preview picture and its note with the saved file.
    void CreerPreview(TKorFile* file);
    const platform::graphics::Image* GetHorsEcran() const { return horsEcran.get(); }

    // Process-wide start-up and release of the drawing system.
    static void InitDessinSystem();
    static void ReleaseDessinSystem();

    // ---- Fields, in the order of the design

    uint8_t pourImpression = 0;
    // A printing device's dots per inch (the print job's); 0 while unknown, when pen widths take
    // 72 dots to the inch.
    double resolutionImpression = 0;
    VueDessin* proprietaire = nullptr;
    PreferenceDoc* preference = nullptr;
    platform::graphics::Port* port = nullptr; // the view's port; not owned
    int32_t modeTrace = 0;                    // 0 straight into the port; else the buffer
    std::unique_ptr<platform::graphics::Image> horsEcran;
    uint8_t garderVerrouille = 0;
    uint8_t pixelsVerrouilles = 0;
    platform::graphics::Port* contexte = nullptr;    // the current context; null: pixel path
    std::string nomPolice;                           // font last selected on the context
    float taillePolice = 0;                          // size last set on the context
    platform::graphics::Port* contexteVue = nullptr; // the context of the running pass
    std::unique_ptr<platform::graphics::Port> contexteReticule;
    DevRectReel zoneTrace;
    uint8_t motifRemplissage[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::unique_ptr<Table> typesTrait;
    DevRectReel zoneDevice;
    int32_t typeTraitCourant = kRienApplique;
    int32_t typeTrait = 0;
    int32_t epaisseurCourante = kRienApplique;
    int32_t epaisseur = 0;
    uint32_t couleurCourante = 0xFFFFFFFF;
    uint32_t couleur = 0;
    uint32_t motifCourant = 0;
    uint32_t motif = 0;
    int16_t modeEcriture = 1;
    double xPixelsParUnite = 1.0;
    double yPixelsParUnite = 1.0;
    int16_t phaseTrait = 0;
    std::string police; // font name requested and applied (the pixel path's text attributes)
    std::string policeCourante;
    double tailleTexte = 0;
    double tailleTexteCourante = 0;
    double tailleTexteAjustee = 0;
    // The layout of the text line DrawTextRc draws: above 0 the line is fully justified to this
    // width in device pixels (set by the 3D device's DrawText for the line, 0 otherwise).
    double largeurJustifiee = 0;
    int16_t style = 0;
    int16_t styleCourant = -1;
    uint32_t* couleurFond = nullptr;
    uint8_t couleursImpression = 0;
    DevPointReel pointCourantQuartz;

protected:
    // The port the pixel path draws on (the buffer's port during a pass, else `port`).
    platform::graphics::Port* portCourant = nullptr;
    // The port of the batch of lines under way (DebutLotLignes), or null.
    platform::graphics::Port* portLot = nullptr;
    // The ends of the lines of LignesPixelsNotees on the pixel path.
    std::vector<platform::graphics::PixelPoint> boutsNotes;
    // The port on the off-screen buffer.
    std::unique_ptr<platform::graphics::Port> portHorsEcran;
    // The overlay the overlay context draws into.
    FenetreReticule* fenetreReticule = nullptr;

    // Strokes what the context's path holds (markers and rubber bands are whole figures).
    void TraceCheminEnCours();

private:
    // The dashed walk of DrawStyledLine on the pixel path.
    void MarcheTirets(const DevPointReel& p, const DevPointReel& q, uint32_t word);
    void FillAreaPixels(uint16_t n, const double* xy);
    // The width of the context's pen for width index w.
    double LargeurContexte(int32_t w);
};
