#pragma once
// Deferred commands: work posted to the event loop and done when the loop takes it, after the
// event being handled. None can be undone.
//   TCommandKor           a command number replayed through the application object's
//                         menu-command handler (a document's, once documents exist)
//   TCommandAlerteKor     message n of the general message list in the one-button question
//   TCommandAlerteStrKor  a ready text (at most 514 characters) in the one-button question
//   TCommandMessageKor    message n of the general message list in a document's message line

#include "platform/framework/TCommand.h"

#include <cstdint>
#include <string>
#include <string_view>

class TKorDoc;

class TCommandKor : public TCommand {
public:
    TCommandKor(CommandNumber command, TKorDoc* document);
    void DoIt() override;
    TKorDoc* GetDocument() const { return fDocument; }

private:
    TKorDoc* fDocument;
};

class TCommandAlerteKor : public TCommand {
public:
    TCommandAlerteKor(CommandNumber command, uint32_t message);
    void DoIt() override;

private:
    uint32_t fMessage;
};

class TCommandAlerteStrKor : public TCommand {
public:
    static constexpr size_t kTextMax = 514;
    TCommandAlerteStrKor(CommandNumber command, std::string_view text);
    void DoIt() override;

private:
    std::string fText;
};

// Command number 0. The document is the command's context, so the command is dropped from the
// queue when the document closes and never writes to a destroyed document.
class TCommandMessageKor : public TCommand {
public:
    TCommandMessageKor(TKorDoc* document, uint32_t message);
    void DoIt() override;

private:
    TKorDoc* fDocument;
    uint32_t fMessage;
};
