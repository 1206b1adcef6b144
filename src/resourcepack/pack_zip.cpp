#include "resourcepack/pack_zip.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/atomic_file.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/safe_name.hpp"
#include "core/text.hpp"
#include "resourcepack/common.hpp"
#include "resourcepack/zip_out.hpp"

namespace gx::rp {

namespace {

[[noreturn]] void fail_errno(int err) { throw Failure(std::error_code(err, std::system_category()).message()); }

std::string zip_error_text(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using EntryFile = std::unique_ptr<zip_file_t, EntryCloser>;

[[noreturn]] void fail_zip(zip_t* za) { throw Failure(zip_strerror(za)); }

// An entry of the archive, in walk order.
struct Item {
    std::string name;
    std::filesystem::path path;  // empty for a folder
    std::uint64_t size = 0;
    bool folder() const { return path.empty(); }
};

struct Walk {
    std::filesystem::path root;
    std::set<FileId> skip;  // the existing output file and its temporary
    std::set<FileId> visited;
    std::vector<Item> items;
    std::unordered_map<std::string, std::size_t> named;  // entry name -> index in items
};

// Lists the entries of everything under `folder`, each folder's entry right before its content.
void list_folder_entries(Walk& w, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) fail_code(ec);
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) fail_code(ec);
        const std::filesystem::path path = it->path();
        std::string name = utf8_lossy(path.lexically_relative(w.root).native());
        for (char& c : name) {
            if (c == '\\') c = '/';
        }
        struct stat sb {};
        if (::stat(path.c_str(), &sb) != 0) fail_errno(errno);
        const FileId id{static_cast<std::uint64_t>(sb.st_dev), static_cast<std::uint64_t>(sb.st_ino)};
        if (S_ISDIR(sb.st_mode)) {
            if (!w.visited.insert(id).second) continue;  // a link back into the walk
            name += '/';
            if (w.named.emplace(name, w.items.size()).second) w.items.push_back({name, {}, 0});
            list_folder_entries(w, path);
            continue;
        }
        if (w.skip.count(id)) continue;     // the archive being replaced
        if (!S_ISREG(sb.st_mode)) continue;  // a pipe, socket or device holds nothing to pack
        if (static_cast<std::uint64_t>(sb.st_size) > kMaxZipEntryBytes) throw Failure(too_large_text(name));
        Item item{name, path, static_cast<std::uint64_t>(sb.st_size)};
        // Two names made the same (by U+FFFD or "/"): the later file takes the earlier's place.
        auto [at, fresh] = w.named.emplace(name, w.items.size());
        if (fresh) {
            w.items.push_back(std::move(item));
        } else if (!w.items[at->second].folder()) {
            w.items[at->second] = std::move(item);
        }
    }
}

// An open file of the pack, closed when done.
struct PackFile {
    int fd = -1;
    ~PackFile() {
        if (fd >= 0) ::close(fd);
    }
    // Opens a regular file (never waiting on a pipe put in its place); throws Failure.
    explicit PackFile(const Item& item) {
        fd = ::open(item.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) fail_errno(errno);
        struct stat sb {};
        if (::fstat(fd, &sb) != 0) fail_errno(errno);
        if (!S_ISREG(sb.st_mode)) throw Failure("'" + item.name + "' is not a regular file");
    }
    // Reads up to n bytes, 0 at the end; throws Failure.
    std::size_t read(char* p, std::size_t n) const {
        while (true) {
            ssize_t got = ::read(fd, p, n);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) fail_errno(errno);
        }
    }
};

// A file read whole and deflated, or the error that stopped it.
struct Deflated {
    std::string data;
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
    std::string error;
    bool ready = false;
};

Deflated deflate_file(const Item& item, Deflater& deflater) {
    Deflated out;
    try {
        PackFile file(item);
        std::string bytes(item.size + 1, '\0');  // one more, to see a file that grew
        std::size_t have = 0;
        while (std::size_t n = file.read(bytes.data() + have, bytes.size() - have)) {
            have += n;
            if (have > kMaxZipEntryBytes) throw Failure(too_large_text(item.name));
            if (have == bytes.size()) bytes.resize(bytes.size() * 2);
        }
        bytes.resize(have);
        out.size = have;
        out.crc = static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), have));
        out.data = deflater.whole(bytes);
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    return out;
}

// Reads and deflates the files of a walk on worker threads, ahead of the writer but within the
// limits: at most `files_in_flight` entries and `bytes_in_flight` bytes of files past the one
// being written (any one file when nothing else is in flight).
class DeflatePipeline {
public:
    DeflatePipeline(const std::vector<Item>& items, const ZipExportLimits& limits) : items_(items), limits_(limits) {
        results_.resize(items.size());
        std::size_t jobs = 0;
        for (const Item& item : items) jobs += for_workers(item) ? 1 : 0;
        unsigned threads = limits.threads ? limits.threads : std::max(1u, std::thread::hardware_concurrency());
        threads = static_cast<unsigned>(std::min<std::size_t>(threads, jobs));
        try {
            for (unsigned t = 0; t < threads; ++t) threads_.emplace_back([this] { work(); });
        } catch (...) {
            stop();
            throw;
        }
    }
    ~DeflatePipeline() { stop(); }
    DeflatePipeline(const DeflatePipeline&) = delete;
    DeflatePipeline& operator=(const DeflatePipeline&) = delete;

    bool for_workers(const Item& item) const { return !item.folder() && item.size <= limits_.whole_file_bytes; }

    // Waits for entry i, a worker's, and takes its result.
    Deflated take(std::size_t i) {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return results_[i].ready; });
        return std::move(results_[i]);
    }

    // The writer is past entry i: its share of the window is free.
    void written(std::size_t i) {
        std::lock_guard lock(mutex_);
        written_ = i + 1;
        if (for_workers(items_[i])) in_flight_ -= items_[i].size;
        more_.notify_all();
    }

private:
    void work() {
        std::unique_ptr<Deflater> deflater;
        std::unique_lock lock(mutex_);
        while (true) {
            while (next_ < items_.size() && !for_workers(items_[next_])) ++next_;
            if (stopping_ || next_ >= items_.size()) return;
            const std::size_t size = items_[next_].size;
            const bool room = next_ - written_ < limits_.files_in_flight &&
                              (in_flight_ == 0 || in_flight_ + size <= limits_.bytes_in_flight);
            if (!room) {
                more_.wait(lock);
                continue;
            }
            const std::size_t i = next_++;
            in_flight_ += size;
            lock.unlock();
            Deflated result;
            try {
                if (!deflater) deflater = std::make_unique<Deflater>();
                result = deflate_file(items_[i], *deflater);
            } catch (const std::exception& e) {
                result.error = e.what();
            }
            result.ready = true;
            lock.lock();
            results_[i] = std::move(result);
            ready_.notify_all();
        }
    }

    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            more_.notify_all();
        }
        for (auto& t : threads_) t.join();
        threads_.clear();
    }

    const std::vector<Item>& items_;
    const ZipExportLimits limits_;
    std::mutex mutex_;
    std::condition_variable more_, ready_;
    std::vector<Deflated> results_;
    std::size_t next_ = 0, written_ = 0;
    std::uint64_t in_flight_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// Writes the walk's entries in order; answers the archive's SHA-1.
std::string write_archive(int fd, const std::vector<Item>& items, const ZipExportLimits& limits) {
    ZipOut out(fd);
    DeflatePipeline pipeline(items, limits);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.folder()) {
            out.add_folder(item.name);
        } else if (pipeline.for_workers(item)) {
            Deflated d = pipeline.take(i);
            if (!d.error.empty()) throw Failure(d.error);
            out.add_deflated(item.name, d.crc, d.size, d.data);
        } else {
            PackFile file(item);
            out.add_streamed(item.name, [&](char* p, std::size_t n) { return file.read(p, n); });
        }
        pipeline.written(i);
    }
    return out.finish();
}

// The pack folder an import's staging folder is to become.
bool is_pack_folder_name(std::string_view id) {
    try {
        return check_safe_name(id) == id;
    } catch (const Failure&) {
        return false;
    }
}

}  // namespace

std::optional<std::vector<std::string>> safe_entry_components(std::string_view name) {
    if (name.find('\0') != std::string_view::npos) return std::nullopt;
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) return std::nullopt;
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
        return std::nullopt;
    }
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos <= name.size()) {
        std::size_t end = name.find_first_of("/\\", pos);
        if (end == std::string_view::npos) end = name.size();
        std::string_view piece = name.substr(pos, end - pos);
        if (piece == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.emplace_back(piece);
        }
        pos = end + 1;
    }
    return parts;
}

std::string export_pack_zip(const std::filesystem::path& pack_dir, const std::filesystem::path& output_path,
                            const ZipExportLimits& limits) {
    if (!is_folder(pack_dir)) throw Failure("'" + pack_dir.string() + "' nie jest folderem");
    // The output's folder must exist; it is not created.
    std::filesystem::path parent = output_path.parent_path();
    if (parent.empty()) parent = ".";
    struct stat sb {};
    if (::stat(parent.c_str(), &sb) != 0) fail_errno(errno);
    if (!S_ISDIR(sb.st_mode)) fail_errno(ENOTDIR);

    // What an export killed mid-write left beside this output goes before the new one is written.
    const std::string out_name = output_path.filename().string();
    remove_stale_entries(parent, [&](std::string_view target) { return target == out_name; }, false);

    Walk w;
    w.root = pack_dir;
    FileId out_id;
    if (file_id(output_path, out_id)) w.skip.insert(out_id);
    FileId root_id;
    if (file_id(pack_dir, root_id)) w.visited.insert(root_id);

    // Written to a hidden temporary beside the output, locked while it is written, and renamed
    // over the output when complete. A new output gets the usual mode, a replaced one keeps its own.
    std::string temp = temporary_template(output_path);
    int fd = create_temporary(temp);
    struct Temporary {
        int fd;
        std::string path;
        bool keep = false;
        ~Temporary() {
            if (!keep) ::unlink(path.c_str());
            ::close(fd);
        }
    } guard{fd, temp};
    struct stat old {};
    if (::stat(output_path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    FileId temp_id;
    if (file_id(temp, temp_id)) w.skip.insert(temp_id);

    list_folder_entries(w, pack_dir);
    std::string sha1 = write_archive(fd, w.items, limits);
    if (::rename(temp.c_str(), output_path.c_str()) != 0) fail_errno(errno);
    guard.keep = true;
    return sha1;
}

namespace {

constexpr std::size_t kCopyChunk = 256 * 1024;

// Copies the entry's data into a new file at path (through a temporary name when `atomic`),
// counting the bytes actually inflated against the shared budget; `buffer` is reused between calls.
void copy_entry(zip_file_t* file, const std::filesystem::path& path, std::uint64_t& total, std::uint64_t max_bytes,
                bool atomic, std::vector<char>& buffer) {
    std::string temp = atomic ? temporary_template(path) : path.string();
    int fd = atomic ? create_temporary(temp) : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) fail_errno(errno);
    struct stat old {};
    if (atomic && ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    auto abandon = [&](const std::string& text) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw Failure(text);
    };
    buffer.resize(kCopyChunk);
    while (true) {
        zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
        if (n < 0) abandon(zip_file_strerror(file));
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        if (total > max_bytes) abandon("Paczka jest zbyt duża (ponad 1 GB po rozpakowaniu).");
        const char* p = buffer.data();
        std::size_t left = static_cast<std::size_t>(n);
        while (left > 0) {
            ssize_t w = ::write(fd, p, left);
            if (w < 0) {
                if (errno == EINTR) continue;
                abandon(std::error_code(errno, std::system_category()).message());
            }
            p += w;
            left -= static_cast<std::size_t>(w);
        }
    }
    if (::close(fd) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        fail_errno(e);
    }
    if (atomic && ::rename(temp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        fail_errno(e);
    }
}

std::string entry_name(zip_t* za, zip_uint64_t i) {
    const char* name = zip_get_name(za, i, ZIP_FL_ENC_GUESS);
    std::string out = name ? name : "";
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

std::filesystem::path join_parts(const std::filesystem::path& base, const std::vector<std::string>& parts) {
    std::filesystem::path out = base;
    for (const auto& p : parts) out /= p;
    return out;
}

// Removes a folder tree, ignoring failures (a clean-up).
void remove_quietly(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
}

}  // namespace

void remove_stale_import_stages(const std::filesystem::path& packs_dir) {
    remove_stale_entries(packs_dir, is_pack_folder_name, true);
}

std::uint32_t import_zip_pack(const std::filesystem::path& zip_path, const std::filesystem::path& target,
                              std::uint64_t max_bytes) {
    int fd = ::open(zip_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw Failure("Nie można otworzyć pliku: " + std::error_code(errno, std::system_category()).message());
    int err = 0;
    Archive za(zip_fdopen(fd, ZIP_RDONLY, &err));
    if (!za) {
        ::close(fd);
        throw Failure("To nie jest poprawny plik .zip: " + zip_error_text(err));
    }
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0) count = 0;
    if (static_cast<std::uint64_t>(count) > kMaxImportEntries) throw Failure("Paczka ma zbyt wiele plików.");
    const auto n = static_cast<zip_uint64_t>(count);

    // The pack root: the text before the first "assets/" that is not at the start and has no "/" before it.
    std::string root;
    for (zip_uint64_t i = 0; i < n; ++i) {
        std::string name = entry_name(za.get(), i);
        if (!safe_entry_components(name)) continue;
        std::size_t at = name.find("assets/");
        if (at == std::string::npos || at == 0) continue;
        if (name.substr(0, at - 1).find('/') != std::string::npos) continue;
        EntryFile f(zip_fopen_index(za.get(), i, 0));
        if (!f) continue;
        root = name.substr(0, at);
        break;
    }

    // Unpacked into a staging folder beside the target, then moved in: a failure leaves nothing.
    std::filesystem::path parent = target.parent_path();
    create_folders(parent);
    remove_stale_import_stages(parent);
    std::string stage_name = temporary_template(target);
    // Locked while the import runs, so that no other process takes it for a stale one.
    struct StageGuard {
        std::filesystem::path path;
        int fd;
        ~StageGuard() {
            remove_quietly(path);
            ::close(fd);
        }
    } guard{"", create_temporary_folder(stage_name)};
    guard.path = stage_name;
    const std::filesystem::path stage = stage_name;

    std::uint64_t declared = 0, inflated = 0;
    std::uint32_t files = 0;
    std::vector<std::vector<std::string>> written;
    std::set<std::vector<std::string>> seen;
    std::vector<char> buffer;
    std::filesystem::path made;  // the last folder made in the staging folder
    for (zip_uint64_t i = 0; i < n; ++i) {
        EntryFile f(zip_fopen_index(za.get(), i, 0));
        if (!f) fail_zip(za.get());
        std::string name = entry_name(za.get(), i);
        if (!safe_entry_components(name)) continue;
        if (name.compare(0, root.size(), root) != 0) continue;
        if (!name.empty() && name.back() == '/') continue;
        std::string rest = name.substr(root.size());
        if (rest.size() < 7) continue;
        if (rest.compare(0, 7, "assets/") != 0 && rest != "pack.png") continue;
        auto parts = safe_entry_components(rest);
        if (!parts || parts->empty()) continue;
        zip_stat_t zs;
        zip_stat_init(&zs);
        if (zip_stat_index(za.get(), i, 0, &zs) == 0 && (zs.valid & ZIP_STAT_SIZE)) declared += zs.size;
        if (declared > max_bytes) throw Failure("Paczka jest zbyt duża (ponad 1 GB po rozpakowaniu).");
        std::filesystem::path out = join_parts(stage, *parts);
        if (out.parent_path() != made) {
            create_folders(out.parent_path());
            made = out.parent_path();
        }
        copy_entry(f.get(), out, inflated, max_bytes, false, buffer);
        ++files;
        if (seen.insert(*parts).second) written.push_back(*parts);
    }
    if (files == 0) throw Failure("W pliku nie ma folderu assets/ - to chyba nie jest paczka zasobów Minecrafta.");

    // A new or empty pack folder takes the staging folder whole.
    std::error_code ec;
    bool empty_target = !entry_exists(target) || (is_folder(target) && std::filesystem::is_empty(target, ec) && !ec);
    if (empty_target && (!entry_exists(target) || ::rmdir(target.c_str()) == 0)) {
        if (::rename(stage.c_str(), target.c_str()) == 0) return files;
        int e = errno;
        ::mkdir(target.c_str(), 0755);
        fail_errno(e);
    }
    std::vector<std::filesystem::path> added;  // new files in target, removed again when a move fails
    try {
        for (const auto& parts : written) {
            std::filesystem::path to = join_parts(target, parts);
            create_folders(to.parent_path());
            bool existed = entry_exists(to);
            if (::rename(join_parts(stage, parts).c_str(), to.c_str()) != 0) fail_errno(errno);
            if (!existed) added.push_back(to);
        }
    } catch (...) {
        for (const auto& p : added) ::unlink(p.c_str());
        throw;
    }
    return files;
}

std::uint64_t extract_zip_bytes(std::string_view bytes, const std::filesystem::path& pack_dir, bool assets_only,
                                std::uint64_t max_bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!src) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Failure(text);
    }
    Archive za(zip_open_from_source(src, ZIP_RDONLY, &error));
    if (!za) {
        zip_source_free(src);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Failure(text);
    }
    zip_error_fini(&error);
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    std::uint64_t files = 0, inflated = 0;
    std::vector<char> buffer;
    for (zip_int64_t k = 0; k < count; ++k) {
        auto i = static_cast<zip_uint64_t>(k);
        EntryFile f(zip_fopen_index(za.get(), i, 0));
        if (!f) fail_zip(za.get());
        std::string name = entry_name(za.get(), i);
        auto parts = safe_entry_components(name);
        if (!parts || parts->empty()) continue;
        if (assets_only && (*parts)[0] != "assets") continue;
        if (assets_only && name.compare(0, 7, "assets/") != 0) continue;
        std::filesystem::path out = join_parts(pack_dir, *parts);
        if (name.back() == '/') {
            create_folders(out);
            continue;
        }
        create_folders(out.parent_path());
        copy_entry(f.get(), out, inflated, max_bytes, true, buffer);
        ++files;
    }
    return files;
}

}  // namespace gx::rp
