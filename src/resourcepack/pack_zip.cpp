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
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/atomic_file.hpp"
#include "core/dir_fd.hpp"
#include "core/failure.hpp"
#include "core/files.hpp"
#include "core/safe_name.hpp"
#include "core/text.hpp"
#include "resourcepack/common.hpp"
#include "resourcepack/pack_folder.hpp"
#include "resourcepack/zip_out.hpp"

namespace gx::rp {

namespace {

[[noreturn]] void fail_errno(int err) { throw Failure(std::error_code(err, std::system_category()).message()); }

// What the ZIP reader reports, said in Polish (the system's own text after a failure of the system).
std::string zip_error_text(const zip_error_t& error) {
    const int code = zip_error_code_zip(&error);
    const int sys = zip_error_code_system(&error);
    std::string text;
    switch (code) {
        case ZIP_ER_CRC: return "suma kontrolna (CRC-32) rozpakowanych danych się nie zgadza - archiwum jest uszkodzone";
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA: return "skompresowane dane są uszkodzone - archiwum jest uszkodzone";
        case ZIP_ER_EOF: return "dane kończą się przedwcześnie - archiwum jest niepełne lub uszkodzone";
        case ZIP_ER_INCONS: return "archiwum jest niespójne (nagłówki i katalog się nie zgadzają)";
        case ZIP_ER_NOZIP: return "nie ma w nim spisu plików archiwum ZIP";
        case ZIP_ER_MULTIDISK: return "archiwa podzielone na kilka części nie są obsługiwane";
        case ZIP_ER_COMPNOTSUPP: return "ta metoda kompresji nie jest obsługiwana";
        case ZIP_ER_ENCRNOTSUPP: return "ta metoda szyfrowania nie jest obsługiwana";
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD: return "plik jest zaszyfrowany hasłem";
        case ZIP_ER_MEMORY: return "zabrakło pamięci";
        case ZIP_ER_READ: text = "błąd odczytu archiwum"; break;
        case ZIP_ER_SEEK:
        case ZIP_ER_TELL: text = "błąd przesunięcia w archiwum"; break;
        case ZIP_ER_OPEN: text = "nie można otworzyć archiwum"; break;
        default: text = std::string("błąd archiwum ZIP (") + zip_error_strerror(const_cast<zip_error_t*>(&error)) + ")";
    }
    if (zip_error_system_type(&error) == ZIP_ET_SYS && sys != 0) text += ": " + errno_text(sys);
    return text;
}

std::string zip_error_text(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_text(error);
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

// An entry that the ZIP reader cannot open or read, named.
[[noreturn]] void fail_entry(const std::string& name, const zip_error_t& error) {
    throw Failure("Nie można rozpakować pliku '" + utf8_lossy(name) + "': " + zip_error_text(error));
}

// An entry of the archive, in walk order.
struct Item {
    std::string name;
    std::vector<std::string> parts;  // its path in the pack, as the folders name it; empty for a folder
    std::uint64_t size = 0;
    bool folder() const { return parts.empty(); }
};

struct Walk {
    std::set<FileId> skip;  // the existing output file and its temporary
    std::set<FileId> visited;
    std::vector<Item> items;
    std::unordered_map<std::string, std::size_t> named;  // entry name -> index in items
};

FileId id_of(const struct stat& sb) {
    return FileId{static_cast<std::uint64_t>(sb.st_dev), static_cast<std::uint64_t>(sb.st_ino)};
}

// Lists the entries of everything in the open folder `dir` (at `parts` in the pack), each folder's
// entry right before its content. A symbolic link is never followed: it fails the walk.
void list_folder_entries(Walk& w, Fd dir, std::vector<std::string>& parts) {
    for_each_name(std::move(dir), [&](int fd, const std::string& file) {
        parts.push_back(file);
        std::string name = utf8_lossy(join_parts(parts, parts.size()));
        for (char& c : name) {
            if (c == '\\') c = '/';
        }
        struct stat sb {};
        if (::fstatat(fd, file.c_str(), &sb, AT_SYMLINK_NOFOLLOW) != 0) fail_errno(errno);
        if (S_ISLNK(sb.st_mode)) throw Failure(link_in_pack_text(join_parts(parts, parts.size())));
        if (S_ISDIR(sb.st_mode)) {
            if (w.visited.insert(id_of(sb)).second) {
                name += '/';
                if (w.named.emplace(name, w.items.size()).second) w.items.push_back({name, {}, 0});
                Fd sub(open_folder_at(fd, file.c_str()));
                if (!sub) {
                    if (errno == ELOOP) throw Failure(link_in_pack_text(join_parts(parts, parts.size())));
                    fail_errno(errno);
                }
                list_folder_entries(w, std::move(sub), parts);
            }
            parts.pop_back();
            return;
        }
        if (w.skip.count(id_of(sb)) || !S_ISREG(sb.st_mode)) {
            // the archive being replaced; a pipe, socket or device holds nothing to pack
            parts.pop_back();
            return;
        }
        if (static_cast<std::uint64_t>(sb.st_size) > kMaxZipEntryBytes) throw Failure(too_large_text(name));
        Item item{name, parts, static_cast<std::uint64_t>(sb.st_size)};
        parts.pop_back();
        // Two names made the same (by U+FFFD or "/"): the later file takes the earlier's place.
        auto [at, fresh] = w.named.emplace(name, w.items.size());
        if (fresh) {
            w.items.push_back(std::move(item));
        } else if (!w.items[at->second].folder()) {
            w.items[at->second] = std::move(item);
        }
    });
}

// An open file of the pack, closed when done.
struct PackFile {
    Fd fd;
    // Opens a regular file below the pack folder (never through a link, never waiting on a pipe
    // put in its place); throws Failure.
    PackFile(int root, const Item& item) {
        WalkError error;
        fd = open_file_below(root, item.parts, O_RDONLY | O_NONBLOCK, error);
        if (!fd) fail_walk(item.parts, error);
        struct stat sb {};
        if (::fstat(fd.get(), &sb) != 0) fail_errno(errno);
        if (!S_ISREG(sb.st_mode)) throw Failure("'" + item.name + "': " + kNotARegularFile);
    }
    // Reads up to n bytes, 0 at the end; throws Failure.
    std::size_t read(char* p, std::size_t n) const {
        while (true) {
            ssize_t got = ::read(fd.get(), p, n);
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

Deflated deflate_file(int root, const Item& item, Deflater& deflater) {
    Deflated out;
    try {
        PackFile file(root, item);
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
    DeflatePipeline(int root, const std::vector<Item>& items, const ZipExportLimits& limits)
        : root_(root), items_(items), limits_(limits) {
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
                result = deflate_file(root_, items_[i], *deflater);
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

    const int root_;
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
std::string write_archive(int fd, int root, const std::vector<Item>& items, const ZipExportLimits& limits) {
    ZipOut out(fd);
    DeflatePipeline pipeline(root, items, limits);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.folder()) {
            out.add_folder(item.name);
        } else if (pipeline.for_workers(item)) {
            Deflated d = pipeline.take(i);
            if (!d.error.empty()) throw Failure(d.error);
            out.add_deflated(item.name, d.crc, d.size, d.data);
        } else {
            PackFile file(root, item);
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
    for (std::string& piece : path_pieces(name, "/\\")) {
        if (piece == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else {
            parts.push_back(std::move(piece));
        }
    }
    return parts;
}

std::string export_pack_zip(const std::filesystem::path& pack_dir, const std::filesystem::path& output_path,
                            const ZipExportLimits& limits, const std::function<void()>& after_listing) {
    // The pack folder is opened once, here: all that is packed is reached from it.
    Fd root(::open(pack_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root) {
        const int err = errno;
        if (is_folder(pack_dir)) fail_errno(err);  // a folder that cannot be opened
        throw Failure("'" + pack_dir.string() + "' nie jest folderem");
    }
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
    FileId out_id;
    if (file_id(output_path, out_id)) w.skip.insert(out_id);
    if (::fstat(root.get(), &sb) == 0) w.visited.insert(id_of(sb));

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
    if (::fstat(fd, &sb) == 0) w.skip.insert(id_of(sb));

    std::vector<std::string> parts;
    Fd top(::fcntl(root.get(), F_DUPFD_CLOEXEC, 0));
    if (!top) fail_errno(errno);
    list_folder_entries(w, std::move(top), parts);
    if (after_listing) after_listing();
    std::string sha1 = write_archive(fd, root.get(), w.items, limits);
    if (::rename(temp.c_str(), output_path.c_str()) != 0) fail_errno(errno);
    guard.keep = true;
    return sha1;
}

namespace {

constexpr std::size_t kCopyChunk = 256 * 1024;
constexpr const char* kUnpackedTooLarge = "Paczka jest zbyt duża (ponad 1 GB po rozpakowaniu).";
constexpr const char* kUnreadableNames =
    "To nie jest poprawny plik .zip: nazwy plików w katalogu archiwum nie dają się odczytać.";

// Copies the entry's data into a new file `name` of the open folder `dir` (through a temporary
// name when `atomic`), counting the bytes actually inflated against the shared budget; `buffer` is
// reused between calls.
void copy_entry(zip_file_t* file, int dir, const std::string& name, std::uint64_t& total, std::uint64_t max_bytes,
                bool atomic, std::vector<char>& buffer) {
    std::string temp = atomic ? temporary_name(name) : name;
    int fd = atomic ? create_temporary_at(dir, temp)
                    : ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) fail_errno(errno);
    struct stat old {};
    if (atomic && ::fstatat(dir, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    auto abandon = [&](const std::string& text) {
        ::close(fd);
        ::unlinkat(dir, temp.c_str(), 0);
        throw Failure(text);
    };
    buffer.resize(kCopyChunk);
    while (true) {
        zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
        if (n < 0) abandon(zip_error_text(*zip_file_get_error(file)));
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        if (total > max_bytes) abandon(kUnpackedTooLarge);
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
        ::unlinkat(dir, temp.c_str(), 0);
        fail_errno(e);
    }
    if (atomic && ::renameat(dir, temp.c_str(), dir, name.c_str()) != 0) {
        int e = errno;
        ::unlinkat(dir, temp.c_str(), 0);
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

// Reads up to n bytes of the archive at an offset (fewer at its end).
using ReadAt = std::function<std::string(std::uint64_t offset, std::size_t n)>;

std::uint64_t le_at(const std::string& b, std::size_t at, int width) {
    std::uint64_t v = 0;
    for (int k = width - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
    return v;
}

// The names of the archive's entries as its central directory stores them, in its order; nothing
// when that directory cannot be read.
std::optional<std::vector<std::string>> stored_names(const ReadAt& read, std::uint64_t size) {
    const std::size_t tail_size = static_cast<std::size_t>(std::min<std::uint64_t>(size, 22 + 65535));
    if (tail_size < 22) return std::nullopt;
    const std::string tail = read(size - tail_size, tail_size);
    if (tail.size() != tail_size) return std::nullopt;
    std::size_t end = std::string::npos;
    for (std::size_t i = tail_size - 22 + 1; i-- > 0;) {
        if (le_at(tail, i, 4) != 0x06054b50) continue;
        if (end == std::string::npos) end = i;  // the last, unless one fits its comment exactly
        if (i + 22 + le_at(tail, i + 20, 2) == tail_size) {
            end = i;
            break;
        }
    }
    if (end == std::string::npos) return std::nullopt;
    std::uint64_t count = le_at(tail, end + 10, 2), dir_size = le_at(tail, end + 12, 4), dir_at = le_at(tail, end + 16, 4);
    const std::uint64_t end_at = size - tail_size + end;
    if (end_at >= 20 && (count == 0xFFFF || dir_size == 0xFFFFFFFF || dir_at == 0xFFFFFFFF)) {
        const std::string locator = read(end_at - 20, 20);
        if (locator.size() == 20 && le_at(locator, 0, 4) == 0x07064b50) {
            const std::string record = read(le_at(locator, 8, 8), 56);
            if (record.size() != 56 || le_at(record, 0, 4) != 0x06064b50) return std::nullopt;
            count = le_at(record, 32, 8), dir_size = le_at(record, 40, 8), dir_at = le_at(record, 48, 8);
        }
    }
    if (dir_size > size) return std::nullopt;
    std::vector<std::string> names;
    if (count == 0) return names;
    std::string dir = read(dir_at, static_cast<std::size_t>(dir_size));
    if ((dir.size() < 4 || le_at(dir, 0, 4) != 0x02014b50) && end_at >= dir_size) {
        dir = read(end_at - dir_size, static_cast<std::size_t>(dir_size));  // data put before the archive
    }
    std::size_t pos = 0;
    for (std::uint64_t k = 0; k < count; ++k) {
        if (pos + 46 > dir.size() || le_at(dir, pos, 4) != 0x02014b50) return std::nullopt;
        const std::size_t n = le_at(dir, pos + 28, 2), extra = le_at(dir, pos + 30, 2), comment = le_at(dir, pos + 32, 2);
        if (pos + 46 + n > dir.size()) return std::nullopt;
        names.push_back(dir.substr(pos + 46, n));
        pos += 46 + n + extra + comment;
    }
    return names;
}

// Which entries have a NUL byte in their stored name: libzip answers a name as a C text, its NULs
// made blanks (or, in some versions, cut off there), so "assets/a\0b.txt" would pass for another
// name. Refuses an archive whose own directory does not give the names libzip read.
std::vector<bool> entries_named_with_nul(zip_t* za, zip_uint64_t n, const ReadAt& read, std::uint64_t size) {
    auto names = stored_names(read, size);
    if (!names || names->size() != n) throw Failure(kUnreadableNames);
    std::vector<bool> out(n);
    for (zip_uint64_t i = 0; i < n; ++i) {
        const char* read_by_zip = zip_get_name(za, i, ZIP_FL_ENC_RAW);
        const std::string_view zip_name = read_by_zip ? read_by_zip : "";
        std::string stored = (*names)[i];
        const std::size_t nul = stored.find('\0');
        const bool cut = std::string_view(stored).substr(0, nul) == zip_name;
        std::replace(stored.begin(), stored.end(), '\0', ' ');
        if (!cut && stored != zip_name) throw Failure(kUnreadableNames);
        out[i] = nul != std::string::npos;
    }
    return out;
}

// Whether the entry was stored as a symbolic link (its Unix mode says so).
bool is_link_entry(zip_t* za, zip_uint64_t i) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, i, 0, &system, &attributes) != 0) return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

std::string link_entry_text(const std::string& name) {
    return "Paczka zawiera dowiązanie symboliczne '" + utf8_lossy(name) +
           "' - takiego pliku nie można rozpakować, więc nic nie zaimportowano.";
}

// The import's own failures pass as they are; a failure of the file system or of the archive's
// data is said in Polish, naming the entry.
[[noreturn]] void fail_unpacking(const std::string& name, const Failure& e) {
    if (std::string_view(e.what()) == kUnpackedTooLarge) throw e;
    throw Failure("Nie można rozpakować pliku '" + utf8_lossy(name) + "': " + e.what());
}

// Removes a folder tree, ignoring failures (a clean-up).
void remove_quietly(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
}

// The folders entries were last written into, kept open (a few at a time) while the entries come
// folder by folder or alternate between a few folders.
class Places {
public:
    explicit Places(const PackFolder& pack) : pack_(pack) {}
    // The folder of `parts`' last component, missing folders made; open until the next call.
    int folder_of(const std::vector<std::string>& parts) {
        std::vector<std::string> parent(parts.begin(), parts.end() - 1);
        auto it = open_.find(parent);
        if (it == open_.end()) {
            if (open_.size() >= kKept) open_.clear();
            it = open_.emplace(std::move(parent), pack_.make(parts).dir).first;
        }
        return it->second.get();
    }

private:
    static constexpr std::size_t kKept = 32;
    const PackFolder& pack_;
    std::map<std::vector<std::string>, Fd> open_;
};

}  // namespace

void remove_stale_import_stages(const std::filesystem::path& packs_dir) {
    remove_stale_entries(packs_dir, is_pack_folder_name, true);
}

std::uint32_t import_zip_pack(const std::filesystem::path& zip_path, const std::filesystem::path& target,
                              std::uint64_t max_bytes) {
    Fd file(::open(zip_path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) throw Failure("Nie można otworzyć pliku: " + std::error_code(errno, std::system_category()).message());
    int fd = ::fcntl(file.get(), F_DUPFD_CLOEXEC, 0);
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
    struct stat sb {};
    if (::fstat(file.get(), &sb) != 0) fail_errno(errno);
    const std::vector<bool> nul = entries_named_with_nul(
        za.get(), n,
        [&](std::uint64_t offset, std::size_t size) {
            std::string out(size, '\0');
            std::size_t have = 0;
            while (have < size) {
                ssize_t got = ::pread(file.get(), out.data() + have, size - have, static_cast<off_t>(offset + have));
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) break;
                have += static_cast<std::size_t>(got);
            }
            out.resize(have);
            return out;
        },
        static_cast<std::uint64_t>(sb.st_size));
    // A name the import may use: no NUL in what is stored, and a safe relative path.
    auto usable = [&](zip_uint64_t i, const std::string& name) { return !nul[i] && safe_entry_components(name); };

    // The pack root: the text before the first "assets/" that is not at the start and has no "/" before it.
    std::string root;
    for (zip_uint64_t i = 0; i < n; ++i) {
        std::string name = entry_name(za.get(), i);
        if (!usable(i, name)) continue;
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
    const PackFolder staged = PackFolder::from_fd(guard.fd, stage);

    std::uint64_t declared = 0, inflated = 0;
    std::uint32_t files = 0;
    std::vector<std::vector<std::string>> written;
    std::set<std::vector<std::string>> seen;
    std::vector<char> buffer;
    Places places(staged);
    for (zip_uint64_t i = 0; i < n; ++i) {
        EntryFile f(zip_fopen_index(za.get(), i, 0));
        std::string name = entry_name(za.get(), i);
        if (!f) fail_entry(name, *zip_get_error(za.get()));
        if (!usable(i, name)) continue;
        if (name.compare(0, root.size(), root) != 0) continue;
        if (!name.empty() && name.back() == '/') continue;
        std::string rest = name.substr(root.size());
        if (rest.size() < 7) continue;
        if (rest.compare(0, 7, "assets/") != 0 && rest != "pack.png") continue;
        auto parts = safe_entry_components(rest);
        if (!parts || parts->empty()) continue;
        if (is_link_entry(za.get(), i)) throw Failure(link_entry_text(name));
        zip_stat_t zs;
        zip_stat_init(&zs);
        if (zip_stat_index(za.get(), i, 0, &zs) == 0 && (zs.valid & ZIP_STAT_SIZE)) declared += zs.size;
        if (declared > max_bytes) throw Failure(kUnpackedTooLarge);
        try {
            copy_entry(f.get(), places.folder_of(*parts), parts->back(), inflated, max_bytes, false, buffer);
        } catch (const Failure& e) {
            fail_unpacking(name, e);
        }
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
    // Else each file is moved into the pack folder, opened once and walked without following a link.
    const PackFolder pack(target);
    std::vector<std::vector<std::string>> added;  // new files in target, removed again when a move fails
    try {
        for (const auto& parts : written) {
            try {
                auto from = staged.find(parts);
                if (!from) fail_errno(ENOENT);
                auto to = pack.make(parts);
                const EntryKind kind = entry_kind(to);
                if (kind == EntryKind::link) throw Failure(link_in_pack_text(join_parts(parts, parts.size())));
                if (::renameat(from->dir.get(), from->name.c_str(), to.dir.get(), to.name.c_str()) != 0) fail_errno(errno);
                if (kind == EntryKind::missing) added.push_back(parts);
            } catch (const Failure& e) {
                fail_unpacking(root + join_parts(parts, parts.size()), e);
            }
        }
    } catch (...) {
        for (const auto& parts : added) {
            try {
                if (auto at = pack.find(parts)) ::unlinkat(at->dir.get(), at->name.c_str(), 0);
            } catch (const Failure&) {
                // a clean-up
            }
        }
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
        std::string text = zip_error_text(error);
        zip_error_fini(&error);
        throw Failure("To nie jest poprawny plik .zip: " + text);
    }
    Archive za(zip_open_from_source(src, ZIP_RDONLY, &error));
    if (!za) {
        zip_source_free(src);
        std::string text = zip_error_text(error);
        zip_error_fini(&error);
        throw Failure("To nie jest poprawny plik .zip: " + text);
    }
    zip_error_fini(&error);
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0) count = 0;
    const std::vector<bool> nul = entries_named_with_nul(
        za.get(), static_cast<zip_uint64_t>(count),
        [&](std::uint64_t offset, std::size_t size) {
            if (offset >= bytes.size()) return std::string();
            return std::string(bytes.substr(static_cast<std::size_t>(offset), size));
        },
        bytes.size());
    const PackFolder pack(pack_dir, true);
    Places places(pack);
    std::uint64_t files = 0, inflated = 0;
    std::vector<char> buffer;
    for (zip_int64_t k = 0; k < count; ++k) {
        auto i = static_cast<zip_uint64_t>(k);
        EntryFile f(zip_fopen_index(za.get(), i, 0));
        std::string name = entry_name(za.get(), i);
        if (!f) fail_entry(name, *zip_get_error(za.get()));
        if (nul[i]) continue;
        auto parts = safe_entry_components(name);
        if (!parts || parts->empty()) continue;
        if (assets_only && (*parts)[0] != "assets") continue;
        if (assets_only && name.compare(0, 7, "assets/") != 0) continue;
        if (name.back() == '/') {
            pack.make_folder(*parts);
            continue;
        }
        const int dir = places.folder_of(*parts);
        struct stat sb {};
        if (::fstatat(dir, parts->back().c_str(), &sb, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(sb.st_mode))
            throw Failure(link_in_pack_text(join_parts(*parts, parts->size())));
        try {
            copy_entry(f.get(), dir, parts->back(), inflated, max_bytes, true, buffer);
        } catch (const Failure& e) {
            fail_unpacking(name, e);
        }
        ++files;
    }
    return files;
}

}  // namespace gx::rp
