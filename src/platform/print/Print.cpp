#include "platform/print/Print.h"

#include "platform/files/SafeSave.h"
#include "platform/files/TFile.h"
#include "platform/graphics/Image.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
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
    explicit JobPrinter(QPrinter* printer) : fPrinter(printer) {}
    ~JobPrinter() override {
        // Abandoned before Finish: the printer drops the job.
        if (fPort && fPort->IsActive()) fPrinter->abort();
        fPort.reset();
    }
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
        fPort.reset(); // ends the painter, which sends the job
        return ok ? 0 : kErrIO;
    }

private:
    QPrinter* fPrinter;
    std::unique_ptr<graphics::Port> fPort;
};

// What the toolkit's PDF writer writes, sent into a save: the first write that fails is kept,
// so that the job fails and the earlier file stays (the writer itself does not look at what its
// writes answer).
class SortieSauvegarde : public QIODevice {
public:
    explicit SortieSauvegarde(files::SafeSave& save) : fSave(save) {}
    bool isSequential() const override { return true; }
    int16_t Erreur() const { return fErreur; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 n) override {
        if (fErreur == 0 && n > 0) fErreur = fSave.Write(data, size_t(n));
        return fErreur == 0 ? n : -1;
    }

private:
    files::SafeSave& fSave;
    int16_t fErreur = 0;
};

// A PDF file drawn with the toolkit's PDF writer, through a save: the file is replaced only by a
// whole job whose every write succeeded.
class JobPdf : public Job {
public:
    // The save prepared; the page, its resolution and the document's title.
    JobPdf(std::unique_ptr<files::SafeSave> save, const QPageLayout& page, int resolution,
           const QString& title)
        : fSave(std::move(save)), fSortie(*fSave) {
        fSortie.open(QIODevice::WriteOnly);
        fWriter = std::make_unique<QPdfWriter>(&fSortie);
        fWriter->setPageLayout(page);
        fWriter->setResolution(resolution);
        fWriter->setTitle(title);
        fWriter->setCreator(QStringLiteral("Kor"));
    }
    ~JobPdf() override {
        // Abandoned before Finish: the earlier file stays.
        fPort.reset();
        fWriter.reset();
        if (fSave) fSave->Discard();
    }
    bool BeginPage(int32_t) override {
        if (!fPort) {
            fPort = std::make_unique<graphics::Port>(fWriter.get());
            return fPort->IsActive();
        }
        return fWriter->newPage();
    }
    void EndPage() override {}
    graphics::Port* GetPort() override { return fPort.get(); }
    int16_t Finish() override {
        const bool ok = fPort && fPort->IsActive();
        fPort.reset(); // ends the painter, which writes the file out
        fWriter.reset();
        fSortie.close();
        int16_t err = fSortie.Erreur();
        if (err == 0 && !ok) err = kErrIO;
        err = fSave->Commit(err);
        fSave.reset();
        return err;
    }

private:
    std::unique_ptr<files::SafeSave> fSave;
    SortieSauvegarde fSortie;
    std::unique_ptr<QPdfWriter> fWriter;
    std::unique_ptr<graphics::Port> fPort;
};

// A PDF job to the file, or the error that kept it from starting.
std::unique_ptr<Job> StartPdf(const std::filesystem::path& file, const QPageLayout& page,
                              int resolution, const QString& title, int16_t& err) {
    auto save = std::make_unique<files::SafeSave>(file);
    err = save->Prepare();
    if (err != 0) return nullptr;
    return std::make_unique<JobPdf>(std::move(save), page, resolution, title);
}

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
        // A file is proposed in the document's folder, as the exports propose theirs: the
        // dialog's own proposal (the working folder or the home folder) is replaced once the
        // dialog has made it, before the user sees it.
        if (const QString propose = FichierPropose(); !propose.isEmpty())
            if (auto* champ = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
                champ->setText(propose);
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
        // To a printer the job is drawn through the toolkit's printer.
        if (file.empty()) return std::make_unique<JobPrinter>(&fPrinter);
        // A file has the format its name says: a file named ".ps" is PostScript, written by the
        // PostScript path; any other is a PDF file.
        if (EndsWithPs(file)) return std::make_unique<JobPostScript>(file, InfoDe(fPrinter), pages);
        int16_t err = 0;
        auto job =
            StartPdf(file, fPrinter.pageLayout(), fPrinter.resolution(), fPrinter.docName(), err);
        SetStartError(err);
        return job;
    }
    bool WritesPostScript() override { return EndsWithPs(fPrinter.outputFileName().toStdString()); }

private:
    // The file the dialog proposes: the document's name with ".pdf" in the document's folder,
    // or the file printed to last when it lies there; empty without a folder.
    QString FichierPropose() const {
        const std::filesystem::path& dossier = GetDocumentFolder();
        if (dossier.empty()) return {};
        const std::filesystem::path dernier = fPrinter.outputFileName().toStdString();
        if (!dernier.empty() && dernier.parent_path() == dossier)
            return QString::fromStdString(dernier.string());
        std::filesystem::path nom = GetDocumentName();
        nom = nom.filename();
        if (nom.empty()) nom = "print";
        nom.replace_extension(".pdf");
        return QString::fromStdString((dossier / nom).string());
    }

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
    // A4: 210 x 297 mm (2480 x 3508 dots at 300 dpi).
    info.resolutionH = fResolution;
    info.resolutionV = fResolution;
    info.width = int32_t(std::lround(210 / 25.4 * fResolution));
    info.height = int32_t(std::lround(297 / 25.4 * fResolution));
    return info;
}

std::unique_ptr<Job> PdfBackend::StartJob(bool postscript, int32_t pages) {
    SetStartError(0);
    if (postscript || WritesPostScript())
        return std::make_unique<JobPostScript>(fPath, GetPageInfo(), pages);
    const QPageLayout page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    int16_t err = 0;
    auto job = StartPdf(fPath, page, fResolution, QString::fromStdString(GetDocumentName()), err);
    SetStartError(err);
    return job;
}

bool PdfBackend::WritesPostScript() {
    return EndsWithPs(fPath.string());
}

} // namespace platform::print
