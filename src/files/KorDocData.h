#pragma once
// What the native format reads and writes of a document, as the document object (TKorDoc)
// offers it: its database, its settings, its kind, and where its alerts go. The format never
// holds the document beyond one call.
//
// Reading never changes the document until the whole file has read: the chunks are read into a
// new database made for the document, and only then does the document take it
// (RemplacerBase) and its settings take the settings the file holds.

#include "foundation/FourCC.h"

#include <cstdint>
#include <memory>

class BaseDD;
class PreferenceDoc;
class TKorDoc;

class KorDocData {
public:
    KorDocData() = default;
    virtual ~KorDocData() = default;
    KorDocData(const KorDocData&) = delete;
    KorDocData& operator=(const KorDocData&) = delete;

    // The document the database of a read is made for (its owner); may be null.
    virtual TKorDoc* GetDoc() = 0;
    // The document's database; null when it has none.
    virtual BaseDD* GetBase() = 0;
    // The document's settings records; null when it has none (then no settings are written,
    // and those of a file are passed over).
    virtual PreferenceDoc* GetPreferences() = 0;
    // True for a page-layout document: its file head is gPrefDataHeadLay.
    virtual bool IsLayout() = 0;
    // The database read from a file becomes the document's, which destroys the one it held.
    virtual void RemplacerBase(std::unique_ptr<BaseDD> base) = 0;
    // Alert n of the general message list, posted to be shown once the reading is over.
    virtual void PostAlerte(int16_t message) = 0;
};
