#pragma once
// One numbered string list of the application's resources.

#include "foundation/TObject.h"

#include <cstdint>
#include <string>

class ResSTR : public TObject {
public:
    explicit ResSTR(int16_t id);

    int16_t GetNbMax() const { return fCount; }
    int16_t GetID() const { return fID; }
    // String n (from 1), Mac Roman, at most 255 characters; "" for 0, "Undefined Message" past
    // the end of the list.
    std::string Line(int16_t n) const;

    static const char* const fUndefined;

private:
    int16_t fID;
    int16_t fCount;
};
