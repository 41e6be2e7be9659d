#pragma once
// The key table: the single keys of the document's shortcuts, each a length-prefixed string of
// at most two characters (Mac Roman) named after its role. Every entry is empty when the program
// is loaded; the launch fills them with one character each (FillKeyTable), except
// gKey_SnapGreen22, which stays empty and so matches no key.

#include <cstdint>

struct KeyString {
    uint8_t length = 0;
    uint8_t chars[2] = {};
};

// Whether a typed character is the key: a key of one character that is this one.
bool KeyMatches(const KeyString& key, uint8_t typed);

// The launch's filling (69 entries); ClearKeyTable empties them all again (exit and tests).
void FillKeyTable();
void ClearKeyTable();
// The number of entries (70).
constexpr int kKeyTableSize = 70;
// Entry i of the table in the order of declaration below (i from 0; null outside).
const KeyString* KeyTableEntry(int i);

extern KeyString gKey_Del;
extern KeyString gKey_Sup;
extern KeyString gKey_Esc;
extern KeyString gKey_FG;
extern KeyString gKey_FD;
extern KeyString gKey_FH;
extern KeyString gKey_FB;
extern KeyString gKey_Infe;
extern KeyString gKey_Supe;
extern KeyString gKey_C;
extern KeyString gKey_c;
extern KeyString gKey_N;
extern KeyString gKey_n;
extern KeyString gKey_M;
extern KeyString gKey_m;
extern KeyString gKey_E;
extern KeyString gKey_e;
extern KeyString gKey_R;
extern KeyString gKey_r;
extern KeyString gKey_Hist1;
extern KeyString gKey_Hist2;
extern KeyString gKey_Pers1;
extern KeyString gKey_Pers2;
extern KeyString gKey_Grid1;
extern KeyString gKey_Grid2;
extern KeyString gKey_Snap1;
extern KeyString gKey_Snap2;
extern KeyString gKey_SnapExtremite1;
extern KeyString gKey_SnapExtremite2;
extern KeyString gKey_SnapGreen11;
extern KeyString gKey_SnapGreen12;
extern KeyString gKey_SnapGreen21;
extern KeyString gKey_SnapGreen22; // never filled
extern KeyString gKey_SnapX;
extern KeyString gKey_Snapx;
extern KeyString gKey_SnapO;
extern KeyString gKey_Snapo;
extern KeyString gKey_SnapP;
extern KeyString gKey_Snapp;
extern KeyString gKey_SnapL;
extern KeyString gKey_Snapl;
extern KeyString gKey_SnapZ;
extern KeyString gKey_Snapz;
extern KeyString gKey_SnapV;
extern KeyString gKey_Snapv;
extern KeyString gKey_T;
extern KeyString gKey_t;
extern KeyString gKey_SaveContexte1;
extern KeyString gKey_SaveContexte2;
extern KeyString gKey_RestoreContexte1;
extern KeyString gKey_RestoreContexte2;
extern KeyString gKey_W;
extern KeyString gKey_w;
extern KeyString gKey_A;
extern KeyString gKey_a;
extern KeyString gKey_1;
extern KeyString gKey_2;
extern KeyString gKey_3;
extern KeyString gKey_4;
extern KeyString gKey_5;
extern KeyString gKey_6;
extern KeyString gKey_7;
extern KeyString gKey_8;
extern KeyString gKey_9;
extern KeyString gKey_0;
extern KeyString gKey_equal;
extern KeyString gKey_Espace;
extern KeyString gKey_Etoile;
extern KeyString gKey_Moins;
extern KeyString gKey_Plus;
