// The words that begin the line demorse writes on standard error when a write fails, before the
// reason: the program writes them, and its tests and documents are held to them.
#pragma once

inline constexpr char write_error_words[] = "demorse: write error: ";
