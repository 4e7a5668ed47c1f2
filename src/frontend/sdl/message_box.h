#pragma once
// Errors a desktop player can see: stderr, and a message box as well when stderr is no
// terminal (a start from the desktop's menu). Tests name a file in VORN_MESSAGE_BOX_FILE, and
// the box's text is appended to it instead of shown.
#include <string>

void desktop_report(const std::string& message);
