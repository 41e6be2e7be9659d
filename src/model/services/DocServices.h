#pragma once
// What the document preferences, the saved drawings and the database's upkeep ask of a document
// (TKorDoc): its database, its kind, its preferences, the drawing of its main view, its
// current drawing number and its file. The document class derives from DocServices, overrides every
// operation and installs the result at launch (gDocServices.Install).
//
// Until something is installed the services answer as for a document that has none of these:
// no database, a drawing document, no preferences, no drawing, the current drawing number is
// not kept, and no file.

#include "foundation/Hooks.h"

#include <cstdint>
#include <filesystem>

class BaseDD;
class PreferenceDoc;
class TDessin;
class TKorDoc;

class DocServices {
public:
    DocServices() = default;
    virtual ~DocServices();
    DocServices(const DocServices&) = delete;
    DocServices& operator=(const DocServices&) = delete;

    // The document's database.
    virtual BaseDD* GetBase(TKorDoc* doc);
    // True for a page-layout document.
    virtual bool IsLayout(TKorDoc* doc);
    // The document's preferences (the set it made with PreferenceDoc::InitDocumentPrefs).
    virtual PreferenceDoc* GetPreferences(TKorDoc* doc);
    // The drawing of the document's main view.
    virtual TDessin* GetDessin(TKorDoc* doc);
    // The document's current drawing number becomes id (applying a saved drawing).
    virtual void SetDessinCourant(TKorDoc* doc, int32_t id);
    // The path of the document's file; empty for a document never saved.
    virtual std::filesystem::path GetChemin(TKorDoc* doc);
};

extern HookTable<DocServices, Hook::kDocServices> gDocServices;
