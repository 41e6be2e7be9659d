#pragma once
// Printing: the printer (or the file) a job goes to, its page set-up and job dialogs, and the job
// itself, page by page. A page is drawn either on a port (the printer's painter), or, on the
// PostScript path, as PostScript text written by the drawing device itself: the job then writes a
// PostScript file (a DSC header, each page between "%%Page" and "showpage") and the port is a
// scratch surface whose drawing is dropped, as a PostScript printer drops the drawing that goes
// with its PostScript text.
//
// Backends: the toolkit's printer with its dialogs (QtBackend; on the PostScript path to a
// printer the job goes through CUPS, see StartPostScriptToPrinter; the dialog's file destination
// writes the format the file's name says: PostScript, written by the PostScript path, for a name
// ending in ".ps", else PDF), and a PDF file on A4 paper (300 dots per inch unless told) with no
// dialog (PdfBackend), for printing to a file and for the tests. A PDF carries the document's
// name as its title. A file is written through a save (files/SafeSave.h): a job that fails or
// is abandoned, a write that fails on the way included, leaves an earlier file as it was.

#include "platform/files/SafeSave.h"
#include "platform/graphics/Port.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::print {

// No printer and no file to print to.
constexpr int16_t kErrNoPrinter = -43;

// What a page holds, in the printer's dots.
struct PageInfo {
    int32_t resolutionH = 300; // dots per inch across
    int32_t resolutionV = 300; // dots per inch down
    int32_t width = 0;         // printable page, in dots
    int32_t height = 0;
};

// Where the PostScript text of the drawing goes: the picture comments of a page (190 opens a
// bracket, 191 closes it, 192 carries text, written as it comes).
class PostScriptSink {
public:
    virtual ~PostScriptSink() = default;
    virtual void PicComment(int16_t kind, std::string_view data) = 0;
};

// A PostScript file: the DSC header, then pages; numbers are written in the "C" locale.
class PostScriptWriter : public PostScriptSink {
public:
    // To a file, through a save: the file is replaced only when Finish ends a whole job; a
    // writer destroyed before (a job abandoned part-way) leaves the earlier file as it was. The
    // page's size in dots and its resolution; a file that cannot be made gives an error at
    // Finish.
    PostScriptWriter(const std::filesystem::path& path, const PageInfo& page, int32_t pages);
    // To a file already open for writing, which the writer takes and closes (a spool file).
    PostScriptWriter(int fd, const PageInfo& page, int32_t pages);
    ~PostScriptWriter() override;
    PostScriptWriter(const PostScriptWriter&) = delete;
    PostScriptWriter& operator=(const PostScriptWriter&) = delete;
    void BeginPage(int32_t number);
    void EndPage();
    void PicComment(int16_t kind, std::string_view data) override;
    // The trailer written and the file closed (renamed over the earlier one): 0, or the first
    // error of the file.
    int16_t Finish();

private:
    void Header(int32_t pages);
    void Write(std::string_view text);
    // The buffered text written out; false after an error.
    bool Flush();
    void Close();

    std::unique_ptr<files::SafeSave> fSave;
    int fFd = -1;
    bool fOpen = false;
    int16_t fError = 0;
    std::string fBuffer;
    PageInfo fPage;
    bool fEnPage = false;
};

class Job {
public:
    virtual ~Job() = default;
    // Starts page number (1-based); false when the job failed.
    virtual bool BeginPage(int32_t number) = 0;
    virtual void EndPage() = 0;
    // The port of the page under way.
    virtual graphics::Port* GetPort() = 0;
    // The PostScript text of the page under way; null off the PostScript path.
    virtual PostScriptSink* GetPostScript() { return nullptr; }
    // Ends the job: 0, or the error of the output. A job destroyed without Finish is abandoned:
    // nothing of it is printed or replaces a file.
    virtual int16_t Finish() = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // False when there is neither a printer nor a file to print to.
    virtual bool HasPrinter() = 0;
    virtual PageInfo GetPageInfo() = 0;
    // The page set-up dialog: true when accepted.
    virtual bool PageSetupDialog() = 0;
    // The job dialog, with the pages first to last offered (the user may narrow them): true
    // when the job is to be printed.
    virtual bool JobDialog(int32_t& first, int32_t& last) = 0;
    // A job of that many pages, on the PostScript path when postscript is set.
    virtual std::unique_ptr<Job> StartJob(bool postscript, int32_t pages) = 0;
    // The name the next jobs carry (UTF-8): a PDF file's title, the printer queue's job name.
    virtual void SetDocumentName(const std::string& name) { fDocumentName = name; }
    const std::string& GetDocumentName() const { return fDocumentName; }
    // Where the jobs go: a file (its path), else a printer (its name; empty when unknown).
    struct Destination {
        std::filesystem::path file;
        std::string printer;
    };
    virtual Destination GetDestination() { return {}; }
    // Whether the jobs go to a file that must be PostScript (its name ends in ".ps"): they are
    // then PostScript jobs whatever StartJob is asked.
    virtual bool WritesPostScript() { return false; }
    // The folder the job dialog proposes for a file (the document's); empty: the toolkit's.
    void SetDocumentFolder(const std::filesystem::path& folder) { fDocumentFolder = folder; }
    const std::filesystem::path& GetDocumentFolder() const { return fDocumentFolder; }
    // The error that kept the last StartJob from giving a job (its file could not be made), 0
    // when it gave one.
    int16_t GetStartError() const { return fStartError; }

protected:
    void SetStartError(int16_t err) { fStartError = err; }

private:
    std::string fDocumentName;
    std::filesystem::path fDocumentFolder;
    int16_t fStartError = 0;
};

// The installed backend (the toolkit's printer unless another is installed). Null restores it.
Backend& GetBackend();
void InstallBackend(Backend* backend);

// A PDF file on A4 at 300 dpi (or the resolution given), no dialogs; with the PostScript path,
// or for a path ending in ".ps", a PostScript file at the path.
class PdfBackend : public Backend {
public:
    explicit PdfBackend(std::filesystem::path path, int32_t resolution = 300)
        : fPath(std::move(path)), fResolution(resolution > 0 ? resolution : 300) {}
    bool HasPrinter() override { return true; }
    PageInfo GetPageInfo() override;
    bool PageSetupDialog() override { return true; }
    bool JobDialog(int32_t&, int32_t&) override { return true; }
    std::unique_ptr<Job> StartJob(bool postscript, int32_t pages) override;
    const std::filesystem::path& GetPath() const { return fPath; }
    Destination GetDestination() override { return {fPath, {}}; }
    bool WritesPostScript() override;

private:
    std::filesystem::path fPath;
    int32_t fResolution;
};

// The PostScript path to a printer: the job's PostScript is spooled to a file of its own, made
// under an unforeseeable name in a folder only the user may enter (so that no other user can
// put a link in its way), handed whole to the printing system (CUPS, as a PostScript document)
// when the job ends, and removed with its folder. The hand-over is replaceable (tests, machines
// without CUPS). It answers 0, or an error.
using PostScriptSubmit = std::function<int16_t(const std::string& printer,
                                               const std::filesystem::path& file,
                                               const std::string& title)>;
// The installed hand-over; empty restores CUPS's (none when the program was built without CUPS).
void InstallPostScriptSubmit(PostScriptSubmit submit);
// Whether a hand-over is there.
bool HasPostScriptSubmit();
// A job on the PostScript path to that printer; null when there is no hand-over.
std::unique_ptr<Job> StartPostScriptToPrinter(const std::string& printer, const PageInfo& page,
                                              int32_t pages, const std::string& title);

// Numbers of PostScript text: fixed notation with that many decimals in the "C" locale; a value
// that is not a finite number is written as 0.
std::string NombrePS(double value, int decimals);

} // namespace platform::print
