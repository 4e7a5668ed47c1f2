#pragma once
// the tone generator and its event log

class Beeper {};
