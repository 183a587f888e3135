/*
 * Keeps integers by key in memory and mirrors them in a text file made of a header, escaped
 * key=value lines and a closing CRC line. open() binds the store to a path and loads it, moving a
 * damaged file aside and falling back to the .bak copy. setInt() and deleteAll() change memory
 * until flush() serializes the map and writeMain() swaps the new file in. Two flags link these
 * steps: purgeBackup_ carries a deleteAll() over to the next flush, and mainStuck_ blocks saving
 * over a damaged file that could not be moved.
 */
#include "engine/core/PrefsStore.hpp"

#include <fcntl.h>
#include <pwd.h>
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
// Far above any real prefs file; stops a stray huge file from being slurped.
constexpr std::size_t kMaxFileBytes = 4u << 20;

// Table-driven CRC-32 with the usual all-ones start and final inversion; the text 123456789 gives
// CBF43926. serialize() and parse() must agree on it, or every saved file would read as damaged.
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

// Appends to the file name itself; the / operator would start a new path element instead.
fs::path withSuffix(fs::path p, std::string_view suffix) {
  p += std::string(suffix);
  return p;
}

// A bare file name has an empty parent, which open() and mkdir() cannot use, so it becomes the
// current folder.
fs::path folderOf(const fs::path& file) {
  fs::path dir = file.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

// Keeps each entry on one line with a single bare '=' after the key. The key #a=b is written as
// \#a\=b, and parseLine() undoes exactly these escapes, so a new escape has to be added in both
// places.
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

std::string serialize(const std::map<std::string, int>& values) {
  std::string out(kHeader);
  for (const auto& [key, value] : values) {
    out += escapeKey(key);
    out += '=';
    out += std::to_string(value);
    out += '\n';
  }
  // The prefix takes 8 characters and the hex digits 8 more, so with newline and terminator 18 of
  // the 32 bytes are used. The checksum is computed before its own line is appended and so covers
  // everything above it.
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
  // The first unescaped '=' ends the key: the line a\=b=7 gives key a=b and value 7. An unknown
  // escape or a backslash at the end of the line rejects the whole line.
  for (;; ++i) {
    if (i == line.size()) return false;  // no '='
    char c = line[i];
    if (c == '=') break;
    if (c != '\\') {
      key += c;
      continue;
    }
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
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The number must fit an int and use up the rest of the line, so 12x, a trailing space or an
  // overflowing value all fail.
  return ec == std::errc() && end == digits.data() + digits.size();
}

// Fills `out` from file bytes; on failure says why in `why`.
bool parse(std::string_view bytes, std::map<std::string, int>& out, std::string& why) {
  out.clear();
  if (bytes.empty()) return why = "empty file", false;
  if (!bytes.starts_with(kHeader)) return why = "unknown header", false;
  if (bytes.back() != '\n') return why = "truncated (no checksum line)", false;
  // The search starts before the final newline to find where the last line begins. If there is no
  // earlier newline, npos + 1 wraps to 0, and the next check rejects the file; a file holding just
  // the header ends up there.
  std::size_t lastStart = bytes.rfind('\n', bytes.size() - 2) + 1;
  std::string_view last = bytes.substr(lastStart, bytes.size() - 1 - lastStart);
  if (lastStart < kHeader.size() || !last.starts_with(kCrcPrefix) || last.size() != kCrcPrefix.size() + 8)
    return why = "truncated (no checksum line)", false;
  std::uint32_t stored = 0;
  std::string_view hex = last.substr(kCrcPrefix.size());
  auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), stored, 16);
  if (ec != std::errc() || end != hex.data() + hex.size()) return why = "malformed checksum line", false;
  // Hashes the same range that serialize() did: from the header up to and including the newline
  // before the checksum line.
  if (crc32(bytes.substr(0, lastStart)) != stored) return why = "checksum mismatch", false;

  std::string_view body = bytes.substr(kHeader.size(), lastStart - kHeader.size());
  std::string key;
  int lineNo = 2;
  for (std::size_t pos = 0; pos < body.size(); ++lineNo) {
    // A newline is always found, because a non-empty body ends right before the checksum line and
    // so with a newline.
    std::size_t nl = body.find('\n', pos);
    int value = 0;
    if (!parseLine(body.substr(pos, nl - pos), key, value))
      return why = "line " + std::to_string(lineNo) + " is not key=value", false;
    // A repeated key counts as damage; neither value is preferred over the other.
    if (!out.emplace(key, value).second)
      return why = "line " + std::to_string(lineNo) + " repeats a key", false;
    pos = nl + 1;
  }
  return true;
}

// Missing means a fresh start, while Failed is handled by open() like a damaged file.
enum class ReadResult { Ok, Missing, Failed };

ReadResult readFile(const fs::path& file, std::string& out, std::string& why) {
  out.clear();
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: a plain file stands where a folder should be; there is no prefs file either way.
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
    why = "cannot read: " + errText(errno);
    return ReadResult::Failed;
  }
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = "cannot read: " + errText(errno);
      ::close(fd);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    // Checked after each chunk, so memory use passes the 4 MiB limit by at most one 16 KiB buffer.
    if (out.size() > kMaxFileBytes) {
      why = "too large to be a prefs file";
      ::close(fd);
      return ReadResult::Failed;
    }
  }
  ::close(fd);
  return ReadResult::Ok;
}

// A new, renamed or removed entry lives in the folder, and syncing the file alone does not make it
// durable.
bool syncFolder(const fs::path& dir, std::string& why) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return why = "opening folder " + dir.string() + ": " + errText(errno), false;
  bool ok = ::fsync(fd) == 0;
  if (!ok) why = "syncing folder " + dir.string() + ": " + errText(errno);
  ::close(fd);
  return ok;
}

// Creates, fills and fsyncs `file` (truncating it). Removes it again on failure.
bool writeSynced(const fs::path& file, std::string_view bytes, std::string& why) {
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return why = "creating " + file.string() + ": " + errText(errno), false;
  bool ok = true;
  // write() may accept just part of the bytes, so the loop resumes at done; an interrupted call is
  // simply repeated.
  for (std::size_t done = 0; ok && done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = "writing " + file.string() + ": " + errText(errno);
      ok = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  if (ok && ::fsync(fd) != 0) why = "syncing " + file.string() + ": " + errText(errno), ok = false;
  // close() comes first in the condition so that the descriptor is released even after an earlier
  // error; testing ok second keeps the first reason in why.
  if (::close(fd) != 0 && ok) why = "closing " + file.string() + ": " + errText(errno), ok = false;
  if (!ok) ::unlink(file.c_str());
  return ok;
}

// Creates the missing folders of `dir`, making each new entry durable in its parent.
bool makeFolders(const fs::path& dir, std::string& why) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  fs::path parent = dir.parent_path();
  // Works from the top down: for a/b/c with just a present, b is created and synced into a before
  // c is tried. The comparison with dir stops the recursion at the root, which is its own parent.
  if (!parent.empty() && parent != dir && !makeFolders(parent, why)) return false;
  if (::mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
    return why = "creating folder " + dir.string() + ": " + errText(errno), false;
  // EEXIST is let through above because another process may have created the folder meanwhile;
  // this check catches a plain file of that name.
  if (!fs::is_directory(dir, ec)) return why = "creating folder " + dir.string() + ": not a folder", false;
  return syncFolder(parent.empty() ? fs::path(".") : parent, why);
}

bool removeIfThere(const fs::path& file, std::string& why) {
  if (::unlink(file.c_str()) == 0 || errno == ENOENT) return true;
  why = "removing " + file.string() + ": " + errText(errno);
  return false;
}

// Makes `bak` a second name (or a synced copy) of `main`.
bool keepBackup(const fs::path& main, const fs::path& bak, std::string& why) {
  // link() refuses an existing target, so the old backup has to go first; the main file is still
  // whole during that gap.
  if (!removeIfThere(bak, why)) return false;
  // After linking, both names share one file. The later rename in writeMain() replaces just the
  // main name and leaves the old contents under .bak; writing into the main file in place would
  // change the backup too.
  if (::link(main.c_str(), bak.c_str()) == 0) return true;
  // Some file systems have no hard links; a copy does the same job.
  std::string bytes, readWhy;
  if (readFile(main, bytes, readWhy) != ReadResult::Ok)
    return why = "backing up " + main.string() + ": " + readWhy, false;
  // The copy gets its final name once it is complete and synced, so a crash cannot leave half a
  // file under .bak.
  fs::path tmp = withSuffix(bak, ".tmp");
  if (!writeSynced(tmp, bytes, why)) return false;
  if (::rename(tmp.c_str(), bak.c_str()) != 0) {
    why = "renaming " + tmp.string() + ": " + errText(errno);
    ::unlink(tmp.c_str());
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
  // symlink_status() does not follow links, so a dangling link also counts as a taken name. The
  // second file of the same second ends in -2, the third in -3.
  for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n)
    name = withSuffix(base, "-" + std::to_string(n));
  return name;
}

}  // namespace

PrefsStore::PrefsStore(LogFn log) : log_(std::move(log)) {}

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
  fs::path home;
  // An empty HOME is treated as unset; next comes the user's passwd entry, and the current folder
  // is the last resort.
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  } else {
    home = ".";
  }
  return home / ".local" / "share" / "kindlefrost" / "prefs.txt";
}

// Returns true when the file was read or does not exist, and false when it was damaged, even if
// the backup then restored the values. The state of an earlier open() is dropped first.
bool PrefsStore::open(const fs::path& file) {
  path_ = file;
  values_.clear();
  purgeBackup_ = false;
  mainStuck_ = false;
  const fs::path bak = withSuffix(file, ".bak");

  // Leftovers of a save that was cut short; the main file is still whole.
  for (const fs::path& stale : {withSuffix(file, ".tmp"), withSuffix(bak, ".tmp")}) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(stale, ec))) continue;
    if (fs::remove(stale, ec))
      log("prefs: removed " + stale.string() + " left by an interrupted save");
    else
      log("prefs: cannot remove " + stale.string() + " left by an interrupted save: " + ec.message());
  }

  std::string bytes, why;
  ReadResult read = readFile(file, bytes, why);
  // The backup is not consulted here: a save replaces the main file by rename and never leaves a
  // moment without one.
  if (read == ReadResult::Missing) return true;
  if (read == ReadResult::Ok && parse(bytes, values_, why)) return true;

  // Damaged: keep it for inspection, never write over it.
  std::string line = "prefs: " + file.string() + " is damaged (" + why + "); ";
  fs::path aside = asideName(file);
  if (::rename(file.c_str(), aside.c_str()) == 0) {
    line += "moved it to " + aside.string() + "; ";
  } else {
    // With the damaged file still under the main name, any save would destroy it, so flush()
    // refuses until the store is opened again.
    mainStuck_ = true;
    line += "cannot move it aside (" + errText(errno) + "), so it will not be saved over; ";
  }

  std::string bakBytes, bakWhy;
  ReadResult bakRead = readFile(bak, bakBytes, bakWhy);
  if (bakRead == ReadResult::Ok && parse(bakBytes, values_, bakWhy)) {
    line += "restored " + std::to_string(values_.size()) + " keys from " + bak.string();
    log(line);
    // Put the restored state back under the main name so a crash before the next save keeps it.
    if (!mainStuck_) writeMain(bakBytes, Backup::Leave);
    return false;
  }
  // A parse that fails halfway leaves the entries it had already read, and these must not pass for
  // defaults.
  values_.clear();
  if (bakRead == ReadResult::Missing) {
    line += "no backup, starting from defaults";
  } else {
    fs::path bakAside = asideName(bak);
    line += "backup is damaged too (" + bakWhy + ")";
    if (::rename(bak.c_str(), bakAside.c_str()) == 0) line += ", moved it to " + bakAside.string();
    line += "; starting from defaults";
  }
  log(line);
  return false;
}

bool PrefsStore::flush() {
  if (path_.empty()) return true;  // never opened: a memory-only store (headless runs, tests)
  if (mainStuck_) {
    log("prefs: not saving " + path_.string() +
        ": it is damaged and could not be moved aside; move it away by hand");
    return false;
  }
  if (!writeMain(serialize(values_), purgeBackup_ ? Backup::Purge : Backup::Rotate)) return false;
  // Cleared only after success, so a failed save tries again to remove the old backup next time.
  purgeBackup_ = false;
  return true;
}

// Rotate turns the current main file into the backup, Purge deletes the backup, and Leave keeps it
// untouched, which open() uses so that the backup it just restored from stays as a second copy.
bool PrefsStore::writeMain(const std::string& bytes, Backup backup) {
  const fs::path dir = folderOf(path_);
  const fs::path tmp = withSuffix(path_, ".tmp");
  const fs::path bak = withSuffix(path_, ".bak");
  std::string why;
  auto fail = [&] {
    log("prefs: could not save " + path_.string() + " (" + why + "); the previous file is kept");
    return false;
  };

  if (!makeFolders(dir, why)) return fail();
  // The new contents are complete and on disk before the backup or the main file is touched, so a
  // full disk costs nothing but the temporary file.
  if (!writeSynced(tmp, bytes, why)) return fail();

  struct stat st {};
  bool hadMain = ::lstat(path_.c_str(), &st) == 0;
  // After deleteAll() the old state may not survive anywhere, so drop it before the swap.
  bool backupOk = true;
  if (backup == Backup::Purge) backupOk = removeIfThere(bak, why);
  if (backup == Backup::Rotate && hadMain) backupOk = keepBackup(path_, bak, why);
  // A failed purge or rotation ends the save before the swap, so the main file keeps its old
  // contents.
  if (!backupOk) {
    ::unlink(tmp.c_str());
    return fail();
  }
  // rename() replaces the target atomically: a reader sees either the old file or the new one,
  // never a mixture.
  if (::rename(tmp.c_str(), path_.c_str()) != 0) {
    why = "renaming " + tmp.string() + ": " + errText(errno);
    ::unlink(tmp.c_str());
    return fail();
  }
  // A backup without a main file before it predates the current state; it must not come back.
  if (backup == Backup::Rotate && !hadMain) removeIfThere(bak, why);
  // One sync covers both the swap and the backup change, since they share this folder. On failure
  // the new file is already in place, but false tells the caller that it may not last.
  if (!syncFolder(dir, why)) {
    log("prefs: saved " + path_.string() + " but it may not survive a power cut (" + why + ")");
    return false;
  }
  return true;
}

int PrefsStore::getInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

// Changes memory alone; the value reaches the disk with the next successful flush().
void PrefsStore::setInt(const std::string& key, int value) {
  values_[key] = value;
}

bool PrefsStore::hasKey(const std::string& key) const {
  return values_.contains(key);
}

void PrefsStore::deleteAll() {
  values_.clear();
  // Values set after this still get saved: deleteAll(), setInt("a", 1) and flush() leave a file
  // with just a=1 and no .bak beside it.
  purgeBackup_ = true;
}

}  // namespace engine
