/*
 * Defines the virtual destructors that the header only declares.
 */
#include "drawing/VueDessin.h"

VueDessin::~VueDessin() = default;
FenetreReticule::~FenetreReticule() = default;
