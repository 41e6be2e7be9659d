/*
 * Defines the display-list service table and fallbacks that do nothing; OpenGL never gives 0 as a
 * valid list name.
 */
#include "model/services/ListesGLServices.h"

HookTable<ListesGLServices, Hook::kListesGLServices> gListesGLServices;

ListesGLServices::~ListesGLServices() = default;

uint32_t ListesGLServices::NouvelleListeGL() {
    return 0;
}

void ListesGLServices::DebutListeGL(uint32_t) {}

void ListesGLServices::FinListeGL() {}

void ListesGLServices::LibereListesGL(uint32_t, uint32_t) {}
