#pragma once
// the 16-entry key buffer

class KeyBuffer {};
