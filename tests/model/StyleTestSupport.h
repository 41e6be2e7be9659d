#pragma once
// Shared by the tests of the style lists and section definitions: a list written as its chunk,
// a chunk read back into a list (the tag taken off first, as the document reader does), and a
// guard that puts every hook of the lists back to "not installed".

#include "model/lists/ElemCoupe.h"
#include "model/services/Questions.h"
#include "model/settings/ReglagesDoc.h"
#include "model/lists/StyleCotation.h"
#include "model/lists/StyleHachure.h"
#include "model/lists/StyleTexte.h"

#include "foundation/ElemListe.h"
#include "foundation/Liste.h"
#include "foundation/TKorFile.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <string>

inline std::string ChunkBytes(Liste& list, uint32_t tag) {
    return BytesWrittenBy([&](TKorFile* f) { return list.WriteListe(f, tag); });
}

// Reads a whole chunk (tag included in bytes) into list; left receives what stays unread.
inline OSErr ReadChunkBytes(Liste& list, const std::string& bytes, int32_t* left = nullptr,
                            uint32_t colorLevel = TKorFile::kColorLevelRGB) {
    return ReadFromBytes(
        bytes.substr(4),
        [&](TKorFile* f) {
            f->SetColorLevel(colorLevel);
            return list.ReadListe(f);
        },
        left);
}

template <class R> std::string RecordBytes(R& record) {
    return BytesWrittenBy([&](TKorFile* f) { return record.Write(f); });
}

template <class R>
OSErr ReadRecord(R& record, const std::string& bytes, int32_t* left = nullptr,
                 uint32_t colorLevel = TKorFile::kColorLevelRGB) {
    return ReadFromBytes(
        bytes,
        [&](TKorFile* f) {
            f->SetColorLevel(colorLevel);
            return record.Read(f);
        },
        left);
}

template <class R> int32_t StoredSize(const R& record) {
    int32_t total = 0;
    record.DoNeedDiskSpace(total);
    return total;
}

// The names of a list in ID order, separated by '|'.
inline std::string ListNames(Liste& list) {
    std::string all, name;
    for (uint32_t id = 1; id <= list.GetNbElem(); ++id) {
        list.GetElement(id)->GetName(name);
        all += (id > 1 ? "|" : "") + name;
    }
    list.Unlock();
    return all;
}

struct HooksGuard {
    ~HooksGuard() {
        StyleHachure::ResetHooks();
        StyleTexte::ResetHooks();
        StyleCotation::ResetHooks();
        ElemCoupe::ResetHooks();
        ElemListe::ResetNameDialog();
        ResetQuestionWindows();
        ResetReglagesDoc();
    }
};

// What the question windows were shown, for the tests that install them.
struct QuestionsVues {
    static inline std::string gTexte;
    static inline int gNombre = 0;
    static inline int32_t gReponse = kQuestionAnnuler;
    static void Install() {
        gTexte.clear();
        gNombre = 0;
        gQuestionWindow1 = [](const std::string& text) {
            gTexte = text;
            ++gNombre;
        };
        gQuestionWindow2 = [](const std::string& text) {
            gTexte = text;
            ++gNombre;
            return gReponse;
        };
    }
};
