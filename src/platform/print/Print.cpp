#include "platform/print/Print.h"

#include "platform/files/SafeSave.h"
#include "platform/files/TFile.h"
#include "platform/graphics/Image.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#ifdef KOR_HAVE_CUPS
#include <cups/cups.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace platform::print {

namespace {

constexpr int16_t kErrIO = -36;

// The scratch surface of the PostScript path: what is drawn on it is dropped.
class JobPostScript : public Job {
public:
    JobPostScript(const std::filesystem::path& path, const PageInfo& page, int32_t pages)
        : fWriter(path, page, pages), fScratch(1, 1), fPort(fScratch) {}
    JobPostScript(int fd, const PageInfo& page, int32_t pages)
        : fWriter(fd, page, pages), fScratch(1, 1), fPort(fScratch) {}
    bool BeginPage(int32_t number) override {
        fWriter.BeginPage(number);
        return true;
    }
    void EndPage() override { fWriter.EndPage(); }
    graphics::Port* GetPort() override { return &fPort; }
    PostScriptSink* GetPostScript() override { return &fWriter; }
    int16_t Finish() override { return fWriter.Finish(); }

private:
    PostScriptWriter fWriter;
    graphics::Image fScratch;
    graphics::Port fPort;
};

// The PostScript path to a printer: the file spooled in a private folder, handed over at the end
// of a finished job, then removed with its folder; an abandoned job is never handed over.
class JobPostScriptImprimante : public JobPostScript {
public:
    JobPostScriptImprimante(std::string printer, int fd, std::filesystem::path folder,
                            std::filesystem::path spool, const PageInfo& page, int32_t pages,
                            std::string title, PostScriptSubmit submit)
        : JobPostScript(fd, page, pages), fPrinter(std::move(printer)), fFolder(std::move(folder)),
          fSpool(std::move(spool)), fTitle(std::move(title)), fSubmit(std::move(submit)) {}
    ~JobPostScriptImprimante() override { Remove(); }
    int16_t Finish() override {
        int16_t err = JobPostScript::Finish();
        if (err == 0) err = fSubmit ? fSubmit(fPrinter, fSpool, fTitle) : kErrNoPrinter;
        Remove();
        return err;
    }

private:
    void Remove() {
        std::error_code ignore;
        std::filesystem::remove(fSpool, ignore);
        std::filesystem::remove(fFolder, ignore);
    }

    std::string fPrinter;
    std::filesystem::path fFolder;
    std::filesystem::path fSpool;
    std::string fTitle;
    PostScriptSubmit fSubmit;
};

#ifdef KOR_HAVE_CUPS
// The file to the printer as one PostScript document of a new CUPS job.
int16_t SoumettreCups(const std::string& printer, const std::filesystem::path& file,
                      const std::string& title) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return kErrIO;
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), title.c_str(), 0, nullptr);
    bool ok = job > 0 && cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), job,
                                           title.c_str(), CUPS_FORMAT_POSTSCRIPT,
                                           1) == HTTP_STATUS_CONTINUE;
    char buffer[16384];
    while (ok) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n == 0) break;
        ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer, n) == HTTP_STATUS_CONTINUE;
    }
    ok = ok && !std::ferror(in);
    std::fclose(in);
    if (job > 0) {
        const bool fini = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str()) == IPP_STATUS_OK;
        if (!ok || !fini) {
            cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), job, 0);
            ok = false;
        }
    }
    return ok ? 0 : kErrIO;
}
#endif

PostScriptSubmit& Soumission() {
#ifdef KOR_HAVE_CUPS
    static PostScriptSubmit submit = SoumettreCups;
#else
    static PostScriptSubmit submit;
#endif
    return submit;
}

// The toolkit's printer drawn on with a painter, page after page.
class JobPrinter : public Job {
public:
    // The printer, owned when owned is given; safe, when given, is the save the printer writes
    // through.
    JobPrinter(QPrinter* printer, std::unique_ptr<QPrinter> owned,
               std::unique_ptr<files::SafeSave> safe)
        : fOwned(std::move(owned)), fPrinter(fOwned ? fOwned.get() : printer),
          fSafe(std::move(safe)) {}
    ~JobPrinter() override {
        // Abandoned before Finish: the printer drops the job, a file the old one.
        if (fPort && fPort->IsActive()) fPrinter->abort();
        fPort.reset();
        if (fSafe) fSafe->Discard();
        RendreNom();
    }
    // A printer that is not owned prints to its file through the save: its own file name comes
    // back after the job.
    void SetNomOriginal(const QString& nom) { fNomOriginal = nom; }
    bool BeginPage(int32_t) override {
        if (!fPort) {
            fPort = std::make_unique<graphics::Port>(fPrinter);
            return fPort->IsActive();
        }
        return fPrinter->newPage();
    }
    void EndPage() override {}
    graphics::Port* GetPort() override { return fPort.get(); }
    int16_t Finish() override {
        const bool ok = fPort && fPort->IsActive();
        fPort.reset(); // ends the painter, which writes the file out
        if (!fSafe) return ok ? 0 : kErrIO;
        const int16_t err = fSafe->Commit(ok ? 0 : kErrIO);
        fSafe.reset();
        RendreNom();
        return err;
    }

private:
    void RendreNom() {
        if (!fNomOriginal.isEmpty() && !fOwned) fPrinter->setOutputFileName(fNomOriginal);
        fNomOriginal.clear();
    }

    QString fNomOriginal;
    // Destroyed after the port that paints on it.
    std::unique_ptr<QPrinter> fOwned;
    QPrinter* fPrinter;
    std::unique_ptr<files::SafeSave> fSafe;
    std::unique_ptr<graphics::Port> fPort;
};

PageInfo InfoDe(QPrinter& printer) {
    PageInfo info;
    info.resolutionH = printer.resolution();
    info.resolutionV = printer.resolution();
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    info.width = page.width();
    info.height = page.height();
    return info;
}

bool EndsWithPs(const std::string& file) {
    if (file.size() < 3) return false;
    std::string end = file.substr(file.size() - 3);
    for (char& c : end)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return end == ".ps";
}

// The toolkit's printer with its dialogs.
class QtBackend : public Backend {
public:
    QtBackend() : fPrinter(QPrinter::HighResolution) {
        fPrinter.setFullPage(true);
        fPrinter.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    // The job dialog can always print to a file.
    bool HasPrinter() override { return true; }
    PageInfo GetPageInfo() override { return InfoDe(fPrinter); }
    bool PageSetupDialog() override {
        QPageSetupDialog dialog(&fPrinter);
        return dialog.exec() == QDialog::Accepted;
    }
    bool JobDialog(int32_t& first, int32_t& last) override {
        fPrinter.setFromTo(first, last);
        // The job's name is known before the dialog: its file destination proposes the
        // document's name ("house.pdf") rather than "print.pdf".
        fPrinter.setDocName(QString::fromStdString(GetDocumentName()));
        QPrintDialog dialog(&fPrinter);
        dialog.setMinMax(first, last);
        if (dialog.exec() != QDialog::Accepted) return false;
        if (fPrinter.printRange() == QPrinter::PageRange) {
            first = fPrinter.fromPage();
            last = fPrinter.toPage();
        }
        return true;
    }
    Destination GetDestination() override {
        Destination d;
        d.file = fPrinter.outputFileName().toStdString();
        if (d.file.empty()) d.printer = fPrinter.printerName().toStdString();
        return d;
    }
    std::unique_ptr<Job> StartJob(bool postscript, int32_t pages) override {
        SetStartError(0);
        const std::string file = fPrinter.outputFileName().toStdString();
        fPrinter.setDocName(QString::fromStdString(GetDocumentName()));
        fPrinter.setCreator(QStringLiteral("Kor"));
        // The PostScript path to a printer goes through the printing system as PostScript.
        if (postscript && file.empty() && !fPrinter.printerName().isEmpty() &&
            HasPostScriptSubmit())
            return StartPostScriptToPrinter(fPrinter.printerName().toStdString(),
                                            InfoDe(fPrinter), pages,
                                            fPrinter.docName().toStdString());
        // The dialog's file destination makes a PDF file: the job is drawn through the
        // toolkit's printer (PostScript text in a file named ".pdf" would be no PDF). Only a
        // file named ".ps" takes the PostScript path's own text; to a printer the job is drawn
        // through the toolkit's printer.
        if (postscript && EndsWithPs(file))
            return std::make_unique<JobPostScript>(file, InfoDe(fPrinter), pages);
        if (file.empty()) return std::make_unique<JobPrinter>(&fPrinter, nullptr, nullptr);
        // Printing to a file goes through a save: the file is replaced only by a whole job.
        auto safe = std::make_unique<files::SafeSave>(file);
        if (const int16_t err = safe->Prepare(); err != 0) {
            SetStartError(err);
            return nullptr;
        }
        const QString nom = fPrinter.outputFileName();
        fPrinter.setOutputFileName(QString::fromStdString(safe->TempPath().string()));
        auto job = std::make_unique<JobPrinter>(&fPrinter, nullptr, std::move(safe));
        job->SetNomOriginal(nom);
        return job;
    }

private:
    QPrinter fPrinter;
};

Backend* gInstalled = nullptr;

} // namespace

std::string NombrePS(double value, int decimals) {
    if (!std::isfinite(value)) value = 0;
    // Beyond this a number means nothing on a page; it also bounds the text below.
    value = std::clamp(value, -1e9, 1e9);
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                 std::clamp(decimals, 0, 6));
    if (r.ec != std::errc()) return "0";
    return std::string(buffer, r.ptr);
}

// ---- PostScriptWriter

PostScriptWriter::PostScriptWriter(const std::filesystem::path& path, const PageInfo& page,
                                   int32_t pages)
    : fSave(std::make_unique<files::SafeSave>(path)), fPage(page) {
    fError = fSave->Prepare();
    fOpen = fError == 0;
    if (!fOpen) fSave.reset();
    Header(pages);
}

PostScriptWriter::PostScriptWriter(int fd, const PageInfo& page, int32_t pages)
    : fFd(fd), fOpen(fd >= 0), fError(fd >= 0 ? 0 : kErrIO), fPage(page) {
    Header(pages);
}

PostScriptWriter::~PostScriptWriter() {
    // Unfinished: the save is discarded, the earlier file stays.
    Close();
    if (fSave) fSave->Discard();
}

void PostScriptWriter::Header(int32_t pages) {
    if (fPage.resolutionH <= 0) fPage.resolutionH = 300;
    if (fPage.resolutionV <= 0) fPage.resolutionV = 300;
    const double w = fPage.width * 72.0 / fPage.resolutionH;
    const double h = fPage.height * 72.0 / fPage.resolutionV;
    Write("%!PS-Adobe-3.0\n%%Creator: Kor\n%%Pages: ");
    Write(std::to_string(pages));
    Write("\n%%BoundingBox: 0 0 ");
    Write(std::to_string(int(std::ceil(w))));
    Write(" ");
    Write(std::to_string(int(std::ceil(h))));
    Write("\n%%EndComments\n");
}

void PostScriptWriter::Write(std::string_view text) {
    if (!fOpen || fError) return;
    fBuffer.append(text);
    if (fBuffer.size() >= 65536) Flush();
}

bool PostScriptWriter::Flush() {
    if (!fOpen) return false;
    if (!fError && !fBuffer.empty()) {
        if (fSave) {
            fError = fSave->Write(fBuffer.data(), fBuffer.size());
        } else {
            const char* p = fBuffer.data();
            size_t n = fBuffer.size();
            while (n > 0) {
                const ssize_t done = ::write(fFd, p, n);
                if (done < 0 && errno == EINTR) continue;
                if (done <= 0) {
                    fError = kErrIO;
                    break;
                }
                p += done;
                n -= size_t(done);
            }
        }
    }
    fBuffer.clear();
    return fError == 0;
}

void PostScriptWriter::Close() {
    if (fFd >= 0) ::close(fFd);
    fFd = -1;
    fOpen = false;
}

void PostScriptWriter::BeginPage(int32_t number) {
    if (!fOpen) return;
    if (fEnPage) EndPage();
    // The page's dots (top-left origin, y down) become points.
    const double h = fPage.height * 72.0 / fPage.resolutionV;
    std::string text = "%%Page: " + std::to_string(number) + " " + std::to_string(number) +
                       "\ngsave 0 " + NombrePS(h, 4) + " translate " +
                       NombrePS(72.0 / fPage.resolutionH, 6) + " " +
                       NombrePS(-72.0 / fPage.resolutionV, 6) + " scale\n";
    Write(text);
    fEnPage = true;
}

void PostScriptWriter::EndPage() {
    if (!fOpen || !fEnPage) return;
    Write("\ngrestore showpage\n");
    fEnPage = false;
}

void PostScriptWriter::PicComment(int16_t kind, std::string_view data) {
    if (kind != 192 || data.empty()) return;
    Write(data);
}

int16_t PostScriptWriter::Finish() {
    if (!fOpen) return fError ? fError : kErrIO;
    EndPage();
    Write("%%EOF\n");
    Flush();
    if (fSave) {
        fError = fSave->Commit(fError);
        fSave.reset();
        fOpen = false;
    } else {
        if (!fError && ::fsync(fFd) != 0 && errno != EINVAL) fError = kErrIO;
        if (::close(fFd) != 0 && !fError) fError = kErrIO;
        fFd = -1;
        fOpen = false;
    }
    return fError;
}

// ---- The PostScript path to a printer

void InstallPostScriptSubmit(PostScriptSubmit submit) {
#ifdef KOR_HAVE_CUPS
    if (!submit) submit = SoumettreCups;
#endif
    Soumission() = std::move(submit);
}

bool HasPostScriptSubmit() {
    return static_cast<bool>(Soumission());
}

std::unique_ptr<Job> StartPostScriptToPrinter(const std::string& printer, const PageInfo& page,
                                              int32_t pages, const std::string& title) {
    if (!HasPostScriptSubmit()) return nullptr;
    // A folder of the user's own (mode 0700, a name drawn at random by the system), and in it a
    // new file: nothing another user placed is opened or followed.
    std::error_code ec;
    std::string modele = (std::filesystem::temp_directory_path(ec) / "kor-print-XXXXXX").string();
    if (ec) modele = "/tmp/kor-print-XXXXXX";
    if (!::mkdtemp(modele.data())) return nullptr;
    const std::filesystem::path dossier = modele;
    const std::filesystem::path spool = dossier / "job.ps";
    const int fd =
        ::open(spool.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::filesystem::remove(dossier, ec);
        return nullptr;
    }
    return std::make_unique<JobPostScriptImprimante>(printer, fd, dossier, spool, page, pages,
                                                     title.empty() ? "Kor" : title, Soumission());
}

// ---- Backends

Backend& GetBackend() {
    static QtBackend qt;
    return gInstalled ? *gInstalled : qt;
}

void InstallBackend(Backend* backend) {
    gInstalled = backend;
}

PageInfo PdfBackend::GetPageInfo() {
    PageInfo info;
    // A4 at 300 dpi: 210 x 297 mm.
    info.width = 2480;
    info.height = 3508;
    return info;
}

std::unique_ptr<Job> PdfBackend::StartJob(bool postscript, int32_t pages) {
    SetStartError(0);
    if (postscript) return std::make_unique<JobPostScript>(fPath, GetPageInfo(), pages);
    auto safe = std::make_unique<files::SafeSave>(fPath);
    if (const int16_t err = safe->Prepare(); err != 0) {
        SetStartError(err);
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(safe->TempPath().string()));
    printer->setResolution(300);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setFullPage(true);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    printer->setDocName(QString::fromStdString(GetDocumentName()));
    printer->setCreator(QStringLiteral("Kor"));
    return std::make_unique<JobPrinter>(nullptr, std::move(printer), std::move(safe));
}

} // namespace platform::print
