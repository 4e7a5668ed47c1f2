#pragma once
// A demonstration over the machine's services: text in every attribute, Shift JIS and
// half-width katakana, a user glyph, graphics on both pages with the page switch, a palette fade
// and a tone. Ends with return code 1 on a key or after about ten seconds.
[[noreturn]] void demo_program();
