/*
 * Keeps a table from command number to maker; registering an empty maker removes the entry, and an
 * unknown command creates nothing.
 */
#include "tools/commun/FabriqueFonction.h"

#include "tools/commun/Fonction.h"

#include <map>

namespace {
// Built on first use, so registration works even during static initialisation.
std::map<int16_t, FabriqueFonction>& Makers() {
    static std::map<int16_t, FabriqueFonction> makers;
    return makers;
}
} // namespace

void EnregistreFonction(int16_t command, FabriqueFonction maker) {
    if (maker)
        Makers()[command] = std::move(maker);
    else
        Makers().erase(command);
}

std::unique_ptr<Fonction> CreeFonction(int16_t command) {
    const auto it = Makers().find(command);
    if (it == Makers().end()) return nullptr;
    return it->second(command);
}

void OublieFonctions() {
    Makers().clear();
}
