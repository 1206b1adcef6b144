/*
 * Reads and writes files inside a pack folder: pack.mcmeta, texts and PNG textures. A relative
 * path is split by pack_path_parts, then looked up with find for reading or prepared with make for
 * writing, and the work goes through the folder handle of the resulting place. Pack reads meet in
 * open_in, which refuses links and special files; writes end in write_bytes_at, which refuses a
 * link in the file's place. A missing pack or file is a normal answer for reads and resets, not an
 * error. The source of import_texture and the path of png_data_url are plain paths outside this
 * scheme.
 */
#include "resourcepack/pack_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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

// 64 MiB, applied to reads and writes alike, so a text that was let through for writing is not too
// large to read back.
constexpr std::size_t kMaxTextBytes = 64u << 20;
constexpr std::size_t kMaxImageFileBytes = 256u << 20;
constexpr std::uint64_t kStatusPixelBytes = 512ull << 20;

// "a.PNG" passes; a bare ".png" does not, since the standard library takes such a name as a stem
// without extension.
bool has_png_extension(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    return p.stem() != "" && equal_ignoring_ascii_case(ext, ".png");
}

void require_png_name(const std::filesystem::path& p) {
    if (!has_png_extension(p)) throw Failure("The image format could not be determined");
}

// The text of a path in the pack as the refusals name it.
std::string rel_path_text(std::string_view rel_path) { return join_parts(pack_path_parts(rel_path), SIZE_MAX); }

// What is no file to read: a FIFO, socket or device.
bool special(const struct stat& st) { return !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode); }

// The pack's file opened for reading; nothing when it or a folder on its way is not there. A FIFO,
// socket or device is refused before it is opened (and again when one took the file's place).
std::optional<Fd> open_in(const PackFolder& pack, const std::vector<std::string>& parts) {
    auto place = pack.find(parts);
    if (!place) return std::nullopt;
    struct stat st {};
    // Checked before the open because opening a device can itself have effects.
    if (::fstatat(place->dir.get(), place->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && special(st))
        throw Failure(kNotARegularFile);
    // O_NOFOLLOW turns a link into ELOOP, and O_NONBLOCK keeps the open of a FIFO from waiting for
    // a writer. The fstat below asks about the object that was really opened, which may differ
    // from the one checked above.
    Fd fd(::openat(place->dir.get(), place->name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd) {
        if (errno == ENOENT) return std::nullopt;
        if (errno == ELOOP) throw Failure(link_in_pack_text(join_parts(parts, parts.size())));
        if (errno == ENXIO) throw Failure(kNotARegularFile);  // a socket
        throw Failure(errno_text(errno));
    }
    if (::fstat(fd.get(), &st) != 0) throw Failure(errno_text(errno));
    if (special(st)) throw Failure(kNotARegularFile);
    return fd;
}

// The same for a pack that may not be there.
std::optional<Fd> open_in_pack(const std::filesystem::path& pack_dir, std::string_view rel_path) {
    auto parts = pack_path_parts(rel_path);
    auto pack = PackFolder::open_existing(pack_dir);
    if (!pack) return std::nullopt;
    return open_in(*pack, parts);
}

std::string read_text(const Fd& fd) {
    std::string text = read_whole_fd(fd.get(), kMaxTextBytes);
    if (!valid_utf8(text)) throw Failure("stream did not contain valid UTF-8");
    return text;
}

}  // namespace

PackMeta read_pack_meta(const std::filesystem::path& pack_dir) {
    PackMeta meta;
    auto read = read_text_file(pack_dir, "pack.mcmeta");
    // A missing file, or one without a pack object, gives the defaults of PackMeta; likewise a
    // field that is absent or of the wrong type keeps its default while the other is still read.
    if (!read) return meta;
    std::string text = std::move(*read);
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
    // With a minor number the format is written as a pair under both ends of the range: format 69
    // and minor 0 give [69, 0] twice, and there is no pack_format key for read_pack_meta to find.
    if (minor) {
        pack["max_format"] = nlohmann::json::array({format, *minor});
        pack["min_format"] = nlohmann::json::array({format, *minor});
    } else {
        pack["pack_format"] = format;
    }
    nlohmann::json doc = {{"pack", pack}};
    // Two spaces of indent; bytes that are not UTF-8 are replaced, where dump would otherwise
    // throw.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void write_pack_meta(const std::filesystem::path& pack_dir, const std::string& description, std::int64_t format,
                     std::optional<std::int64_t> minor) {
    write_text_file(pack_dir, "pack.mcmeta", pack_meta_text(description, format, minor));
}

std::optional<std::string> read_text_file(const std::filesystem::path& pack_dir, std::string_view rel_path) {
    auto fd = open_in_pack(pack_dir, rel_path);
    if (!fd) return std::nullopt;
    return read_text(*fd);
}

void write_bytes_at(const PackFolder::Place& place, std::string_view rel_path, std::string_view bytes) {
    if (entry_kind(place) == EntryKind::link) throw Failure(link_in_pack_text(rel_path_text(rel_path)));
    replace_file_atomically_at(place.dir.get(), place.name, bytes);
}

void write_bytes_file(const std::filesystem::path& pack_dir, std::string_view rel_path, std::string_view bytes) {
    auto parts = pack_path_parts(rel_path);
    write_bytes_at(PackFolder(pack_dir, true).make(parts), rel_path, bytes);
}

void write_text_file(const std::filesystem::path& pack_dir, std::string_view rel_path, std::string_view text) {
    if (text.size() > kMaxTextBytes) throw Failure(kTextFileTooLarge);
    write_bytes_file(pack_dir, rel_path, text);
}

std::filesystem::path pack_lock_path(const std::filesystem::path& pack_dir) {
    std::error_code ec;
    // Resolves links and dots, so two spellings of one folder lead to the same lock, even when the
    // folder is not there yet.
    std::filesystem::path dir = std::filesystem::weakly_canonical(std::filesystem::absolute(pack_dir, ec), ec);
    if (ec) dir = std::filesystem::absolute(pack_dir).lexically_normal();
    while (dir.has_relative_path() && dir.filename().empty()) dir = dir.parent_path();  // a trailing "/"
    if (!dir.has_relative_path()) return dir / ".gantrix-lock";  // the root folder has no folder beside it
    // For /packs/a this is /packs/.a.gantrix-lock: beside the pack, so the lock is not part of its
    // contents.
    return dir.parent_path() / ("." + dir.filename().string() + ".gantrix-lock");
}

void write_text_file_if_unchanged(const std::filesystem::path& pack_dir, std::string_view rel_path,
                                  std::string_view text, std::string_view expected,
                                  const std::filesystem::path& lock_file) {
    if (text.size() > kMaxTextBytes) throw Failure(kTextFileTooLarge);
    auto parts = pack_path_parts(rel_path);
    create_folders(lock_file.parent_path());
    FileLock lock(lock_file);
    const PackFolder pack(pack_dir, true);
    auto fd = open_in(pack, parts);
    // A missing file counts as an empty text, so an empty expected lets it be created. Comparing
    // and writing both happen while lock is held; it only holds off others that take the same
    // lock, which write_text_file does not.
    if ((fd ? read_text(*fd) : std::string()) != expected) throw Failure(kTextFileChanged);
    write_bytes_at(pack.make(parts), rel_path, text);
}

void reset_texture(const std::filesystem::path& pack_dir, std::string_view rel_path) {
    auto parts = pack_path_parts(rel_path);
    auto pack = PackFolder::open_existing(pack_dir);
    if (!pack) return;
    auto place = pack->find(parts);
    if (!place) return;
    EntryKind kind = entry_kind(*place);
    // Nothing to reset is success; so is a file that vanishes before unlinkat, which shows as
    // ENOENT.
    if (kind == EntryKind::missing) return;
    if (kind == EntryKind::link) throw Failure(link_in_pack_text(join_parts(parts, parts.size())));
    if (kind == EntryKind::folder) fail_code(std::make_error_code(std::errc::is_a_directory));
    if (::unlinkat(place->dir.get(), place->name.c_str(), 0) != 0 && errno != ENOENT) throw Failure(errno_text(errno));
}

void import_texture(const std::filesystem::path& pack_dir, std::string_view rel_path,
                    const std::filesystem::path& source, bool strip_alpha) {
    auto parts = pack_path_parts(rel_path);
    // place is used after the temporary PackFolder is gone, so a Place must hold its folder handle
    // itself.
    auto place = PackFolder(pack_dir, true).make(parts);
    if (!strip_alpha) {
        write_bytes_at(place, rel_path, read_whole_file(source, kMaxImageFileBytes));
        return;
    }
    // Only this branch decodes; the plain copy above takes the source's bytes whatever they are.
    require_png_name(source);
    Image img = decode_png(read_whole_file(source, kMaxImageFileBytes), DecodeLimits{});
    // Four bytes per pixel with alpha last: indexes 3, 7, 11 and so on are the alpha values. They
    // become 0 while the colours stay.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 0;
    write_bytes_at(place, rel_path, encode_png(img));
}

void make_transparent(const std::filesystem::path& pack_dir, std::string_view rel_path, std::uint32_t width,
                      std::uint32_t height) {
    auto parts = pack_path_parts(rel_path);
    auto place = PackFolder(pack_dir, true).make(parts);
    require_png_name(parts.back());
    write_bytes_at(place, rel_path, encode_png(Image(width, height)));
}

Json texture_status(const std::filesystem::path& pack_dir, std::string_view rel_path) {
    Json out = Json::object();
    auto fd = open_in_pack(pack_dir, rel_path);
    if (!fd) {
        out["overridden"] = false;
        out["width"] = nullptr;
        out["height"] = nullptr;
        out["preview_data_url"] = nullptr;
        return out;
    }
    std::string bytes = read_whole_fd(fd->get(), kMaxImageFileBytes);
    std::uint32_t w = 0, h = 0;
    // Runs before the answer is filled in, so a file that fails the check throws and is not
    // reported as absent.
    check_png(bytes, DecodeLimits{1u << 16, kStatusPixelBytes}, w, h);
    out["overridden"] = true;
    out["width"] = w;
    out["height"] = h;
    out["preview_data_url"] = kPngDataUrlPrefix + base64_encode(bytes);
    return out;
}

std::string png_data_url(const std::filesystem::path& path) {
    std::string bytes = read_whole_file(path, kMaxImageFileBytes);
    // Not a terminated string, so its length 8 is given below. Only these first bytes are looked
    // at; check_png is not called here, unlike in texture_status.
    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (bytes.size() < 8 || bytes.compare(0, 8, std::string_view(signature, 8)) != 0) {
        throw Failure("To nie jest plik PNG.");
    }
    return kPngDataUrlPrefix + base64_encode(bytes);
}

}  // namespace gx::rp
