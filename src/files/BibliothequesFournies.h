#pragma once
// The starter libraries shipped with the program: library documents in the folder "Libraries"
// beside the program (the build folder's program), or in "share/kor/Libraries" of the prefix it
// is installed under (<prefix>/bin/kor). The folder holds one sub-folder per kind of library:
//   "Furniture"      3D accessory libraries ('ACC3'), one piece per document
//   "Door Frames"    door-frame libraries ('HUI3')
//   "Plan Symbols"   2D accessory libraries ('ACC2'), one symbol per saved drawing
// of native documents named "*.kor". A new document lists them in its library lists (named
// relative to the program, as a library the user adds by default is) and has the first of each
// kind chosen; a document read from a file keeps the lists it was saved with.

#include <cstdint>
#include <filesystem>
#include <vector>

class BaseDD;
class PreferenceDoc;

namespace bibliotheques_fournies {

// The folder of the starter libraries; empty when the program has none.
std::filesystem::path Dossier();
// The folder looked up from here on instead of the one beside the program (a test's build
// folder); an empty path goes back to the lookup.
void ChoisirDossier(const std::filesystem::path& dossier);

// The library documents of one kind of list (BddListe::kTypeAcc3, kTypeHui or kTypeAcc2), in the
// order of their names; none for another kind or without the folder.
std::vector<std::filesystem::path> Fichiers(uint32_t type);

// Each of the base's library lists that has no entry gets the starter libraries of its kind, and
// the settings (when given) whose library is none take the first of them. The base stays
// unmodified: a new document that only holds them is not asked about when it is closed. Answers
// the number of entries added.
uint32_t Ajouter(BaseDD& base, PreferenceDoc* prefs);

} // namespace bibliotheques_fournies
