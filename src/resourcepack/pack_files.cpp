#include "resourcepack/pack_files.hpp"

#include <cstdio>

#include "core/atomic_file.hpp"
#include "core/base64.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/text.hpp"
#include "resourcepack/common.hpp"
#include "resourcepack/png.hpp"

namespace gx::rp {

namespace {

constexpr std::size_t kMaxTextBytes = 64u << 20;
constexpr std::size_t kMaxImageFileBytes = 256u << 20;
constexpr std::uint64_t kStatusPixelBytes = 512ull << 20;

bool has_png_extension(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    return p.stem() != "" && equal_ignoring_ascii_case(ext, ".png");
}

void require_png_name(const std::filesystem::path& p) {
    if (!has_png_extension(p)) throw Failure("The image format could not be determined");
}

}  // namespace

std::filesystem::path pack_target(const std::filesystem::path& pack_dir, std::string_view rel_path) {
    auto refuse = [&] { throw Failure("Nieprawidłowa ścieżka w paczce: '" + std::string(rel_path) + "'"); };
    if (rel_path.empty() || rel_path.front() == '/' || rel_path.front() == '\\') refuse();
    if (rel_path.find('\0') != std::string_view::npos) refuse();
    std::filesystem::path out = pack_dir;
    std::size_t pos = 0, pieces = 0;
    while (pos <= rel_path.size()) {
        std::size_t end = rel_path.find_first_of("/\\", pos);
        if (end == std::string_view::npos) end = rel_path.size();
        std::string_view piece = rel_path.substr(pos, end - pos);
        if (piece == "..") refuse();
        if (!piece.empty() && piece != ".") {
            out /= std::string(piece);
            ++pieces;
        }
        pos = end + 1;
    }
    if (pieces == 0) refuse();
    return out;
}

PackMeta read_pack_meta(const std::filesystem::path& pack_dir) {
    auto path = pack_dir / "pack.mcmeta";
    PackMeta meta;
    if (!metadata_ok(path)) return meta;
    std::string text = read_whole_file(path, kMaxTextBytes);
    if (!valid_utf8(text)) throw Failure("stream did not contain valid UTF-8");
    Json doc = parse_json(text);
    if (!doc.is_object()) return meta;
    auto pack = doc.find("pack");
    if (pack == doc.end() || !pack->is_object()) return meta;
    auto format = pack->find("pack_format");
    if (format != pack->end()) {
        if (format->is_number_unsigned()) {
            auto u = format->get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(INT64_MAX)) meta.pack_format = static_cast<std::int64_t>(u);
        } else if (format->is_number_integer()) {
            meta.pack_format = format->get<std::int64_t>();
        }
    }
    auto description = pack->find("description");
    if (description != pack->end() && description->is_string()) meta.description = description->get<std::string>();
    return meta;
}

std::string pack_meta_text(const std::string& description, std::int64_t format, std::optional<std::int64_t> minor) {
    nlohmann::json pack = nlohmann::json::object();  // keys in ascending order
    pack["description"] = description;
    if (minor) {
        pack["max_format"] = nlohmann::json::array({format, *minor});
        pack["min_format"] = nlohmann::json::array({format, *minor});
    } else {
        pack["pack_format"] = format;
    }
    nlohmann::json doc = {{"pack", pack}};
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void write_pack_meta(const std::filesystem::path& pack_dir, const std::string& description, std::int64_t format,
                     std::optional<std::int64_t> minor) {
    write_text_file(pack_dir / "pack.mcmeta", pack_meta_text(description, format, minor));
}

std::optional<std::string> read_text_file(const std::filesystem::path& target) {
    if (!metadata_ok(target)) return std::nullopt;
    std::string text = read_whole_file(target, kMaxTextBytes);
    if (!valid_utf8(text)) throw Failure("stream did not contain valid UTF-8");
    return text;
}

void write_bytes_file(const std::filesystem::path& target, std::string_view bytes) {
    create_folders(target.parent_path());
    replace_file_atomically(target, bytes);
}

void write_text_file(const std::filesystem::path& target, std::string_view text) {
    if (text.size() > kMaxTextBytes) throw Failure(kTextFileTooLarge);
    write_bytes_file(target, text);
}

std::filesystem::path pack_lock_path(const std::filesystem::path& pack_dir) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::weakly_canonical(std::filesystem::absolute(pack_dir, ec), ec);
    if (ec) dir = std::filesystem::absolute(pack_dir).lexically_normal();
    while (dir.has_relative_path() && dir.filename().empty()) dir = dir.parent_path();  // a trailing "/"
    if (!dir.has_relative_path()) return dir / ".gantrix-lock";  // the root folder has no folder beside it
    return dir.parent_path() / ("." + dir.filename().string() + ".gantrix-lock");
}

void write_text_file_if_unchanged(const std::filesystem::path& target, std::string_view text, std::string_view expected,
                                  const std::filesystem::path& lock_file) {
    if (text.size() > kMaxTextBytes) throw Failure(kTextFileTooLarge);
    create_folders(lock_file.parent_path());
    FileLock lock(lock_file);
    if (read_text_file(target).value_or("") != expected) throw Failure(kTextFileChanged);
    write_bytes_file(target, text);
}

void reset_texture(const std::filesystem::path& target) {
    if (!metadata_ok(target)) return;
    std::error_code ec;
    if (is_folder(target)) fail_code(std::make_error_code(std::errc::is_a_directory));
    std::filesystem::remove(target, ec);
    if (ec) fail_code(ec);
}

void import_texture(const std::filesystem::path& target, const std::filesystem::path& source, bool strip_alpha) {
    create_folders(target.parent_path());
    if (!strip_alpha) {
        replace_file_atomically(target, read_whole_file(source, kMaxImageFileBytes));
        return;
    }
    require_png_name(source);
    Image img = decode_png(read_whole_file(source, kMaxImageFileBytes), DecodeLimits{});
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 0;
    replace_file_atomically(target, encode_png(img));
}

void make_transparent(const std::filesystem::path& target, std::uint32_t width, std::uint32_t height) {
    create_folders(target.parent_path());
    require_png_name(target);
    replace_file_atomically(target, encode_png(Image(width, height)));
}

Json texture_status(const std::filesystem::path& target) {
    Json out = Json::object();
    if (!metadata_ok(target)) {
        out["overridden"] = false;
        out["width"] = nullptr;
        out["height"] = nullptr;
        out["preview_data_url"] = nullptr;
        return out;
    }
    std::string bytes = read_whole_file(target, kMaxImageFileBytes);
    std::uint32_t w = 0, h = 0;
    check_png(bytes, DecodeLimits{1u << 16, kStatusPixelBytes}, w, h);
    out["overridden"] = true;
    out["width"] = w;
    out["height"] = h;
    out["preview_data_url"] = kPngDataUrlPrefix + base64_encode(bytes);
    return out;
}

std::string png_data_url(const std::filesystem::path& path) {
    std::string bytes = read_whole_file(path, kMaxImageFileBytes);
    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (bytes.size() < 8 || bytes.compare(0, 8, std::string_view(signature, 8)) != 0) {
        throw Failure("To nie jest plik PNG.");
    }
    return kPngDataUrlPrefix + base64_encode(bytes);
}

}  // namespace gx::rp
