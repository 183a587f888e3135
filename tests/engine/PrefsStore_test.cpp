#include "engine/core/PrefsStore.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using engine::PrefsStore;
using Values = std::map<std::string, int>;

namespace {

// Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the caller goes on.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Folder order is unspecified, so callers check the count before using an element. The prefix must
// match from the start: "prefs.txt.corrupt-" does not pick up "prefs.txt.bak.corrupt-".
std::vector<fs::path> filesNamed(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with(prefix)) out.push_back(e.path());
  return out;
}

class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, which is why it gets the string's own writable
    // buffer and dir is set only afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    file = dir / "prefs.txt";
  }
  void TearDown() override { fs::remove_all(dir); }

  PrefsStore::LogFn capture() {
    // The callback holds the fixture pointer, so a store using it must not outlive the test.
    return [this](const std::string& line) { logs.push_back(line); };
  }

  // The exact bytes a save of `v` produces, made in a scratch folder.
  std::string savedBytes(const Values& v) {
    // A folder of its own keeps this save's side files away from the ones the tests count in dir.
    fs::path scratch = dir / "scratch" / "prefs.txt";
    PrefsStore s(capture());
    s.open(scratch);
    for (const auto& [k, x] : v) s.setInt(k, x);
    // This has to be EXPECT, since the ASSERT macros work only in functions returning void.
    EXPECT_TRUE(s.flush());
    std::string bytes = readBytes(scratch);
    fs::remove_all(dir / "scratch");
    return bytes;
  }

  fs::path dir, file;
  std::vector<std::string> logs;
};

TEST_F(PrefsStoreTest, FileFormatIsStable) {
  // Checksum taken with an outside CRC-32 tool, so the format matches its documentation.
  const std::string golden =
      "# kindlefrost prefs v1\n"
      "\\#x\\\\y=-2147483648\n"
      "a\\=b\\nc=7\n"
      "music.volume=80\n"
      "鰀黮=-3\n"
      "# crc32 563ADA0A\n";
  // Keys come out in the map's byte order, with the non-ASCII one last and unescaped. A leading #,
  // a backslash, an equals sign and a newline are escaped, so the key #x\y is written as \#x\\y.
  const Values values{{"#x\\y", INT_MIN}, {"a=b\nc", 7}, {"music.volume", 80}, {"鰀黮", -3}};
  EXPECT_EQ(savedBytes(values), golden);

  writeBytes(file, golden);
  PrefsStore s(capture());
  EXPECT_TRUE(s.open(file));
  EXPECT_EQ(s.all(), values);
  EXPECT_TRUE(logs.empty());
}

TEST_F(PrefsStoreTest, RoundTripKeepsEveryKeyAndValue) {
  // The keys imitate the format itself: an empty one, ones that read like the header or checksum
  // line, and ones with equals signs or line ends. A backslash followed by n must come back as two
  // characters, not as a newline.
  const Values values{{"鰀黮", -1},
                      {"", 0},
                      {"max", INT_MAX},
                      {"min", INT_MIN},
                      {"back\\slash\\n-not-a-newline\\", 5},
                      {"cr\rlf\r\n", 6},
                      {"==", 7},
                      {"# crc32 00000000", 8},
                      {"# kindlefrost prefs v1", 9},
                      {"tail=", 10}};
  {
    // This store is gone before the next one opens, so the values checked below can only come from
    // the file.
    PrefsStore s(capture());
    EXPECT_TRUE(s.open(file));
    for (const auto& [k, v] : values) s.setInt(k, v);
    s.setInt("max", 1);  // overwritten below: the last value wins
    s.setInt("max", INT_MAX);
    ASSERT_TRUE(s.flush());
  }
  PrefsStore s(capture());
  EXPECT_TRUE(s.open(file));
  EXPECT_EQ(s.all(), values);
  EXPECT_EQ(s.getInt("鰀黮", 99), -1);
  EXPECT_EQ(s.getInt("absent", 42), 42);
  EXPECT_TRUE(s.hasKey(""));
  EXPECT_FALSE(s.hasKey("absent"));
  EXPECT_EQ(s.path(), file);
  EXPECT_TRUE(logs.empty());
}

TEST_F(PrefsStoreTest, NeverOpenedStoreStaysInMemory) {
  PrefsStore s(capture());
  s.setInt("k", 1);
  // With no path there is nothing to write, and flush() counts that as success.
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(s.getInt("k", 0), 1);
  EXPECT_TRUE(s.path().empty());
  EXPECT_TRUE(logs.empty());
}

TEST_F(PrefsStoreTest, MissingFileIsEmptyAndSaveCreatesFolders) {
  file = dir / "a" / "b" / "prefs.txt";
  {
    PrefsStore s(capture());
    EXPECT_TRUE(s.open(file));
    EXPECT_TRUE(s.all().empty());
    s.setInt("k", 1);
    EXPECT_TRUE(s.flush());
  }
  PrefsStore again(capture());
  EXPECT_TRUE(again.open(file));
  EXPECT_EQ(again.getInt("k", 0), 1);
  EXPECT_TRUE(logs.empty());
}

struct DamageCase {
  const char* name;
  enum { Good, Empty, Truncated, BitFlipped } main;
  enum { NoBak, GoodBak, BadBak } bak;
  bool staleTmp;
  bool expectBackupValues;  // else empty, or the main values when the main is good
  const char* logHas;
};

class PrefsStoreDamageTest : public PrefsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsStoreDamageTest, RecoversAndKeepsTheDamagedFile) {
  const DamageCase& c = GetParam();
  const Values mainValues{{"鰀黮", 5}, {"level", 12}, {"lives", -2}};
  const Values bakValues{{"level", 11}};
  const std::string good = savedBytes(mainValues);

  std::string damaged;
  switch (c.main) {
    case DamageCase::Good:
      damaged = good;
      break;
    case DamageCase::Empty:
      break;
    case DamageCase::Truncated:
      damaged = good.substr(0, good.size() / 2);
      break;
    case DamageCase::BitFlipped:
      damaged = good;
      damaged[damaged.find("level=12") + 6] ^= 0x01;  // still valid syntax: only the checksum sees it
      break;
  }
  writeBytes(file, damaged);
  const std::string bakGood = savedBytes(bakValues);
  if (c.bak == DamageCase::GoodBak) writeBytes(dir / "prefs.txt.bak", bakGood);
  if (c.bak == DamageCase::BadBak) writeBytes(dir / "prefs.txt.bak", bakGood.substr(0, bakGood.size() - 3));
  if (c.staleTmp) writeBytes(dir / "prefs.txt.tmp", good.substr(0, 10));
  logs.clear();

  const Values expected = c.main == DamageCase::Good ? mainValues
                          : c.expectBackupValues     ? bakValues
                                                     : Values{};
  auto store = std::make_unique<PrefsStore>(capture());
  PrefsStore& s = *store;
  EXPECT_EQ(s.open(file), c.main == DamageCase::Good);
  EXPECT_EQ(s.all(), expected);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find(c.logHas), std::string::npos) << logs[0];
  EXPECT_NE(logs[0].find(file.string()), std::string::npos) << logs[0];
  EXPECT_FALSE(fs::exists(dir / "prefs.txt.tmp"));

  // The damaged file is kept as it was, also after the next save.
  const auto aside = filesNamed(dir, "prefs.txt.corrupt-");
  ASSERT_EQ(aside.size(), c.main == DamageCase::Good ? 0u : 1u);
  s.setInt("after", 1);
  ASSERT_TRUE(s.flush());
  if (!aside.empty()) {
    EXPECT_EQ(readBytes(aside[0]), damaged);
  }
  if (c.bak == DamageCase::BadBak) {
    EXPECT_EQ(filesNamed(dir, "prefs.txt.bak.corrupt-").size(), 1u);
  }

  // The recovered state is what a restart sees, quietly.
  store.reset();
  logs.clear();
  Values afterSave = expected;
  afterSave["after"] = 1;
  PrefsStore restarted(capture());
  EXPECT_TRUE(restarted.open(file));
  EXPECT_EQ(restarted.all(), afterSave);
  EXPECT_TRUE(logs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsStoreDamageTest,
    ::testing::Values(
        DamageCase{"EmptyFile", DamageCase::Empty, DamageCase::NoBak, false, false, "empty file"},
        DamageCase{"Truncated", DamageCase::Truncated, DamageCase::NoBak, false, false, "truncated"},
        DamageCase{"BitFlipped", DamageCase::BitFlipped, DamageCase::NoBak, false, false,
                   "checksum mismatch"},
        DamageCase{"BadMainGoodBackup", DamageCase::BitFlipped, DamageCase::GoodBak, false, true,
                   "restored 1 keys from"},
        DamageCase{"BadMainNoBackup", DamageCase::Truncated, DamageCase::NoBak, false, false,
                   "no backup, starting from defaults"},
        DamageCase{"BadMainBadBackup", DamageCase::Truncated, DamageCase::BadBak, false, false,
                   "backup is damaged too"},
        DamageCase{"StaleTmp", DamageCase::Good, DamageCase::GoodBak, true, false, "interrupted save"}),
    [](const auto& info) { return std::string(info.param.name); });

// One way for a save to fail, with or without an older file that has to survive it.
struct WriteFailCase {
  const char* name;
  const char* file;  // under the test folder; "plain/" is a regular file standing where a folder must go
  bool hasOldFile;
  enum { Nothing, TempNameTaken, DiskFull } block;  // set up after open(), which clears stale temp files
};

class PrefsStoreWriteFailTest : public PrefsStoreTest, public ::testing::WithParamInterface<WriteFailCase> {};

TEST_P(PrefsStoreWriteFailTest, ReturnsFalseLogsAndKeepsTheOldFile) {
  const WriteFailCase& c = GetParam();
  file = dir / c.file;
  // A regular file named plain makes it impossible to create the folder plain/sub.
  writeBytes(dir / "plain", "not a folder");
  const std::string old = savedBytes({{"a", 1}});
  if (c.hasOldFile) writeBytes(file, old);

  PrefsStore s(capture());
  s.open(file);
  s.setInt("a", 2);
  s.setInt("b", 3);
  logs.clear();

  // The size limit and the signal handler belong to the whole process. Both are put back right
  // after flush(), before any check can write output under the tiny limit.
  rlimit savedLimit{};
  ::getrlimit(RLIMIT_FSIZE, &savedLimit);
  // By default SIGXFSZ ends the process; when it is ignored, the write returns an error instead.
  auto savedSignal = ::signal(SIGXFSZ, SIG_IGN);
  // The folder is not empty, so it can neither be opened for writing nor be removed by a plain
  // remove.
  if (c.block == WriteFailCase::TempNameTaken) fs::create_directories(dir / "prefs.txt.tmp" / "in-use");
  if (c.block == WriteFailCase::DiskFull) {
    // Writes past 8 bytes now fail with EFBIG, as they would on a full disk.
    rlimit tiny = savedLimit;
    // Only the soft limit is lowered, since an ordinary process could not raise a lowered hard
    // limit again.
    tiny.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
  }
  const bool saved = s.flush();
  ::setrlimit(RLIMIT_FSIZE, &savedLimit);
  ::signal(SIGXFSZ, savedSignal);

  EXPECT_FALSE(saved);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("could not save " + file.string()), std::string::npos) << logs[0];
  if (c.hasOldFile) {
    EXPECT_EQ(readBytes(file), old);
    EXPECT_FALSE(fs::exists(dir / "prefs.txt.bak"));  // nothing rotated either
  }
  // With TempNameTaken the temp name is the folder this test made, so it is expected to remain.
  if (c.block != WriteFailCase::TempNameTaken) {
    EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
  }
  EXPECT_EQ(s.getInt("a", 0), 2);  // kept in memory for a later try
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PrefsStoreWriteFailTest,
    ::testing::Values(WriteFailCase{"FolderCannotBeCreated", "plain/sub/prefs.txt", false,
                                    WriteFailCase::Nothing},
                      WriteFailCase{"TempNameTaken", "prefs.txt", true, WriteFailCase::TempNameTaken},
                      WriteFailCase{"DiskFull", "prefs.txt", true, WriteFailCase::DiskFull}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, DeleteAllStaysDeletedEvenWhenTheFileIsLaterDamaged) {
  {
    PrefsStore s(capture());
    s.open(file);
    s.setInt("a", 1);
    ASSERT_TRUE(s.flush());
    s.setInt("b", 2);
    ASSERT_TRUE(s.flush());  // the backup now holds the old keys
    ASSERT_TRUE(fs::exists(dir / "prefs.txt.bak"));
    s.deleteAll();
    EXPECT_TRUE(s.all().empty());
    s.setInt("fresh", 1);
    ASSERT_TRUE(s.flush());
  }
  {
    PrefsStore restarted(capture());
    EXPECT_TRUE(restarted.open(file));
    EXPECT_EQ(restarted.all(), (Values{{"fresh", 1}}));
  }

  // Even falling back to the backup must not bring "a" or "b" back.
  writeBytes(file, "# kindlefrost prefs v1\n");
  logs.clear();
  PrefsStore recovered(capture());
  EXPECT_FALSE(recovered.open(file));
  EXPECT_FALSE(recovered.hasKey("a"));
  EXPECT_FALSE(recovered.hasKey("b"));
  EXPECT_EQ(logs.size(), 1u);
}

TEST_F(PrefsStoreTest, DefaultPathFollowsXdgDataHome) {
  struct Case {
    const char* xdg;  // nullptr = unset
    const char* expected;
  };
  // An empty or relative XDG_DATA_HOME is treated as if unset, and the path then comes from HOME.
  const Case cases[] = {{"/data", "/data/kindlefrost/prefs.txt"},
                        {nullptr, "/home/player/.local/share/kindlefrost/prefs.txt"},
                        {"", "/home/player/.local/share/kindlefrost/prefs.txt"},
                        {"relative/ignored", "/home/player/.local/share/kindlefrost/prefs.txt"}};
  // The value is copied because a later setenv may invalidate getenv's pointer. nullopt keeps
  // "unset" apart from "set but empty", so restore can bring back either.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto oldXdg = saved("XDG_DATA_HOME"), oldHome = saved("HOME");
  ::setenv("HOME", "/home/player", 1);
  for (const Case& c : cases) {
    if (c.xdg)
      ::setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PrefsStore::defaultPath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v)
      ::setenv(name, v->c_str(), 1);
    else
      ::unsetenv(name);
  };
  restore("XDG_DATA_HOME", oldXdg);
  restore("HOME", oldHome);
}

// A child saves increasing counters until it is killed at a random moment; every reopen must see
// one whole saved state, never older than the last save the child reported done.
TEST_F(PrefsStoreTest, KillDuringSavesLeavesOneWholeState) {
  auto expectConsistent = [](const Values& v, int counter) {
    const Values whole{
        {"counter", counter}, {"鰀黮", -counter}, {"triple", counter * 3}, {"mix", counter ^ 0x5A5A}};
    EXPECT_EQ(v, counter == 0 ? Values{} : whole);
  };
  std::mt19937 rng(20240607);
  int last = 0;  // counter seen on disk after the previous kill
  // KF_KILL_ROUNDS=1000 for the long run (docs/testing.md).
  const char* roundsEnv = std::getenv("KF_KILL_ROUNDS");
  const int rounds = roundsEnv ? std::max(1, std::atoi(roundsEnv)) : 30;
  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      PrefsStore s([](const std::string&) {});
      s.open(file);
      for (int n = s.getInt("counter", 0) + 1;; ++n) {
        if (n % 4 == 0) s.deleteAll();  // also cover the save that drops the backup
        s.setInt("counter", n);
        s.setInt("鰀黮", -n);
        s.setInt("triple", n * 3);
        s.setInt("mix", n ^ 0x5A5A);
        if (!s.flush()) ::_exit(3);
        if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(4);
      }
    }
    ::close(fds[1]);
    int confirmed = last, n = 0;
    pollfd p{fds[0], POLLIN, 0};
    // Let at least one save finish, then kill at a random point of the following ones.
    if (::poll(&p, 1, 2000) == 1 && ::read(fds[0], &n, sizeof n) == sizeof n) confirmed = n;
    ::usleep(std::uniform_int_distribution<int>(0, 12000)(rng));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;
    while (::read(fds[0], &n, sizeof n) == sizeof n) confirmed = n;
    ::close(fds[0]);

    logs.clear();
    PrefsStore s(capture());
    EXPECT_TRUE(s.open(file)) << "round " << round;
    for (const auto& line : logs) EXPECT_NE(line.find("interrupted save"), std::string::npos) << line;
    const int now = s.getInt("counter", 0);
    EXPECT_GE(now, confirmed) << "round " << round;
    EXPECT_LE(now, confirmed + 1) << "round " << round;  // the save in flight may have landed
    expectConsistent(s.all(), now);

    // The backup is a whole earlier state too.
    if (fs::exists(dir / "prefs.txt.bak")) {
      fs::create_directories(dir / "bakcheck");
      fs::copy_file(dir / "prefs.txt.bak", dir / "bakcheck" / "prefs.txt",
                    fs::copy_options::overwrite_existing);
      PrefsStore b(capture());
      EXPECT_TRUE(b.open(dir / "bakcheck" / "prefs.txt"));
      EXPECT_LE(b.getInt("counter", 0), now);  // equal when killed between backup and swap
      expectConsistent(b.all(), b.getInt("counter", 0));
    }
    if (HasFailure()) break;
    last = now;
  }
}

}  // namespace

// Two copies of the game on one store: the second must not write back its stale values when it
// quits after the first has saved progress.
TEST_F(PrefsStoreTest, SecondCopyOnOneStoreReadsButNeverSaves) {
  auto first = std::make_unique<PrefsStore>(capture());
  first->open(file);
  first->setInt("saveScence", 1);
  ASSERT_TRUE(first->flush());
  EXPECT_FALSE(first->readOnly());
  EXPECT_TRUE(first->notice().empty());
  logs.clear();

  PrefsStore second(capture());
  second.open(file);
  EXPECT_TRUE(second.readOnly());
  EXPECT_EQ(second.getInt("saveScence", 0), 1);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("another running copy"), std::string::npos) << logs[0];
  EXPECT_FALSE(second.notice().empty());

  first->setInt("saveScence", 2);
  ASSERT_TRUE(first->flush());
  first.reset();
  const std::string saved = readBytes(file);
  second.setInt("other", 5);
  EXPECT_FALSE(second.flush());  // quitting: nothing written, nothing logged again
  EXPECT_FALSE(second.flush());
  EXPECT_EQ(readBytes(file), saved);
  EXPECT_EQ(logs.size(), 1u);

  PrefsStore later(capture());
  later.open(file);
  EXPECT_EQ(later.getInt("saveScence", 0), 2);
  EXPECT_FALSE(later.hasKey("other"));
}

// A folder, pipe or link at the store's names is neither read (a pipe would hang start-up) nor
// renamed, replaced or removed; the store stays in memory and says so.
TEST_F(PrefsStoreTest, NonRegularFilesAtItsNamesAreLeftAlone) {
  enum Kind { Folder, Fifo, Link };
  struct Case {
    const char* name;
    const char* at;  // which name gets the odd file
    Kind kind;
  };
  const Case cases[] = {{"folder", "prefs.txt", Folder},
                        {"pipe", "prefs.txt", Fifo},
                        {"link", "prefs.txt", Link},
                        {"pipe as backup", "prefs.txt.bak", Fifo},
                        {"folder as temp", "prefs.txt.tmp", Folder}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path odd = dir / c.at;
    writeBytes(dir / "target", "outside");
    if (c.kind == Folder) fs::create_directories(odd / "inside");
    if (c.kind == Fifo) {
      ASSERT_EQ(::mkfifo(odd.c_str(), 0644), 0);
    }
    if (c.kind == Link) fs::create_symlink(dir / "target", odd);
    const auto type = fs::symlink_status(odd).type();

    std::string why;
    EXPECT_FALSE(PrefsStore::checkPath(file, why));
    EXPECT_NE(why.find(odd.string()), std::string::npos) << why;

    logs.clear();
    PrefsStore s(capture());
    s.open(file);
    s.setInt("k", 1);
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(s.getInt("k", 0), 1);
    EXPECT_FALSE(s.notice().empty());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("not a regular file"), std::string::npos) << logs[0];
    EXPECT_EQ(fs::symlink_status(odd).type(), type);
    EXPECT_TRUE(filesNamed(dir, "prefs.txt.corrupt-").empty());
    EXPECT_EQ(readBytes(dir / "target"), "outside");
  }
}

// What a save needs, checked before a run: the folder, not the file.
TEST_F(PrefsStoreTest, CheckPathLooksAtWhatASaveNeeds) {
  std::string why;
  EXPECT_TRUE(PrefsStore::checkPath(dir / "new" / "deeper" / "prefs.txt", why)) << why;
  writeBytes(file, savedBytes({{"a", 1}}));
  fs::permissions(file, fs::perms::owner_read);  // a read-only file in a writable folder saves fine
  EXPECT_TRUE(PrefsStore::checkPath(file, why)) << why;
  {
    PrefsStore s(capture());
    s.open(file);
    s.setInt("a", 2);
    EXPECT_TRUE(s.flush());
  }
  writeBytes(dir / "plain", "x");
  EXPECT_FALSE(PrefsStore::checkPath(dir / "plain" / "prefs.txt", why));
  EXPECT_NE(why.find("is not a folder"), std::string::npos) << why;
  if (::geteuid() != 0) {  // root writes into read-only folders anyway
    fs::create_directories(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(PrefsStore::checkPath(dir / "locked" / "prefs.txt", why));
    EXPECT_NE(why.find("does not let this game create files"), std::string::npos) << why;
    fs::permissions(dir / "locked", fs::perms::owner_all);
  }
}

// Refuses every rename (a folder that turned read-only during play).
struct NoRenameOps : engine::PrefsFileOps {
  bool refuse = true;
  int rename(const char* from, const char* to) override {
    if (refuse) return errno = EACCES, -1;
    return PrefsFileOps::rename(from, to);
  }
};

TEST_F(PrefsStoreTest, FailedSavesKeepProgressRetryAndTellThePlayerOnce) {
  PrefsStore s(capture());
  NoRenameOps ops;
  s.setFileOps(&ops);
  s.open(file);
  s.setInt("saveScence", 3);
  EXPECT_FALSE(s.flush());
  const int serial = s.noticeSerial();
  EXPECT_NE(s.notice().find("could not be saved"), std::string::npos) << s.notice();
  s.setInt("saveScence", 4);
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(s.noticeSerial(), serial);  // once, not on every save
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));

  ops.refuse = false;
  EXPECT_TRUE(s.flush());
  EXPECT_TRUE(s.notice().empty());
  PrefsStore later(capture());
  s.setFileOps(nullptr);
  s.open(dir / "elsewhere.txt");  // lets go of the lock
  later.open(file);
  EXPECT_EQ(later.getInt("saveScence", 0), 4);
}

// The store never writes a file it would refuse to read back.
TEST_F(PrefsStoreTest, SetterRefusesWhatWouldPassTheFileLimit) {
  const std::string half(PrefsStore::kMaxFileBytes / 2, 'k');
  {
    PrefsStore s(capture());
    s.open(file);
    EXPECT_TRUE(s.setInt(half, 1));
    logs.clear();
    EXPECT_FALSE(s.setInt(half + "2", 1));
    EXPECT_FALSE(s.hasKey(half + "2"));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("limit"), std::string::npos);
    EXPECT_LT(logs[0].size(), 400u);  // the key is cut, not echoed whole
    EXPECT_TRUE(s.setInt(half, 2));   // changing a stored value still works
    EXPECT_TRUE(s.setInt("small", 7));
    ASSERT_TRUE(s.flush());
  }
  EXPECT_LE(fs::file_size(file), PrefsStore::kMaxFileBytes);
  logs.clear();
  PrefsStore again(capture());
  EXPECT_TRUE(again.open(file));
  EXPECT_EQ(again.getInt(half, 0), 2);
  EXPECT_EQ(again.getInt("small", 0), 7);
  EXPECT_TRUE(logs.empty());
}

// The power goes after the first `budget` file operations of a save: later ones do nothing and
// fail. With `tornAt` set, the write that crosses that many bytes of the new file lands only in
// part. Syncs only count (the cut itself stands for the power loss).
struct PowerCutOps : engine::PrefsFileOps {
  int budget = INT_MAX;
  long tornAt = -1;
  int used = 0;
  long written = 0;
  bool cut() {
    if (used >= budget) return errno = EIO, true;
    ++used;
    return false;
  }
  int open(const char* p, int f, mode_t m) override { return cut() ? -1 : PrefsFileOps::open(p, f, m); }
  ssize_t write(int fd, const void* b, size_t n) override {
    if (cut()) return -1;
    if (tornAt >= 0 && written + long(n) > tornAt) {
      ssize_t part = PrefsFileOps::write(fd, b, size_t(tornAt - written));
      budget = used;  // and then the lights go out
      (void)part;
      return errno = EIO, -1;
    }
    written += long(n);
    return PrefsFileOps::write(fd, b, n);
  }
  int fsync(int) override { return cut() ? -1 : 0; }
  int close(int fd) override {
    PrefsFileOps::close(fd);  // the descriptor goes either way
    return cut() ? -1 : 0;
  }
  int rename(const char* a, const char* b) override { return cut() ? -1 : PrefsFileOps::rename(a, b); }
  int link(const char* a, const char* b) override { return cut() ? -1 : PrefsFileOps::link(a, b); }
  int unlink(const char* p) override { return cut() ? -1 : PrefsFileOps::unlink(p); }
  int mkdir(const char* p, mode_t m) override { return cut() ? -1 : PrefsFileOps::mkdir(p, m); }
};

// Every point of a save where the power can go: each operation count, and the new file torn at
// each byte. Whatever survives must reopen as the old state or the new one, never a mix and never
// defaults while a good copy exists.
TEST_F(PrefsStoreTest, PowerCutAtEveryPointOfASaveKeepsOldOrNew) {
  const Values oldValues{{"saveScence", 2}, {"music", 80}, {"鰀黮", -3}};
  const Values newValues{{"saveScence", 3}, {"music", 80}, {"sound", 1}};
  struct Scenario {
    const char* name;
    bool previousFile, previousBackup, eraseFirst;
  };
  const Scenario scenarios[] = {{"first save", false, false, false},
                                {"save over a file", true, false, false},
                                {"save over a file and its backup", true, true, false},
                                {"save after erasing", true, true, true}};
  int cases = 0;
  for (const Scenario& sc : scenarios) {
    const std::string oldBytes = savedBytes(oldValues), bakBytes = savedBytes({{"saveScence", 1}});
    auto prepare = [&] {
      fs::remove_all(dir);
      fs::create_directories(dir);
      if (sc.previousFile) writeBytes(file, oldBytes);
      if (sc.previousBackup) writeBytes(dir / "prefs.txt.bak", bakBytes);
    };
    // One save with nothing cut, to learn how many operations and bytes it takes.
    auto save = [&](PowerCutOps& ops) {
      PrefsStore s([](const std::string&) {});
      s.open(file);
      s.setFileOps(&ops);
      if (sc.eraseFirst) s.deleteAll();
      for (const auto& [k, v] : newValues) s.setInt(k, v);
      return s.flush();
    };
    prepare();
    PowerCutOps whole;
    ASSERT_TRUE(save(whole)) << sc.name;
    const int ops = whole.used;
    const long bytes = whole.written;
    Values after = sc.previousFile && !sc.eraseFirst ? oldValues : Values{};
    for (const auto& [k, v] : newValues) after[k] = v;

    auto check = [&](const std::string& what) {
      SCOPED_TRACE(std::string(sc.name) + ", " + what);
      ++cases;
      PrefsStore s(capture());
      s.open(file);
      const Values got = s.all();
      if (sc.previousFile)
        EXPECT_TRUE(got == oldValues || got == after) << got.size() << " keys";
      else
        EXPECT_TRUE(got.empty() || got == after) << got.size() << " keys";
      EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
      return !::testing::Test::HasFailure();
    };
    for (int k = 0; k < ops; ++k) {
      prepare();
      PowerCutOps cutOps;
      cutOps.budget = k;
      save(cutOps);
      if (!check("cut after " + std::to_string(k) + " of " + std::to_string(ops) + " operations")) return;
    }
    for (long at = 0; at < bytes; ++at) {
      prepare();
      PowerCutOps cutOps;
      cutOps.tornAt = at;
      save(cutOps);
      if (!check("torn at byte " + std::to_string(at) + " of " + std::to_string(bytes))) return;
    }
  }
  RecordProperty("cases", cases);
  std::printf("power-cut cases enumerated: %d\n", cases);
}
