/*
 * Gives the application's shared globals their storage and the values they hold at load.
 */
#include "app/KorGlobals.h"

XPoint3 gPreviousRetPt(2e20, 2e20, 2e20);
EditLocation gEditLocation;
int16_t gOutputFormat = 1;
uint8_t gCreatePreview = 1;
TFile* gSavingFile = nullptr;

std::string gNewAsFirtsItem;
std::string gCurrentAsFirtsItem;

Table* gBMPTable = nullptr;

