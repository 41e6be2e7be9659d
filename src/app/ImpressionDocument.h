#pragma once
// The printing of a document: its invisible print view and the print handler on it (KorPrint.h),
// made with the document's views, and the print commands.

#include "foundation/ELBDD.h"

#include <cstdint>
#include <memory>

class TKorDoc;
class TKorPrintHandler;
class TKorViewPrint;

class ImpressionDocument {
public:
    // Message of the general list: no printer to set the page up or print with.
    static constexpr int16_t kMessageSansImpression = 8;

    explicit ImpressionDocument(TKorDoc& document);
    ~ImpressionDocument();
    ImpressionDocument(const ImpressionDocument&) = delete;
    ImpressionDocument& operator=(const ImpressionDocument&) = delete;

    // The print view and its handler, once.
    void Creer();
    // The print handler, made with the views; null before them.
    TKorPrintHandler* GetPrintHandler() const { return fPrint.get(); }
    // The print commands: 32304 the page set-up, 32306 printing (message 8 without a printer),
    // 32305 the print-frame tool; a result code of the command road.
    int16_t DoCmdPrint(int16_t command);
    // The print handler, then its view, go (the handler first).
    void Liberer();

    // What the print page's origin fields show while the user has not placed the print origin:
    // the origin the print would use (TKorPrintHandler::OrigineImpression), kept apart from the
    // database's origin so that showing it writes nothing into the document. Index 0 is x, 1 y.
    ELBDD& OrigineMontree(int i) { return fOrigineMontree[i & 1]; }

private:
    TKorDoc& fDoc;
    ELBDD fOrigineMontree[2];
    std::unique_ptr<TKorViewPrint> fPrintView;
    std::unique_ptr<TKorPrintHandler> fPrint;
};
