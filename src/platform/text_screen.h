#pragma once
// the 80x25 text screen and its console

class TextScreen {};
