#pragma once
// What the elements ask of the OpenGL drawing path: the display lists in which an element's
// drawing is compiled once and replayed at each redraw. The OpenGL path derives from
// ListesGLServices and installs the result at launch (gListesGLServices.Install).
//
// Until something is installed no list can be made (a new name is 0), so none is ever compiled
// or needs releasing.

#include "foundation/Hooks.h"

#include <cstdint>

class ListesGLServices {
public:
    ListesGLServices() = default;
    virtual ~ListesGLServices();
    ListesGLServices(const ListesGLServices&) = delete;
    ListesGLServices& operator=(const ListesGLServices&) = delete;

    // A new list name; 0 when no list can be made.
    virtual uint32_t NouvelleListeGL();
    // Compiles what is drawn between the two calls into the list.
    virtual void DebutListeGL(uint32_t liste);
    virtual void FinListeGL();
    // Releases an element's display lists (names 0 are none).
    virtual void LibereListesGL(uint32_t liste, uint32_t listeSection);
};

extern HookTable<ListesGLServices, Hook::kListesGLServices> gListesGLServices;
