#pragma once
// The import of a document of an earlier format: the loader reads the file into canonical
// entities, the importer walks them in file order and builds one element per entity in the
// base, then the loader names the layers and the base regenerates its histories.
//
// The walk follows the expected-type rule: after a block that announces openings only openings
// may come (as many as announced), and after the last of them a block or any other kind; an
// entity out of that order ends the walk without error. Kinds switched off in the import
// settings are counted as visited and skipped; openings are skipped too when blocks are off.
//
// The summary lines are appended to the journal (the import log): "Translation error : %d"
// when a builder failed, "Translated Objects :\t%ld" and one "%20s : %ld" line per kind met.

#include "files/import/KnowLoader.h"

#include <cstdint>
#include <string>

class BaseDD;
class ImportParam;
class PreferenceDoc;

// The counters of one run, in the order of the log rows.
struct ImportCompteurs {
    enum : int {
        kLignes,
        kTextes,
        kArcs,
        kCotations,
        kSurfaces,
        kAccessoires,
        kBlocs,
        kOuvertures,
        kNbRangs
    };
    uint32_t rangs[kNbRangs] = {};
    uint32_t visites = 0;
};

// Runs the loader (ReadInfo, LoadCanonic) and builds the elements into base, with the element
// settings of prefs (none: the elements' own defaults) and the kind switches of settings (none:
// every kind). Answers 0, the loader's error (nothing built), or the first builder's error (the
// elements built before it stay). The loader's and the importer's log lines go to journal.
OSErr ImporterAncien(KnowLoader* loader, BaseDD* base, PreferenceDoc* prefs,
                     const ImportParam* settings, std::string* journal,
                     ImportCompteurs* compteurs = nullptr);

// Accessory entities are placed as 3D accessories of libraries converted from the definitions
// of an earlier accessory library: the library file ('ACC1' resources in its resources) and the
// folder that receives the converted files are asked for at the first accessory of the run and
// kept. Tests: forget them.
void ResetBibliothequeAncienne();

// The import log of this run: its first lines. At the first import since start-up ("first"),
// the header "Import Log: <date and time>"; then "\nFile : <name>" (at most 63 characters).
std::string DebutJournalImport(bool first, const std::string& fileName);

// Set until the first import since start-up has written the log's header.
extern uint8_t gFirstImport;
// The name of the import log in the application's state folder.
inline constexpr const char* kImportLogName = "KorImport.txt";
