#pragma once
// The framework's standard print handler: the print information of a document's printing (the
// printer's resolution, the pages asked for, the error of the printing system), the page set-up
// and job dialogs, and the job itself, page by page over a view. The view is cut into pages of
// the view-per-page size (the printable paper less the margins, in the printer's dots when the
// print information is at the printer's resolution, else at 72 per inch), across then down from
// the top left; for each page the handler sets the current page rectangle (in view
// coordinates), the origin of the page on the job and the job's port, focuses, and calls
// DrawPageInterior, which a subclass overrides to draw the page.
//
// The printing system is the installed platform::print::Backend; -43 (no printer) only when there
// is neither a printer nor a file to print to.

#include "platform/framework/TEventHandler.h"
#include "platform/graphics/LongRect.h"
#include "platform/print/Print.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDocument;
class TView;

class TStdPrintHandler {
public:
    // The framework's print commands.
    static constexpr CommandNumber kPageSetup = 176;
    static constexpr CommandNumber kPrint = 177;    // with the job dialog
    static constexpr CommandNumber kPrintOne = 178; // without it
    // The print information's error when there is nothing to print to.
    static constexpr int16_t kNoPrinter = platform::print::kErrNoPrinter;
    // A job dialog cancelled.
    static constexpr int16_t kCancelled = 1;
    // A page the printer could not start (the job is abandoned): an I/O error.
    static constexpr int16_t kPageFailed = -36;

    // The two flags are the framework's (one page per sheet, no print preview) and kept only.
    TStdPrintHandler(TDocument* document, TView* view, bool flag1, bool flag2);
    virtual ~TStdPrintHandler();
    TStdPrintHandler(const TStdPrintHandler&) = delete;
    TStdPrintHandler& operator=(const TStdPrintHandler&) = delete;

    TDocument* GetDocument() const { return fDocument; }
    TView* GetView() const { return fView; }

    // ---- The print information
    bool HasPrintInfo() const { return true; }
    // 0, or kNoPrinter when there is neither a printer nor a file to print to.
    int16_t GetPrintError() const { return fError; }
    // Clears the error, then asks the printing system again.
    void ClearPrintError();
    // When set, the print information (so the view's units on paper) is at the printer's own
    // resolution; else at 72 units per inch.
    void SetMaxResolution(bool max) { fMaxResolution = max; }
    bool IsMaxResolution() const { return fMaxResolution; }
    // Dots per inch of the print information (the printer's, or 72).
    int32_t GetResolutionH() const;
    int32_t GetResolutionV() const;
    // The pages of the job: first and last (1-based) and two further values the handler keeps.
    void GetPrintPages(int32_t& first, int32_t& last, int32_t& copies, int32_t& range) const;
    void SetPrintPages(int32_t first, int32_t last, int32_t copies, int32_t range);

    // ---- Pages
    // The page size in view units: (v, h) = (height, width).
    int32_t GetViewPerPageV() const { return fPerPageV; }
    int32_t GetViewPerPageH() const { return fPerPageH; }
    // Margins (top, left, bottom, right in view units) taken from the printable paper; with
    // invalidate the page information is made again.
    void InstallMargins(const LongRect& margins, bool invalidate);
    const LongRect& GetMargins() const { return fMargins; }
    // The page information out of date: the next Update or job makes it again.
    void Invalidate() { fValid = false; }
    // The paper and resolution read again from the printing system, the view-per-page size and
    // the page breaks worked out again.
    void Update();
    // The page breaks over the view's current size: pages across and down, each page's
    // rectangle (the last column and row may be cut by the view's edge).
    void RedoPageBreaks();
    int32_t GetPagesAcross() const { return fAcross; }
    int32_t GetPagesDown() const { return fDown; }
    int32_t GetPageCount() const { return fAcross * fDown; }
    // The rectangle of page number (1-based, across then down) in view coordinates; empty
    // beyond the pages.
    LongRect GetPageRect(int32_t page) const;

    // ---- The job
    // While a page is drawn: its rectangle in view coordinates, the origin of the page (its
    // top-left in view coordinates, (v, h)), the job's port and its PostScript (null off that
    // path).
    const LongRect& GetCurrentPageRect() const { return fPageRect; }
    int32_t GetQDOriginV() const { return fPageRect.top; }
    int32_t GetQDOriginH() const { return fPageRect.left; }
    platform::graphics::Port* GetJobPort() const { return fJobPort; }
    platform::print::PostScriptSink* GetJobPostScript() const { return fJobPostScript; }
    // The pages of the last job that started (0 before any).
    int32_t GetJobPageCount() const { return fJobPages; }
    // The last print command given.
    CommandNumber GetLastPrintCommand() const { return fLastCommand; }
    void SetLastPrintCommand(CommandNumber command) { fLastCommand = command; }

    // 176 the page set-up dialog, 177 the job with its dialog, 178 without; false for other
    // commands and without a printer. A job that fails is reported through PrintFailed.
    virtual bool DoPrintCommand(CommandNumber command);
    // The job: the dialog for 177 (PoseJobDialog), then the pages asked for; answers 0,
    // kCancelled, or the error of the printing system.
    virtual int16_t Print(CommandNumber command);
    // The job dialog with the print pages; true when the job is to be printed.
    virtual bool PoseJobDialog();
    // Ready to draw the current page: false without a job port.
    virtual bool Focus();
    virtual bool FocusOnInterior() { return Focus(); }
    // Draws the current page (nothing here).
    virtual void DrawPageInterior() {}
    // The job goes through the PostScript path (the printing device writes its own PostScript).
    virtual bool WantsPostScript() const { return false; }
    // A job that could not be printed (error below 0).
    virtual void PrintFailed(int16_t) {}
    // Enables the print commands when there is something to print to.
    void DoSetupMenus();

private:
    TDocument* fDocument;
    TView* fView;
    int16_t fError = 0;
    bool fMaxResolution = false;
    bool fValid = false;
    platform::print::PageInfo fInfo;
    int32_t fFirst = 1, fLast = 1, fCopies = 1, fRange = 0;
    LongRect fMargins{0, 0, 0, 0};
    int32_t fPerPageV = 0, fPerPageH = 0;
    int32_t fAcross = 1, fDown = 1;
    LongRect fPageRect{0, 0, 0, 0};
    platform::graphics::Port* fJobPort = nullptr;
    platform::print::PostScriptSink* fJobPostScript = nullptr;
    CommandNumber fLastCommand = 0;
    int32_t fJobPages = 0;
};
