#pragma once
// The application's two message lists: general messages (string list 1999) and tool prompts
// (string list 2000). The launch makes them; the fetch functions make them on first use when the
// launch has not run (tools and tests).

#include <cstdint>
#include <string>

class ResSTR;

constexpr int16_t kGeneralMessages = 1999;
constexpr int16_t kToolPrompts = 2000;

extern ResSTR* gMess;
extern ResSTR* gFoncMess;

// Makes the two lists; false when memory is short.
bool InitMessages();
void ReleaseMessages();

std::string GetKorMessage(int16_t n);
std::string GetKorFoncMessage(int16_t n);
int16_t GetKorNbFoncMessage();

// Message n formatted with one integer argument (the message holds a %d).
std::string FormatKorMessage(int16_t n, int32_t value);
