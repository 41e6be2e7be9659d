#pragma once
// The text-style exchange file: the text styles of a document written to a plain text file and
// read back into another document, so that an office can share one set of styles.
//
// The file (Mac Roman bytes, lines ended by a line feed):
//   "//Session : <date and time>\n\n"   the time as DateAndTimeStr gives it
//   "//\tSTYLE[]: number\n"
//   then for every style of the list, in ID order, erased ones included:
//   "STYLE[]: <ID>\n"
//   "\tName:\t\t\t\t\t\t<name>\n"
//   "\tPlateForme:\t\t\t\t<'M' or 'D'>\n"
//   "\tVersion:\t\t\t\t\t<version>\n"
//   "\tHauteurTexte:\t\t\t<height, %.3f>\n"
//   "\tInterligne:\t\t\t\t<line spacing, %.3f>\n"
//   "\tLargeurSurHauteur:\t<ratio, %.3f>\n"
//   "\tFace:\t\t\t\t\t\t<face bits>\n"
//   "\tAttachPt:\t\t\t\t<attach point>\n"
//   "\tTypeEncadrement:\t\t<frame type>\n"
//   "\tMacPoliceName:\t\t\t<Mac font>\n"
//   "\tDosPoliceName:\t\t\t<DOS font>\n"
//   and at the end "\nFIN\n".
//
// Reading goes line by line; only the first kLongueurLigne characters of a line (its line feed
// counted) are looked at, the rest of a longer line is passed over. Lines shorter than 4
// characters (line feed counted), lines whose first word (after blanks and tabs, up to a blank, a
// tab or the line's end) begins with '/', and lines whose word is no keyword are skipped. A word
// is a keyword when the word without its last character (the colon) begins the keyword, so
// "Hauteur:" is "HauteurTexte"; the keywords are tried in the order of the blocks' lines, and a
// word beginning with "FIN" ends the reading when no other keyword took it.
//
// The reading works by position: the n-th "Name" line names the list's n-th style, or a new style
// (default values) appended when the list has fewer; the style named becomes the current style
// and the block's other lines set its fields: the name goes through StyleTexte::SetName when its
// line is met, before the block's other lines. "STYLE[]" and "Version" lines change nothing. A
// name is the rest of its line from its second word on (blanks inside kept), cut to 32
// characters (the style keeps 31); a font name likewise, cut to the 63 characters a style keeps.
// Fields that a block does not name keep their values; styles beyond the file's count are left
// alone. Lines of fields met before the first "Name" line have no style to set and are skipped.
//
// Every number is checked: a number that cannot be read, is not finite or does not fit its
// field (16 bits for the face, attach point and frame type) makes the whole file refused with
// kErrValeur. The file is read to its end (or its "FIN") and checked before anything is applied,
// so a refused file leaves the list as it was.

#include "foundation/FourCC.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>

class BaseDD;
class STxtListe;

class FichierStylesTexte {
public:
    static constexpr uint32_t kModeLire = FourCC("read");
    static constexpr uint32_t kModeEcrire = FourCC("writ");
    static constexpr int kLongueurLigne = 253;
    static constexpr int kLongueurNom = 32;
    static constexpr int kLongueurPolice = 63;

    // Error codes besides those of the file calls (platform/files/TFile.h: kErrFileNotFound when
    // the file cannot be opened for reading, kErrPermission when it cannot be created, kErrIO when
    // reading or writing fails).
    enum : OSErr {
        kErrValeur = 1,     // a number of the file cannot be read or does not fit its field
        kErrPasDeListe = 2, // the base has no text-style list: nothing done
    };

    // Writes every style of the list; 0 or kErrIO.
    static OSErr Ecrire(STxtListe& liste, std::ostream& out);
    // Reads the styles into the list; 0, kErrValeur (the list as it was) or kErrIO.
    static OSErr Lire(STxtListe& liste, std::istream& in);

    // The same on the text-style list of a base and a file. Writing makes a new file or replaces
    // the old one only once the whole text is written (kErrPermission when the file cannot be
    // made, the file calls' code of a failed write, and then the old file is untouched).
    static OSErr Ecrire(BaseDD& base, const std::filesystem::path& path);
    static OSErr Lire(BaseDD& base, const std::filesystem::path& path);
    // kModeLire reads, kModeEcrire writes; any other mode does nothing and answers 0.
    static OSErr ImportExport(BaseDD& base, uint32_t mode, const std::filesystem::path& path);
};
