/*
 * Turns pen, brush, line, fill and text requests into calls on one of two outputs: a context,
 * which takes real coordinates and gathers lines in a path, or a pixel port, which takes whole
 * coordinates. The drawing primitives turn to the context first and use the port when there is
 * none. SelectPen and SelectBrush record what is wanted; ResetPen later passes on what differs
 * from the values last applied, so a change of output must make those remembered values invalid.
 * On a context, lines appear when their path is stroked, so StartPath and EndPath go in pairs. The
 * fill buffers are global and shared by the devices.
 */
#include "drawing/TDessinDevice.h"

#include "drawing/VueDessin.h"

#include "foundation/ClutColors.h"
#include "foundation/Helpers.h"
#include "foundation/TMemo.h"
#include "foundation/Table.h"
#include "foundation/TableBrute.h"
#include "model/lists/StyleTexte.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/PrintingParam.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/LineWalk.h"
#include "platform/graphics/Port.h"
#include "platform/resources/Resources.h"
#include "platform/text/MacRoman.h"
#include "platform/text/TextDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <unordered_set>

namespace gfx = platform::graphics;

uint8_t gUseQuartz = 0;
// Chooses the extra pass that FillAreaPixels makes over a filled polygon, from 1 to 4; another
// value makes none.
int16_t gCORRIGE_FILL = 4;
uint8_t goutline = 1;
// The three fill buffers exist together or not at all: AllouerBuffersFillArea releases them all
// when one cannot be made.
TMemo* gBuffer0ForArea = nullptr;
TMemo* gBuffer1ForArea = nullptr;
TMemo* gBuffer2ForArea = nullptr;
// Rises in StartPath and falls where a path is ended, so balanced calls bring it back to 0. Calls
// made without a context leave it alone.
int32_t gCheminsOuverts = 0;

// The position in this table is the line type. MarcheTirets reads a word from its lowest bit
// upwards, a set bit being drawn and a clear one skipped.
const uint32_t gSysLineType[17] = {
    0xFFFFFFFF, 0x00FF00FF, 0x0F0F0F0F, 0x8C7F8C7F, 0xCCCFCCCF, 0x0000FFFF,
    0xFFFFFFCC, 0xFFFFFCCC, 0xFFFFCCCC, 0xFFF9FFCC, 0xFFCFFCCC, 0xFF3FCCCC,
    0xFFFFFCFC, 0xFFFCFCFC, 0xF0000000, 0x0FFFFFFF, 0x00000000,
};

// Gives the dash of a line type for the context, as alternating drawn and skipped lengths. Type 3
// reads kTables[2], that is 25, 5, 3, 5. Types outside 1 to 15 get an empty list, a continuous
// line. The tables are static, so the reference stays valid.
const std::vector<double>& LongueursTiret(int32_t lineType) {
    static const std::vector<double> kContinu;
    static const std::vector<double> kTables[15] = {
        {10, 10},                         // glengthstiret
        {5, 5},                           // glengthstiretcourt
        {25, 5, 3, 5},                    // glengthsmixte
        {25, 5, 3, 5, 3, 5},              // glengthsdoublemixte
        {50, 50},                         // glengthstiretlong
        {75, 5, 3, 5},                    // glengthsmixte1L1C
        {75, 5, 3, 5, 3, 5},              // glengthsmixte1L2C
        {75, 5, 3, 5, 3, 5, 3, 5},        // glengthsmixte1L3C
        {75, 5, 75, 5, 3, 5},             // glengthsmixte2L1C
        {75, 5, 75, 5, 3, 5, 3, 5},       // glengthsmixte2L2C
        {75, 5, 75, 5, 3, 5, 3, 5, 3, 5}, // glengthsmixte2L3C
        {75, 5, 25, 5},                   // glengthsmixte1L1M
        {75, 5, 25, 5, 25, 5},            // glengthsmixte1L2M
        {5, 75},                          // glengthspointille1
        {75, 5},                          // glengthspointille2
    };
    if (lineType < 1 || lineType > 15) return kContinu;
    return kTables[lineType - 1];
}

// ---- Fill buffers

namespace {

// Takes the pointer by reference so that the global itself becomes null and a second call does
// nothing.
void Libere(TMemo*& memo) {
    delete memo;
    memo = nullptr;
}

// Answers null when the memory cannot be initialised, which is how the caller learns of the
// failure.
TMemo* Cree(uint32_t size) {
    TMemo* memo = new TMemo;
    if (memo && memo->Init(size) != 0) Libere(memo);
    return memo;
}

// A whole device coordinate kept within the 16-bit range the pixel path works in.
int32_t DansLaPlage(int32_t v) {
    return std::clamp(v, -32767, 32767);
}

// A device coordinate as a whole pixel: rounded half away from zero and kept within that range.
int32_t Pixel(double v) {
    return DansLaPlage(arrondit(v));
}

gfx::PixelPoint PixelDe(double x, double y) {
    return {Pixel(x), Pixel(y)};
}

// Whole device coordinates (the lines a block kept) are their own rounding: only the range.
gfx::PixelPoint PixelDe(int32_t x, int32_t y) {
    return {DansLaPlage(x), DansLaPlage(y)};
}

// The ends of n lines between whole device pixels on the pixel path, two by two.
void BoutsPixels(const int32_t (*lignes)[4], int32_t n, gfx::PixelPoint* bouts) {
    // The output must have room for 2 * n points; line i fills places 2i and 2i + 1.
    for (int32_t i = 0; i < n; ++i) {
        bouts[2 * i] = PixelDe(lignes[i][0], lignes[i][1]);
        bouts[2 * i + 1] = PixelDe(lignes[i][2], lignes[i][3]);
    }
}

// The angle between the two directions from p, in [0, pi].
double AngleEntre(const DevPointReel& p, const DevPointReel& a, const DevPointReel& b) {
    const double ax = a.x - p.x, ay = a.y - p.y, bx = b.x - p.x, by = b.y - p.y;
    // atan2 of the cross product's size and the dot product needs no unit vectors. Perpendicular
    // directions have a dot product of 0 and give pi/2; the absolute value loses the side on which
    // b lies.
    return std::atan2(std::fabs(ax * by - ay * bx), ax * bx + ay * by);
}

} // namespace

// Builds the font description from the style's name and attribute bits. Without a style, the
// default face comes back, and the caller decides what an empty family means.
platform::text::TextFace FaceDe(const StyleTexte* style) {
    platform::text::TextFace face;
    if (!style) return face;
    face.family = platform::text::MacRomanToUtf8(style->GetPoliceName());
    const int16_t bits = style->GetFace();
    face.bold = bits & StyleTexte::kGras;
    face.italic = bits & StyleTexte::kItalique;
    face.underline = bits & StyleTexte::kSouligne;
    face.condensed = bits & StyleTexte::kCondense;
    face.extended = bits & StyleTexte::kEtendu;
    return face;
}

LongRect RectPixels(const DevRectReel& r) {
    LongRect out;
    out.left = Pixel(r.left);
    out.top = Pixel(r.top);
    out.right = Pixel(r.right);
    out.bottom = Pixel(r.bottom);
    return out;
}

int16_t AllouerBuffersFillArea(int32_t n) {
    uint32_t size = 0;
    // Buffers already large enough are kept, with a strict comparison: when the first holds 32000
    // bytes, 1999 points reuse it and 2000 points allocate again.
    if (gBuffer0ForArea && n >= 0 && gBuffer0ForArea->GetSize(&size) == 0 &&
        int64_t(n) * 16 < int64_t(size))
        return 0;
    LibererBuffersFillArea();
    // The largest buffer takes 32 bytes a point and its size must fit in 32 bits. The old buffers
    // are already gone here, so a refusal leaves none.
    if (n <= 0 || int64_t(n) * 32 > int64_t(UINT32_MAX)) return 512;
    gBuffer0ForArea = Cree(uint32_t(n) * 16);
    gBuffer1ForArea = Cree(uint32_t(n) * 16);
    gBuffer2ForArea = Cree(uint32_t(n) * 32);
    if (!gBuffer0ForArea || !gBuffer1ForArea || !gBuffer2ForArea) {
        LibererBuffersFillArea();
        return 512;
    }
    return 0;
}

void LibererBuffersFillArea() {
    Libere(gBuffer0ForArea);
    Libere(gBuffer1ForArea);
    Libere(gBuffer2ForArea);
}

int32_t GetNBPointsMaxContour() {
    uint32_t size = 0;
    if (!gBuffer2ForArea || gBuffer2ForArea->GetSize(&size) != 0) return 0;
    // Counts 16 bytes a point in the largest buffer, which has 32 for each point requested: a
    // request for 2000 points gives 64000 bytes and an answer of 4000.
    return int32_t(size / 16);
}

// ---- The drawing system

void TDessinDevice::InitDessinSystem() {
    InitClutMaps();
    // If this fails, the three pointers are null and GetNBPointsMaxContour answers 0.
    AllouerBuffersFillArea(2000);
}

void TDessinDevice::ReleaseDessinSystem() {
    LibererBuffersFillArea();
}

// ---- Construction

TDessinDevice::TDessinDevice() : couleur(ColorFromClut(0)) {}

TDessinDevice::~TDessinDevice() {
    // The overlay's painter ends before the buffer's; neither outlives the device.
    contexteReticule.reset();
    portHorsEcran.reset();
}

int16_t TDessinDevice::ITDessinDevice(VueDessin* vue, uint8_t impression, uint8_t) {
    // Prepares the device for a view and fills its table of line types. On failure it answers 1
    // and leaves no table, after which GetPatternLine answers 0 and patterned lines are not drawn
    // on the pixel path.
    proprietaire = vue;
    couleursImpression = impression;
    xPixelsParUnite = 1.0;
    yPixelsParUnite = 1.0;
    typesTrait.reset(new Table);
    if (!typesTrait || typesTrait->ITable(sizeof(uint32_t)) != 0) {
        typesTrait.reset();
        return 1;
    }
    // The words are added in order, so line type t becomes element t + 1, the number that
    // GetPatternLine asks for.
    for (uint32_t word : gSysLineType) {
        if (typesTrait->Ajouter(&word) == 0) {
            typesTrait.reset();
            return 1;
        }
    }
    return 0;
}

uint8_t TDessinDevice::UseOpenGL() {
    return 0;
}

int16_t TDessinDevice::GetDrawPort(gfx::Port* p, uint8_t) {
    if (!p) std::printf("\t\xE2\x80\xA2hwnd==NULL Surement Cas Imprimante!\n");
    // The first port received is kept and becomes current. Later ones are not stored: they only
    // bring drawing back to the kept port, unless it is already there or in the off-screen buffer.
    if (!port) {
        if (p) {
            port = p;
            portCourant = p;
        }
    } else if (p && portCourant != port && portCourant != portHorsEcran.get()) {
        portCourant = port;
    }
    return 0;
}

void TDessinDevice::ReleaseDrawPort(gfx::Port*, uint8_t) {
    // Every pointer equal to the port is dropped before the port itself, since the comparisons
    // need its value. Drawing then goes to the off-screen buffer, or nowhere when there is none.
    if (portCourant == port) portCourant = portHorsEcran.get();
    if (contexteVue == port) contexteVue = nullptr;
    if (contexte == port) contexte = nullptr;
    port = nullptr;
}

PreferenceDoc* TDessinDevice::GetPreference() {
    // The settings are asked of the view until it gives some, then kept for later calls.
    if (!preference && proprietaire) preference = proprietaire->GetPreferenceDoc();
    return preference;
}

// ---- Pen

void TDessinDevice::SelectPen(int32_t lineType, int32_t width, uint32_t colour) {
    // Records the pen without touching an output; ResetPen applies it at the next drawing. The
    // pattern returns to entry 0, which undoes an earlier SelectBrush.
    typeTrait = lineType;
    epaisseur = width;
    couleur = colour;
    motif = 0;
    if (gUseQuartz && modeEcriture == 2) couleur = GetCouleurFond();
    if (!couleursImpression) return;
    PreferenceDoc* pref = GetPreference();
    PrintingParam* printing = pref ? pref->GetPrintingParam() : nullptr;
    if (!printing) return;
    // The plane and selection colours of the application's preferences keep their own value in
    // print. Other colours give way to the one set for the pen width when fSCouleur is on.
    const bool reservee = gPref && (colour == uint32_t(gPref->fCouleurPlan) ||
                                    colour == uint32_t(gPref->fCouleurSelection));
    // The print settings are indexed by five widths, so the index is held between 0 and 4. It uses
    // the width requested, before the line below may set epaisseur to 0.
    if (!reservee && printing->fSCouleur)
        couleur = uint32_t(printing->fCouleurPlume[std::clamp(width, 0, 4)]);
    if (!printing->fSepa) epaisseur = 0;
}

void TDessinDevice::SelectBrush(uint32_t pattern, uint32_t colour) {
    // The colour is shared with the pen, so lines drawn after a SelectBrush take the brush's
    // colour and pattern until SelectPen is called.
    motif = pattern;
    couleur = colour;
}

// Modes 0 and 3 draw in exclusive-or, the others by copy. Mode 2 is also a copy, but ResetPen
// gives it the background colour. The former mode is returned so that the caller can restore it.
int16_t TDessinDevice::SetWrMode(int16_t mode) {
    const int16_t previous = modeEcriture;
    modeEcriture = mode;
    const gfx::WriteMode m = (mode == 0 || mode == 3) ? gfx::WriteMode::Xor : gfx::WriteMode::Copy;
    if (portCourant) portCourant->SetWriteMode(m);
    if (contexte) contexte->SetWriteMode(m);
    return previous;
}

void TDessinDevice::StartPath() {
    if (!contexte) return;
    contexte->BeginPath();
    ++gCheminsOuverts;
}

void TDessinDevice::EndPath() {
    if (!contexte) return;
    contexte->StrokePath();
    --gCheminsOuverts;
}

bool TDessinDevice::LignesPixelsNotees(const int32_t (*lignes)[4], int32_t n,
                                       std::vector<uint32_t>& places, gfx::DirectStroke& trace) {
    // On a context this call stands in for EndPath: it strokes the path that StartPath opened,
    // hence the count lowered here. On the pixel path no path is open and the lines are drawn at
    // once.
    if (contexte) {
        LignesPixels(lignes, n);
        const bool note = contexte->StrokePathNoted(places, trace);
        --gCheminsOuverts;
        return note;
    }
    if (n <= 0 || !portCourant) return false;
    ResetPen();
    // The lines' ends as LignesPixels hands them to the port, all at once.
    boutsNotes.resize(2 * size_t(n));
    BoutsPixels(lignes, n, boutsNotes.data());
    return portCourant->PenLinesNoted(boutsNotes.data(), n, places, trace);
}

bool TDessinDevice::RedrawPathNoted(const uint32_t* places, size_t n,
                                    const gfx::DirectStroke& trace) {
    if (!contexte && !portCourant) return false;
    // The noted places carry no pen, so the current one is applied before they are drawn again.
    ResetPen();
    return contexte ? contexte->RedrawNoted(places, n, trace)
                    : portCourant->PenRedrawNoted(places, n, trace);
}

void TDessinDevice::TraceCheminEnCours() {
    // Strokes without lowering the count of open paths, because the EndPath that matches the
    // StartPath is still to come.
    if (contexte) contexte->StrokePath();
}

uint32_t TDessinDevice::GetPatternLine(int32_t lineType) {
    // Table elements are numbered from 1, so with 17 entries type 16 reads the last one and type
    // 17 is refused. The answer 0 also stands for a missing table or element, and DrawStyledLine
    // draws nothing for it.
    if (!typesTrait || lineType < 0 || uint32_t(lineType) + 1 > typesTrait->GetNbElem()) return 0;
    const auto* word = static_cast<const uint32_t*>(typesTrait->GetElement(uint32_t(lineType) + 1));
    // The word is copied out before Unlock, because the pointer belongs to the table's memory.
    const uint32_t t = word ? *word : 0;
    typesTrait->Unlock();
    return t;
}

void TDessinDevice::SetCurrentCGContext(gfx::Port* context) {
    contexte = context;
    // A new context knows nothing of the pen applied to the former one. These values match no
    // normal request, so the next ResetPen sends the type, width and colour again.
    typeTraitCourant = kRienApplique;
    epaisseurCourante = kRienApplique;
    couleurCourante = 0xFFFFFFFF;
    motifCourant = 0;
    if (contexte)
        contexte->SetWriteMode((modeEcriture == 0 || modeEcriture == 3) ? gfx::WriteMode::Xor
                                                                        : gfx::WriteMode::Copy);
    // The pattern applied is forgotten: the port's goes back to entry 0 (solid), which is what a
    // forgotten pattern stands for.
    if (portCourant) portCourant->SetPenPattern(gfx::Pattern());
}

uint32_t TDessinDevice::GetCouleurFond() const {
    return couleurFond ? *couleurFond : ColorFromClut(15);
}

void TDessinDevice::SetBColor(uint32_t colour) {
    if (portCourant) portCourant->SetBackColor(colour);
}

void TDessinDevice::ApplyBackGroundColor() {
    // Without a window port nothing is done, even for the off-screen buffer. Otherwise both
    // receive the same colour, so that erasing gives the same result in either.
    if (!port) return;
    const uint32_t fond = GetCouleurFond();
    if (portHorsEcran) portHorsEcran->SetBackColor(fond);
    port->SetBackColor(fond);
}

void TDessinDevice::MotifListe(uint32_t entry, uint8_t rows[8]) {
    // The rows start solid and stay so when the list is missing, too short or without that entry.
    std::fill(rows, rows + 8, 0xFF);
    const std::optional<std::string> list = platform::resources::Data("PAT#", kListeMotifs);
    if (!list || list->size() < 2) return;
    // The list begins with a two-byte count, high byte first, followed by eight bytes for each
    // pattern; entry 2 therefore starts at byte 18. Testing entry against the count first also
    // keeps the size computation below from overflowing.
    const auto count = uint32_t((uint8_t((*list)[0]) << 8) | uint8_t((*list)[1]));
    if (entry >= count || list->size() < 2 + size_t(entry + 1) * 8) return;
    for (int i = 0; i < 8; ++i)
        rows[i] = uint8_t((*list)[2 + entry * 8 + size_t(i)]);
}

double TDessinDevice::LargeurContexte(int32_t w) {
    // On screen the width index w gives w + 1 pixels. In print without settings, a quarter of that
    // is used.
    if (!pourImpression) return double(w) + 1;
    PreferenceDoc* pref = GetPreference();
    PrintingParam* printing = pref ? pref->GetPrintingParam() : nullptr;
    if (!printing) return (double(w) + 1) * 0.25;
    // The print settings' millimetres on paper: the context draws in the printer's dots.
    const double dotsParPouce = resolutionImpression > 0 ? resolutionImpression : 72;
    // Millimetres become dots through 25.4 mm to the inch: 0.35 mm at 600 dots per inch gives
    // about 8.27. A width that is not finite or not positive becomes 0.
    const double largeur = double(printing->fLargeurPlume[std::clamp(w, 0, 4)]);
    return std::isfinite(largeur) && largeur > 0 ? largeur * dotsParPouce / 25.4 : 0;
}

void TDessinDevice::ResetPen() {
    // 1. Line type: the dash of the context; the pixel path dashes in DrawStyledLine and leaves
    // the applied line type unset.
    if (contexte && typeTrait != typeTraitCourant) {
        contexte->SetDash(LongueursTiret(typeTrait));
        typeTraitCourant = typeTrait;
    }
    // 2. Width.
    if (epaisseur != epaisseurCourante) {
        if (contexte) {
            contexte->SetLineWidth(LargeurContexte(epaisseur));
        } else if (portCourant) {
            // On paper the pen is the print settings' width in whole dots (one at least).
            const int64_t dots =
                pourImpression && GetPreference() && GetPreference()->GetPrintingParam()
                    ? std::max<int64_t>(1,
                                        std::llround(std::min(LargeurContexte(epaisseur), 32767.0)))
                    : int64_t(epaisseur) + 1;
            // The pixel pen is square and whole: the 8.27 dots of the example in LargeurContexte
            // become 8, and a width below half a dot still becomes 1.
            const int32_t side = int32_t(std::clamp<int64_t>(dots, 0, 32767));
            portCourant->SetPenSize(side, side);
        }
        epaisseurCourante = epaisseur;
    }
    // 3. Colour.
    const uint32_t c = modeEcriture == 2 ? GetCouleurFond() : couleur;
    if (c != couleurCourante) {
        if (contexte) {
            contexte->SetStrokeColor(c);
            contexte->SetFillColor(c);
        } else if (portCourant) {
            portCourant->SetForeColor(c);
        }
        couleurCourante = c;
    }
    // 4. Pattern.
    if (motif != motifCourant) {
        // MotifListe answers solid rows for an unknown entry, so the port always receives a usable
        // pattern.
        gfx::Pattern p;
        MotifListe(motif, p.rows);
        if (portCourant) portCourant->SetPenPattern(p);
        motifCourant = motif;
    }
}

// ---- Primitives

void TDessinDevice::FillRectRc(const DevRectReel& r) {
    ResetPen();
    if (contexte) {
        contexte->FillRect(r.left, r.top, r.right, r.bottom);
    } else if (portCourant) {
        portCourant->PaintRect(RectPixels(r));
    }
}

void TDessinDevice::DrawPLineRc(const DevPointReel* points, uint16_t n) {
    ResetPen();
    StartPath();
    // Starting from 1 makes 0 or 1 points draw no line. Each segment begins where the previous one
    // ended, so on a context they form one figure.
    for (uint16_t i = 1; i < n; ++i)
        DrawStyledLine(points[i - 1], points[i]);
    EndPath();
}

void TDessinDevice::DrawPoint(double x, double y) {
    // The bounds are strict, so a point on the edge of the drawable is not drawn. The negated form
    // also refuses a coordinate that is not a number, for which every comparison is false.
    if (!(x > zoneDevice.left && x < zoneDevice.right && y > zoneDevice.top &&
          y < zoneDevice.bottom))
        return;
    MoveToRc(x, y);
    LineToRc(x, y);
}

void TDessinDevice::MoveToRc(double x, double y) {
    // On a context the position is only remembered; the path is not touched until LineToRc. On the
    // pixel path the port's own pen moves.
    if (contexte) {
        pointCourantQuartz = {x, y};
    } else if (portCourant) {
        portCourant->PenMoveTo(Pixel(x), Pixel(y));
    }
}

void TDessinDevice::LineToRc(double x, double y) {
    // The context branch goes through DrawStyledLine, but the pixel branch draws a plain line
    // whatever the line type. MarcheTirets relies on this: it calls LineToRc for each dash, and
    // dashing here would recurse.
    if (contexte) {
        DrawStyledLine(pointCourantQuartz, {x, y});
        pointCourantQuartz = {x, y};
    } else if (portCourant) {
        ResetPen();
        portCourant->PenLineTo(Pixel(x), Pixel(y));
    }
}

void TDessinDevice::LignesPixels(const int32_t (*lignes)[4], int32_t n) {
    if (n <= 0 || (!contexte && !portCourant)) return;
    // The pen is the same for every line: applied once.
    ResetPen();
    // The context's path takes the coordinates as MoveToRc and LineToRc would (each line going
    // on from the path's end where it starts there).
    if (contexte) {
        contexte->AddLines(lignes, n);
        // The pen is left at the end of the last line, as separate moves and lines would leave it.
        pointCourantQuartz = {double(lignes[n - 1][2]), double(lignes[n - 1][3])};
        return;
    }
    constexpr int32_t kParLot = 32;
    // The ends of a batch, written before they are read: the room is left as it is rather than
    // set to zero at each call (a block draws a few lines; clearing room for 32 was a tenth of
    // the redraw of an unchanged plan).
    TableBrute<gfx::PixelPoint, 2 * kParLot> bouts;
    // The pixel path within its range.
    for (int32_t debut = 0; debut < n; debut += kParLot) {
        // The last batch may be smaller: 70 lines go out as 32, 32 and 6.
        const int32_t nb = std::min(kParLot, n - debut);
        BoutsPixels(lignes + debut, nb, bouts);
        portCourant->PenLines(bouts, nb);
    }
}

void TDessinDevice::DebutLotLignes() {
    // Batches exist on the pixel path alone, and a second start inside an open batch is ignored.
    // The port is remembered so that FinLotLignes ends the batch on the same one, even if the
    // current port has changed since.
    if (portLot || contexte || !portCourant) return;
    portLot = portCourant;
    portLot->DebutLot();
}

void TDessinDevice::FinLotLignes() {
    if (!portLot) return;
    portLot->FinLot();
    portLot = nullptr;
}

void TDessinDevice::DrawStyledLine(const DevPointReel& p, const DevPointReel& q) {
    if (contexte) {
        ResetPen();
        // A line that starts where the path ends continues its figure, so that a polyline keeps
        // its dash running and its corners joined.
        if (!contexte->HasCurrentPoint() || contexte->CurrentX() != p.x ||
            contexte->CurrentY() != p.y)
            contexte->MoveTo(p.x, p.y);
        contexte->LineTo(q.x, q.y);
        return;
    }
    // A thin solid line needs neither a pattern nor a shift, so the port draws it directly.
    if (typeTrait == 0 && epaisseur == 0) {
        MoveToRc(p.x, p.y);
        LineToRc(q.x, q.y);
        return;
    }
    const uint32_t word = GetPatternLine(typeTrait);
    if (word == 0) return;
    MarcheTirets(p, q, word);
}

void TDessinDevice::MarcheTirets(const DevPointReel& p, const DevPointReel& q, uint32_t word) {
    // Pixels per bit of the word, and the shift that centres the pen hanging below and right.
    int32_t periode = 1, decalage = 0;
    // Wider pens spread each bit over more pixels, so the pattern lengthens with the line: at
    // width 1 a 32-bit word repeats every 96 pixels instead of every 32.
    switch (epaisseur) {
    case 1:
        periode = 3;
        break;
    case 2:
        periode = 4;
        decalage = -1;
        break;
    case 3:
        periode = 5;
        decalage = -1;
        break;
    case 4:
        periode = 6;
        decalage = -2;
        break;
    default:
        break;
    }
    // A solid wide line is drawn in one piece; only the shift that centres the pen is needed.
    if (typeTrait == 0) {
        MoveToRc(p.x + decalage, p.y + decalage);
        LineToRc(q.x + decalage, q.y + decalage);
        return;
    }
    // Each pixel is kept inside the drawable rectangle (an empty one keeps its first corner).
    const int64_t gauche = Pixel(zoneDevice.left), haut = Pixel(zoneDevice.top);
    const int64_t droite = std::max<int64_t>(gauche, Pixel(zoneDevice.right));
    const int64_t bas = std::max<int64_t>(haut, Pixel(zoneDevice.bottom));
    const auto clampX = [&](int64_t x) { return double(std::clamp(x, gauche, droite)); };
    const auto clampY = [&](int64_t y) { return double(std::clamp(y, haut, bas)); };
    bool plume = false;
    uint32_t bit = 0;
    int64_t i = 0;
    double derX = 0, derY = 0;
    platform::graphics::WalkLine(
        Pixel(p.x), Pixel(p.y), Pixel(q.x), Pixel(q.y), [&](int64_t x, int64_t y) {
            if (i++ % periode == 0) {
                // The phase is a field of the device and is not reset here, so the pattern runs on
                // from one segment to the next. It wraps after bit 31.
                bit = (word >> phaseTrait) & 1;
                phaseTrait = int16_t((phaseTrait + 1) & 31);
            }
            const double px = clampX(x + decalage), py = clampY(y + decalage);
            // Drawn pixels are gathered into runs: the pen is placed at the first, and the line is
            // drawn to the last when a clear bit follows. With one pixel per bit and lowest bits
            // 1, 1, 0, the pen goes to pixel 0 and the line to pixel 1 is drawn on reaching pixel
            // 2.
            if (bit) {
                if (!plume) MoveToRc(px, py);
                plume = true;
                derX = px;
                derY = py;
            } else if (plume) {
                LineToRc(derX, derY);
                plume = false;
            }
        });
    // A run still open at the end of the segment is drawn here, as no clear bit came to close it.
    if (plume) LineToRc(derX, derY);
}

int32_t TDessinDevice::DrawSegRc(const DevPointReel* starts, const DevPointReel* ends, int32_t n,
                                 uint8_t unique) {
    struct Cle {
        double ax, ay, bx, by;
        bool operator==(const Cle&) const = default;
    };
    struct Hache {
        size_t operator()(const Cle& c) const {
            const std::hash<double> h;
            return h(c.ax) ^ (h(c.ay) << 1) ^ (h(c.bx) << 2) ^ (h(c.by) << 3);
        }
    };
    std::unordered_set<Cle, Hache> vus;
    // With unique set, segments without length and repeats are skipped. Ends must be exactly equal
    // to count as the same: (3,0)-(1,0) and (1,0)-(3,0) share one key, while a tiny difference
    // makes two. The answer is n, the number received, not the number drawn.
    for (int32_t i = 0; i < n; ++i) {
        const DevPointReel& a = starts[i];
        const DevPointReel& b = ends[i];
        if (unique) {
            if (a == b) continue;
            // The same segment either way round: the key orders its ends.
            const bool ordre = a.x < b.x || (a.x == b.x && a.y < b.y);
            const Cle cle = ordre ? Cle{a.x, a.y, b.x, b.y} : Cle{b.x, b.y, a.x, a.y};
            if (!vus.insert(cle).second) continue;
        }
        MoveToRc(a.x, a.y);
        LineToRc(b.x, b.y);
    }
    return n;
}

int16_t TDessinDevice::DrawArcRc(const DevRectReel& rect, const DevPointReel&, const DevPointReel&,
                                 const double* angles) {
    ResetPen();
    // This form, given by a rectangle, belongs to the pixel path; -1 tells the caller that a
    // context drew nothing.
    if (contexte) return -1;
    if (!portCourant) return 0;
    const int32_t w =
        epaisseurCourante == kRienApplique ? 0 : std::clamp(epaisseurCourante, 0, 1000);
    LongRect r = RectPixels(rect);
    // The rectangle grows on every side by the applied pen width, with one more pixel at the right
    // and bottom.
    r.left -= w;
    r.top -= w;
    r.right += w + 1;
    r.bottom += w + 1;
    // The sweep is shortened very slightly before rounding, so an exact half degree goes down:
    // 22.5 degrees gives 22 and not 23.
    const double balayage = angles[1] - angles[0] - 0.000001;
    const double degres = 180 / std::numbers::pi;
    // Radians counted counterclockwise from the x axis become whole degrees counted clockwise from
    // the top. Angles from 0 to pi/2 give a start of 90 and an extent of -90.
    const int32_t debut = arrondit(90 - angles[0] * degres);
    const int32_t etendue = arrondit(-balayage * degres);
    portCourant->FrameArc(r, debut, etendue);
    return 0;
}

void TDessinDevice::DrawArcRc(const DevPointReel& centre, double radius, double a0, double a1) {
    if (!contexte) return;
    ResetPen();
    // Counterclockwise from a0 to a1: the end is brought past the start.
    double balayage = a1 - a0;
    if (!std::isfinite(balayage)) return;
    const double tour = 2 * std::numbers::pi;
    // Whole turns are added until the sweep is no longer negative: from 3 pi/2 to pi/2 the
    // difference is -pi, one turn is added and pi is drawn. Sweeps above one turn are then cut to
    // a full circle.
    if (balayage < 0) balayage += tour * std::ceil(-balayage / tour);
    balayage = std::min(balayage, tour);
    contexte->AddArc(centre.x, centre.y, radius, a0, balayage);
}

void TDessinDevice::FillAreaRc(uint16_t n, const double* xy) {
    ResetPen();
    gfx::Pattern p;
    // ResetPen must come first, since it brings motifCourant up to the requested pattern. The rows
    // are then kept in motifRemplissage.
    MotifListe(motifCourant, p.rows);
    std::copy(std::begin(p.rows), std::end(p.rows), motifRemplissage);
    if (contexte) {
        contexte->FillPolygon(xy, n);
        return;
    }
    FillAreaPixels(n, xy);
}

void TDessinDevice::FillAreaPixels(uint16_t n, const double* xy) {
    if (!portCourant || n == 0) return;
    std::vector<gfx::PixelPoint> polygone;
    polygone.reserve(size_t(n) + 1);
    for (uint16_t i = 0; i < n; ++i)
        polygone.push_back(PixelDe(xy[2 * i], xy[2 * i + 1]));
    // The first point is repeated to close the outline, since the framing passes below use the
    // same list. The check for n = 0 above protects this access.
    polygone.push_back(polygone.front());
    if (modeEcriture == 2)
        portCourant->ErasePolygon(polygone);
    else
        portCourant->PaintPolygon(polygone);
    switch (gCORRIGE_FILL) {
    case 1: {
        std::vector<gfx::PixelPoint> decale = polygone;
        for (gfx::PixelPoint& pt : decale) {
            ++pt.x;
            ++pt.y;
        }
        portCourant->FramePolygon(decale);
        break;
    }
    case 2:
        // The shifted origin serves this pass alone and is put back to (0, 0), or later drawing on
        // the port would be displaced.
        portCourant->SetOrigin(1, 1);
        portCourant->FramePolygon(polygone);
        portCourant->SetOrigin(0, 0);
        break;
    case 3:
        portCourant->SetOrigin(1, 1);
        portCourant->PaintPolygon(polygone);
        portCourant->SetOrigin(0, 0);
        break;
    case 4: {
        // The outline needs a pen of one pixel. The former size is restored because ResetPen
        // compares with its own remembered width and would not notice the change.
        const gfx::PixelPoint taille = portCourant->GetPenSize();
        portCourant->SetPenSize(1, 1);
        portCourant->FramePolygon(polygone);
        portCourant->SetPenSize(taille.x, taille.y);
        break;
    }
    default:
        break;
    }
}

void TDessinDevice::EraseRectRc(const DevRectReel& r) {
    if (contexte) {
        contexte->ClearRect(r.left, r.top, r.right, r.bottom, GetCouleurFond());
    } else if (portCourant) {
        LongRect e = RectPixels(r);
        // One more pixel is taken at the right and bottom than FillRectRc passes: a rectangle from
        // 10 to 20 is erased from 10 to 21.
        ++e.right;
        ++e.bottom;
        portCourant->EraseRect(e);
    }
}

// ---- Texts

void TDessinDevice::ResetTextAttributs() {
    // Measuring a font is skipped while the family, style and size stay the same.
    // TDessin::DrawText clears the remembered values after each text to force a new measure.
    const bool change =
        police != policeCourante || style != styleCourant || tailleTexte != tailleTexteCourante;
    if (!change) return;
    policeCourante = police;
    styleCourant = style;
    tailleTexteCourante = tailleTexte;
    platform::text::TextFace face = FaceDe(GetStyleTexteCourant());
    face.family = police;
    const double taille = std::round(tailleTexte);
    const platform::text::FontMetrics m = platform::text::MeasureFont(face, taille);
    // The size is enlarged so that the ascent alone fills the requested height: with a size of 12,
    // an ascent of 9 and a descent of 3, it becomes 12 * 12 / 9 = 16. A font without an ascent
    // keeps the size unchanged.
    tailleTexteAjustee =
        m.ascent > 0 ? tailleTexte * (m.ascent + m.descent) / m.ascent : tailleTexte;
    if (contexte) taillePolice = float(tailleTexteAjustee);
}

void TDessinDevice::DrawTextRc(const DevPointReel& P, const DevPointReel& A, const DevPointReel& B,
                               double size, double scaleH, double rotation, double, uint8_t,
                               std::u16string_view texte, int32_t start, int32_t length) {
    // The range is held within the text, and a negative length counts as 0. The sum is made in 64
    // bits so that a large start and length cannot overflow.
    const size_t debut = size_t(std::clamp<int64_t>(start, 0, int64_t(texte.size())));
    const size_t fin =
        size_t(std::clamp<int64_t>(int64_t(debut) + std::max(length, 0), 0, int64_t(texte.size())));
    const std::u16string_view ligne = texte.substr(debut, fin - debut);
    const StyleTexte* styleTexte = GetStyleTexteCourant();
    platform::text::TextFace face = FaceDe(styleTexte);

    if (contexte) {
        ResetPen();
        // The style's font, Times New Roman when it names none.
        if (face.family.empty()) face.family = "Times New Roman";
        nomPolice = face.family;
        taillePolice = float(size);
        const double theta = AngleEntre(P, A, B);
        platform::text::TextPlacement where;
        where.x = P.x;
        where.y = P.y;
        where.rotation = rotation;
        where.upAngle = std::isfinite(theta) ? theta : std::numbers::pi / 2;
        where.colour = couleurCourante;
        where.justifyWidth = largeurJustifiee;
        platform::text::DrawText(*contexte, ligne, face, size, where);
        return;
    }
    if (!portCourant) return;
    // The port draws real letters only from 5 pixels upwards and along a horizontal baseline;
    // other texts fall through to the two lines at the end.
    if (size >= 5 && scaleH != 0 && rotation == 0) {
        police = face.family;
        style = styleTexte ? styleTexte->GetFace() : 0;
        tailleTexte = size;
        ResetTextAttributs();
        ResetPen();
        // Text uses exclusive-or in mode 3 but not in mode 0, unlike lines. The port's mode is
        // therefore changed for the text and restored afterwards.
        const gfx::WriteMode avant = portCourant->GetWriteMode();
        portCourant->SetWriteMode(modeEcriture == 3 ? gfx::WriteMode::Xor : gfx::WriteMode::Copy);
        MoveToRc(P.x, P.y);
        const gfx::PixelPoint origine = portCourant->PenPosition();
        platform::text::TextPlacement where;
        where.x = origine.x;
        where.y = origine.y;
        where.colour = modeEcriture == 2 ? GetCouleurFond() : couleur;
        where.justifyWidth = largeurJustifiee;
        const double avance = platform::text::DrawText(*portCourant, ligne, face,
                                                       std::trunc(tailleTexteAjustee), where);
        // The pen is moved to the end of the text, because the frame below takes its right and
        // bottom sides from that position.
        portCourant->PenMoveTo(Pixel(origine.x + avance), origine.y);
        portCourant->SetWriteMode(avant);
        const gfx::PixelPoint plume = portCourant->PenPosition();
        if (!styleTexte || styleTexte->GetTypeEncadrement() != 1) {
            // The frame stands 5 pixels around the text. For P = (100, 50), a size of 12 and a pen
            // ending at x = 160, the bounds are 95, 33, 165 and 55. A text without a style is
            // framed too.
            const int32_t l = Pixel(P.x) - 5, t = Pixel(P.y - size) - 5;
            const int32_t r = plume.x + 5, b = plume.y + 5;
            portCourant->FramePolygon({{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}});
            // The pen returns to the text's end after the frame, so the final position is the same
            // with or without one.
            portCourant->PenMoveTo(plume.x, plume.y);
        }
        return;
    }
    // A small, flattened or turned text on the pixel path: its skeleton.
    MoveToRc(A.x, A.y);
    LineToRc(P.x, P.y);
    LineToRc(B.x, B.y);
}
