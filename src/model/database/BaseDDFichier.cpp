// The element chunk of a database: writing it record by record with the histories, reading it
// into room sized from the kinds and the histories the records hold; a record that cannot be read
// is kept as its bytes (ElemInconnu) and counted.

#include "model/database/BaseDD.h"

#include "foundation/AidePages.h"
#include "foundation/KbArret.h"
#include "foundation/TKorFile.h"
#include "model/elements/ElemInconnu.h"
#include "model/elements/ElemRelation.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"

#include "platform/files/TFile.h"

#include <algorithm>
#include <new>
#include <vector>

// ---- Writing

void BaseDD::DoNeedDataDiskSpace(int32_t& total) {
    VerrouBase garde(this);
    total += int32_t(kChunkHeader);
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        e->DoNeedDiskSpace(total);
        e->DoNeedDiskSpaceHistoriques(total);
    }
}

OSErr BaseDD::WriteListe(TKorFile* file, uint32_t tag) {
    VerrouBase garde(this);
    const uint32_t count = GetNbElem();
    // The chunk's length is known only from its records. Where the stream can say where the
    // length lies, the records are written in one pass, each record's size counted as it is
    // written (its bytes are then at hand), and the length is written in its place after them,
    // rather than a first walk over the records that fetches each one from memory once more.
    int32_t at = 0;
    if (file->GetDataMark(at) != 0 || at > INT32_MAX - 8) return WriteListeEnDeuxPasses(file, tag);
    const int32_t lengthAt = at + 4;
    int32_t length = 0; // in its place once the records are written
    OSErr err = OrErr({file->Write(&tag), file->Write(&length)});
    err = OSErr(err | file->Write(&count));
    int32_t total = int32_t(kChunkHeader);
    const Parcours parcours(*this);
    for (uint32_t id = 1; id <= count; ++id) {
        auto* e = static_cast<ElemBase*>(parcours.Record(id));
        // The record's size, counted once: for the chunk's length and for its own header.
        int32_t taille = 0;
        e->DoNeedDiskSpace(taille);
        e->DoNeedDiskSpaceHistoriques(taille);
        total += taille;
        file->AnnoncerTailleRecord(taille);
        err = OSErr(err | e->WriteElemBase(file));
        file->AnnoncerTailleRecord(-1); // a kind that writes its own header leaves it unused
    }
    length = total - 8;
    // A record that wrote other than what it declared would leave a chunk no reader can take.
    int32_t end = 0;
    if (!err && (err = file->GetDataMark(end)) == 0 && end - (lengthAt + 4) != length)
        err = kErrChunk;
    if (err) return err;
    err = file->SetDataMark(lengthAt, platform::files::kFromStart);
    if (!err) err = file->Write(&length);
    const OSErr back = file->SetDataMark(end, platform::files::kFromStart);
    return err ? err : back;
}

OSErr BaseDD::WriteListeEnDeuxPasses(TKorFile* file, uint32_t tag) {
    // The sizes as DoNeedDataDiskSpace counts them; the elements, which stay in place while the
    // base is locked, are taken once for both passes.
    const uint32_t count = GetNbElem();
    std::vector<ElemBase*> elements;
    elements.reserve(count);
    int32_t total = int32_t(kChunkHeader);
    for (uint32_t id = 1; id <= count; ++id) {
        ElemBase* e = GetElem(id);
        e->DoNeedDiskSpace(total);
        e->DoNeedDiskSpaceHistoriques(total);
        elements.push_back(e);
    }
    int32_t length = total - 8;
    OSErr err = OrErr({file->Write(&tag), file->Write(&length)});
    int32_t start = 0;
    bool marked = file->GetDataMark(start) == 0;
    err = OSErr(err | file->Write(&count));
    for (ElemBase* e : elements)
        err = OSErr(err | e->WriteElemBase(file));
    int32_t end = 0;
    if (!err && marked && file->GetDataMark(end) == 0 && end - start != length) err = kErrChunk;
    return err;
}

// ---- Reading

OSErr BaseDD::ReadListe(TKorFile* file) {
    namespace files = platform::files;
    Unlock();
    int32_t length = 0;
    if (OSErr err = file->Read(&length)) return err;
    int32_t start = 0;
    int32_t remaining = 0;
    if (OSErr err = file->GetDataMark(start)) return err;
    if (OSErr err = file->GetRemaining(remaining)) return err;
    if (length < 0 || length > remaining) {
        // The chunk claims more than the file holds: nothing after it can be trusted either.
        file->SetDataMark(0, files::kFromEnd);
        return kErrChunk;
    }
    const int32_t end = start + length;
    if (length < 4) {
        file->SetDataMark(end, files::kFromStart);
        return kErrChunk;
    }

    // The elements held wait aside: they come back when the chunk does not read.
    Liste ancien;
    Echanger(ancien);
    const uint32_t fonction = fNOFonc;
    const uint32_t illisibles = fNbIllisibles;
    fNbIllisibles = 0;
    // When the records' room is fresh memory (the first large reading of a process), a helper
    // thread touches its pages ahead of the records, as far as the room goes (it is made for the
    // chunk's records); it is stopped before the block grows and before this returns, whatever
    // the way out.
    AidePages::Reglage reglage;
    reglage.avance = UINT64_MAX / 4;
    reglage.pasAnnonce = 64u << 10;
    AidePages aide(reglage);
    struct Detacher {
        BaseDD* base;
        ~Detacher() { base->DetacherAide(); }
    } detacher{this};
    auto fail = [&](OSErr err) {
        DetacherAide();
        Vider();
        Echanger(ancien);
        fNOFonc = fonction;
        fNbIllisibles = illisibles;
        file->SetDataMark(end, files::kFromStart);
        return err;
    };
    // The whole chunk's room at once, so that the records do not regrow the block one by one.
    if (!Reserver(uint32_t(length))) return fail(kErrRecord);
    Unlock();
    PreparerPlace(&aide);
    uint32_t count = 0;
    if (OSErr err = file->Read(&count)) return fail(err);
    if (count > NbRecordsMax(length)) return fail(kErrChunk);
    if (OSErr err = AgrandirTable(count)) return fail(err);

    // Records take more room in memory than in the file (wider fields, room for a kind's own
    // data), at a rate only the records tell. When the room made runs short, the block grows at
    // once by what the rest of the chunk takes at the rate seen so far, rather than by a little
    // for every few records; when that much cannot be had, the records ask for their own room.
    const int32_t debut = start + 4;
    uint64_t reserve = uint64_t(GetTailleData()) + uint32_t(length);
    bool avance = true;
    auto reserver = [&](int32_t mark) {
        const uint64_t used = GetTailleData();
        if (!avance || used + kSlack <= reserve || mark <= debut) return;
        const uint64_t reste = uint64_t(end - mark);
        const uint64_t besoin = reste * used / uint64_t(mark - debut) + kSlack;
        avance = besoin <= UINT32_MAX / 2 && Reserver(uint32_t(besoin));
        Unlock();
        if (avance) PreparerPlace(&aide);
        reserve = used + besoin;
    };
    for (uint32_t i = 0; i < count; ++i) {
        int32_t mark = 0;
        if (OSErr err = file->GetDataMark(mark)) return fail(err);
        reserver(mark);
        if (OSErr err = ReadElement(file, end, nullptr)) return fail(err);
        // Within the opening of a document (a polling section) the user may stop a long read:
        // the base keeps what it had.
        if (i % 64 == 63 && gKbArretStartCount > 0 && KbArret()) return fail(kErrArret);
    }
    int32_t mark = 0;
    if (OSErr err = file->GetDataMark(mark)) return fail(err);
    if (mark != end) return fail(kErrChunk);
    DetacherAide();
    Unlock();
    RendreSurplus();
    return 0; // the old elements are destroyed with `ancien`
}

ElemBase* BaseDD::InitElem(void* place, uint32_t room, const ElemTypeTable::Lecture& lecture,
                           TKorFile* file, OSErr* code) {
    ElemBase* elem = lecture.genre->construire(place);
    elem->SetTailleMax(room);
    elem->SetBase(this);
    *code = lecture.lire ? lecture.lire(elem, file) : elem->Read(file);
    return elem;
}

OSErr BaseDD::LireElement(TKorFile* file, const ElemTypeTable::Lecture& lecture,
                          int32_t recordEnd, ElemBase** out, OSErr* code, uint32_t* taille) {
    *out = nullptr;
    *code = -1; // a code no kind reads

    // The room of the kind's object, and of its own variable data when it keeps some.
    int32_t start = 0;
    if (OSErr err = file->GetDataMark(start)) return err;
    uint64_t room = lecture.genre->taille;
    if (lecture.genre->queue) room += lecture.genre->queue(uint32_t(recordEnd - start));
    if (room > UINT32_MAX - Liste::kAlignement) return kErrRecord;
    void* place = GetNouveau(uint32_t(room));
    if (!place) return kErrRecord;
    ElemBase* elem = InitElem(place, uint32_t(room), lecture, file, code);

    // Where the history lies in the object, once its own part is read (a contour's depends on
    // its points); the history's reading does not move it.
    int32_t mark = 0;
    if (*code == 0 && (*code = file->GetDataMark(mark)) == 0 && mark > recordEnd)
        *code = kErrRecord;
    uint32_t offset = 0;
    const bool aPlace = *code == 0 && elem->GetHistoriqueOffset(&offset);

    // The history: its counts checked against what the record has left, then room for exactly
    // that history.
    if (*code == 0 && elem->HasHistorique()) {
        uint32_t n = 0;
        uint32_t function = 0;
        uint32_t m = 0;
        *code = Historique::LireComptes(file, &n, &function, &m);
        uint64_t size = Historique::Taille(n, m);
        if (*code == 0 && (!aPlace || size > uint64_t(recordEnd - mark)))
            *code = Historique::kErrTaille;
        if (*code == 0 && offset + size > elem->GetTailleMax()) {
            uint64_t needed = offset + size;
            if (needed > UINT32_MAX - Liste::kAlignement) {
                elem->~ElemBase();
                return kErrRecord;
            }
            Unlock(); // the block grows: the record's bytes move with it
            place = GetNouveau(uint32_t(needed));
            if (!place) {
                // The block stayed as it was: the element made in it is let go.
                if (auto* e = static_cast<ElemBase*>(GetNouveau(uint32_t(room)))) e->~ElemBase();
                return kErrRecord;
            }
            elem = static_cast<ElemBase*>(place);
            elem->SetTailleMax(uint32_t(needed));
        }
        if (*code == 0) *code = elem->ReadHistoriques(file, offset);
    }
    if (*code == 0 && (*code = file->GetDataMark(mark)) == 0 && mark > recordEnd)
        *code = kErrRecord;
    // The record keeps its object part and its history, within the room it was given.
    if (*code == 0) {
        uint32_t size = elem->GetTaille();
        if (aPlace) {
            const auto* history = reinterpret_cast<const Historique*>(
                reinterpret_cast<const unsigned char*>(elem) + offset);
            size = offset + (elem->HasHistorique() ? history->GetTaille() : 0);
        }
        if (size > elem->GetTailleMax()) *code = kErrRecord;
        *taille = size;
    }
    if (*code == 0)
        *out = elem;
    else
        elem->~ElemBase(); // some fields read and others not: none of it is kept
    return 0;
}

OSErr BaseDD::ReadElement(TKorFile* file, int32_t end, OSErr* elemCode) {
    namespace files = platform::files;
    Unlock();
    if (elemCode) *elemCode = 0;
    uint32_t type = 0;
    int32_t length = 0;
    uint32_t stored = 0; // the record size when written: not used to size anything
    // The header's three fields at once when the stream holds them, else one by one (a file that
    // ends inside the header answers as the typed reads do).
    if (const unsigned char* at = file->PlaceLecture(int32_t(kEnteteRecord))) {
        TKorFile::Prendre(at, &type);
        TKorFile::Prendre(at, &length);
        TKorFile::Prendre(at, &stored);
    } else if (OSErr err = OrErr({file->Read(&type), file->Read(&length), file->Read(&stored)})) {
        return err;
    }
    int32_t start = 0;
    if (OSErr err = file->GetDataMark(start)) return err;
    if (length < 4 || int64_t(start) + (length - 4) > int64_t(end)) return kErrRecord;
    const int32_t recordEnd = start + (length - 4);

    OSErr code = -1; // a code no kind reads
    ElemBase* elem = nullptr;
    uint32_t size = 0;
    ElemTypeTable::Lecture lecture;
    const bool connu = ElemTypeTable::Trouver(type, &lecture);
    if (connu)
        if (OSErr err = LireElement(file, lecture, recordEnd, &elem, &code, &size)) return err;
    // A join is known by its kind's type code, without asking the element.
    const bool raccord = elem != nullptr && ElemRelation::EstCodeRaccord(lecture.genre->type);
    if (!elem) {
        // Kept as it was stored, in room of its own at the end of the block.
        const uint32_t longueur = uint32_t(length - 4);
        const uint64_t room = ElemInconnu::Taille(longueur);
        if (room > UINT32_MAX - Liste::kAlignement) return kErrRecord;
        Unlock();
        void* place = GetNouveau(uint32_t(room));
        if (!place) return kErrRecord;
        auto* inconnu = ::new (place) ElemInconnu(type, stored, longueur);
        inconnu->SetBase(this);
        file->SetDataMark(start, files::kFromStart);
        inconnu->Lire(file); // it keeps no byte when the file ends inside the record
        elem = inconnu;
        ++fNbIllisibles;
        uint32_t offset = 0;
        size = elem->GetTaille();
        if (elem->GetHistoriqueOffset(&offset)) size = offset + elem->GetTailleHistorique();
    }
    // The record's end, where a record read whole already is.
    if (int32_t here = 0; file->GetDataMark(here) != 0 || here != recordEnd)
        file->SetDataMark(recordEnd, files::kFromStart);

    // Read elements are shown in the drawing and the clip until the view says otherwise; a join
    // is never drawn (it is made without display bits) and keeps the bits it was stored with, so
    // that a file read and written again keeps its bytes.
    if (!raccord) elem->FlagON(ElemBase::kAffDessin | ElemBase::kAffClip);
    elem->Modified();
    elem->SetTaille(size);
    uint32_t naissance = elem->GetNaissance();
    uint32_t deces = elem->GetDeces();
    if (!AjouterNouveau()) return kErrRecord;
    fNOFonc = std::max({fNOFonc, naissance, deces});
    if (elemCode) *elemCode = code;
    Unlock();
    return 0;
}
