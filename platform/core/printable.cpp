/*
 * Makes text fit for a one-line message, copying it unchanged unless a control character forces
 * the quoted form.
 */
#include "platform/core/printable.h"

#include <algorithm>

namespace holdout {
namespace {

bool IsControl(char c) {
    // Where char is signed, bytes from 0x80 up would be negative and pass as below 0x20; the cast
    // keeps UTF-8 text out.
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

}  // namespace

std::string Printable(std::string_view text) {
    if (std::none_of(text.begin(), text.end(), IsControl)) return std::string(text);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (char c : text) {
        switch (c) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\b': quoted += "\\b"; break;
            case '\f': quoted += "\\f"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            default:
                if (IsControl(c)) {
                    auto byte = static_cast<unsigned char>(c);
                    quoted += "\\u00";
                    quoted += kHex[byte >> 4];
                    quoted += kHex[byte & 0xf];
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

}  // namespace holdout
