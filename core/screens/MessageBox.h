// The one modal message box that the screens share for short notices.
#pragma once

#include <string>

class GameArea;
class GameButton;

// Shows TEXT in the box over everything else; while it is open it takes every event.
// Shown again while open, it only takes the new text.
void ShowMessageBox(const std::string& text);
bool IsMessageBoxShown();
// Closes it and gives the focus and the cursor back as they were; nothing when closed.
void CloseMessageBox();

// Its parts.
void CreateMessageBox();
void ArrangeMessageBox();
void PaintMessageBox(GameArea* box);

// For the screens and tests that look at it: null before the first use.
GameArea* MessageBoxArea();
GameButton* MessageBoxOkButton();
const std::string& MessageBoxShownText();
