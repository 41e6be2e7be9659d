#pragma once
// Notices about something that failed out of the user's sight (the application preferences that
// could not be saved at quit). The application shows them in the message line of its window and
// installs its writer when it starts; until then, and whenever none is installed, a notice
// becomes a dated line of the journal "Journal.txt" in the application's state folder.

#include <string>
#include <string_view>

using MessageLineWriter = void (*)(const std::string& text);
extern MessageLineWriter gMessageLineWriter;
// Tests: the journal again.
inline void ResetMessageLineWriter() {
    gMessageLineWriter = nullptr;
}

// The notice (Mac Roman text) through the installed writer, or into the journal.
void AfficheMessageLigne(const std::string& text);

// One journal line: the local date and time as "%d/%m/%Y-%H:%M:%S" and a tab; the message and a
// space when there is one; the path in double quotes and a tab when there is one; a line feed.
// Nothing is written when the journal cannot be opened.
void EcritJournal(std::string_view message, std::string_view path);
