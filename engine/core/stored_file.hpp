#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What reading a stored file found. Anything but a regular file (a link, a FIFO, a device, a
// folder) is never opened in a way that could block or follow it: it counts as NotRegular.
enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;
    std::string error;  // why, when not Ok
};

// An open folder that the game writes into by name. Every write goes to a new, exclusive
// temporary file of this folder (never opened through an existing name, never through a link),
// is synced, then moved into place, and the folder is synced: a reader, or a game killed in the
// middle, only ever sees the old file or the new one whole. Temporary names carry the process
// id, so two games on one folder never share one.
class StoredFolder {
  public:
    // The folder at `path`, made when missing with `create`. The path itself is the user's
    // choice and may pass through links; the folders below it never do.
    static std::optional<StoredFolder> open(const std::string& path, bool create, std::string& error);

    StoredFolder(StoredFolder&& other) noexcept;
    StoredFolder& operator=(StoredFolder&& other) noexcept;
    StoredFolder(const StoredFolder&) = delete;
    StoredFolder& operator=(const StoredFolder&) = delete;
    ~StoredFolder();

    // The folder `name` inside this one (made when missing with `create`); never a link.
    std::optional<StoredFolder> sub(const std::string& name, bool create, std::string& error) const;

    ReadResult read(const std::string& name, std::size_t maxBytes) const;
    // Replaces (or makes) the file `name` with `bytes`; whatever was at `name` (even a link or a
    // FIFO) is replaced as a name, never opened.
    bool replace(const std::string& name, std::string_view bytes, std::string& error) const;
    // Stores `bytes` under the first of nameFor(1), nameFor(2), ... (up to `tries`) that is
    // free, never replacing anything. The name used, or nothing with `error` set.
    std::optional<std::string> addNew(const std::function<std::string(int)>& nameFor, int tries,
                                      std::string_view bytes, std::string& error) const;
    // Moves `name` to the first free one of nameFor(1), nameFor(2), ...; the name used.
    std::optional<std::string> moveAside(const std::string& name,
                                         const std::function<std::string(int)>& nameFor, int tries) const;
    // Keeps a stored file that could not be read where nothing overwrites it: NAME.unreadable,
    // else NAME.unreadable.1, .2, ...; the name used.
    std::optional<std::string> keepUnreadable(const std::string& name) const;
    // Removes what writes killed midway left behind (temporary files of processes that are
    // gone, and the older kinds of temporary names). How many were removed.
    int removeLeftovers() const;
    // Whether files can be made here (a read-only mount or folder says no).
    bool writable() const;

    // While it lives, other holds on this folder (another game's) wait: a read, then a write, of
    // a file is not interleaved with another's. Advisory, and given up after a moment rather than
    // waited for without end.
    class Hold {
      public:
        explicit Hold(int fd);
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();

      private:
        int fd_ = -1;
    };
    Hold hold() const { return Hold(fd_); }

    const std::string& path() const { return path_; }
    std::string pathOf(const std::string& name) const;

  private:
    StoredFolder(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    // An exclusive new temporary holding `bytes`, synced; its name, or nothing.
    std::optional<std::string> writeTemporary(const std::string& name, std::string_view bytes,
                                              std::string& error) const;
    int fd_ = -1;
    std::string path_;
};

// A name a stored file may have: not empty, no '/', not "." or "..".
bool isPlainFileName(const std::string& name);

// The same as StoredFolder::replace for a file given by its path (its folder is opened as given).
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         std::string* error = nullptr);
ReadResult readStoredFile(const std::string& path, std::size_t maxBytes);

}  // namespace eng
