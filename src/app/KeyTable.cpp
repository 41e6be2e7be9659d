/*
 * Gives named keys the characters they answer to and tests typed characters against them. The keys
 * are globals reached through two tables: kTable fixes their numbering for KeyTableEntry and lists
 * what ClearKeyTable resets, while kFilling pairs keys with characters for FillKeyTable.
 * FillKeyTable has to run before KeyMatches can recognise these characters, and again after
 * ClearKeyTable.
 */
#include "app/KeyTable.h"

// The keys carry no character from their definition; FillKeyTable writes it at run time. The
// tables below hold their addresses, so they see the current contents.
KeyString gKey_Del;
KeyString gKey_Sup;
KeyString gKey_Esc;
KeyString gKey_FG;
KeyString gKey_FD;
KeyString gKey_FH;
KeyString gKey_FB;
KeyString gKey_Infe;
KeyString gKey_Supe;
KeyString gKey_C;
KeyString gKey_c;
KeyString gKey_N;
KeyString gKey_n;
KeyString gKey_M;
KeyString gKey_m;
KeyString gKey_E;
KeyString gKey_e;
KeyString gKey_R;
KeyString gKey_r;
KeyString gKey_Hist1;
KeyString gKey_Hist2;
KeyString gKey_Pers1;
KeyString gKey_Pers2;
KeyString gKey_Grid1;
KeyString gKey_Grid2;
KeyString gKey_Snap1;
KeyString gKey_Snap2;
KeyString gKey_SnapExtremite1;
KeyString gKey_SnapExtremite2;
KeyString gKey_SnapGreen11;
KeyString gKey_SnapGreen12;
KeyString gKey_SnapGreen21;
KeyString gKey_SnapGreen22;
KeyString gKey_SnapX;
KeyString gKey_Snapx;
KeyString gKey_SnapO;
KeyString gKey_Snapo;
KeyString gKey_SnapP;
KeyString gKey_Snapp;
KeyString gKey_SnapL;
KeyString gKey_Snapl;
KeyString gKey_SnapZ;
KeyString gKey_Snapz;
KeyString gKey_SnapV;
KeyString gKey_Snapv;
KeyString gKey_T;
KeyString gKey_t;
KeyString gKey_SaveContexte1;
KeyString gKey_SaveContexte2;
KeyString gKey_RestoreContexte1;
KeyString gKey_RestoreContexte2;
KeyString gKey_W;
KeyString gKey_w;
KeyString gKey_A;
KeyString gKey_a;
KeyString gKey_1;
KeyString gKey_2;
KeyString gKey_3;
KeyString gKey_4;
KeyString gKey_5;
KeyString gKey_6;
KeyString gKey_7;
KeyString gKey_8;
KeyString gKey_9;
KeyString gKey_0;
KeyString gKey_equal;
KeyString gKey_Espace;
KeyString gKey_Etoile;
KeyString gKey_Moins;
KeyString gKey_Plus;

namespace {

// The position here is the index KeyTableEntry takes: 0 is gKey_Del, 1 is gKey_Sup. Inserting a
// key in the middle renumbers those after it. kKeyTableSize must grow with the list: too many
// entries do not compile, while too few leave null pointers at the end, which ClearKeyTable would
// write through.
KeyString* const kTable[kKeyTableSize] = {
    &gKey_Del,
    &gKey_Sup,
    &gKey_Esc,
    &gKey_FG,
    &gKey_FD,
    &gKey_FH,
    &gKey_FB,
    &gKey_Infe,
    &gKey_Supe,
    &gKey_C,
    &gKey_c,
    &gKey_N,
    &gKey_n,
    &gKey_M,
    &gKey_m,
    &gKey_E,
    &gKey_e,
    &gKey_R,
    &gKey_r,
    &gKey_Hist1,
    &gKey_Hist2,
    &gKey_Pers1,
    &gKey_Pers2,
    &gKey_Grid1,
    &gKey_Grid2,
    &gKey_Snap1,
    &gKey_Snap2,
    &gKey_SnapExtremite1,
    &gKey_SnapExtremite2,
    &gKey_SnapGreen11,
    &gKey_SnapGreen12,
    &gKey_SnapGreen21,
    &gKey_SnapGreen22,
    &gKey_SnapX,
    &gKey_Snapx,
    &gKey_SnapO,
    &gKey_Snapo,
    &gKey_SnapP,
    &gKey_Snapp,
    &gKey_SnapL,
    &gKey_Snapl,
    &gKey_SnapZ,
    &gKey_Snapz,
    &gKey_SnapV,
    &gKey_Snapv,
    &gKey_T,
    &gKey_t,
    &gKey_SaveContexte1,
    &gKey_SaveContexte2,
    &gKey_RestoreContexte1,
    &gKey_RestoreContexte2,
    &gKey_W,
    &gKey_w,
    &gKey_A,
    &gKey_a,
    &gKey_1,
    &gKey_2,
    &gKey_3,
    &gKey_4,
    &gKey_5,
    &gKey_6,
    &gKey_7,
    &gKey_8,
    &gKey_9,
    &gKey_0,
    &gKey_equal,
    &gKey_Espace,
    &gKey_Etoile,
    &gKey_Moins,
    &gKey_Plus,
};

// The unsigned byte holds codes above 127, such as 0xC4, without making them negative.
struct Filling {
    KeyString* key;
    uint8_t character;
};

// Rows are tied to keys by pointer, so their order need not follow kTable. Upper and lower case
// are separate keys, and no character stands in two rows. Digits are characters, not values:
// gKey_1 answers to '1', code 49, and not to 1.
const Filling kFilling[] = {
    {&gKey_Del, 8},
    {&gKey_Sup, 127},
    {&gKey_Esc, 27},
    {&gKey_FG, 28},
    {&gKey_FD, 29},
    {&gKey_FH, 30},
    {&gKey_FB, 31},
    {&gKey_Infe, '<'},
    {&gKey_Supe, '>'},
    {&gKey_C, 'C'},
    {&gKey_c, 'c'},
    {&gKey_N, 'N'},
    {&gKey_n, 'n'},
    {&gKey_M, 'M'},
    {&gKey_m, 'm'},
    {&gKey_E, 'E'},
    {&gKey_e, 'e'},
    {&gKey_R, 'R'},
    {&gKey_r, 'r'},
    {&gKey_Hist1, 'D'},
    {&gKey_Hist2, 'd'},
    {&gKey_Pers1, 'H'},
    {&gKey_Pers2, 'h'},
    {&gKey_Grid1, 'G'},
    {&gKey_Grid2, 'g'},
    {&gKey_Snap1, 'S'},
    {&gKey_Snap2, 's'},
    {&gKey_SnapExtremite1, 'K'},
    {&gKey_SnapExtremite2, 'k'},
    {&gKey_SnapGreen11, 'I'},
    {&gKey_SnapGreen12, 'i'},
    {&gKey_SnapGreen21, 'y'},
    {&gKey_SnapX, 'X'},
    {&gKey_Snapx, 'x'},
    {&gKey_SnapO, 'O'},
    {&gKey_Snapo, 'o'},
    {&gKey_SnapP, 'P'},
    {&gKey_Snapp, 'p'},
    {&gKey_SnapL, 'L'},
    {&gKey_Snapl, 'l'},
    {&gKey_SnapZ, 'Z'},
    {&gKey_Snapz, 'z'},
    {&gKey_SnapV, 'V'},
    {&gKey_Snapv, 'v'},
    {&gKey_T, 'T'},
    {&gKey_t, 't'},
    {&gKey_SaveContexte1, 'f'},
    {&gKey_SaveContexte2, 'F'},
    {&gKey_RestoreContexte1, 0xC4},
    {&gKey_RestoreContexte2, 0xE1},
    {&gKey_W, 'W'},
    {&gKey_w, 'w'},
    {&gKey_A, 'A'},
    {&gKey_a, 'a'},
    {&gKey_1, '1'},
    {&gKey_2, '2'},
    {&gKey_3, '3'},
    {&gKey_4, '4'},
    {&gKey_5, '5'},
    {&gKey_6, '6'},
    {&gKey_7, '7'},
    {&gKey_8, '8'},
    {&gKey_9, '9'},
    {&gKey_0, '0'},
    {&gKey_equal, '='},
    {&gKey_Espace, ' '},
    {&gKey_Etoile, '*'},
    {&gKey_Moins, '-'},
    {&gKey_Plus, '+'},
};

} // namespace

// A key whose length is not 1 matches nothing, whatever chars[0] holds, so a typed 0 is not
// mistaken for an empty key.
bool KeyMatches(const KeyString& key, uint8_t typed) {
    return key.length == 1 && key.chars[0] == typed;
}

void FillKeyTable() {
    for (const Filling& f : kFilling) {
        f.key->length = 1;
        f.key->chars[0] = f.character;
        // The zero ends the text after its one character and is not counted in length.
        f.key->chars[1] = 0;
    }
}

// Walks kTable rather than kFilling, so the reset does not depend on a key having a character.
void ClearKeyTable() {
    for (KeyString* key : kTable)
        *key = KeyString{};
}

// An index outside 0 to kKeyTableSize - 1 gives null, which the caller must test before use.
const KeyString* KeyTableEntry(int i) {
    return i >= 0 && i < kKeyTableSize ? kTable[i] : nullptr;
}
