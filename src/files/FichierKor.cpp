#include "files/FichierKor.h"

#include "files/AnnexParam.h"
#include "files/FileEntete.h"
#include "files/KorDocData.h"
#include "foundation/FileHead.h"
#include "foundation/Hooks.h"
#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/lists/BddListe.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/DListe.h"
#include "model/lists/EnvListe.h"
#include "model/lists/LCalque.h"
#include "model/lists/LReglageCalque.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/services/FichierServices.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"

#include "platform/files/Chooser.h"
#include "platform/files/TFile.h"
#include "platform/memory/Memory.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <system_error>
#include <vector>

namespace fichier_kor {

namespace {

namespace files = platform::files;

// The owned lists in the order they are written, with their tags.
struct ChunkListe {
    uint32_t tag;
    Liste* (*liste)(BaseDD& base);
};

constexpr ChunkListe kListes[] = {
    {kTagEnvironnements, [](BaseDD& b) -> Liste* { return b.GetListeEnvTrv(); }},
    {kTagCoupes, [](BaseDD& b) -> Liste* { return b.GetCoupeListe(); }},
    {kTagAccessoires, [](BaseDD& b) -> Liste* { return b.GetAcc3Liste(); }},
    {kTagHuisseries, [](BaseDD& b) -> Liste* { return b.GetHuiListe(); }},
    {kTagAccessoires2D, [](BaseDD& b) -> Liste* { return b.GetAcc2Liste(); }},
    {kTagCalques, [](BaseDD& b) -> Liste* { return b.GetListeCalque(); }},
    {kTagStylesTexte, [](BaseDD& b) -> Liste* { return b.GetListeStyleTxt(); }},
    {kTagStylesCotation, [](BaseDD& b) -> Liste* { return b.GetListeStyleCot(); }},
    {kTagReglagesCalques, [](BaseDD& b) -> Liste* { return b.GetReglageCalque(); }},
    {kTagDessins, [](BaseDD& b) -> Liste* { return b.GetDrawingListe(); }},
    {kTagHachures, [](BaseDD& b) -> Liste* { return b.GetListeHachure(); }},
};

const ChunkListe* ChunkDe(uint32_t tag) {
    for (const ChunkListe& c : kListes) {
        if (c.tag == tag) return &c;
    }
    return nullptr;
}

// The not-found counts of the library kind a chunk lists.
int32_t* CompteurBibliotheque(uint32_t tag) {
    switch (tag) {
    case kTagAccessoires:
        return gAccessoireNotFound;
    case kTagHuisseries:
        return gHuisserieNotFound;
    case kTagAccessoires2D:
        return gAccessoire2NotFound;
    default:
        return nullptr;
    }
}

// The parameter version a tag holds: 2 to 8, 0 for another tag.
int VersionParam(uint32_t tag) {
    if (tag < kTagParam2 || tag > kTagParam) return 0;
    return int(tag - kTagParam1) + 1;
}

bool CompacteDemande() {
    return gPref && gPref->fSauveCompacte;
}

// A chunk of known length: its tag and length, then what write puts, which must be exactly
// `length` bytes.
template <class Writer>
OSErr EcrireChunk(TKorFile* file, uint32_t tag, int32_t length, Writer write) {
    OSErr err = OrErr({file->Write(&tag), file->Write(&length)});
    int32_t start = 0;
    const bool marked = file->GetDataMark(start) == 0;
    err = OSErr(err | write());
    int32_t end = 0;
    if (!err && marked && file->GetDataMark(end) == 0 && end - start != length) err = kErrChunk;
    return err;
}

// The elements: the one place the element chunk is read.
OSErr LireElements(BaseDD& base, TKorFile* file) {
    return base.ReadListe(file);
}

// A library list chunk read one library level deeper: the libraries its reader does not find
// are counted in the level's slot and added to its kind's counts. The slot's running count of
// an outer level (a library list whose library is being read) is kept aside meanwhile, so that
// the lists of another kind read at a deeper level neither lose nor take its counts.
OSErr LireBibliotheque(Liste& liste, int32_t* compteur, TKorFile* file) {
    ++gNiveau;
    gNiveauMax = std::max(gNiveauMax, gNiveau);
    const int32_t slot = std::min<int32_t>(1, gNiveau - 1);
    const int32_t avant = gNiveauBuf;
    const int32_t enCours = gElemBddListeNotFound[slot];
    gElemBddListeNotFound[slot] = 0;
    gNiveauBuf = slot;
    const OSErr err = liste.ReadListe(file);
    compteur[slot] += gElemBddListeNotFound[slot];
    gElemBddListeNotFound[slot] = enCours;
    gNiveauBuf = avant;
    --gNiveau;
    return err;
}

struct Lecture {
    bool alerte = false;
    int32_t attendu = -1;
    int32_t reglages = -1;
    // The position no chunk may end past (the end of an element's stored lists).
    int32_t limite = INT32_MAX;
};

// One chunk, its tag read: framed by its length, which must fit the file, and whose end the
// content must reach exactly.
OSErr LireChunk(BaseDD& base, TKorFile* file, uint32_t tag, Lecture& lecture) {
    int32_t debut = 0;
    int32_t longueur = 0;
    int32_t fin = 0;
    if (OSErr err = file->GetDataMark(debut)) return err;
    if (OSErr err = Liste::ReadChunkLength(file, &longueur, &fin)) return err;
    if (fin > lecture.limite) return kErrChunk;
    // The readers of lists read the length themselves.
    auto depuisLongueur = [&] { return file->SetDataMark(debut, files::kFromStart); };

    OSErr err = 0;
    const ChunkListe* chunk = ChunkDe(tag);
    Liste* liste = chunk ? chunk->liste(base) : nullptr;
    if (tag == kTagEntete) {
        err = gFileEntete.Read(file, longueur);
    } else if (tag == kTagParam1) {
        uint32_t unite = 0;
        if (longueur != 4) return kErrChunk;
        err = file->Read(&unite);
        if (!err) base.SetUniteLongeurIndex(unite);
    } else if (int version = VersionParam(tag)) {
        const int32_t taille = TailleAnnexParam(version);
        if (version < 7 ? longueur != taille : longueur < taille) return kErrChunk;
        int32_t reglages = -1;
        err = LireAnnexParam(base, file, std::min(version, 7), lecture.attendu, &reglages);
        if (!err && version >= 7) lecture.reglages = reglages;
    } else if (tag == kTagCoupesAnciennes) {
        err = file->SetDataMark(fin, files::kFromStart);
    } else if (chunk && !liste) {
        // A list this base does not keep.
        err = file->SetDataMark(fin, files::kFromStart);
    } else if (int32_t* compteur = CompteurBibliotheque(tag)) {
        err = depuisLongueur();
        if (!err) err = LireBibliotheque(*liste, compteur, file);
    } else if (liste) {
        err = depuisLongueur();
        if (!err) err = liste->ReadListe(file);
    } else if (tag == kTagDessins260300 || tag == kTagDessins220405) {
        DListe* dessins = base.GetDrawingListe();
        err = depuisLongueur();
        if (!err && !dessins)
            err = file->SetDataMark(fin, files::kFromStart);
        else if (!err && tag == kTagDessins260300)
            err = dessins->ReadListe260300(file);
        else if (!err)
            err = dessins->ReadListe220405(file);
    } else if (tag == kTagElements) {
        err = depuisLongueur();
        if (!err) err = LireElements(base, file);
    } else {
        // A chunk of a later version: kept whole (its length lies within the file) and written
        // back unchanged by the next save; the user is told once that part of the file was not
        // understood.
        lecture.alerte = true;
        std::string octets(size_t(std::max<int32_t>(longueur, 0)), '\0');
        int32_t n = longueur;
        err = n > 0 ? file->Read(octets.data(), &n) : 0;
        if (!err && n != longueur) err = kErrChunk;
        if (!err) base.AjouterChunkInconnu(tag, std::move(octets));
    }
    // The chunk lies whole within the file: a reader that met the file's end read past it.
    if (err == kErrEndOfFile) return kErrChunk;
    if (err) return err;
    int32_t mark = 0;
    if (OSErr e = file->GetDataMark(mark)) return e;
    return mark == fin ? 0 : kErrChunk;
}

// The documents being read, outermost first: a document read on behalf of another may not be
// one of them, and there may not be more than kProfondeurMax.
class DocumentsEnLecture {
public:
    // kErrImbrication when the file cannot be read now; otherwise it is noted until the
    // object goes.
    OSErr Entrer(const std::filesystem::path& path) {
        if (gPile.size() >= size_t(kProfondeurMax)) return kErrImbrication;
        for (const std::filesystem::path& p : gPile) {
            std::error_code ec;
            if (!path.empty() && (p == path || std::filesystem::equivalent(p, path, ec)))
                return kErrImbrication;
        }
        gPile.push_back(path);
        fEntre = true;
        return 0;
    }
    ~DocumentsEnLecture() {
        if (fEntre) gPile.pop_back();
    }

private:
    static inline std::vector<std::filesystem::path> gPile;
    bool fEntre = false;
};

} // namespace

// ---- Writing

OSErr WriteDocument(KorDocData& doc, TKorFile* file) {
    BaseDD* base = doc.GetBase();
    if (!base) return -1;
    const FileHead& head = doc.IsLayout() ? gPrefDataHeadLay : gPrefDataHead;
    if (OSErr err = head.Write(file)) return err;
    return WriteKorFile(*base, doc.GetPreferences(), file);
}

OSErr WriteKorFile(BaseDD& base, const PreferenceDoc* prefs, TKorFile* file) {
    gFileEntete.SetFormat(FileEntete::kFormatCourant);
    OSErr err =
        EcrireChunk(file, kTagEntete, FileEntete::kTaille, [&] { return gFileEntete.Write(file); });
    if (!CompacteDemande()) {
        int32_t taille = 0;
        DoNeedDiskSpaceAnnexParam(prefs, taille);
        err = OSErr(err | EcrireChunk(file, kTagParam, taille,
                                      [&] { return WriteAnnexParam(base, prefs, file); }));
    }
    err = OSErr(err | WriteListes(base, file));
    // The bytes still waiting in the stream's buffer go out now, so that a write the disk
    // refuses is known before the base counts as saved.
    err = OSErr(err | file->SetDataMark(0, files::kFromMark));
    err = OSErr(err | file->GetWriteError());
    if (!err) base.Modified(0);
    return err;
}

OSErr WriteListes(BaseDD& base, TKorFile* file) {
    OSErr err = 0;
    for (const ChunkListe& c : kListes) {
        if (Liste* liste = c.liste(base)) err = OSErr(err | liste->WriteListe(file, c.tag));
    }
    err = OSErr(err | base.WriteListe(file, kTagElements));
    // The chunks of a later version that the file held, as they were read.
    for (const BaseDD::ChunkInconnu& c : base.GetChunksInconnus()) {
        uint32_t tag = c.tag;
        int32_t longueur = int32_t(c.octets.size());
        int32_t n = longueur;
        err = OSErr(err | file->Write(&tag));
        err = OSErr(err | file->Write(&longueur));
        if (n > 0) err = OSErr(err | file->Write(c.octets.data(), &n));
    }
    const uint32_t fin = kTagFin;
    return OSErr(err | file->Write(&fin));
}

void DoNeedDiskSpaceDocument(KorDocData& doc, int32_t& size) {
    gPrefDataHead.DoNeedDiskSpace(size);
    if (BaseDD* base = doc.GetBase()) DoNeedDiskSpace(*base, doc.GetPreferences(), size);
}

void DoNeedDiskSpace(BaseDD& base, const PreferenceDoc* prefs, int32_t& size) {
    size += 8 + FileEntete::kTaille;
    if (!CompacteDemande()) {
        size += 8;
        DoNeedDiskSpaceAnnexParam(prefs, size);
    }
    DoNeedDiskListesSpace(base, size);
}

void DoNeedDiskListesSpace(BaseDD& base, int32_t& size) {
    for (const ChunkListe& c : kListes) {
        if (Liste* liste = c.liste(base)) liste->DoNeedDiskSpace(size);
    }
    base.DoNeedDataDiskSpace(size);
    for (const BaseDD::ChunkInconnu& c : base.GetChunksInconnus())
        size += 8 + int32_t(c.octets.size());
    size += 4;
}

// ---- Reading

bool IsNatif(TKorFile* file, FileHead* head) {
    FileHead lu;
    if (file->SetDataMark(0, files::kFromStart) != 0 || lu.Read(file) != 0) return false;
    if (head) *head = lu;
    return lu.IsCompatible(gPrefDataHead);
}

OSErr ReadDocument(KorDocData& doc, TKorFile* file) {
    if (!IsNatif(file)) return kErrPasNatif;
    return ReadKorFile(doc, file);
}

OSErr ReadKorFile(KorDocData& doc, TKorFile* file) {
    DocumentsEnLecture enLecture;
    if (OSErr err = enLecture.Entrer(file->GetPath())) return err;

    // A new database made like the document's.
    BaseDD* actuelle = doc.GetBase();
    const uint8_t undo = actuelle ? actuelle->KeepsUndo() : 1;
    const uint8_t complete = actuelle ? actuelle->GetDrawingListe() != nullptr : 1;
    std::unique_ptr<BaseDD> base(new (std::nothrow) BaseDD);
    if (!base) return -1;
    if (OSErr err = base->IBaseDD(doc.GetDoc(), undo, complete)) return err;

    // The 'KF01' chunk overwrites the program's header record and sets the stream's colour
    // level: both are put back.
    const FileEntete entete = gFileEntete;
    file->SetColorLevel(TKorFile::kColorLevelRGB);
    PreferenceDoc* prefs = doc.GetPreferences();
    bool alerte = false;
    int32_t attendu = -1;
    if (prefs) {
        attendu = 0;
        prefs->DoNeedDiskSpaceParam(attendu);
    }
    int32_t reglages = -1;
    OSErr err = ReadListes(*base, file, &alerte, attendu, &reglages);
    gFileEntete = entete;
    if (err) return err;

    if (prefs && reglages >= 0 && LireReglages(*prefs, file, reglages, attendu) != 0) alerte = true;
    base->Unlock();
    doc.RemplacerBase(std::move(base));
    if (alerte) doc.PostAlerte(kAlerteChunk);
    return 0;
}

OSErr ReadListes(BaseDD& base, TKorFile* file, bool* alerte, int32_t attendu, int32_t* reglages) {
    Lecture lecture;
    lecture.attendu = attendu;
    OSErr err = 0;
    for (;;) {
        uint32_t tag = 0;
        if ((err = file->Read(&tag)) != 0) break;
        if (tag == kTagFin) break;
        if ((err = LireChunk(base, file, tag, lecture)) != 0) break;
    }
    if (alerte) *alerte = lecture.alerte;
    if (reglages) *reglages = err ? -1 : lecture.reglages;
    return err;
}

OSErr ReadListes(BaseDD& base, TKorFile* file, int32_t longueur) {
    int32_t debut = 0;
    int32_t reste = 0;
    if (OSErr err = file->GetDataMark(debut)) return err;
    if (OSErr err = file->GetRemaining(reste)) return err;
    if (longueur < 4 || longueur > reste) return kErrChunk;
    Lecture lecture;
    lecture.limite = debut + longueur;
    OSErr err = 0;
    for (;;) {
        int32_t mark = 0;
        if ((err = file->GetDataMark(mark)) != 0) break;
        // Room for a tag at least, within the lists' length.
        if (lecture.limite - mark < 4) {
            err = kErrChunk;
            break;
        }
        uint32_t tag = 0;
        if ((err = file->Read(&tag)) != 0) break;
        if (tag == kTagFin) break;
        // Settings records belong to a document, not to the lists of an element.
        if (VersionParam(tag) || tag == kTagParam1 || tag == kTagEntete) {
            err = kErrChunk;
            break;
        }
        if ((err = LireChunk(base, file, tag, lecture)) != 0) break;
    }
    int32_t fin = 0;
    if (!err && (err = file->GetDataMark(fin)) == 0 && fin != lecture.limite) err = kErrChunk;
    if (err) file->SetDataMark(lecture.limite, files::kFromStart);
    return err;
}

bool EnteteElements(const std::filesystem::path& path, int32_t* longueur, uint32_t* nombre) {
    *longueur = -1;
    *nombre = 0;
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    TKorFile file(FourCC("KF01"), FourCC("KOR1"));
    file.Specify(path);
    if (file.OpenDataFork(files::kPermRead) != 0) return false;
    bool trouve = false;
    if (IsNatif(&file)) {
        for (;;) {
            uint32_t tag = 0;
            int32_t taille = 0;
            int32_t fin = 0;
            if (file.Read(&tag) != 0 || tag == kTagFin) break;
            if (Liste::ReadChunkLength(&file, &taille, &fin) != 0) break;
            if (tag == kTagElements) {
                uint32_t n = 0;
                if (taille >= 4 && file.Read(&n) == 0 && n <= BaseDD::NbRecordsMax(taille)) {
                    *longueur = taille;
                    *nombre = n;
                    trouve = true;
                }
                break;
            }
            if (file.SetDataMark(fin, files::kFromStart) != 0) break;
        }
    }
    file.CloseDataFork();
    return trouve;
}

void AnnoncerOuverture(const std::filesystem::path& path) {
    namespace memory = platform::memory;
    if (path.empty()) {
        memory::WarmUp(0);
        return;
    }
    int32_t longueur = 0;
    uint32_t nombre = 0;
    // Rooms under 1 MB come from the heap, whose pages are mostly in use already.
    constexpr int32_t kPetit = 1 << 20;
    if (!EnteteElements(path, &longueur, &nombre) || longueur < kPetit) return;
    // In memory a record takes its bytes in the file and about 90 more (the fields of its
    // object that the file does not hold, its alignment: 84 for a wall, 88 for a line or a
    // circle, 94 for a contour); 128 a record and a sixteenth of the chunk leave a margin. At
    // most twice the chunk: the most of a warm-up the records' first block takes.
    const uint64_t l = uint64_t(longueur);
    const uint64_t octets = std::min(l + l / 16 + 128 * uint64_t(nombre), 2 * l);
    if (octets > memory::FreeMemory() / 2) return;
    memory::WarmUp(octets);
}

namespace {

// The document files' answers to an element that keeps a database in its record.
class ServicesFichier : public FichierServices {
public:
    int32_t TailleListes(BaseDD& base) override {
        int32_t taille = 0;
        DoNeedDiskListesSpace(base, taille);
        return taille;
    }
    OSErr EcrireListes(BaseDD& base, TKorFile* file) override { return WriteListes(base, file); }
    OSErr LireListes(BaseDD& base, TKorFile* file, int32_t longueur) override {
        return ReadListes(base, file, longueur);
    }
};

ServicesFichier gServicesFichier;

} // namespace

void InstallerServices() {
    gFichierServices.Install(&gServicesFichier);
    files::InstallOpenHint(&AnnoncerOuverture);
    MarkHook(Hook::kAnnonceOuverture, true);
}

void DesinstallerServices() {
    gFichierServices.Reset();
    files::InstallOpenHint(nullptr);
    MarkHook(Hook::kAnnonceOuverture, false);
    platform::memory::WarmUp(0);
}

} // namespace fichier_kor
