#pragma once
// The hatching of a section face: a hatch style number (an entry of a database's hatch styles)
// and the database that owns the style, which is not owned here and may be null.

#include <cstdint>

class BaseDD;

class PHachure {
public:
    // Style 0, no database.
    PHachure() = default;

    void Init() { Init(0, nullptr); }
    void Init(const PHachure& other) { *this = other; }
    void Init(uint32_t style, BaseDD* base) {
        fStyle = style;
        fBase = base;
    }

    uint32_t GetStyle() const { return fStyle; }
    BaseDD* GetBase() const { return fBase; }

private:
    uint32_t fStyle = 0;
    BaseDD* fBase = nullptr;
};
