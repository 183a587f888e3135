/*
 * Loads, holds and saves a map of integer preferences as a text file with a checksum line. open()
 * takes a lock, clears leftovers, parses the main file and falls back to the .bak file when the
 * main one is damaged. After that getInt() and setInt() work in memory, and flush() serializes the
 * map and passes it to writeMain(). There the bytes go to a synced .tmp file that is renamed over
 * the main one, so an interrupted save leaves the old file whole. The flags refused_, readOnly_
 * and mainStuck_ make flush() refuse to write.
 */
#include "engine/core/PrefsStore.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "# kindlefrost prefs v1\n";
constexpr std::string_view kCrcPrefix = "# crc32 ";

// The lookup table is built once, on the first call. Each input byte then costs one table lookup
// and one shift.
std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string errText(int err) {
  return std::strerror(err);
}

fs::path withSuffix(fs::path p, std::string_view suffix) {
  p += std::string(suffix);
  return p;
}

fs::path folderOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// Keeps a key on one line and makes the first bare '=' the end of the key. The key "a=b" with
// value 5 is stored as a\=b=5, and parseLine() undoes it. A new escape here needs its case there
// too, since parseLine() rejects escapes it does not know.
std::string escapeKey(const std::string& key) {
  std::string out;
  out.reserve(key.size());
  for (std::size_t i = 0; i < key.size(); ++i) {
    char c = key[i];
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '=':
        out += "\\=";
        break;
      case '#':
        // A leading '#' would make the line look like a comment to a reader.
        out += i == 0 ? "\\#" : "#";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The map is sorted by key, so equal contents give equal bytes. Any change to the line layout must
// be matched in entryBytes() and kEmptyFileBytes, which predict the size of this output.
std::string serialize(const std::map<std::string, int>& values) {
  std::string out(kHeader);
  for (const auto& [key, value] : values) {
    out += escapeKey(key);
    out += '=';
    out += std::to_string(value);
    out += '\n';
  }
  // The checksum covers the header and the entries but not its own line, so it is computed before
  // that line is appended. The line takes 8 + 8 + 1 characters plus the terminator, 18 of the 32
  // bytes.
  char crcLine[32];
  std::snprintf(crcLine, sizeof crcLine, "%.*s%08X\n", static_cast<int>(kCrcPrefix.size()), kCrcPrefix.data(),
                static_cast<unsigned>(crc32(out)));
  out += crcLine;
  return out;
}

// Parses one "key=value" line (without its newline).
bool parseLine(std::string_view line, std::string& key, int& value) {
  key.clear();
  std::size_t i = 0;
  for (;; ++i) {
    if (i == line.size()) return false;  // no '='
    char c = line[i];
    if (c == '=') break;
    if (c != '\\') {
      key += c;
      continue;
    }
    // A backslash must be followed by a known escape; one at the end of the line makes the whole
    // line invalid.
    if (++i == line.size()) return false;
    switch (line[i]) {
      case '\\':
        key += '\\';
        break;
      case 'n':
        key += '\n';
        break;
      case 'r':
        key += '\r';
        break;
      case '=':
        key += '=';
        break;
      case '#':
        key += '#';
        break;
      default:
        return false;
    }
  }
  std::string_view digits = line.substr(i + 1);
  if (digits.empty()) return false;
  // The number has to fill the rest of the line and fit an int: "12x", " 12" and "2147483648" all
  // fail.
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc() && end == digits.data() + digits.size();
}

// Fills `out` from file bytes; on failure says why in `why`.
bool parse(std::string_view bytes, std::map<std::string, int>& out, std::string& why) {
  // A failure further down can leave the entries before the bad line in `out`, so callers clear
  // the map when they give up on a file.
  out.clear();
  if (bytes.empty()) return why = "empty file", false;
  if (!bytes.starts_with(kHeader)) return why = "unknown header", false;
  if (bytes.back() != '\n') return why = "truncated (no checksum line)", false;
  // Starts the search before the final newline to find where the last line begins. With the
  // 23-byte header alone, rfind finds nothing, npos + 1 wraps to 0, and the test below reports a
  // missing checksum line. The header check above guarantees that size() - 2 cannot underflow.
  std::size_t lastStart = bytes.rfind('\n', bytes.size() - 2) + 1;
  std::string_view last = bytes.substr(lastStart, bytes.size() - 1 - lastStart);
  if (lastStart < kHeader.size() || !last.starts_with(kCrcPrefix) || last.size() != kCrcPrefix.size() + 8)
    return why = "truncated (no checksum line)", false;
  std::uint32_t stored = 0;
  std::string_view hex = last.substr(kCrcPrefix.size());
  auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), stored, 16);
  if (ec != std::errc() || end != hex.data() + hex.size()) return why = "malformed checksum line", false;
  if (crc32(bytes.substr(0, lastStart)) != stored) return why = "checksum mismatch", false;

  std::string_view body = bytes.substr(kHeader.size(), lastStart - kHeader.size());
  std::string key;
  int lineNo = 2;
  for (std::size_t pos = 0; pos < body.size(); ++lineNo) {
    // The body ends just before the checksum line, so each of its lines has a newline and find()
    // cannot return npos.
    std::size_t nl = body.find('\n', pos);
    int value = 0;
    if (!parseLine(body.substr(pos, nl - pos), key, value))
      return why = "line " + std::to_string(lineNo) + " is not key=value", false;
    // emplace() does not overwrite, so a second line for the same key is reported instead of
    // silently winning.
    if (!out.emplace(key, value).second)
      return why = "line " + std::to_string(lineNo) + " repeats a key", false;
    pos = nl + 1;
  }
  return true;
}

enum class ReadResult { Ok, Missing, NotRegular, Failed };

// A path's type without following a link: 0 = nothing there, else the S_IFMT bits.
mode_t typeAt(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & S_IFMT;
}

// Links count as special, because typeAt() looks at the link itself and not at its target. A name
// with nothing behind it is not special, so a first save can create it.
bool isSpecial(const fs::path& p) {
  mode_t t = typeAt(p);
  return t != 0 && t != S_IFREG;
}

ReadResult readFile(PrefsFileOps& ops, const fs::path& file, std::string& out, std::string& why) {
  out.clear();
  // No links followed and no waiting on a pipe: anything but a regular file is refused.
  int fd = ops.open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0);
  if (fd < 0) {
    // ENOTDIR: a plain file stands where a folder should be; there is no prefs file either way.
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
    if (errno == ELOOP) return ReadResult::NotRegular;
    why = "cannot read: " + errText(errno);
    return ReadResult::Failed;
  }
  struct stat st {};
  // Checks the descriptor that was opened, not the path, which could have been replaced in
  // between. `why` stays empty for NotRegular, and callers supply the wording.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ops.close(fd);
    return ReadResult::NotRegular;
  }
  char buf[16384];
  for (;;) {
    ssize_t n = ops.read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The message is built before close(), which may change errno.
      why = "cannot read: " + errText(errno);
      ops.close(fd);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // Tested after each chunk, so an oversized file is dropped after at most one 16384-byte buffer
    // beyond the limit.
    if (out.size() > PrefsStore::kMaxFileBytes) {
      why = "too large to be a prefs file";
      ops.close(fd);
      return ReadResult::Failed;
    }
  }
  ops.close(fd);
  return ReadResult::Ok;
}

// Syncing a file does not make its name durable; the folder holding the entry has to be synced as
// well. Used after a rename and after each mkdir.
bool syncFolder(PrefsFileOps& ops, const fs::path& dir, std::string& why) {
  int fd = ops.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return why = "opening folder " + dir.string() + ": " + errText(errno), false;
  bool ok = ops.fsync(fd) == 0;
  if (!ok) why = "syncing folder " + dir.string() + ": " + errText(errno);
  ops.close(fd);
  return ok;
}

// Creates, fills and fsyncs `file` (truncating it). Removes it again on failure.
bool writeSynced(PrefsFileOps& ops, const fs::path& file, std::string_view bytes, std::string& why) {
  int fd = ops.open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return why = "creating " + file.string() + ": " + errText(errno), false;
  bool ok = true;
  // Zero-filled so that S_ISREG is false when fstat fails. The unlink at the end then leaves alone
  // a name that was not shown to be a regular file.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    why = file.string() + " is not a regular file", ok = false;
  // write() may take fewer bytes than offered, so the loop goes on from `done` until everything is
  // out, and repeats a call that a signal interrupted.
  for (std::size_t done = 0; ok && done < bytes.size();) {
    ssize_t n = ops.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = "writing " + file.string() + ": " + errText(errno);
      ok = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  if (ok && ops.fsync(fd) != 0) why = "syncing " + file.string() + ": " + errText(errno), ok = false;
  // close() can report a late write error, so it counts as a failure too, unless an earlier reason
  // is already recorded in `why`.
  if (ops.close(fd) != 0 && ok) why = "closing " + file.string() + ": " + errText(errno), ok = false;
  if (!ok && S_ISREG(st.st_mode)) ops.unlink(file.c_str());
  return ok;
}

// Creates the missing folders of `dir`, making each new entry durable in its parent.
bool makeFolders(PrefsFileOps& ops, const fs::path& dir, std::string& why) {
  std::error_code ec;
  // Ends the recursion at the nearest existing folder. For a/b/c with just a present, b is made
  // and a synced, then c is made and b synced, so each parent is durable before its child.
  if (fs::is_directory(dir, ec)) return true;
  fs::path parent = dir.parent_path();
  if (!parent.empty() && parent != dir && !makeFolders(ops, parent, why)) return false;
  // EEXIST is accepted because another process may have made the folder in the meantime. The name
  // could also belong to a plain file, which the check below catches.
  if (ops.mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
    return why = "creating folder " + dir.string() + ": " + errText(errno), false;
  if (!fs::is_directory(dir, ec)) return why = "creating folder " + dir.string() + ": not a folder", false;
  return syncFolder(ops, parent.empty() ? fs::path(".") : parent, why);
}

bool removeIfThere(PrefsFileOps& ops, const fs::path& file, std::string& why) {
  if (isSpecial(file)) return why = file.string() + " is not a regular file; left alone", false;
  // An absent file counts as success, since the caller wants it gone.
  if (ops.unlink(file.c_str()) == 0 || errno == ENOENT) return true;
  why = "removing " + file.string() + ": " + errText(errno);
  return false;
}

// Makes `bak` a second name (or a synced copy) of `main`.
bool keepBackup(PrefsFileOps& ops, const fs::path& main, const fs::path& bak, std::string& why) {
  // link() fails when the target name exists, so the old backup goes first. The main file is still
  // in place at this point. After a link both names share one file, and the later rename in
  // writeMain() moves the main name to new data while `bak` keeps the old.
  if (!removeIfThere(ops, bak, why)) return false;
  if (ops.link(main.c_str(), bak.c_str()) == 0) return true;
  // Some file systems have no hard links; a copy does the same job.
  std::string bytes, readWhy;
  if (readFile(ops, main, bytes, readWhy) != ReadResult::Ok)
    return why = "backing up " + main.string() + ": " + (readWhy.empty() ? "not a regular file" : readWhy),
           false;
  // The copy is completed under its own temporary name and then renamed, so `bak` does not appear
  // half written.
  fs::path tmp = withSuffix(bak, ".tmp");
  if (!writeSynced(ops, tmp, bytes, why)) return false;
  if (ops.rename(tmp.c_str(), bak.c_str()) != 0) {
    why = "renaming " + tmp.string() + ": " + errText(errno);
    ops.unlink(tmp.c_str());
    return false;
  }
  return true;
}

// FILE.corrupt-<UTC time>, with a counter when that name is taken.
fs::path asideName(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  fs::path base = withSuffix(file, std::string(".corrupt-") + stamp);
  fs::path name = base;
  std::error_code ec;
  // Looks at the name itself, so a dangling link also counts as taken. The second file within one
  // second gets "-2", the next "-3".
  for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n)
    name = withSuffix(base, "-" + std::to_string(n));
  return name;
}

// A key as it may appear in a log line: printable and short.
std::string shownKey(const std::string& key) {
  // Control bytes become '?', so a key with a newline cannot split the log line. Keys over 200
  // bytes are cut and end in "...".
  std::string out;
  for (char c : key.substr(0, 200)) out += (unsigned char)c < 0x20 || c == 0x7f ? '?' : c;
  return "'" + out + (key.size() > 200 ? "...'" : "'");
}

// Size of a file without entries: 23 header bytes, 8 for the checksum prefix, 8 hex digits and a
// newline, 40 in all. bytes_ starts from here.
constexpr std::size_t kEmptyFileBytes = kHeader.size() + kCrcPrefix.size() + 8 + 1;

}  // namespace

// The leading :: in these wrappers picks the system call; without it each method would call
// itself.
int PrefsFileOps::open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
ssize_t PrefsFileOps::read(int fd, void* buf, size_t n) {
  return ::read(fd, buf, n);
}
ssize_t PrefsFileOps::write(int fd, const void* buf, size_t n) {
  return ::write(fd, buf, n);
}
int PrefsFileOps::fsync(int fd) {
  return ::fsync(fd);
}
int PrefsFileOps::close(int fd) {
  return ::close(fd);
}
int PrefsFileOps::rename(const char* from, const char* to) {
  return ::rename(from, to);
}
int PrefsFileOps::link(const char* from, const char* to) {
  return ::link(from, to);
}
int PrefsFileOps::unlink(const char* path) {
  return ::unlink(path);
}
int PrefsFileOps::mkdir(const char* path, mode_t mode) {
  return ::mkdir(path, mode);
}
PrefsFileOps& PrefsFileOps::system() {
  static PrefsFileOps ops;
  return ops;
}

PrefsStore::PrefsStore(LogFn log)
    : log_(std::move(log)), bytes_(kEmptyFileBytes), ops_(&PrefsFileOps::system()) {}

PrefsStore::~PrefsStore() {
  releaseLock();
}

// Null goes back to the real system calls. Just the address is kept, so the given object must
// outlive its use by the store.
void PrefsStore::setFileOps(PrefsFileOps* ops) {
  ops_ = ops ? ops : &PrefsFileOps::system();
}

// Setting lockFd_ to -1 makes a second call harmless and tells writeMain() that no lock is held.
void PrefsStore::releaseLock() {
  if (lockFd_ >= 0) ::close(lockFd_);  // closing drops the flock
  lockFd_ = -1;
}

// The serial rises even when the text is the same as before, so a reader comparing serials sees a
// repeated notice as new.
void PrefsStore::setNotice(const std::string& text) {
  notice_ = text;
  ++noticeSerial_;
}

// Must equal the length of the line serialize() writes: "gold" with 12 gives "gold=12\n", 4 + 1 +
// 2 + 1 = 8 bytes. Escapes are counted because they take space in the file.
std::size_t PrefsStore::entryBytes(const std::string& key, int value) {
  return escapeKey(key).size() + 1 + std::to_string(value).size() + 1;
}

bool PrefsStore::checkPath(const fs::path& file, std::string& why) {
  for (const fs::path& p :
       {file, withSuffix(file, ".bak"), withSuffix(file, ".tmp"), withSuffix(file, ".bak.tmp")})
    if (isSpecial(p))
      return why = p.string() +
                   ": not a regular file (a folder, device, pipe or link); the store will not use it",
             false;
  // Saving creates FILE.tmp and renames it in the folder: the folder (or the nearest one that
  // exists, where the missing ones will be made) must let us do both.
  fs::path dir = folderOf(file);
  // Climbs to the nearest existing folder: for /a/b/c/prefs.txt with just /a present it stops at
  // /a. A relative path with no existing part falls back to the current folder. Nothing is created
  // here.
  std::error_code ec;
  while (typeAt(dir) == 0 && dir.has_parent_path() && dir.parent_path() != dir) dir = dir.parent_path();
  if (typeAt(dir) == 0) dir = ".";
  if (!fs::is_directory(dir, ec))
    return why = file.string() + ": " + dir.string() + " is not a folder", false;
  if (::access(dir.c_str(), W_OK | X_OK) != 0)
    return why = file.string() + ": folder " + dir.string() + " does not let this game create files (" +
                 errText(errno) + ")",
           false;
  return true;
}

void PrefsStore::log(const std::string& line) const {
  if (log_)
    log_(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

fs::path PrefsStore::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid for XDG variables and must be ignored.
  if (xdg && *xdg == '/') return fs::path(xdg) / "kindlefrost" / "prefs.txt";
  // HOME comes before the user database, and the current folder is the last resort.
  fs::path home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  } else {
    home = ".";
  }
  return home / ".local" / "share" / "kindlefrost" / "prefs.txt";
}

// Takes the store's lock when its folder exists; false when another running copy holds it.
static int takeLock(PrefsFileOps& ops, const fs::path& file, bool& held) {
  held = false;
  // The lock has a file of its own because each save replaces the main file by rename, and a lock
  // on that would stay with the old file. The lock file is left on disk when the lock is dropped.
  fs::path lock = withSuffix(file, ".lock");
  int fd = ops.open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return -1;  // no folder yet, or none we may write: the save will say so
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ops.close(fd);
    return -1;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Only EWOULDBLOCK means that someone else has the lock. With other errors `held` stays false
    // and the result is -1, so the caller carries on without a lock. errno is read before close()
    // can change it.
    held = errno == EWOULDBLOCK;
    ops.close(fd);
    return -1;
  }
  return fd;
}

bool PrefsStore::open(const fs::path& file) {
  // Comes before taking the new lock: flock treats a second open of the same file as a rival even
  // within one process, so reopening the same path would look like another running copy.
  releaseLock();
  path_ = file;
  values_.clear();
  bytes_ = kEmptyFileBytes;
  purgeBackup_ = false;
  mainStuck_ = false;
  readOnly_ = false;
  refused_ = false;
  saveFailedShown_ = false;
  notice_.clear();
  const fs::path bak = withSuffix(file, ".bak");
  // Wraps the returns after loading so that bytes_, reset to 40 above, gains the size of each
  // loaded entry. The result is false when the main file was damaged, even if the backup restored
  // it.
  auto loaded = [this](bool result) {
    for (const auto& [k, v] : values_) bytes_ += entryBytes(k, v);
    return result;
  };

  // A device, pipe, folder or link where the store or its backup should be: leave it alone.
  for (const fs::path& p : {file, bak, withSuffix(file, ".tmp"), withSuffix(bak, ".tmp")})
    if (isSpecial(p)) {
      // Returns before the lock is taken, so no lock file is created. The map stays empty and
      // usable in memory while flush() refuses to write.
      refused_ = true;
      log("prefs: " + p.string() + " is not a regular file; progress will not be loaded or saved");
      setNotice("Progress is not being saved: " + p.string() + " is not a regular file.");
      return true;
    }

  bool otherHolds = false;
  lockFd_ = takeLock(*ops_, file, otherHolds);
  if (otherHolds) {
    readOnly_ = true;
    log("prefs: " + file.string() +
        " is in use by another running copy of the game; this one reads it but saves nothing");
    setNotice("Another copy of the game is running: progress made here will not be saved.");
  }

  // Leftovers of a save that was cut short; the main file is still whole. (With the lock taken
  // elsewhere they may be that copy's save in progress.)
  if (!readOnly_)
    for (const fs::path& stale : {withSuffix(file, ".tmp"), withSuffix(bak, ".tmp")}) {
      if (typeAt(stale) == 0) continue;
      if (ops_->unlink(stale.c_str()) == 0)
        log("prefs: removed " + stale.string() + " left by an interrupted save");
      else
        log("prefs: cannot remove " + stale.string() + " left by an interrupted save: " + errText(errno));
    }

  std::string bytes, why;
  ReadResult read = readFile(*ops_, file, bytes, why);
  // No main file means a fresh start with defaults. The backup is not consulted, and the next
  // successful save drops it.
  if (read == ReadResult::Missing) return loaded(true);
  if (read == ReadResult::Ok && parse(bytes, values_, why)) return loaded(true);
  // readFile() gives no reason for this result, so the log text is filled in here.
  if (read == ReadResult::NotRegular) why = "not a regular file";

  if (readOnly_) {
    // Not ours to repair: read the backup if it is good, touch nothing.
    std::string bakBytes, bakWhy;
    // A failed parse may have left some entries behind, hence the clear() that follows.
    if (readFile(*ops_, bak, bakBytes, bakWhy) != ReadResult::Ok || !parse(bakBytes, values_, bakWhy))
      values_.clear();
    log("prefs: " + file.string() + " is damaged (" + why + "); read " + std::to_string(values_.size()) +
        " keys from the backup, leaving both to the copy that holds them");
    return loaded(false);
  }

  // Damaged: keep it for inspection, never write over it.
  std::string line = "prefs: " + file.string() + " is damaged (" + why + "); ";
  fs::path aside = asideName(file);
  if (ops_->rename(file.c_str(), aside.c_str()) == 0) {
    line += "moved it to " + aside.string() + "; ";
  } else {
    // The damaged file still holds the main name, so flush() refuses to save until a later open()
    // resets the flag.
    mainStuck_ = true;
    line += "cannot move it aside (" + errText(errno) + "), so it will not be saved over; ";
  }

  std::string bakBytes, bakWhy;
  ReadResult bakRead = readFile(*ops_, bak, bakBytes, bakWhy);
  // The write below uses Backup::Leave because the main file has just been moved away: Rotate
  // would find no main file and delete the very backup the values came from. If that write fails,
  // the values are still in memory and in the backup.
  if (bakRead == ReadResult::Ok && parse(bakBytes, values_, bakWhy)) {
    line += "restored " + std::to_string(values_.size()) + " keys from " + bak.string();
    log(line);
    // Put the restored state back under the main name so a crash before the next save keeps it.
    if (!mainStuck_) writeMain(bakBytes, Backup::Leave);
    return loaded(false);
  }
  values_.clear();
  if (bakRead == ReadResult::Missing) {
    line += "no backup, starting from defaults";
  } else {
    fs::path bakAside = asideName(bak);
    line += "backup is damaged too (" + (bakWhy.empty() ? std::string("not a regular file") : bakWhy) + ")";
    // A backup that is not a regular file stays where it is; one that is unreadable or fails to
    // parse is moved aside.
    if (bakRead != ReadResult::NotRegular && ops_->rename(bak.c_str(), bakAside.c_str()) == 0)
      line += ", moved it to " + bakAside.string();
    line += "; starting from defaults";
  }
  log(line);
  return loaded(false);
}

bool PrefsStore::flush() {
  if (path_.empty()) return true;           // never opened: a memory-only store (headless runs, tests)
  if (refused_ || readOnly_) return false;  // said so once, at open()
  if (mainStuck_) {
    log("prefs: not saving " + path_.string() +
        ": it is damaged and could not be moved aside; move it away by hand");
    return false;
  }
  // After deleteAll() the backup is removed rather than replaced by the old main file, which would
  // keep the deleted values on disk.
  if (!writeMain(serialize(values_), purgeBackup_ ? Backup::Purge : Backup::Rotate)) {
    // Everything stays in memory and the next save tries again; the player hears of it once.
    if (!saveFailedShown_ && !readOnly_) {
      // Skipped when writeMain() has just found another running copy, because that notice must not
      // be overwritten by this one.
      saveFailedShown_ = true;
      setNotice("Progress could not be saved to " + path_.string() +
                "; it is kept and saving will be retried.");
    }
    return false;
  }
  // Cleared only after a successful save, so a failed one after deleteAll() purges the backup on
  // the next try.
  purgeBackup_ = false;
  // Withdraws the failure notice, and the new serial lets readers see that it is gone.
  if (saveFailedShown_) {
    saveFailedShown_ = false;
    notice_.clear();
    ++noticeSerial_;
  }
  return true;
}

// The order matters: folders, lock, synced .tmp, backup, rename, folder sync. Saving A, then B,
// then C leaves A alone after the first save, B with backup A after the second, and C with backup
// B after the third.
bool PrefsStore::writeMain(const std::string& bytes, Backup backup) {
  const fs::path dir = folderOf(path_);
  const fs::path tmp = withSuffix(path_, ".tmp");
  const fs::path bak = withSuffix(path_, ".bak");
  std::string why;
  auto fail = [&] {
    log("prefs: could not save " + path_.string() + " (" + why + "); the previous file is kept");
    return false;
  };

  if (!makeFolders(*ops_, dir, why)) return fail();
  if (lockFd_ < 0) {
    // The folder did not exist at open(): take the lock now, before the first write.
    bool otherHolds = false;
    lockFd_ = takeLock(*ops_, path_, otherHolds);
    if (otherHolds) {
      // Stays set until the next open(), so later flushes return at once without trying the lock
      // again.
      readOnly_ = true;
      log("prefs: " + path_.string() +
          " was taken by another running copy of the game; this one saves nothing");
      setNotice("Another copy of the game is running: progress made here will not be saved.");
      return false;
    }
  }
  if (isSpecial(path_) || isSpecial(bak)) {
    why = "a file that is not a regular file stands at its name";
    return fail();
  }
  if (!writeSynced(*ops_, tmp, bytes, why)) return fail();

  // Has to be read before the rename, after which a main file exists in any case.
  bool hadMain = typeAt(path_) != 0;
  // After deleteAll() the old state may not survive anywhere, so drop it before the swap.
  bool backupOk = true;
  if (backup == Backup::Purge) backupOk = removeIfThere(*ops_, bak, why);
  if (backup == Backup::Rotate && hadMain) backupOk = keepBackup(*ops_, path_, bak, why);
  // The main file has not been touched yet. Removing the .tmp file leaves no leftover for the next
  // open() to clean up.
  if (!backupOk) {
    ops_->unlink(tmp.c_str());
    return fail();
  }
  // Replaces the main file in one step, so its name refers to either the old contents or the
  // complete new ones.
  if (ops_->rename(tmp.c_str(), path_.c_str()) != 0) {
    why = "renaming " + tmp.string() + ": " + errText(errno);
    ops_->unlink(tmp.c_str());
    return fail();
  }
  // A backup without a main file before it predates the current state; it must not come back.
  if (backup == Backup::Rotate && !hadMain) removeIfThere(*ops_, bak, why);
  // The new file is already in place here, but false is returned so that flush() treats the save
  // as failed and a later call writes it again.
  if (!syncFolder(*ops_, dir, why)) {
    log("prefs: saved " + path_.string() + " but it may not survive a power cut (" + why + ")");
    return false;
  }
  return true;
}

int PrefsStore::getInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

bool PrefsStore::setInt(const std::string& key, int value) {
  auto it = values_.find(key);
  // Size of the file after the change. With bytes_ at 48, moving "gold" from 12 to 100 gives 48 +
  // 9 - 8 = 49. Adding before subtracting keeps the unsigned sum from wrapping.
  std::size_t now = bytes_ + entryBytes(key, value) - (it == values_.end() ? 0 : entryBytes(key, it->second));
  // The same limit as in readFile(), so a file that is saved can also be read back. A refused
  // value leaves the map and bytes_ as they were.
  if (now > kMaxFileBytes) {
    log("prefs: not storing key " + shownKey(key) + " (" + std::to_string(key.size()) +
        " bytes): the file would pass its limit of " + std::to_string(kMaxFileBytes) + " bytes");
    return false;
  }
  bytes_ = now;
  if (it == values_.end())
    values_.emplace(key, value);
  else
    it->second = value;
  return true;
}

bool PrefsStore::hasKey(const std::string& key) const {
  return values_.contains(key);
}

// Changes memory only; the files keep their old values until the next successful flush(), which
// purgeBackup_ tells to drop the backup as well.
void PrefsStore::deleteAll() {
  values_.clear();
  bytes_ = kEmptyFileBytes;
  purgeBackup_ = true;
}

}  // namespace engine
