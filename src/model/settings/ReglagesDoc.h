#pragma once
// The settings records of a document that the list additions read: the text and dimension
// settings (current text and dimension style numbers), the hidden-line settings (current section
// definition number) and the section parameters. The document owns them in its preferences
// (PreferenceDoc, reached through DocServices); for a document that has none every pointer is
// null and the additions take their fallback values. Tests may put other records in their place
// through gReglagesDoc.

class CotaParam;
class CoupeParam;
class PersParam;
class TexteParam;
class TKorDoc;

struct ReglagesDoc {
    TexteParam* fTexte = nullptr;
    CotaParam* fCota = nullptr;
    PersParam* fPers = nullptr;
    CoupeParam* fCoupe = nullptr;
};

using ReglagesDocHook = ReglagesDoc (*)(TKorDoc* doc);
extern ReglagesDocHook gReglagesDoc;
// The records of the document's preferences: what gReglagesDoc answers unless a test replaced it.
ReglagesDoc ReglagesDuDocument(TKorDoc* doc);
// Tests: the document's preferences again.
void ResetReglagesDoc();

// The document's records through the hook; all null without it.
ReglagesDoc GetReglagesDoc(TKorDoc* doc);
