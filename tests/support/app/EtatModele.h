#pragma once
// What the edit tests check of a document's model after each operation: the element records as
// the document writes them, the list block holding its records in order within their rooms, and
// the findings of the model's repair (Clean Up), which should have nothing to mend.

#include "support/StreamBytes.h"
#include "support/app/Harness.h"

#include "app/TKorDoc.h"
#include "foundation/Commandes.h"
#include "foundation/Liste.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace etat_modele {

// The element records as the document writes them.
inline std::string Elements(BaseDD& base) {
    return BytesWrittenBy([&](TKorFile* f) { return base.WriteListe(f, BaseDD::kTagElements); });
}

// The flags that say how an element is shown or where the program is in its work (selected,
// inside the view, shown by its kind, its layer and the current drawing, box and display lists to
// be recomputed, shown as a preview), not what the element is: they change without undo steps,
// and a document read works them out again.
inline constexpr uint32_t kPassagers =
    ElemBase::kSelection | ElemBase::kAffGenre | ElemBase::kAffCalque | ElemBase::kAffDessin |
    ElemBase::kAffClip | ElemBase::kBoitePerimee | ElemBase::kApercu | ElemBase::kZoneSelection |
    ElemBase::kListeGLPerimee | ElemBase::kListeSectionPerimee;

// The element records as the document writes them, the passing flags left out, and without the
// size of each record in memory (the room it holds, which may keep the bytes of a dropped
// history until they are given back; a document read gives each record the room it needs).
inline std::string ElementsCompares(BaseDD& base) {
    std::vector<uint32_t> flags;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        ElemBase* e = base.GetElem(id);
        flags.push_back(e->GetFlags());
        e->FlagOFF(kPassagers);
    }
    base.Unlock();
    std::string s = Elements(base);
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        base.GetElem(id)->FlagON(flags[id - 1] & kPassagers);
    base.Unlock();
    // Each record: its type, the length that follows, then its size in memory.
    for (size_t at = Liste::kChunkHeader; at + 12 <= s.size();) {
        uint32_t longueur = 0;
        std::memcpy(&longueur, s.data() + at + 4, 4);
        std::memset(s.data() + at + 8, 0, 4);
        at += 8 + size_t(longueur);
    }
    return s;
}

// Where two element chunks first differ: the record (its ID and file type), the offset in it and
// the bytes there.
inline std::string Difference(const std::string& a, const std::string& b) {
    const auto mot = [](const std::string& s, size_t at) {
        uint32_t v = 0;
        if (at + 4 <= s.size()) std::memcpy(&v, s.data() + at, 4);
        return v;
    };
    size_t at = 12;
    uint32_t id = 1;
    while (at + 8 <= a.size() && at + 8 <= b.size()) {
        const size_t longueur = 8 + size_t(mot(a, at + 4));
        const size_t fin = std::min({at + longueur, a.size(), b.size()});
        for (size_t k = at; k < fin; ++k) {
            if (a[k] == b[k]) continue;
            std::ostringstream o;
            o << "record " << id << " (type " << std::hex << mot(a, at) << std::dec
              << ") differs at byte " << k - at << ":";
            for (const std::string* s : {&a, &b}) {
                o << " [";
                for (size_t j = k; j < std::min(k + 8, s->size()); ++j)
                    o << std::hex << int(uint8_t((*s)[j])) << " ";
                o << std::dec << "]";
            }
            return o.str();
        }
        if (mot(a, at + 4) != mot(b, at + 4)) return "record " + std::to_string(id) + " lengths";
        at += longueur;
        ++id;
    }
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// Whether the records of the list lie in ID order from the start of its block, each within the
// room the list keeps for it (its size rounded up to 8, or more: a record may give up the end
// of its room in place until the next compaction), none running into the next or past the used
// size.
inline ::testing::AssertionResult ListeCoherente(Liste& liste) {
    const uint32_t n = liste.GetNbElem();
    if (n == 0) {
        liste.Unlock();
        if (liste.GetTailleData() == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "no record but " << liste.GetTailleData() << " bytes used";
    }
    const auto slot = [](uint32_t taille) {
        return (uint64_t(taille) + Liste::kAlignement - 1) & ~uint64_t(Liste::kAlignement - 1);
    };
    const auto* debut = reinterpret_cast<const unsigned char*>(liste.GetElement(1));
    uint64_t fin = 0;
    for (uint32_t id = 1; id <= n; ++id) {
        const ElemListe* rec = liste.GetElement(id);
        const uint64_t offset = uint64_t(reinterpret_cast<const unsigned char*>(rec) - debut);
        if (offset < fin || offset % Liste::kAlignement != 0 || rec->GetTaille() == 0) {
            liste.Unlock();
            return ::testing::AssertionFailure() << "record " << id << " at " << offset
                                                 << " where the one before it ends at " << fin;
        }
        fin = offset + slot(rec->GetTaille());
    }
    liste.Unlock();
    if (fin > liste.GetTailleData())
        return ::testing::AssertionFailure() << "the records end at " << fin << " but "
                                             << liste.GetTailleData() << " bytes are used";
    return ::testing::AssertionSuccess();
}

// Whether the records of the list lie back to back and fill its used size exactly, as they do
// after a compaction.
inline ::testing::AssertionResult ListeCompacte(Liste& liste) {
    uint64_t total = 0;
    for (uint32_t id = 1; id <= liste.GetNbElem(); ++id)
        total += (uint64_t(liste.GetElement(id)->GetTaille()) + Liste::kAlignement - 1) &
                 ~uint64_t(Liste::kAlignement - 1);
    liste.Unlock();
    if (!ListeCoherente(liste)) return ListeCoherente(liste);
    if (total != liste.GetTailleData())
        return ::testing::AssertionFailure() << "the records take " << total << " bytes but "
                                             << liste.GetTailleData() << " are used";
    return ::testing::AssertionSuccess();
}

// The lines of the repair's report without its end ("FIN") and blank lines: what Clean Up found
// to mend. The repair is run through its command and undone, so the model is left as it was.
inline std::vector<std::string> Reparations(Harness& h, TKorDoc& d) {
    const std::string avant = ElementsCompares(*d.GetBase());
    h.post(cmd::kNettoyerModele);
    std::vector<std::string> lignes;
    for (const std::string& l : ReadLines(h.preferences() / "CleanUp.txt"))
        if (!l.empty() && l != "FIN") lignes.push_back(l);
    h.post(cmd::kAnnuler);
    const std::string apres = ElementsCompares(*d.GetBase());
    EXPECT_TRUE(apres == avant) << "Clean Up undone: " << Difference(avant, apres);
    return lignes;
}

} // namespace etat_modele
