/*
 * Defines the constant headers the application writes and moves a header's eight codes through a
 * TKorFile one at a time. Write and Read walk the array in the same order, so the order of the
 * codes in the array is the file layout. IsCompatible compares a header with an expected one.
 */
#include "foundation/FileHead.h"

#include "foundation/TKorFile.h"

// constinit has these built at compile time, so other static initialisers can use them.
constinit const FileHead gPrefDataHead(FourCC("KF01"), FourCC("KOR1"), FourCC("DATA"),
                                       FourCC("0001"), FourCC("2000"), FourCC("0006"),
                                       FourCC("0008"));
constinit const FileHead gPrefDataHeadLay(FourCC("KFLY"), FourCC("KOR1"), FourCC("DATA"),
                                          FourCC("0001"), FourCC("2000"), FourCC("0006"),
                                          FourCC("0008"));
constinit const FileHead gPrefUserAppHead(FourCC("pref"), FourCC("KOR1"), FourCC("USRA"),
                                          FourCC("0001"), FourCC("2005"), FourCC("0012"),
                                          FourCC("0003"));
constinit const FileHead gPrefUserDocHead(FourCC("pref"), FourCC("KOR1"), FourCC("USRD"),
                                          FourCC("0001"), FourCC("2001"), FourCC("0007"),
                                          FourCC("0018"));

OSErr FileHead::Write(TKorFile* file) const {
    OSErr err = 0;
    // A failure does not stop the loop; a result of 0 means that all eight transfers succeeded.
    for (const uint32_t& code : fCodes)
        err = OSErr(err | file->Write(&code));
    return err;
}

OSErr FileHead::Read(TKorFile* file) {
    OSErr err = 0;
    for (uint32_t& code : fCodes)
        err = OSErr(err | file->Read(&code));
    return err;
}

bool FileHead::IsCompatible(const FileHead& expected) const {
    const auto& e = expected.fCodes;
    if (fCodes[1] != e[1] || fCodes[2] != e[2] || fCodes[3] != e[3]) return false;
    return fCodes[4] <= e[4] || fCodes[5] <= e[5] || fCodes[6] <= e[6];
}
