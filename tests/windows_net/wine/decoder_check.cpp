// Run under Wine: decodes bytes (hex) with the console (OEM) or ANSI code page of the process's
// locale and compares with the expected text (UTF-8, hex).
//   decoder_check oem|ansi BYTES_HEX EXPECTED_UTF8_HEX
#include "platform/console_code_page_win.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Takes two digits for each byte, so "41e9" gives two bytes. A single digit left at the end is
// dropped.
std::string from_hex(const char* hex) {
    std::string bytes;
    for (const char* p = hex; p[0] != '\0' && p[1] != '\0'; p += 2) {
        unsigned value = 0;
        std::sscanf(p, "%2x", &value);
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

std::string utf8_of(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Joins a surrogate pair: D834 DD1E gives 0x10000 + (0x34 << 10) + 0x11E = 0x1D11E. The
        // ++i steps over the second half, which would otherwise be encoded again.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size()) c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes: U+20AC becomes e2 82 ac, with 4, 6 and 6 bits of the value.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Exit code 2 marks a wrong call, apart from 1 for a wrong result.
    if (argc != 4) return 2;
    const std::string mode = argv[1];
    const std::string bytes = from_hex(argv[2]);
    const std::string expected = from_hex(argv[3]);
    // Any mode other than "oem" selects the ANSI code page.
    const std::u16string text = mode == "oem" ? wifi_config::decode_console_output(bytes)
                                              : wifi_config::decode_code_page(bytes, CP_ACP);
    const std::string got = utf8_of(text);
    // Both code pages are printed because the result depends on the locale of the process.
    std::printf("ANSI %u, OEM %u: %s\n", GetACP(), GetOEMCP(), got == expected ? "as expected" : "WRONG");
    if (got != expected) {
        std::printf("  got     :");
        // As unsigned char, a byte above 7f prints as two digits and not as a negative number.
        for (unsigned char c : got) std::printf(" %02x", c);
        std::printf("\n  expected:");
        for (unsigned char c : expected) std::printf(" %02x", c);
        std::printf("\n");
    }
    return got == expected ? 0 : 1;
}
