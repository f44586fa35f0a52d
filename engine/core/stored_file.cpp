/*
 * Reads and writes files relative to an open folder descriptor, so operations stay in that folder
 * even if its path is renamed or replaced meanwhile. Writes go to a new temporary file that is
 * synced first and then put in place, by rename in replace() or by hard link in addNew(), so the
 * final name never shows partial contents. Reads accept regular files only, up to a given size.
 * removeLeftovers() deletes temporaries whose process has ended, which it learns from the process
 * id in their names. The free functions at the end open the parent folder for a single operation.
 */
#include "engine/core/stored_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

namespace eng {
namespace fs = std::filesystem;
namespace {

constexpr const char* kTemporaryMark = ".tmp-";

std::string lastError() {
    return std::strerror(errno);
}

// ".NAME.tmp-PID-TOKEN": hidden, of this process, and not to be guessed by whoever plants names.
std::string temporaryName(const std::string& name) {
    // One generator serves all threads, and drawing from it changes its state, hence the mutex.
    static std::mt19937_64 random{std::random_device{}()};
    static std::mutex guard;
    std::uint64_t token = 0;
    {
        std::lock_guard<std::mutex> lock(guard);
        token = random();
    }
    // Sixteen hex digits for 64 bits, plus the terminating null.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(token));
    return "." + name + kTemporaryMark + std::to_string(::getpid()) + "-" + hex;
}

// The process id of a temporary name of ours, or 0.
long ownerOf(const std::string& entry) {
    if (entry.size() < 2 || entry[0] != '.') return 0;
    // The last mark counts, since the file's own name may contain the same text.
    std::size_t mark = entry.rfind(kTemporaryMark);
    if (mark == std::string::npos) return 0;
    std::size_t pidAt = mark + std::strlen(kTemporaryMark);
    std::size_t dash = entry.find('-', pidAt);
    if (dash == std::string::npos || dash == pidAt || dash + 1 >= entry.size()) return 0;
    long pid = 0;
    for (std::size_t i = pidAt; i < dash; ++i) {
        // The limit is tested before the multiplication, so the largest result is 100000000 * 10 +
        // 9, which fits even a 32-bit long.
        if (entry[i] < '0' || entry[i] > '9' || pid > 100000000) return 0;
        pid = pid * 10 + (entry[i] - '0');
    }
    for (std::size_t i = dash + 1; i < entry.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(entry[i]))) return 0;
    return pid;
}

bool processIsGone(long pid) {
    // Signal 0 sends nothing and only checks that the process exists. Failure alone is not enough:
    // EPERM means that it runs under another user, so only ESRCH counts as gone.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// What earlier versions of the game used as temporary names.
bool isOlderTemporary(const std::string& entry) {
    auto endsWith = [&](const char* tail) {
        std::size_t n = std::strlen(tail);
        return entry.size() > n && entry.compare(entry.size() - n, n, tail) == 0;
    };
    return (entry.size() > 1 && entry[0] == '.' && endsWith(".part")) || endsWith(".png.part") ||
           entry == "settings.txt.tmp";
}

// write() may take fewer bytes than asked, so the loop goes on from where it stopped, and an
// interrupted call is simply repeated.
bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, and callers build their message from it.
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int openFolderAt(int parent, const char* name) {
    // O_NOFOLLOW makes a link under this name fail instead of leading out of the parent folder.
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

// The *at calls would follow a '/' or ".." out of the folder, and an embedded null would cut the
// name short in c_str().
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::optional<StoredFolder> StoredFolder::open(const std::string& path, bool create, std::string& error) {
    if (path.empty()) {
        error = "no folder is known";
        return std::nullopt;
    }
    if (create) {
        std::error_code ec;
        // The error code only keeps this from throwing; if the folder is still not there, open()
        // below fails and gives the reason.
        fs::create_directories(path, ec);
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = lastError();
        return std::nullopt;
    }
    // The descriptor now belongs to the returned object, whose destructor closes it.
    return StoredFolder(fd, path);
}

StoredFolder::StoredFolder(StoredFolder&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    // -1 marks an object without a descriptor, so the moved-from one closes nothing.
    other.fd_ = -1;
}

StoredFolder& StoredFolder::operator=(StoredFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

StoredFolder::~StoredFolder() {
    if (fd_ >= 0) ::close(fd_);
}

std::string StoredFolder::pathOf(const std::string& name) const {
    return (fs::path(path_) / name).string();
}

std::optional<StoredFolder> StoredFolder::sub(const std::string& name, bool create,
                                              std::string& error) const {
    if (!isPlainFileName(name)) {
        error = "\"" + name + "\" is not a folder name";
        return std::nullopt;
    }
    // EEXIST is no failure here: openFolderAt() then decides whether what stands there is a
    // folder.
    if (create && ::mkdirat(fd_, name.c_str(), 0755) != 0 && errno != EEXIST) {
        error = lastError();
        return std::nullopt;
    }
    int fd = openFolderAt(fd_, name.c_str());
    if (fd < 0) {
        // A link or a file where the folder should be.
        error = errno == ELOOP || errno == ENOTDIR ? "it is not a folder" : lastError();
        return std::nullopt;
    }
    return StoredFolder(fd, pathOf(name));
}

ReadResult StoredFolder::read(const std::string& name, std::size_t maxBytes) const {
    ReadResult r;
    struct stat st {};
    // Looks at the entry without opening it, as opening a FIFO or a device can block or have side
    // effects.
    if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        r.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        r.error = lastError();
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = ReadStatus::NotRegular;
        r.error = S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file";
        return r;
    }
    // Non-blocking and no-follow, in case it was swapped for a FIFO or a link since.
    int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        r.status = errno == ELOOP ? ReadStatus::NotRegular : ReadStatus::Failed;
        r.error = lastError();
        return r;
    }
    // Tests the opened file itself, because the name may have come to mean something else since
    // the first look; the size used below is from this call too.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.status = ReadStatus::NotRegular;
        r.error = "it is not a regular file";
        return r;
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        r.status = ReadStatus::TooLarge;
        r.error = "it is larger than " + std::to_string(maxBytes) + " bytes";
        return r;
    }
    r.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = ReadStatus::Failed;
            r.error = lastError();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        // The file may grow while it is read, so the size tested above is no guarantee. With a
        // limit of 100 and 90 bytes held, a block of 20 ends the read as too large and drops what
        // was gathered.
        if (r.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            r.status = ReadStatus::TooLarge;
            r.error = "it is larger than " + std::to_string(maxBytes) + " bytes";
            r.bytes.clear();
            return r;
        }
        r.bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    r.status = ReadStatus::Ok;
    return r;
}

// Returns the name of a complete, synced file that the caller must rename or unlink; on failure
// nothing is left behind under that name.
std::optional<std::string> StoredFolder::writeTemporary(const std::string& name, std::string_view bytes,
                                                        std::string& error) const {
    if (!isPlainFileName(name)) {
        error = "\"" + name + "\" is not a file name";
        return std::nullopt;
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string tmp = temporaryName(name);
        // O_EXCL makes the call fail if anything has this name already, so an existing file is
        // never opened or truncated.
        int fd = ::openat(fd_, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;  // something planted under that name: take the next
            error = lastError();
            return std::nullopt;
        }
        // Synced before any caller gives it the final name; otherwise a crash could leave that
        // name pointing at data that never reached the disk.
        bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
        // Kept now because close() may overwrite errno.
        int saved = errno;
        // close() stands first so that it runs even when the write failed; the other order would
        // leak the descriptor.
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            error = std::strerror(saved ? saved : errno);
            ::unlinkat(fd_, tmp.c_str(), 0);
            return std::nullopt;
        }
        return tmp;
    }
    error = "no free temporary name";
    return std::nullopt;
}

bool StoredFolder::replace(const std::string& name, std::string_view bytes, std::string& error) const {
    std::optional<std::string> tmp = writeTemporary(name, bytes, error);
    if (!tmp) return false;
    // A rename within one folder is atomic: readers find either the old file or the new one. The
    // folder is synced afterwards because the changed entry belongs to it, not to the file.
    if (::renameat(fd_, tmp->c_str(), fd_, name.c_str()) != 0) {
        error = lastError();
        ::unlinkat(fd_, tmp->c_str(), 0);
        return false;
    }
    ::fsync(fd_);
    return true;
}

std::optional<std::string> StoredFolder::addNew(const std::function<std::string(int)>& nameFor, int tries,
                                                std::string_view bytes, std::string& error) const {
    // The first candidate also names the temporary file, so it is kept and not asked for twice.
    std::string first = nameFor(1);
    std::optional<std::string> tmp = writeTemporary(first, bytes, error);
    if (!tmp) return std::nullopt;
    std::optional<std::string> placed;
    for (int n = 1; n <= tries && !placed; ++n) {
        std::string name = n == 1 ? first : nameFor(n);
        if (!isPlainFileName(name)) break;
        // link() never replaces: a name already taken (by anything, a link included) fails.
        if (::linkat(fd_, tmp->c_str(), fd_, name.c_str(), 0) == 0) {
            // The contents now have two names; unlinking the temporary one below leaves the file
            // under this one.
            placed = name;
        } else if (errno != EEXIST) {
            error = lastError();
            break;
        }
    }
    if (!placed && error.empty()) error = "every name is taken";
    ::unlinkat(fd_, tmp->c_str(), 0);
    if (placed) ::fsync(fd_);
    return placed;
}

std::optional<std::string> StoredFolder::moveAside(const std::string& name,
                                                   const std::function<std::string(int)>& nameFor,
                                                   int tries) const {
    // Only a taken name moves on to the next candidate; any other error ends the attempt with the
    // file still under its old name.
    for (int n = 1; n <= tries; ++n) {
        std::string aside = nameFor(n);
        if (!isPlainFileName(aside)) return std::nullopt;
        // A hard link under the new name, then the old name goes: nothing is ever replaced.
        if (::linkat(fd_, name.c_str(), fd_, aside.c_str(), 0) == 0) {
            ::unlinkat(fd_, name.c_str(), 0);
            ::fsync(fd_);
            return aside;
        }
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

int StoredFolder::removeLeftovers() const {
    // closedir() closes the descriptor it was given, so it gets a duplicate and fd_ stays open.
    int dup = ::dup(fd_);
    if (dup < 0) return 0;
    DIR* dir = ::fdopendir(dup);
    if (!dir) {
        ::close(dup);
        return 0;
    }
    // Names are gathered first and removed after the walk, since readdir() need not give a
    // consistent listing while entries vanish.
    std::vector<std::string> doomed;
    while (dirent* e = ::readdir(dir)) {
        std::string entry = e->d_name;
        // A temporary whose process still runs is kept, as its write may be under way. Zero means
        // the name does not have the current form, and only then is the older form tried.
        long owner = ownerOf(entry);
        if ((owner > 0 && processIsGone(owner)) || (owner == 0 && isOlderTemporary(entry)))
            doomed.push_back(entry);
    }
    ::closedir(dir);
    int removed = 0;
    // unlinkat removes a planted link itself, never what it points to; a folder is left alone.
    for (const std::string& entry : doomed) removed += ::unlinkat(fd_, entry.c_str(), 0) == 0;
    return removed;
}

bool StoredFolder::writable() const {
    // Creating or renaming entries needs both write and search permission on the folder.
    // AT_EACCESS asks for the effective user, the one the file calls act as.
    return ::faccessat(fd_, ".", W_OK | X_OK, AT_EACCESS) == 0;
}

StoredFolder::Hold::Hold(int fd) {
    // A game that holds it longer than this is stuck or hostile: go on without.
    constexpr int kTries = 50;
    // Never blocks for long: 50 tries with 2 ms between them are about 100 ms. fd_ is set only
    // once the lock is taken, so the destructor does not unlock what was never locked; an
    // unexpected error ends the tries at once.
    for (int i = 0; i < kTries && fd >= 0; ++i) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) return;
        ::usleep(2000);
    }
}

StoredFolder::Hold::~Hold() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    std::string why;
    fs::path p(path);
    // "a/b.txt" gives the folder "a", and a bare "b.txt" the current one.
    std::string folder = p.has_parent_path() ? p.parent_path().string() : ".";
    std::optional<StoredFolder> f = StoredFolder::open(folder, false, why);
    // A path that ends in a slash has an empty file name, which writeTemporary() refuses.
    bool ok = f && f->replace(p.filename().string(), bytes, why);
    if (!ok && error) *error = why;
    return ok;
}

bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         std::string* error) {
    return writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

ReadResult readStoredFile(const std::string& path, std::size_t maxBytes) {
    fs::path p(path);
    std::string why;
    std::optional<StoredFolder> f =
        StoredFolder::open(p.has_parent_path() ? p.parent_path().string() : ".", false, why);
    if (!f) {
        ReadResult r;
        // Relies on the errno left by the failed open(), so nothing that could change it may come
        // in between. A missing parent folder counts as a missing file.
        r.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
        r.error = why;
        return r;
    }
    return f->read(p.filename().string(), maxBytes);
}

std::optional<std::string> StoredFolder::keepUnreadable(const std::string& name) const {
    return moveAside(
        name,
        [&name](int n) {
            // For "settings.txt" the candidates are "settings.txt.unreadable", then
            // "settings.txt.unreadable.1" for n = 2, up to ".999" for n = 1000; earlier copies are
            // kept.
            std::string aside = name + ".unreadable";
            if (n > 1) aside += '.' + std::to_string(n - 1);
            return aside;
        },
        1000);
}

}  // namespace eng
