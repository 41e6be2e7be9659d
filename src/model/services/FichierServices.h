#pragma once
// What an element asks of the document files when its record holds a database of its own (the
// computed drawing of a 2D accessory): that database's lists written as the document's own are,
// their size, and read back within a given length. The document files install the answers at
// launch (gFichierServices.Install).
//
// Until something is installed no list can be written or read: the size answers -1, and writing
// and reading answer -1, so that the element stores nothing of its database and passes over what
// a record holds.

#include "foundation/FourCC.h"
#include "foundation/Hooks.h"

#include <cstdint>

class BaseDD;
class TKorFile;

class FichierServices {
public:
    FichierServices() = default;
    virtual ~FichierServices();
    FichierServices(const FichierServices&) = delete;
    FichierServices& operator=(const FichierServices&) = delete;

    // The bytes EcrireListes writes for the base; -1 when lists cannot be written.
    virtual int32_t TailleListes(BaseDD& base);
    // The base's list chunks, its element chunk and the end tag.
    virtual OSErr EcrireListes(BaseDD& base, TKorFile* file);
    // Chunks up to and including the end tag into the base, each stored list replacing the
    // base's list of its kind, all within `longueur` bytes from the current position, which must
    // be used exactly; an error code otherwise (what was read may be partial).
    virtual OSErr LireListes(BaseDD& base, TKorFile* file, int32_t longueur);
};

extern HookTable<FichierServices, Hook::kFichierServices> gFichierServices;
