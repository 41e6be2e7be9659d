#include "platform/framework/TStdPrintHandler.h"

#include "platform/framework/TDocument.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TView.h"

#include <algorithm>

namespace pp = platform::print;

namespace {

// The dots of the printer at 72 per inch.
int32_t A72(int32_t dots, int32_t resolution) {
    return resolution > 0 ? int32_t(int64_t(dots) * 72 / resolution) : dots;
}

// Pages of size step over length (at least one).
int32_t PagesSur(int32_t length, int32_t step) {
    if (step <= 0 || length <= 0) return 1;
    return std::max<int32_t>(1, int32_t((int64_t(length) + step - 1) / step));
}

} // namespace

TStdPrintHandler::TStdPrintHandler(TDocument* document, TView* view, bool, bool)
    : fDocument(document), fView(view) {
    fError = pp::GetBackend().HasPrinter() ? 0 : kNoPrinter;
}

TStdPrintHandler::~TStdPrintHandler() = default;

void TStdPrintHandler::ClearPrintError() {
    fError = pp::GetBackend().HasPrinter() ? 0 : kNoPrinter;
}

int32_t TStdPrintHandler::GetResolutionH() const {
    return fMaxResolution ? std::max<int32_t>(1, fInfo.resolutionH) : 72;
}

int32_t TStdPrintHandler::GetResolutionV() const {
    return fMaxResolution ? std::max<int32_t>(1, fInfo.resolutionV) : 72;
}

void TStdPrintHandler::GetPrintPages(int32_t& first, int32_t& last, int32_t& copies,
                                     int32_t& range) const {
    first = fFirst;
    last = fLast;
    copies = fCopies;
    range = fRange;
}

void TStdPrintHandler::SetPrintPages(int32_t first, int32_t last, int32_t copies, int32_t range) {
    fFirst = first;
    fLast = last;
    fCopies = copies;
    fRange = range;
}

void TStdPrintHandler::InstallMargins(const LongRect& margins, bool invalidate) {
    fMargins = margins;
    if (invalidate) {
        Invalidate();
        Update();
    }
}

void TStdPrintHandler::Update() {
    ClearPrintError();
    fInfo = pp::GetBackend().GetPageInfo();
    int32_t width = fInfo.width, height = fInfo.height;
    if (!fMaxResolution) {
        width = A72(width, fInfo.resolutionH);
        height = A72(height, fInfo.resolutionV);
    }
    fPerPageH = std::max<int32_t>(1, width - fMargins.left - fMargins.right);
    fPerPageV = std::max<int32_t>(1, height - fMargins.top - fMargins.bottom);
    fValid = true;
    RedoPageBreaks();
}

void TStdPrintHandler::RedoPageBreaks() {
    if (!fValid) Update();
    fAcross = PagesSur(fView ? fView->Width() : 0, fPerPageH);
    fDown = PagesSur(fView ? fView->Height() : 0, fPerPageV);
}

LongRect TStdPrintHandler::GetPageRect(int32_t page) const {
    if (page < 1 || page > GetPageCount()) return {};
    const int32_t i = (page - 1) % fAcross;
    const int32_t j = (page - 1) / fAcross;
    LongRect r;
    r.left = i * fPerPageH;
    r.top = j * fPerPageV;
    r.right = r.left + fPerPageH;
    r.bottom = r.top + fPerPageV;
    return r;
}

bool TStdPrintHandler::DoPrintCommand(CommandNumber command) {
    if (fError == kNoPrinter) return false;
    switch (command) {
    case kPageSetup: {
        fLastCommand = command;
        bool accepted = false;
        {
            // The toolkit's dialog runs a loop of its own: a modal state, so that queued
            // commands wait and a close request of the system cancels the dialog.
            TEventLoop::NestedLoopScope nested(gDispatcher);
            accepted = pp::GetBackend().PageSetupDialog();
        }
        if (accepted) {
            Invalidate();
            Update();
        }
        return true;
    }
    case kPrint:
    case kPrintOne: {
        fLastCommand = command;
        const int16_t err = Print(command);
        if (err < 0) PrintFailed(err);
        return true;
    }
    default:
        return false;
    }
}

bool TStdPrintHandler::PoseJobDialog() {
    if (!fValid) Update();
    int32_t first = fFirst, last = fLast;
    bool accepted = false;
    {
        TEventLoop::NestedLoopScope nested(gDispatcher);
        accepted = pp::GetBackend().JobDialog(first, last);
    }
    if (!accepted) return false;
    fFirst = first;
    fLast = last;
    // The dialog may have chosen another paper or printer (its file destination has a paper of
    // its own): the pages are cut for the paper the job prints on.
    Update();
    return true;
}

bool TStdPrintHandler::Focus() {
    return fJobPort != nullptr;
}

int16_t TStdPrintHandler::Print(CommandNumber command) {
    if (fError == kNoPrinter) return kNoPrinter;
    if (command == kPrint) {
        if (!PoseJobDialog()) return kCancelled;
    } else {
        // Without the dialog: every page.
        if (!fValid) Update();
        RedoPageBreaks();
        fFirst = 1;
        fLast = GetPageCount();
    }
    if (!fValid) Update();
    const int32_t first = std::max<int32_t>(fFirst, 1);
    const int32_t last = std::min(fLast, GetPageCount());
    if (last < first) return 0;
    fJobPages = 0;
    std::unique_ptr<pp::Job> job = pp::GetBackend().StartJob(WantsPostScript(), last - first + 1);
    if (!job) {
        // A file that could not be made says why; else there was nothing to print to.
        const int16_t err = pp::GetBackend().GetStartError();
        return err != 0 ? err : kNoPrinter;
    }
    fJobPages = last - first + 1;
    for (int32_t page = first; page <= last; ++page) {
        // A page that cannot start fails the job: it is abandoned (the job's destruction drops
        // it) and its error told, never reported as printed.
        if (!job->BeginPage(page)) {
            fPageRect = {};
            return kPageFailed;
        }
        fPageRect = GetPageRect(page);
        fJobPort = job->GetPort();
        fJobPostScript = job->GetPostScript();
        if (Focus()) DrawPageInterior();
        fJobPort = nullptr;
        fJobPostScript = nullptr;
        job->EndPage();
    }
    fPageRect = {};
    return job->Finish();
}

void TStdPrintHandler::DoSetupMenus() {
    const bool enabled = fError != kNoPrinter;
    for (CommandNumber command : {kPageSetup, kPrint, kPrintOne})
        EnableCommand(command, enabled);
}
