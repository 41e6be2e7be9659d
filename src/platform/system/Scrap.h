#pragma once
// The system scrap: the clipboard that other programs read. Its text flavour is plain text; the
// application hands it Mac Roman, which is given to the desktop's clipboard as Unicode. Without
// the toolkit's application object (the model's headless tests) there is no clipboard: the calls
// then do nothing and the text read back is empty.

#include <string>
#include <string_view>

namespace platform::system {

// Empties the clipboard.
void ClearScrap();
// Empties the clipboard and puts the text on it as its only content; false without a clipboard.
bool PutScrapText(std::string_view macRoman);
// The clipboard's plain text in Mac Roman (characters Mac Roman lacks become '?'); empty when it
// holds none.
std::string GetScrapText();

} // namespace platform::system
