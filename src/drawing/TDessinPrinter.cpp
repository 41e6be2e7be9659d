/*
 * Sends drawing to a printer as PostScript carried in picture comments, falling back on the
 * TDessin methods when AvecPostScript() is false. A PostScript primitive opens a bracket with
 * StartPostScript, builds its text in the shared gBuff, passes it to SendPostScript, then closes
 * the bracket. Lines, polylines, arcs and fills also run the base pixel drawing inside that
 * bracket, with fDansPrimitive set so that the overrides called back from there emit nothing. Pen
 * widths come from the global PS_LINEWIDTH, which ResetPostScriptOptions fills. BeginDrawing and
 * EndDrawing copy a prologue and an epilogue file around the page.
 */
#include "drawing/TDessinPrinter.h"

#include "model/settings/PrintingParam.h"

#include "platform/files/Folders.h"
#include "platform/graphics/Port.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

using platform::print::NombrePS;

uint8_t PS_USE_POSTSCRIPT = 1;
// Widths in printer dots, indexed by pen; these starting values are the same as the defaults
// ResetPostScriptOptions restores.
float PS_LINEWIDTH[5] = {0, 3, 6, 9, 12};
const char* PS_EOL = "\r";

namespace {

// The dash arrays of the line types, as factors of the dash unit; types 0 and above 15 are
// continuous.
struct Tirets {
    // Count of entries of f in use. It is even in each row of the table, since the lengths
    // alternate between drawn and blank.
    int n;
    int f[10];
};
constexpr Tirets kTirets[16] = {
    {0, {}},
    {2, {20, 10}},
    {2, {10, 7}},
    {4, {3, 6, 50, 6}},
    {6, {3, 6, 3, 6, 50, 6}},
    {2, {50, 50}},
    {4, {3, 6, 75, 6}},
    {6, {3, 6, 3, 6, 75, 6}},
    {8, {3, 6, 3, 6, 3, 6, 75, 6}},
    {6, {3, 6, 75, 6, 75, 6}},
    {8, {3, 6, 3, 6, 75, 6, 75, 6}},
    {10, {3, 6, 3, 6, 3, 6, 75, 6, 75, 6}},
    {4, {25, 6, 75, 6}},
    {6, {25, 6, 25, 6, 75, 6}},
    {2, {3, 75}},
    {2, {75, 3}},
};

// An angle brought into [0, 2 pi).
double Normalise(double a) {
    // NaN and infinities become 0, as fmod would give NaN for them.
    if (!std::isfinite(a)) return 0;
    const double tour = 2 * std::numbers::pi;
    a = std::fmod(a, tour);
    if (a < 0) a += tour;
    // A tiny negative angle such as -1e-20 plus a turn rounds to exactly one turn, which would
    // fall outside the half-open range.
    if (a >= tour) a = 0;
    return a;
}

// A PostScript string: parentheses and backslashes escaped, other bytes outside printable ASCII
// in octal; characters beyond one byte become '?'.
std::string ChainePS(std::u16string_view texte) {
    std::string out = "(";
    for (char16_t c : texte) {
        if (c == u'(' || c == u')' || c == u'\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 32 && c < 127) {
            out += char(c);
        } else if (c < 256) {
            char octal[8];
            // Three octal digits at all times, so a digit that follows in the text is not read as
            // part of the escape: code 233 gives \351 and code 10 gives \012.
            std::snprintf(octal, sizeof octal, "\\%03o", unsigned(c));
            out += octal;
        } else {
            out += '?';
        }
    }
    out += ')';
    return out;
}

// The line that ends the copy of a prologue or epilogue: "FIN" alone on its line.
bool EstLigneFin(std::string_view ligne) {
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // Trimming also removes the line ending that fgets leaves on the piece, so "  FIN\r\n"
    // matches.
    while (!ligne.empty() && blanc(ligne.front()))
        ligne.remove_prefix(1);
    while (!ligne.empty() && blanc(ligne.back()))
        ligne.remove_suffix(1);
    return ligne == "FIN";
}

} // namespace

void ResetPostScriptOptions(const PrintingParam* settings, double dotsPerInch) {
    // The defaults are written first, so a null settings pointer, or pens beyond kNbPlumes, get
    // them and not the widths of an earlier call.
    for (int i = 0; i < 5; ++i)
        PS_LINEWIDTH[i] = float(3 * i);
    if (!settings) return;
    // The page is written in the printer's dots: a width in millimetres becomes dots.
    const double dotsParMm = (dotsPerInch > 0 ? dotsPerInch : 254) / 25.4;
    for (int i = 0; i < PrintingParam::kNbPlumes && i < 5; ++i) {
        EReel largeur = settings->fLargeurPlume[i];
        PS_LINEWIDTH[i] = float(double(largeur) * dotsParMm);
    }
}

// Appends the pen setup to text and returns the number of characters added. It sends nothing
// itself, so the caller must pass the buffer to SendPostScript before the path is stroked.
int32_t TemporaireResetPen(std::string& text, int16_t widthIndex, int16_t lineType) {
    const size_t avant = text.size();
    // Width indexes beyond the five pens take the nearest pen.
    const int w = std::clamp<int>(widthIndex, 0, 4);
    text += std::string(PS_EOL) + " " + NombrePS(PS_LINEWIDTH[w], 2) + " setlinewidth ";
    // The dash unit grows with the pen but never drops below 2, which keeps thin dashed lines
    // readable. Width index 2 gives 3, so line type 1 is written [60 30]; index 0 gives [40 20].
    const int d = std::max(2, int(widthIndex) + 1);
    const Tirets& t = (lineType >= 0 && lineType <= 15) ? kTirets[lineType] : kTirets[0];
    text += "[";
    for (int i = 0; i < t.n; ++i) {
        if (i) text += " ";
        text += std::to_string(t.f[i] * d);
    }
    // A continuous line leaves the array empty, and "[] 0 setdash" is still written because it
    // cancels the dashes of the previous line.
    text += "] 0 setdash ";
    text += std::string(PS_EOL) + " ";
    return int32_t(text.size() - avant);
}

TDessinPrinter::TDessinPrinter() {
    pourImpression = 1;
    gBuff.reserve(1024);
}

void TDessinPrinter::PicComment(int16_t kind, std::string_view data) {
    if (fSortie) fSortie->PicComment(kind, data);
}

void TDessinPrinter::StartPostScript() {
    // Calling this with the bracket already open does nothing, so CopierFichier can call it for
    // each piece it sends.
    if (etatPostScript == kPostScriptOuvert) return;
    if (portCourant) {
        portCourant->PenMoveTo(origineQD[0], origineQD[1]);
        portCourant->PenLineTo(origineQD[0] - 1, origineQD[1] - 1);
    }
    PicComment(kPostScriptOuvert, {});
    etatPostScript = kPostScriptOuvert;
}

void TDessinPrinter::StopPostScript() {
    if (etatPostScript != kPostScriptOuvert) return;
    // The stroke goes out while the bracket is still open. DrawPLineRc depends on it, since it
    // sends only moveto and lineto.
    SendPostScript(" stroke ", 1);
    PicComment(kPostScriptFerme, {});
    etatPostScript = kPostScriptFerme;
    if (portCourant) {
        portCourant->PenMoveTo(origineQD[0], origineQD[1]);
        portCourant->PenLineTo(origineQD[0] - 1, origineQD[1] - 1);
    }
}

// Closes the bracket as StopPostScript does but without a stroke, for primitives that have already
// painted everything themselves.
void TDessinPrinter::FermerSansStroke() {
    if (etatPostScript != kPostScriptOuvert) return;
    PicComment(kPostScriptFerme, {});
    etatPostScript = kPostScriptFerme;
    if (portCourant) {
        portCourant->PenMoveTo(origineQD[0], origineQD[1]);
        portCourant->PenLineTo(origineQD[0] - 1, origineQD[1] - 1);
    }
}

// Does not check that the bracket is open: the caller must have called StartPostScript. Null text
// sends nothing, and the result is 0 in all cases.
int16_t TDessinPrinter::SendPostScript(const char* text, uint8_t withEOL) {
    if (!text) return 0;
    std::string piece = text;
    if (withEOL) piece += PS_EOL;
    PicComment(kPicPostScriptHandle, piece);
    return 0;
}

void TDessinPrinter::DrawStyledLine(const DevPointReel& p, const DevPointReel& q) {
    if (!AvecPostScript()) {
        TDessin::DrawStyledLine(p, q);
        return;
    }
    ResetPen();
    StartPostScript();
    // While this is set, MoveToRc leaves fPointCourant alone. That matters here because LineToRc
    // passes fPointCourant itself as q, which is read again below to write the lineto.
    fDansPrimitive = true;
    TDessin::DrawStyledLine(p, q);
    fDansPrimitive = false;
    // gBuff is filled only after the base drawing has returned, and emptied first because it still
    // holds the previous primitive's text.
    gBuff.clear();
    TemporaireResetPen(gBuff, int16_t(epaisseur), int16_t(typeTrait));
    gBuff += NombrePS(p.x, 1) + " " + NombrePS(p.y, 1) + " moveto " + NombrePS(q.x, 1) + " " +
             NombrePS(q.y, 1) + " lineto stroke ";
    SendPostScript(gBuff.c_str(), 1);
    StopPostScript();
}

void TDessinPrinter::MoveToRc(double x, double y) {
    if (AvecPostScript() && !fDansPrimitive) fPointCourant = {x, y};
    TDessin::MoveToRc(x, y);
}

void TDessinPrinter::LignesPixels(const int32_t (*lignes)[4], int32_t n) {
    if (!AvecPostScript() || fDansPrimitive) {
        TDessin::LignesPixels(lignes, n);
        return;
    }
    // Each segment is replayed through MoveToRc and LineToRc, so it leaves as a styled PostScript
    // line instead of pixels.
    for (int32_t i = 0; i < n; ++i) {
        MoveToRc(lignes[i][0], lignes[i][1]);
        LineToRc(lignes[i][2], lignes[i][3]);
    }
}

void TDessinPrinter::LineToRc(double x, double y) {
    if (!AvecPostScript() || fDansPrimitive) {
        TDessin::LineToRc(x, y);
        return;
    }
    // A copy, not a reference, because the next line overwrites fPointCourant with the end of the
    // segment.
    const DevPointReel depuis = fPointCourant;
    fPointCourant = {x, y};
    DrawStyledLine(depuis, fPointCourant);
}

void TDessinPrinter::DrawPLineRc(const DevPointReel* points, uint16_t n) {
    ResetPen();
    if (!points || n == 0) return;
    const bool ps = AvecPostScript();
    if (ps) {
        StartPostScript();
        gBuff.clear();
        TemporaireResetPen(gBuff, int16_t(epaisseur), int16_t(typeTrait));
        SendPostScript(gBuff.c_str(), 1);
        gBuff = NombrePS(points[0].x, 1) + " " + NombrePS(points[0].y, 1) + " moveto ";
        SendPostScript(gBuff.c_str(), 1);
    }
    // The points go out piece by piece but extend one path, stroked once at the close, so dashes
    // run on across the corners. The base method is called by its qualified name because the
    // override would open, stroke and close for each segment.
    for (uint16_t i = 1; i < n; ++i) {
        fDansPrimitive = true;
        TDessin::DrawStyledLine(points[i - 1], points[i]);
        fDansPrimitive = false;
        if (ps) {
            gBuff = NombrePS(points[i].x, 1) + " " + NombrePS(points[i].y, 1) + " lineto ";
            SendPostScript(gBuff.c_str(), 1);
        }
    }
    if (ps) StopPostScript();
}

int16_t TDessinPrinter::DrawArcRc(const DevRectReel& rect, const DevPointReel& start,
                                  const DevPointReel& end, const double* angles) {
    if (!AvecPostScript() || !angles) return TDessin::DrawArcRc(rect, start, end, angles);
    ResetPen();
    StartPostScript();
    fDansPrimitive = true;
    TDessin::DrawArcRc(rect, start, end, angles);
    fDansPrimitive = false;
    // This stroke empties the current path; with a current point left over, arcn would first draw
    // a straight segment from it to the start of the arc.
    gBuff = "stroke ";
    TemporaireResetPen(gBuff, int16_t(epaisseur), int16_t(typeTrait));
    const double cx = (rect.left + rect.right) / 2;
    const double cy = (rect.top + rect.bottom) / 2;
    // The mean of the half width and half height: a 100 by 60 rectangle gives (100 + 60) / 4 = 40.
    const double r = (std::fabs(rect.right - rect.left) + std::fabs(rect.bottom - rect.top)) / 4;
    // The sign is reversed and arcn runs through decreasing angles, so 0 to pi/2 is written "0 -90
    // arcn". When the end is not below the start, arcn itself takes off whole turns.
    const double a0 = -Normalise(angles[0]) * 180 / std::numbers::pi;
    const double a1 = -Normalise(angles[1]) * 180 / std::numbers::pi;
    // Both angles at 0 after Normalise, as for 0 and 2 pi, mean a full circle, which needs its own
    // form because equal angles would give arcn no sweep.
    if (a0 != 0 || a1 != 0)
        gBuff += NombrePS(cx, 1) + " " + NombrePS(cy, 1) + " " + NombrePS(r, 1) + " " +
                 NombrePS(a0, 1) + " " + NombrePS(a1, 1) + " arcn stroke ";
    else
        gBuff +=
            NombrePS(cx, 1) + " " + NombrePS(cy, 1) + " " + NombrePS(r, 1) + " 0 360 arc stroke ";
    SendPostScript(gBuff.c_str(), 1);
    StopPostScript();
    return 0;
}

void TDessinPrinter::DrawTextRc(const DevPointReel& P, const DevPointReel& A, const DevPointReel& B,
                                double size, double scaleH, double rotation, double slant,
                                uint8_t mirrored, std::u16string_view texte, int32_t start,
                                int32_t length) {
    if (!AvecPostScript()) {
        TDessin::DrawTextRc(P, A, B, size, scaleH, rotation, slant, mirrored, texte, start, length);
        return;
    }
    // Texts go on the PostScript path too, in a standard font along their baseline.
    if (start < 0 || length <= 0 || size_t(start) >= texte.size()) return;
    // A length running past the end of the text is cut to what remains.
    std::u16string_view morceau =
        texte.substr(size_t(start), std::min(texte.size() - size_t(start), size_t(length)));
    const double angle = std::atan2(A.y - P.y, A.x - P.x) * 180 / std::numbers::pi;
    const double largeur = scaleH > 0 ? scaleH : 1;
    // A justified line: the printer spreads it to its width, the extra space going to the word
    // gaps (widthshow), or between the letters of a single word (ashow); never narrower.
    std::string montre = ChainePS(morceau) + " show";
    if (largeurJustifiee > 0) {
        // Trailing spaces are dropped so they take no share of the extra width and the last word
        // reaches the right edge.
        while (!morceau.empty() && morceau.back() == u' ')
            morceau.remove_suffix(1);
        const auto ecarts = std::count(morceau.begin(), morceau.end(), u' ');
        const std::string chaine = ChainePS(morceau);
        // The width is divided by the horizontal scale because stringwidth measures inside the
        // scaled axes: 300 dots at scale 2 is 150. If the string measures 138, 12 is left on the
        // stack, and three gaps get 4 each. A negative remainder is replaced by 0.
        const std::string extra = NombrePS(largeurJustifiee / largeur, 2) + " " + chaine +
                                  " stringwidth pop sub dup 0 lt {pop 0} if ";
        if (ecarts > 0)
            montre = extra + std::to_string(ecarts) + " div 0 32 " + chaine + " widthshow";
        else if (morceau.size() > 1)
            montre = extra + std::to_string(morceau.size() - 1) + " div 0 " + chaine + " ashow";
        else
            montre = chaine + " show";
    }
    StartPostScript();
    gBuff = "gsave ";
    // The origin moves to P and turns along the baseline, so the text starts at 0 0; the -1 flips
    // the vertical axis for the glyphs. The gsave and grestore pair keeps all this from the next
    // primitive.
    gBuff += NombrePS(P.x, 1) + " " + NombrePS(P.y, 1) + " translate " + NombrePS(angle, 2) +
             " rotate " + NombrePS(largeur, 3) + " -1 scale /Helvetica findfont " +
             NombrePS(size, 1) + " scalefont setfont 0 0 moveto " + montre + " grestore ";
    SendPostScript(gBuff.c_str(), 1);
    // The text is already shown.
    FermerSansStroke();
}

namespace {

// A colour 0x00RRGGBB as the three PostScript components.
std::string ComposantesPS(uint32_t rgb) {
    return NombrePS(((rgb >> 16) & 0xFF) / 255.0, 3) + " " + NombrePS(((rgb >> 8) & 0xFF) / 255.0, 3) +
           " " + NombrePS((rgb & 0xFF) / 255.0, 3);
}

} // namespace

void TDessinPrinter::FillAreaRc(uint16_t n, const double* xy) {
    if (!AvecPostScript() || !xy || n == 0) {
        TDessin::FillAreaRc(n, xy);
        return;
    }
    // The pixel fill goes inside the bracket, where a PostScript printer drops it (with the
    // fill correction, which only concerns those pixels: the correction is left as it is).
    StartPostScript();
    fDansPrimitive = true;
    TDessin::FillAreaRc(n, xy);
    fDansPrimitive = false;
    const bool efface = modeEcriture == 2;
    const uint32_t fond = GetCouleurFond();
    gBuff = "gsave newpath ";
    for (uint16_t i = 0; i < n; ++i)
        gBuff += NombrePS(xy[2 * i], 1) + " " + NombrePS(xy[2 * i + 1], 1) +
                 (i == 0 ? " moveto " : " lineto ");
    gBuff += "closepath ";
    bool plein = true;
    for (uint8_t rang : motifRemplissage)
        plein = plein && rang == 0xFF;
    // Mode 2 fills solid with the background colour whatever the pattern; a pattern with all its
    // bits set is a plain fill in the pen's colour.
    if (efface || plein) {
        gBuff += ComposantesPS(efface ? fond : couleur) + " setrgbcolor fill ";
    } else {
        // The clear dots in the background colour, then the set dots in the pen's colour,
        // through an 8 x 8 pattern on the page's pixels (rows from the top, high bit at the
        // left, as on the pixel path).
        static const char kHex[] = "0123456789ABCDEF";
        std::string rangs;
        for (uint8_t rang : motifRemplissage) {
            rangs += kHex[rang >> 4];
            rangs += kHex[rang & 15];
        }
        // fill consumes the path, so the inner gsave and grestore bring it back for the pattern
        // fill. PaintType 2 gives the pattern no colour of its own, which is why the pen's three
        // components come before it for setcolor.
        gBuff += "gsave " + ComposantesPS(fond) + " setrgbcolor fill grestore " +
                 "[/Pattern /DeviceRGB] setcolorspace " + ComposantesPS(couleur) +
                 " << /PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 8 8] /XStep 8 "
                 "/YStep 8 /PaintProc { pop 8 8 true [1 0 0 1 0 0] <" +
                 rangs + "> imagemask } >> matrix makepattern setcolor fill ";
    }
    gBuff += "grestore ";
    SendPostScript(gBuff.c_str(), 1);
    // The polygon is already filled.
    FermerSansStroke();
}

void TDessinPrinter::CopierFichier(const char* nom) {
    std::FILE* f = platform::files::OpenBesideApplication(nom, "r");
    if (!f) return;
    char ligne[kMorceauMax + 1];
    bool debutDeLigne = true;
    // A line longer than the buffer arrives in several pieces. debutDeLigne is false for the later
    // ones, so a tail that happens to read "FIN" does not end the copy.
    while (std::fgets(ligne, sizeof ligne, f)) {
        std::string piece(ligne);
        // The copy ends at the marker line "FIN" (blanks around it allowed); "FIN" inside the
        // user's PostScript ("/FINAL", "% FINI") is copied like any other text.
        const bool marqueur = debutDeLigne && EstLigneFin(piece);
        debutDeLigne = !piece.empty() && piece.back() == '\n';
        if (marqueur) break;
        // Opened only once there is something to copy, so a missing file or one starting with the
        // marker leaves the bracket closed.
        StartPostScript();
        std::replace(piece.begin(), piece.end(), '\n', '\r');
        // No line end is added: the piece carries its own, or is the middle of a long line that
        // must not be split.
        SendPostScript(piece.c_str(), 0);
    }
    std::fclose(f);
}

void TDessinPrinter::BeginDrawing(uint8_t erase) {
    TDessin2D::BeginDrawing(erase);
    if (!AvecPostScript()) return;
    // Each line one primitive: the pixel path on the job's port.
    SetCurrentCGContext(nullptr);
    contexteVue = nullptr;
    // Must be set before the prologue is copied, since StartPostScript draws through portCourant.
    portCourant = port;
    CopierFichier("PS_BEGIN.KOR");
    StopPostScript();
}

void TDessinPrinter::EndDrawing(BaseDD* base) {
    if (AvecPostScript()) CopierFichier("PS_END.KOR");
    // Closes the bracket left open by the epilogue before the base class ends the drawing; does
    // nothing if none is open.
    StopPostScript();
    TDessin2D::EndDrawing(base);
}
