#pragma once

#include <string>

namespace GameFrameWork {

/// Turns the escapes of regular-expression text back into characters, as the conversion of line breaks needs:
/// "\n" "\r" "\t" "\a" "\b" "\e" "\f" "\v", up to three octal digits ("\101"), "\xHH", "\uHHHH", "\cX", and a
/// backslash before any other character that is not a letter, digit or underscore stands for that character ("\\"
/// gives one backslash, "\[" gives "[").
///
/// Players type backslashes, so anything else is left as it stands instead of failing: a backslash before a letter
/// with no meaning ("\q"), an incomplete "\x" or "\u", a bad "\c" and a backslash at the end.
class EscapeText {
public:
    static std::u16string Unescape(std::u16string_view text);
};

}  // namespace GameFrameWork
