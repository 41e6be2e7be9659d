#pragma once
// The drawing device of printing: a 3D drawing that draws one page of the model on the printing
// port. While PS_USE_POSTSCRIPT is on it also writes PostScript text for every stroked line,
// polyline, arc, fill and text, each inside one PostScript bracket (picture comments 190 ... 191,
// the text in comments 192): a PostScript printer runs the text and drops the drawing made inside
// the bracket. The text of each pass is framed by the prologue "PS_BEGIN.KOR" and the epilogue
// "PS_END.KOR" of the application's folder, which are the user's own files and are copied as
// they are, up to the marker line "FIN".
//
// PostScript text is written in the device's pixels (y down); the job turns them into points.
// Numbers are written in the "C" locale with fixed formats, whatever the user's locale.

#include "drawing/TDessin.h"

#include "platform/print/Print.h"

#include <cstdint>
#include <string>
#include <string_view>

class PrintingParam;

// The PostScript path's switch (the application's start-up turns it off when path drawing is
// used; the print handler turns it off for one job when Option is held).
extern uint8_t PS_USE_POSTSCRIPT;
// The PostScript line widths of the pen widths 0 to 4.
extern float PS_LINEWIDTH[5];
// The end of line sent after each piece of PostScript (a carriage return).
extern const char* PS_EOL;

// PS_LINEWIDTH back to 0, 3, 6, 9, 12; then, with settings, pen i's width in the page's dots:
// its millimetres at the printer's resolution (dots per inch; 254, where a millimetre is 10 dots,
// when none is given).
void ResetPostScriptOptions(const PrintingParam* settings, double dotsPerInch = 254);
// The pen settings appended to text: the line width of the width index (kept within 0-4), then
// the dash array of the line type; answers the number of characters appended.
int32_t TemporaireResetPen(std::string& text, int16_t widthIndex, int16_t lineType);

class TDessinPrinter : public TDessin {
public:
    static constexpr uint8_t kPostScriptOuvert = 190;
    static constexpr uint8_t kPostScriptFerme = 191;
    static constexpr int16_t kPicPostScriptHandle = 192;
    // The largest piece of a prologue or epilogue line sent at once.
    static constexpr size_t kMorceauMax = 1023;

    TDessinPrinter();

    // Where the PostScript text goes (the job's); null: nowhere.
    void SetSortiePostScript(platform::print::PostScriptSink* sortie) { fSortie = sortie; }
    void SetQDOrigin(int16_t h, int16_t v) {
        origineQD[0] = h;
        origineQD[1] = v;
    }
    uint8_t GetEtatPostScript() const { return etatPostScript; }

    void StartPostScript();
    void StopPostScript();
    // The text, followed by PS_EOL when withEOL is set; nothing for null.
    int16_t SendPostScript(const char* text, uint8_t withEOL);

    // ---- Overrides
    void DrawPLineRc(const DevPointReel* points, uint16_t n) override;
    void DrawTextRc(const DevPointReel& P, const DevPointReel& A, const DevPointReel& B,
                    double size, double scaleH, double rotation, double slant, uint8_t mirrored,
                    std::u16string_view texte, int32_t start, int32_t length) override;
    void DrawStyledLine(const DevPointReel& p, const DevPointReel& q) override;
    int16_t DrawArcRc(const DevRectReel& rect, const DevPointReel& start, const DevPointReel& end,
                      const double* angles) override;
    using TDessin::DrawArcRc;
    // On the PostScript path a line drawn by moves and lines (the edges of blocks, the page
    // outlines) is a stroked line of its own, as DrawStyledLine sends it.
    void MoveToRc(double x, double y) override;
    void LineToRc(double x, double y) override;
    // The lines of a block go one by one through the moves and lines above on that path.
    void LignesPixels(const int32_t (*lignes)[4], int32_t n) override;
    // Paper keeps no pixels of the blocks' strokes.
    bool LignesPixelsNotees(const int32_t (*lignes)[4], int32_t n, std::vector<uint32_t>&,
                            platform::graphics::DirectStroke&) override {
        LignesPixels(lignes, n);
        EndPath();
        return false;
    }
    bool RedrawPathNoted(const uint32_t*, size_t,
                         const platform::graphics::DirectStroke&) override {
        return false;
    }
    // On the PostScript path a fill is PostScript too: the polygon filled in the pen's colour,
    // through the fill pattern (its clear dots in the background colour) unless it is solid.
    void FillAreaRc(uint16_t n, const double* xy) override;
    // On the PostScript path lines go through the pixel path, so that each one is a primitive
    // of its own; then the prologue.
    void BeginDrawing(uint8_t erase) override;
    // The epilogue, then the 2D device's end of a pass.
    void EndDrawing(BaseDD* base) override;

    uint8_t etatPostScript = kPostScriptFerme;
    int16_t origineQD[2] = {0, 0};

private:
    bool AvecPostScript() const { return PS_USE_POSTSCRIPT != 0; }
    void PicComment(int16_t kind, std::string_view data);
    // Closes the bracket of a primitive that painted itself (a text, a fill): no " stroke ".
    void FermerSansStroke();
    // The prologue or epilogue file copied into the stream.
    void CopierFichier(const char* nom);

    platform::print::PostScriptSink* fSortie = nullptr;
    // While a primitive draws its pixel duplicate through the base operations, whose moves and
    // lines are not PostScript of their own.
    bool fDansPrimitive = false;
    DevPointReel fPointCourant{0, 0};
    // The PostScript of the primitive under way.
    std::string gBuff;
};
