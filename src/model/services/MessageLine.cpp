/*
 * Hands a notice to the installed writer or, without one, appends it to a journal that is opened
 * and closed for each line.
 */
#include "model/services/MessageLine.h"

#include "foundation/BDate.h"

#include "platform/files/Folders.h"

#include <cstdio>

MessageLineWriter gMessageLineWriter = nullptr;

void AfficheMessageLigne(const std::string& text) {
    if (gMessageLineWriter)
        gMessageLineWriter(text);
    else
        EcritJournal(text, {});
}

void EcritJournal(std::string_view message, std::string_view path) {
    // Append mode keeps earlier entries, and binary mode stops Windows from turning the line feed
    // into two characters.
    std::FILE* journal = platform::files::OpenInState("Journal.txt", "ab");
    if (!journal) return;
    std::string line = DateStr("%d/%m/%Y-%H:%M:%S");
    line += '\t';
    if (!message.empty()) {
        line += message;
        line += ' ';
    }
    if (!path.empty()) {
        line += '"';
        line += path;
        line += "\"\t";
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), journal);
    std::fclose(journal);
}
