#pragma once
// The layer-set text file: the names and states of a document's layers written to a plain text
// file and read back into the same or another document.
//
// The file (Mac Roman bytes, lines ended by a line feed):
//   "//Session : <date and time>\n\n"              the time as DateAndTimeStr gives it
//   "//\t'state': enabled=1|shown=2|hidden=3\n"
//   "//\t'name' : 32 characters max \n"
//   "//\tLAYERS[]: index\tstate name\n"
//   then one record per layer slot, in ID order, erased slots included:
//   "\tLAYERS[]: <ID on five digits, leading zeros>\t0x<state in hexadecimal>\t<name>\n"
//   and at the end "\nFIN\n". The state of a slot erased when the document was read is 4; a slot
//   erased since carries its last state.
//
// Reading goes line by line; only the first kLongueurLigne characters of a line (its line feed
// counted) are looked at, the rest of a longer line is passed over, and a line ending in a
// carriage return and line feed reads as if it ended in the line feed alone. Lines shorter than
// 4 characters (line feed counted) are skipped. The first word (after blanks and tabs, up to a
// blank, a tab or the line's end) decides: a word beginning with '/' is a comment; a word that,
// less its last character, begins "LAYERS[]" (at most 9 characters compared, so "LAYERS[]:" and
// "LAYERS[]" qualify) makes a layer record; another word beginning with "FIN" ends the reading;
// other lines are skipped.
//
// A record holds, after its word, the slot number (decimal, not used) and the state (decimal, or
// hexadecimal after 0x; 0x3 and 3 are equal); the name is the rest of the line after the one
// character that follows the state, cut to 32 characters and kept to the 31 a layer holds. States
// 1, 2 and 3 are taken; a state 4 (an erased slot) is passed over; a record whose numbers cannot
// be read or whose state is another value is damaged: it is passed over, and its line number
// reported. Neither takes a slot.
//
// The records fill the layer slots from 1 (replace) or after the last slot (add), one slot per
// record taken: the slot's layer takes the record's name and state (an erased slot is taken back
// into use), and a slot beyond the list is a new layer appended. Layers beyond the records keep
// what they had.

#include "foundation/FourCC.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class LCalque;

class FichierCalques {
public:
    static constexpr int kLongueurLigne = 254;
    static constexpr int kLongueurNom = 32;

    // What a reading did.
    struct Lecture {
        uint32_t pris = 0;    // records taken into layer slots
        uint32_t ajoutes = 0; // of which new layers appended
        // The line numbers (from 1) of the damaged records, passed over.
        std::vector<int32_t> lignesEndommagees;
    };

    // The file's text for the layers, with the session line naming that date and time.
    static std::string Texte(LCalque& calques, std::string_view session);
    // The file written with the present date and time; it replaces the old file only once the
    // whole text is written (kErrPermission when it cannot be made, the file calls' code of a
    // failed write, and then the old file is untouched).
    static OSErr Ecrire(LCalque& calques, const std::filesystem::path& path);

    // Reads the records into the layers, adding them after the last slot or replacing from the
    // first slot.
    static Lecture Lire(LCalque& calques, std::istream& in, bool ajouter);
    // The same from a file: kErrFileNotFound when it cannot be opened (nothing read).
    static OSErr Lire(LCalque& calques, const std::filesystem::path& path, bool ajouter,
                      Lecture* lecture);

    // Whether the file is a document of the program (its head passes the native reader).
    static bool EstDocument(const std::filesystem::path& path);
    // The layers of a document: its layers of state 1, 2 or 3 (not erased) appended as copies,
    // after the layers are emptied when replacing. Only a document that reads whole is taken; one
    // that cannot be read, or holds no such layer, leaves the layers as they were and answers the
    // reader's code (kErrSansCalque for no layer).
    static constexpr OSErr kErrSansCalque = 1;
    static OSErr LireDocument(LCalque& calques, const std::filesystem::path& path, bool ajouter,
                              Lecture* lecture);
};
