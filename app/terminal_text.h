#pragma once
// Text for a terminal: an error message may echo an argument, and an argument may hold
// control bytes (a newline, an escape sequence) that would drive the terminal.

#include <string>
#include <string_view>

// The text with every C0 control byte, DEL and C1 control character (U+0080 to U+009F)
// written as a visible escape, and every byte that is not part of well-formed UTF-8 too
// (a terminal may read a lone 0x9b as the 8-bit CSI): "a\nb" -> "a\\nb",
// "\x1b[2J" -> "\\x1b[2J", "\xc2\x9b" -> "\\u009b", "\x9b" -> "\\x9b"; other text is kept.
std::string EscapeControls(std::string_view text);
