#pragma once

// The characters KeyPress reports for the keys that type none of their own; a handler that sets
// keyAscii to one of them presses that key instead.
constexpr int vbKeyBack = 8;
constexpr int vbKeyReturn = 13;
constexpr int vbKeyEscape = 27;
