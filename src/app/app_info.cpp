/*
 * Answers the commands for the version, the data folder and the uninstall, and splits an uninstall
 * command line into a program and its arguments. Splitting and trimming both step through the text
 * with one UTF-8 decoder, so they cut only between the units it reports. The uninstall handler
 * looks up the command line, splits it, starts it detached and only then asks the program to exit.
 */
#include "app/app_info.hpp"

#include "core/product.hpp"
#include "core/app_data.hpp"
#include "core/failure.hpp"
#include "core/router.hpp"
#include "platform/installed_programs.hpp"
#include "platform/process.hpp"

namespace gx {

namespace {

constexpr const char* kNotInstalled =
    "Aplikacja nie jest zainstalowana przez instalator (to build deweloperski) - nie ma czego odinstalować.";

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The code point at pos of a UTF-8 text and its length in bytes; a broken sequence is one byte.
std::pair<char32_t, std::size_t> decode_at(std::string_view s, std::size_t pos) {
    auto c = static_cast<unsigned char>(s[pos]);
    std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (pos + n > s.size()) return {c, 1};
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        auto d = static_cast<unsigned char>(s[pos + k]);
        if ((d & 0xC0) != 0x80) return {c, 1};
        // Each following byte adds six bits: C2 A0 gives (0x02 << 6) | 0x20 = 0xA0, the no-break
        // space.
        cp = (cp << 6) | (d & 0x3F);
    }
    return {cp, n};
}

std::vector<std::string> split_white_space(std::string_view s) {
    std::vector<std::string> out;
    std::string piece;
    bool in_piece = false;
    for (std::size_t pos = 0; pos < s.size();) {
        auto [cp, n] = decode_at(s, pos);
        if (is_white_space(cp)) {
            // The flag keeps a run of spaces from yielding empty pieces; the clear below gives the
            // moved-from string a known state again.
            if (in_piece) out.push_back(std::move(piece));
            piece.clear();
            in_piece = false;
        } else {
            piece.append(s.substr(pos, n));
            in_piece = true;
        }
        pos += n;
    }
    if (in_piece) out.push_back(std::move(piece));
    return out;
}

std::string_view trim_white_space(std::string_view s) {
    std::size_t begin = 0;
    while (begin < s.size()) {
        auto [cp, n] = decode_at(s, begin);
        if (!is_white_space(cp)) break;
        begin += n;
    }
    std::size_t end = begin;
    // Scans forward, since the decoder needs a lead byte to start from, and moves end past each
    // character that is not white space: " a b " gives "a b". A blank text leaves end at begin, so
    // the result is empty.
    for (std::size_t pos = begin; pos < s.size();) {
        auto [cp, n] = decode_at(s, pos);
        pos += n;
        if (!is_white_space(cp)) end = pos;
    }
    return s.substr(begin, end - begin);
}

}  // namespace

std::vector<std::string> split_command_line(std::string_view line) {
    std::string_view text = trim_white_space(line);
    if (!text.empty() && text.front() == '"') {
        std::size_t close = text.find('"', 1);
        // "/opt/my app/un" -q gives /opt/my app/un and -q. Without a closing quote the text is
        // split at white space and the quote stays in the first piece.
        if (close != std::string_view::npos) {
            std::vector<std::string> out{std::string(text.substr(1, close - 1))};
            for (auto& arg : split_white_space(text.substr(close + 1))) out.push_back(std::move(arg));
            return out;
        }
    }
    std::vector<std::string> out = split_white_space(text);
    // Guarantees a first element, the program, even for a blank line.
    if (out.empty()) out.emplace_back();
    return out;
}

void register_app_commands(Router& router) {
    router.on("app_version", [](Call&) { return Json(kAppVersion); });

    router.on("open_app_data_dir", [](Call&) {
        auto dir = ensure_app_data_dir();
        // The desktop's default handler for folders: the file manager.
        start_detached({"xdg-open", dir.string()});
        return Json(nullptr);
    });

    router.on("uninstall_app", [](Call& call) {
        auto command = find_uninstall_string(kProductName);
        // Thrown before anything is started, so the program keeps running.
        if (!command) throw Failure(kNotInstalled);
        start_detached(split_command_line(*command));
        // Comes after the start, so if that throws, no exit is requested.
        call.app.request_exit(0);
        return Json(nullptr);
    });
}

}  // namespace gx
