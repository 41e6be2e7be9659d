#pragma once
// A record the database could not read: its type code names no kind this program builds, or its
// kind's reader failed on it. It keeps the record as it was stored, so that nothing read is lost:
// the type code, the size field and every byte after it lie behind the object, and writing the
// base puts the record back unchanged, byte for byte.
//
// In memory it is a dead element with the root's defaults: no family links, no use count, no
// history, never drawn, picked, selected or regenerated, answering type 0 so that no operation
// takes it for the kind it was stored as. It is never erasable: a compaction keeps it, and
// renumbers the five family links of its stored common part (father, father brother, mother,
// mother brother, first child) as it renumbers every element's. The other IDs its bytes may hold
// (those of a history, whose place in the record only its kind knows) stay as they were stored.
//
// A record whose bytes could not all be had (the file ends inside it) keeps none: it is then
// only a dead placeholder that holds the place of its ID, erasable like any dead element, and it
// writes a record of its type code with nothing after the size field.

#include "model/elements/ElemBase.h"

#include <cstdint>

class ElemInconnu : public ElemBase {
public:
    // The record's bytes after the size field, at most `longueur` of them, follow the object:
    // the room given must be at least Taille(longueur).
    ElemInconnu(uint32_t typeFichier, uint32_t tailleStockee, uint32_t longueur);

    // The room a record of that many bytes after its size field takes.
    static uint64_t Taille(uint32_t longueur) { return sizeof(ElemInconnu) + uint64_t(longueur); }

    // Reads the record's bytes after its size field from the stream's position. When the file
    // does not hold them all, the record keeps no byte and the read's code is answered.
    OSErr Lire(TKorFile* file);

    // The type code and the size field as stored.
    uint32_t GetTypeFichier() const override { return fTypeFichier; }
    uint32_t GetTailleStockee() const { return fTailleStockee; }
    // The bytes kept after the size field (0 when they could not be had).
    uint32_t GetLongueur() const { return fLongueur; }
    bool OctetsConserves() const { return fConserve; }

    void GetName(std::string& name) const override { name = "ElemInconnu"; }
    // Kept through every compaction, unless its bytes are lost.
    bool EstEffacable() const override;
    // Its own ID and the family links of the stored common part.
    void CorrigeID(Table* index) override;
    // The record as it was read: type code, length, size field, then the bytes kept.
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override;

private:
    unsigned char* Octets() { return static_cast<unsigned char*>(ApresObjet(this)); }
    const unsigned char* Octets() const {
        return static_cast<const unsigned char*>(ApresObjet(const_cast<ElemInconnu*>(this)));
    }

    uint32_t fTypeFichier;
    uint32_t fTailleStockee;
    uint32_t fLongueur;
    bool fConserve = false;
};
