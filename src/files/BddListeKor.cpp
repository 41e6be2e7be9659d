/*
 * Keeps the list of library files a document refers to, together with the databases read from
 * them. An entry turns its stored name into a full path, and the list reads that file when the
 * chunk is read or when the base is first asked for. fBases owns the loaded bases by entry id,
 * while fEchecs holds the ids not to be tried again on each request. Erased entries stay in place
 * and are used again, so ids remain valid. Code that takes an entry copies what it needs and calls
 * Unlock before it loads a library.
 */
#include "files/BddListeKor.h"

#include "files/FichierKor.h"
#include "files/KorDocData.h"
#include "files/import/Importer.h"
#include "files/import/Old2DMacLoader.h"
#include "files/names/TFileName.h"
#include "foundation/TKorFile.h"
#include "model/services/AccessoireServices.h"
#include "model/services/DocServices.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/settings/PreferenceApp.h"
#include "model/services/Questions.h"

#include "platform/files/AppleDouble.h"
#include "platform/files/TFile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>
#include <vector>

namespace {

namespace files = platform::files;

// The name shown and written for an erased entry; kNomEfface is what its path field holds in
// memory.
constexpr char kUnused[] = "Unused";
constexpr char kNomEfface[] = "zzzzzzzzzzzz";
constexpr OSErr kErrNotFound = files::kErrFileNotFound;

// Question templates and messages of the missing libraries.
constexpr int16_t kFenetreManquante = 1060;
constexpr int16_t kMessageManquante = 26;
constexpr int16_t kFenetreConfirme = 1054;
constexpr int16_t kMessageConfirme = 27;
constexpr int32_t kRemove = FourCC("remo");
constexpr int32_t kReplace = FourCC("repl");
constexpr int32_t kStop = FourCC("stop");
// A library relative to a document that has no file yet.
constexpr int16_t kMessageSansFichier = 442;
// Display lists stale.
constexpr uint32_t kListesPerimees = 0x60000;

// Clears the whole field first, so no bytes of a longer earlier name remain. A name that is too
// long is cut to leave room for the final zero.
void Copier(char (&dst)[ElemBddListe::kNomTaille], const std::string& src) {
    std::memset(dst, 0, sizeof dst);
    src.copy(dst, sizeof dst - 1);
}

// The database a library document is read into.
class DocBibliotheque : public KorDocData {
public:
    // With no document, base or settings behind it, the reader has only RemplacerBase to hand its
    // result to, and alerts are dropped.
    TKorDoc* GetDoc() override { return nullptr; }
    BaseDD* GetBase() override { return nullptr; }
    PreferenceDoc* GetPreferences() override { return nullptr; }
    bool IsLayout() override { return false; }
    void RemplacerBase(std::unique_ptr<BaseDD> lue) override { base = std::move(lue); }
    void PostAlerte(int16_t) override {}

    std::unique_ptr<BaseDD> base;
};

} // namespace

// ---- Entries

std::string ElemBddListe::Absolu(const std::string& name, const std::string& baseText) {
    // The code of the resolution below is not looked at, so out starts as the stored name, cut to
    // kNomMax. An empty baseText resolves against the application, any other against that
    // document.
    std::string out = name.substr(0, size_t(kNomMax));
    if (baseText.empty()) {
        TFileName::GetAbsoluteNameFromRelatifName(name, &out, nullptr);
    } else {
        TFileName base;
        base.IFileName(std::string_view(baseText), false, 0);
        TFileName::GetAbsoluteNameFromRelatifName(name, &out, &base);
    }
    return out;
}

bool ElemBddListe::Existe(const std::string& fullText) {
    std::filesystem::path location;
    // In classic Mac path notation a leading ':' marks a partial path, which does not name a file
    // by itself.
    if (fullText.empty() || fullText.front() == ':') return false;
    if (GetVrefDiridFromName(fullText, &location) != 0) return false;
    std::error_code ec;
    // The error_code form answers false on failure instead of throwing, and a folder does not
    // count as a file.
    return std::filesystem::is_regular_file(location, ec);
}

std::string ElemBddListe::GetRelatifName() const {
    if (fCompteur == kErase) return kUnused;
    std::string out = fFichier;
    // Kind 0 is relative to the application, kind 1 to the document in fFichierDoc; kind 2 keeps
    // the full name.
    if (fTypeChemin == 0) {
        TFileName::GetRelatifNameFromAbsoluteName(out, &out, nullptr);
    } else if (fTypeChemin == 1) {
        TFileName base;
        base.IFileName(std::string_view(fFichierDoc), false, 0);
        TFileName::GetRelatifNameFromAbsoluteName(out, &out, &base);
    }
    return out;
}

void ElemBddListe::GetName(std::string& name) const {
    if (fCompteur == kErase) {
        name = kUnused;
        return;
    }
    name = fTypeChemin == 0 ? "{Kor}" : fTypeChemin == 1 ? "{File}" : "";
    name += GetRelatifName();
}

std::string ElemBddListe::GetFullName() const {
    return fCompteur == kErase ? std::string(kUnused) : std::string(fFichier);
}

std::filesystem::path ElemBddListe::GetChemin() const {
    if (fCompteur == kErase) return {};
    // A name that cannot be converted gives an empty path, which callers have to test for.
    return PathTextToPosix(fFichier, nullptr).value_or(std::filesystem::path());
}

std::string ElemBddListe::GetShortName() const {
    std::string full = GetFullName();
    const size_t cut = full.rfind(':');
    if (cut == std::string::npos) return full;
    // The cut keeps the last ':' and turns it into a space: "Disk:Lib:Door" gives " Door". A name
    // without ':' comes back whole, with no leading space.
    full = full.substr(cut);
    full[0] = ' ';
    return full;
}

// Finds the preview picture in the resource fork kept in the file's sidecar: the 'pnot' resource
// names the 'PICT' to take. A missing file, sidecar, note or picture gives an empty string.
std::string ElemBddListe::GetPictHandle() const {
    namespace files = platform::files;
    const std::filesystem::path chemin = GetChemin();
    std::error_code ec;
    if (chemin.empty() || !std::filesystem::is_regular_file(chemin, ec)) return {};
    files::AppleDouble sidecar;
    if (files::ReadSidecar(chemin, &sidecar) != 0 || !sidecar.hasResourceFork) return {};
    const files::Resource* note = nullptr;
    for (const files::Resource& r : sidecar.resources.Resources())
        if (r.type == int32_t(FourCC("pnot"))) {
            note = &r;
            break;
        }
    // The picture's id is read from the note only when the note holds it.
    if (!note || note->data.size() < 12) return {};
    const auto hi = uint8_t(note->data[10]);
    const auto lo = uint8_t(note->data[11]);
    // The id is stored high byte first and is signed: bytes 0x00 0x80 give 128, and 0xFF 0xFF give
    // -1.
    const int16_t id = int16_t(uint16_t(hi << 8 | lo));
    const files::Resource* image = sidecar.resources.Find(int32_t(FourCC("PICT")), id);
    return image ? image->data : std::string();
}

void ElemBddListe::SetTypeChemin(int16_t kind) {
    // Kind 1 needs a known document to be relative to. A refused kind leaves the entry as it was,
    // without an error.
    if (kind < 0 || kind > 2 || (kind == 1 && !ConnaitDocument())) return;
    fTypeChemin = kind;
}

std::string ElemBddListe::GetPathName() const {
    const std::filesystem::path chemin = GetChemin();
    if (!chemin.empty() && chemin.has_parent_path()) return chemin.parent_path().string();
    std::string name;
    GetName(name);
    return name;
}

int16_t ElemBddListe::Effacer() {
    // An entry still counted as used is not erased; the 0 answered tells EffacerEntree to keep its
    // base too.
    if (fCompteur > 0) return 0;
    fCompteur = kErase;
    Copier(fFichier, kNomEfface);
    return 1;
}

void ElemBddListe::SetFichier(const std::string& fullText, int16_t kind,
                              const std::string& docText) {
    Copier(fFichier, fullText);
    Copier(fFichierDoc, docText);
    fTypeChemin = kind;
    // The entry starts afresh: the use count goes back to 0 and the file is looked for at once.
    fCompteur = 0;
    fResolue = Existe(fullText) ? 1 : 0;
}

OSErr ElemBddListe::Write(TKorFile* file) {
    // The kind takes the top byte and the count the lower 24 bits: kind 1 with 5 uses gives
    // 0x01000005. A count of 0xFFFFFF is read back as an erased entry, so real counts must stay
    // below it.
    const uint32_t mot = (uint32_t(uint8_t(fTypeChemin)) << 24) | (uint32_t(fCompteur) & 0xFFFFFFu);
    OSErr err = file->Write(&mot);
    // A kind-1 name is written relative to the file actually written.
    Copier(fFichierDoc, GetFullNameC(file->GetPath()));
    // The name fills a field of fixed size, padded with zeros, whatever its length.
    char nom[kNomTaille] = {};
    GetRelatifName().copy(nom, kNomTaille - 1);
    nom[kNomTaille - 1] = 0;
    int32_t n = kNomTaille;
    const OSErr ecrit = file->Write(nom, &n);
    return OSErr(err | ecrit);
}

OSErr ElemBddListe::Read(TKorFile* file) {
    uint32_t mot = 0;
    if (OSErr err = file->Read(&mot)) return err;
    char nom[kNomTaille] = {};
    int32_t n = kNomTaille;
    if (OSErr err = file->Read(nom, &n)) return err;
    // A read that comes back short is treated as the end of the file, even when it reported no
    // error.
    if (n != kNomTaille) return kErrEndOfFile;
    // Ends the name even if the stored field holds no zero byte, before it is used as a C string
    // below.
    nom[kNomMax] = 0;
    const uint32_t compteur = mot & 0xFFFFFFu;
    fCompteur = compteur == 0xFFFFFFu ? kErase : int32_t(compteur);
    fTypeChemin = int16_t(mot >> 24);
    Copier(fFichierDoc, GetFullNameC(file->GetPath()));
    // Has to be cleared before the attempts, as each one does nothing once the entry is resolved.
    fResolue = 0;
    const std::string name = nom;
    if (fCompteur == kErase) {
        Copier(fFichier, kNomEfface);
        return 0;
    }
    const std::string doc = fFichierDoc;
    // The attempts in order; the first that names a file wins.
    struct Essai {
        bool aFaire;
        std::string texte;
        int16_t kind; // the entry's kind after this attempt succeeds (-1: unchanged)
    };
    bool echec = false;
    // The name as the entry's own kind resolves it, kept for the case where no attempt finds a
    // file.
    std::string dernier = Absolu(name, fTypeChemin == 1 ? doc : std::string());
    // Tries one base and, if a file is there, takes its name and closes the search. A failure sets
    // echec, which opens the fallbacks that would otherwise be reserved for another kind. The base
    // "<tel>" means the stored name is taken as it is.
    auto essayer = [&](bool faire, const std::string& base, int16_t kind) {
        if (fResolue || !faire) return;
        const std::string texte =
            base == "<tel>" ? name.substr(0, size_t(kNomMax)) : Absolu(name, base);
        if (Existe(texte)) {
            Copier(fFichier, texte);
            fResolue = 1;
            if (kind >= 0) fTypeChemin = kind;
        } else {
            echec = true;
        }
    };
    // Kind 1 tries the document, the application, then the plain name. Kind 0 tries the
    // application, the plain name, then the document. Kind 2 tries the plain name, the document,
    // then the application. An entry found by the later document attempt becomes kind 1; the
    // others keep their kind.
    if (fTypeChemin == 1 && !doc.empty()) essayer(true, doc, -1);
    essayer(fTypeChemin == 0 || echec, std::string(), -1);
    essayer(fTypeChemin == 2 || echec, "<tel>", -1);
    if (!doc.empty()) essayer(true, doc, 1);
    essayer(true, std::string(), -1);
    // Not found: the entry keeps the name as its own kind resolves it, so that it is written back
    // unchanged.
    if (!fResolue) Copier(fFichier, fTypeChemin == 2 ? name : dernier);
    return 0;
}

// ---- The list

namespace {

// A 2D accessory entry may name an image or a PDF page instead of a library document: it is
// shown as it is and never read as a document.
bool EstImage(const std::filesystem::path& chemin) {
    const std::string nom = chemin.filename().string();
    for (const char* suffixe : {".pdf", ".jpg", ".png"}) {
        const size_t n = std::char_traits<char>::length(suffixe);
        // The suffix must end the name and match in lower case, as the comparison is exact.
        if (nom.size() >= n && nom.compare(nom.size() - n, n, suffixe) == 0) return true;
    }
    return false;
}

} // namespace

namespace {

BddListe* FabriqueKor() {
    // When memory runs out this gives a null pointer instead of an exception.
    return new (std::nothrow) BddListeKor;
}

} // namespace

void BddListeKor::Installer() {
    // Lists made through the factory from now on are of this class, until Desinstaller puts the
    // default back.
    BddListe::gFabrique = &FabriqueKor;
    MarkHook(Hook::kBddListeFabrique, true);
}

void BddListeKor::Desinstaller() {
    BddListe::ResetFabrique();
    MarkHook(Hook::kBddListeFabrique, false);
}

BddListeKor::~BddListeKor() {
    // Each base is unlocked before the map destroys it.
    for (auto& [id, base] : fBases)
        if (base) base->Unlock();
}

// Reads a library file into a new base handed over to the caller. *out is set only on success, and
// the base is then already unlocked.
OSErr BddListeKor::LireBibliotheque(const std::filesystem::path& path,
                                    std::unique_ptr<BaseDD>* out) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return kErrNotFound;
    TKorFile file(FourCC("    "), FourCC("KOR1"));
    file.Specify(path);
    if (OSErr err = file.OpenDataFork(files::kPermRead)) return err;
    DocBibliotheque doc;
    OSErr err = fichier_kor::ReadDocument(doc, &file);
    // Only this code leads to the second reader; other errors are answered as they are.
    if (err == fichier_kor::kErrPasNatif) {
        // A library converted from an earlier accessory library is a drawing of the earlier 2D
        // format: it is imported into a database of its own.
        auto base = std::make_unique<BaseDD>();
        err = base->IBaseDD(nullptr, 0, 1);
        Old2DMacLoader loader;
        // The first reader has moved the mark, and the older format has to be read from the start.
        file.SetDataMark(0, files::kFromStart);
        if (!err) err = loader.IOld2DMacLoader(&file);
        if (!err) err = ImporterAncien(&loader, base.get(), nullptr, nullptr, nullptr);
        // What the import built before an element it could not build stays the library.
        if (err && base->GetNbElem() > 0) err = 0;
        if (!err)
            doc.base = std::move(base);
        else
            base->Unlock();
    }
    // Closed before the error is looked at, so that both outcomes pass here.
    file.CloseDataFork();
    if (err) return err;
    // A reader may report success without having handed over a base.
    if (!doc.base) return -1;
    doc.base->CompacteListe();
    doc.base->Unlock();
    *out = std::move(doc.base);
    return 0;
}

// Reads the library of an entry again, replacing the base held for it, and records the outcome in
// fBases or fEchecs. An erased or missing entry gives -1 and is recorded in neither.
OSErr BddListeKor::Charger(uint32_t id) {
    auto* e = GetElement<ElemBddListe>(id);
    if (!e || e->EstEffacable()) {
        Unlock();
        return -1;
    }
    // Copied while the entry is still locked, as e is not used after Unlock.
    const std::filesystem::path chemin = e->GetChemin();
    Unlock();
    if (GetType() == kTypeAcc2 && EstImage(chemin)) {
        std::error_code ec;
        // An image has no base, so it is noted among the failures to keep GetAccBase from trying
        // it. The code -1 tells UpdateAll that the file is there, while kErrNotFound makes it ask
        // the user.
        fEchecs.insert(id);
        return std::filesystem::is_regular_file(chemin, ec) ? OSErr(-1) : kErrNotFound;
    }
    auto ancienne = fBases.find(id);
    if (ancienne != fBases.end()) {
        // The old base goes before the new one is read: after a failed load the entry has none,
        // and pointers GetAccBase gave for this id are no longer valid.
        if (ancienne->second) ancienne->second->Unlock();
        fBases.erase(ancienne);
    }
    std::unique_ptr<BaseDD> base;
    const OSErr err = LireBibliotheque(chemin, &base);
    if (err) {
        fEchecs.insert(id);
        return err;
    }
    fEchecs.erase(id);
    fBases[id] = std::move(base);
    return 0;
}

// Answers the base already held, or loads it on the first request. The list keeps ownership, and a
// null answer covers a bad id, an erased entry, an image and a library that failed to load.
BaseDD* BddListeKor::GetAccBase(uint32_t id) {
    if (id == 0 || id > GetNbElem()) return nullptr;
    auto it = fBases.find(id);
    if (it != fBases.end()) return it->second.get();
    if (fEchecs.count(id)) return nullptr;
    if (Charger(id) != 0) return nullptr;
    return fBases[id].get();
}

OSErr BddListeKor::Recharger(uint32_t id) {
    // Forgets an earlier failure, so that GetAccBase can try again even if Charger returns before
    // recording anything.
    fEchecs.erase(id);
    return Charger(id);
}

int16_t BddListeKor::EffacerEntree(uint32_t id) {
    auto* e = GetElement<ElemBddListe>(id);
    const int16_t fait = e ? e->Effacer() : 0;
    Unlock();
    if (!fait) return 0;
    // The id may be given to another library by AddElem. A base left here would then be answered
    // for that library, since GetAccBase looks in fBases first.
    auto it = fBases.find(id);
    if (it != fBases.end()) {
        if (it->second) it->second->Unlock();
        fBases.erase(it);
    }
    fEchecs.erase(id);
    Modified(1);
    return 1;
}

uint32_t BddListeKor::AjouterBibliotheque(const std::filesystem::path& library, int16_t kind,
                                          const std::string& docText) {
    const std::string texte = GetFullNameC(library);
    if (texte.empty()) return 0;
    // A local entry is enough, because AddElem stores a copy of it.
    ElemBddListe nouvelle;
    nouvelle.SetFichier(texte, kind, docText);
    return AddElem(&nouvelle);
}

uint32_t BddListeKor::AddElem(const ElemBddListe* from) {
    if (!from) return 0;
    // A library already in the list keeps its entry, and its id is answered instead of a second
    // one.
    if (uint32_t id = ExisteElem(from)) return id;
    // The first erased entry is used again, so that the IDs of the others stay.
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        auto* e = GetElement<ElemBddListe>(id);
        if (e && e->EstEffacable()) {
            // Copying the whole entry also copies its id, so the id of the place is saved and put
            // back. The count restarts at 0, since the source's uses are not uses of this entry.
            const uint32_t garde = e->GetID();
            *e = *from;
            e->SetID(garde);
            e->SetCompteur(0);
            Unlock();
            Modified(1);
            return id;
        }
    }
    Unlock();
    auto* e = Nouveau<ElemBddListe>(*from);
    if (!e) return 0;
    e->SetCompteur(0);
    const uint32_t id = AjouterNouveau();
    Unlock();
    if (id) Modified(1);
    return id;
}

uint32_t BddListeKor::AjouterDepuis(BddListe& source, uint32_t id) {
    if (id == 0 || id > source.GetNbElem()) return 0;
    // The cast gives null for an element that is not a library entry, which is refused like a
    // missing one.
    auto* e = dynamic_cast<ElemBddListe*>(source.GetElement(id));
    if (!e) {
        source.Unlock();
        return 0;
    }
    // A full copy is taken before the source is unlocked; AddElem then works on this list alone.
    const ElemBddListe copie = *e;
    source.Unlock();
    return AddElem(&copie);
}

std::filesystem::path BddListeKor::GetChemin(uint32_t id) {
    if (id == 0 || id > GetNbElem()) return {};
    auto* e = GetElement<ElemBddListe>(id);
    std::filesystem::path chemin = e ? e->GetChemin() : std::filesystem::path();
    Unlock();
    return chemin;
}

uint32_t BddListeKor::AddAcc(const std::filesystem::path& library) {
    return AjouterBibliotheque(library, 0, std::string());
}

OSErr BddListeKor::SetAccBase(TKorDoc* doc) {
    return OSErr(DialAdd(doc));
}

// The list's pop-ups and dialogs add through here: a library named relative to the document
// takes the file of the document they belong to.
uint32_t BddListeKor::DialAdd(TKorDoc* doc) {
    return Choisir(doc ? gDocServices->GetChemin(doc) : std::filesystem::path());
}

uint32_t BddListeKor::Choisir(const std::filesystem::path& document) {
    int32_t mode = PreferenceApp::kRelatifApplication;
    // The 2D accessory list has a preference of its own, and without preferences names are
    // relative to the application.
    if (gPref) mode = GetType() == kTypeAcc2 ? gPref->fModeBiblio2D : gPref->fModeBiblio;
    std::string docText;
    if (mode == PreferenceApp::kRelatifDocument) {
        // A document never saved has no path to be relative to, so the user is told and nothing is
        // added.
        docText = document.empty() ? std::string() : GetFullNameC(document);
        if (docText.empty()) {
            Question1(kMessageSansFichier, {});
            return 0;
        }
    }
    TFileName choix;
    if (choix.SelectFile(nullptr) != 0) return 0;
    std::unique_ptr<BaseDD> base;
    const std::filesystem::path chemin = choix.GetLocation();
    const bool image = GetType() == kTypeAcc2 && EstImage(chemin);
    // The library is read before the entry is made, so a file that cannot be read adds nothing. An
    // image is added without being read.
    if (!image && LireBibliotheque(chemin, &base) != 0) return 0;
    const int16_t kind = mode == PreferenceApp::kRelatifDocument ? 1
                         : mode == PreferenceApp::kAbsolu        ? 2
                                                                 : 0;
    const uint32_t id = AjouterBibliotheque(chemin, kind, docText);
    // The base just read is kept unless the id already has one, which happens when the library was
    // in the list before. The older base then stays, so pointers to it remain valid, and the new
    // one is unlocked and dropped.
    if (id && base && !fBases.count(id)) fBases[id] = std::move(base);
    if (base) base->Unlock();
    return id;
}

// Tells whether a live element uses library id of this list. The id alone is not enough, since
// each list numbers its own entries: id 3 may exist in several lists. The element's type and the
// kHuisserie flag decide which list it refers to.
bool BddListeKor::EstUtilisateur(ElemBase& e, uint32_t id) {
    const bool porte = e.GetType() == BaseDD::kTypeAcc2D || (e.GetType() & 0xFF) == 5;
    if (!porte || gAccessoireServices->GetBibID(e) != id || e.Is(ElemBase::kMort)) return false;
    switch (GetType()) {
    case kTypeAcc3:
        return (e.GetType() & 0xFF) == 5 && !(e.GetFlags() & BaseDD::kHuisserie);
    case kTypeHui:
        return (e.GetType() & 0xFF) == 5 && (e.GetFlags() & BaseDD::kHuisserie);
    default:
        return e.GetType() == BaseDD::kTypeAcc2D;
    }
}

// Asks the base for the use count that belongs to this list's type.
uint32_t BddListeKor::Utilisateurs(BaseDD& base, uint32_t id) {
    switch (GetType()) {
    case kTypeAcc3:
        return base.GetNbUseAcc(id);
    case kTypeHui:
        return base.GetNbUseHui(id);
    default:
        return base.GetNbUseAcc2D(id);
    }
}

// Goes through the entries that have no base loaded and asks the user what to do about files not
// found. Answers true when an entry was removed or replaced, which a stop part way does not undo.
bool BddListeKor::UpdateAll(BaseDD& base) {
    bool change = false;
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        auto* e = GetElement<ElemBddListe>(id);
        if (!e || e->EstEffacable() || fBases.count(id)) {
            Unlock();
            continue;
        }
        const std::string nom = e->GetFullName();
        Unlock();
        fEchecs.erase(id);
        // Only a missing file is asked about: a library that loads, an image, or a file present
        // but unreadable passes on to the next entry.
        if (Charger(id) != kErrNotFound) continue;
        const int32_t reponse = QuestionChoix(kFenetreManquante, kMessageManquante, nom);
        if (reponse == kStop) break;
        if (reponse == kRemove) {
            uint32_t u = Utilisateurs(base, id);
            if (u > 0 && QuestionChoix(kFenetreConfirme, kMessageConfirme, nom) == kRemove) {
                // The ids are gathered first and the elements killed in a second pass, so that the
                // search does not run over a base being changed.
                std::vector<uint32_t> tues;
                for (uint32_t k = 1; k <= base.GetNbElem(); ++k) {
                    ElemBase* el = base.GetElem(k);
                    if (el && EstUtilisateur(*el, id)) tues.push_back(k);
                }
                for (uint32_t k : tues)
                    if (ElemBase* el = base.GetElem(k)) el->TuerFamille(base.GetNOFonc());
                base.Unlock();
                base.Compacter();
                base.Modified(1);
                u = 0;
            }
            auto* entree = GetElement<ElemBddListe>(id);
            // The count decides whether the removal goes through. With 4 uses and a refused
            // confirmation it is set to 4, so Effacer declines and the entry stays; once the users
            // are gone u is 0 and the entry is erased.
            if (entree) entree->SetCompteur(int32_t(u));
            Unlock();
            if (EffacerEntree(id)) change = true;
        } else if (reponse == kReplace) {
            TFileName choix;
            // Cancelling the choice leaves this entry missing and goes on to the next.
            if (choix.SelectFile(nullptr) != 0) continue;
            auto* entree = GetElement<ElemBddListe>(id);
            // The file chosen is named by its full path.
            if (entree) entree->SetFichier(GetFullNameC(choix.GetLocation()), 2, std::string());
            Unlock();
            // If the chosen file cannot be read either, the id is left in fEchecs and the entry
            // keeps the new name.
            Recharger(id);
            Modified(1);
            // The elements that use the library were drawn from the old one, so their display
            // lists must be built again.
            for (uint32_t k = 1; k <= base.GetNbElem(); ++k) {
                ElemBase* el = base.GetElem(k);
                if (el && EstUtilisateur(*el, id)) el->FlagON(kListesPerimees);
            }
            base.Unlock();
            base.Modified(1);
            change = true;
        }
    }
    return change;
}

// ---- Reading the chunk

OSErr BddListeKor::LireEntree(Liste& into, TKorFile* file, void* context) {
    // Called for each entry of the chunk: entries go into the list being filled, their bases and
    // failures into the BddListeKor passed as context. ReadListe clears the latter if the chunk
    // fails.
    if (OSErr err = ReadOneOf<ElemBddListe>(into, file, nullptr)) return err;
    auto* liste = static_cast<BddListeKor*>(context);
    // The entry just read is the last one, so the number of elements is its id.
    const uint32_t id = into.GetNbElem();
    auto* e = into.GetElement<ElemBddListe>(id);
    const bool efface = e->EstEffacable();
    const bool resolue = e->Resolue();
    const std::filesystem::path chemin = e->GetChemin();
    into.Unlock();
    if (efface) return 0;
    // The code for an entry whose name led to no file; only a resolved one is opened.
    OSErr err = kErrNotFound;
    std::unique_ptr<BaseDD> base;
    if (resolue && liste->GetType() == kTypeAcc2 && EstImage(chemin)) {
        liste->fEchecs.insert(id); // no database to read; the file is there
        return 0;
    }
    if (resolue) err = LireBibliotheque(chemin, &base);
    if (err) {
        liste->fEchecs.insert(id);
        // Counts libraries that could not be read, in one of two counters chosen by gNiveauBuf.
        // Erased entries and images have returned before this.
        ++gElemBddListeNotFound[gNiveauBuf == 1 ? 1 : 0];
    } else {
        liste->fBases[id] = std::move(base);
    }
    // A missing library is not an error of the chunk: the entry is kept and the next one is read.
    return 0;
}

OSErr BddListeKor::ReadListe(TKorFile* file) {
    // Bases are held by id, and the ids are about to stand for other entries.
    for (auto& [id, base] : fBases)
        if (base) base->Unlock();
    fBases.clear();
    fEchecs.clear();
    const OSErr err = ReadChunk(file, &LireEntree, this, kTailleEntree);
    if (err) {
        // The list kept what it held: its libraries are read again when asked for.
        for (auto& [id, base] : fBases)
            if (base) base->Unlock();
        fBases.clear();
        fEchecs.clear();
    }
    return err;
}
