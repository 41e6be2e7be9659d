#pragma once
// What the palettes add to every picture button (framework::PictButtonBehaviour): the Option
// picture of its command, taken once it is made; a press tracked by TPictButtonTracker (a family
// button opens its pop-up palette); a double-click that posts the button's command and the page
// it goes with (buttons of the drawing window) or opens the button's palette; the help tag of
// its command (name, then first prompt); and the pressed look the colour-buttons preference asks.

// Installed by the library's launch (LaunchUI), after the picture buttons are registered.
void InstallerComportementBoutons();
