#pragma once
// The application's own files by plain name: those of its preferences folder ("Kor" in the
// user's preferences folder) and those that belong beside the application (what it only reads
// comes from its resources, what it writes goes to its state folder); the last document read,
// remembered in "LastOpen.prf"; the application's own name; and the resources of a file, kept in
// its AppleDouble sidecar.

#include "foundation/FourCC.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

class TFile;

// A file of the preferences folder (made when missing), opened with the standard library's mode;
// null when it cannot be opened or the name is not a plain name.
std::FILE* fopenInPrefDir(const char* fileName, const char* mode);
// A file beside the application: reading takes the state folder's file, else the application's
// read-only file of that name, and never creates one; writing goes to the state folder. Null
// when it cannot be opened.
std::FILE* fopenInExeDir(const char* fileName, const char* mode);
// Makes the folder of that plain name in the user's preferences folder; 0, or -50 for a name
// that is not plain, -36 when it cannot be made.
OSErr CreateFolderKorPref(const char* folderName);

// "LastOpen.prf" in the preferences folder, two lines written with "%d %ld \"%s\"\n//%s": the
// volume, the folder and the name of the file, then the date and time of writing. On this
// system a file is named from the root folder: volume 0, folder 2 (the root's identifier) and
// its path below the root ("home/ann/House.kor").
//
// Writes it (safely: a temporary file renamed over the old one); 0 or the file calls' code.
OSErr SaveLastOpen(const std::filesystem::path& file);
// Reads it: 0 with the file's path, or 1 (the path empty) when the file is missing, cannot be
// parsed, names another volume or folder, or names a file that no longer exists. The name is
// the text between the first double quote of the first line and its last one.
int16_t GetLastOpen(std::filesystem::path* file);

// Sets gTFN_Application from the running program's path, once. The current folder of the
// process is left as it is: files named by a plain name go through fopenInExeDir.
void PositionneDirectorieAppl();

// Stores data as the resource of that type and id, under that name (null: no name), in the
// file's sidecar: a resource of the same type and id is replaced, the sidecar is made (with the
// file's type and creator) when missing and written safely. 0, or the code of the failure; a
// damaged sidecar is left as it is (kErrResourceMap).
OSErr AjouterRessource(const TFile& file, std::string_view data, int32_t type, int16_t id,
                       const char* name);
