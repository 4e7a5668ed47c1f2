#pragma once
// the game directory's files

class DosFiles {};
