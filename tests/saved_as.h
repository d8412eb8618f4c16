#pragma once

// A register's text as the tools of a clerk save it: Notepad, Excel and
// PowerShell write UTF-8 with or without a byte order mark, UTF-16 with
// one, or the ANSI code page of Slovakia, Windows-1250.

#include <string>
#include <string_view>

namespace saved_as {

// ASCII text as UTF-16 units, for a register of plain letters.
inline std::u16string to_u16(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

inline std::string utf8(std::u16string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (c < 0x80) {
      bytes += byte(c);
    } else if (c < 0x800) {
      bytes += {byte(0xC0 | c >> 6), byte(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      bytes += {byte(0xE0 | c >> 12), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F))};
    } else {
      bytes += {byte(0xF0 | c >> 18), byte(0x80 | (c >> 12 & 0x3F)), byte(0x80 | (c >> 6 & 0x3F)),
                byte(0x80 | (c & 0x3F))};
    }
  }
  return bytes;
}

inline std::string utf8_with_mark(std::u16string_view text) { return "\xef\xbb\xbf" + utf8(text); }

// The units of `text` behind a byte order mark, little-endian unless `big`.
inline std::string utf16(std::u16string_view text, bool big = false) {
  std::string bytes = big ? "\xfe\xff" : "\xff\xfe";
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xff);
    const char high = static_cast<char>(unit >> 8);
    bytes += big ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

inline std::string utf16_big_endian(std::u16string_view text) { return utf16(text, true); }

// Windows-1250, for the ASCII range and the Slovak letters.
inline std::string cp1250(std::u16string_view text) {
  static constexpr std::u16string_view letters = u"áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ";
  static constexpr std::string_view codes =
      "\xe1\xe4\xe8\xef\xe9\xed\xe5\xbe\xf2\xf3\xf4\xe0\x9a\x9d\xfa\xfd\x9e"
      "\xc1\xc4\xc8\xcf\xc9\xcd\xc5\xbc\xd2\xd3\xd4\xc0\x8a\x8d\xda\xdd\x8e";
  std::string bytes;
  for (const char16_t c : text) {
    const auto at = letters.find(c);
    bytes += at != std::u16string_view::npos ? codes[at] : static_cast<char>(c);
  }
  return bytes;
}

}  // namespace saved_as
