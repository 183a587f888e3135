/*
 * Checks PrefsStore against real files in a throwaway folder for each test. The basic tests fix
 * the byte format and the round trip, then two parameterized suites damage the files before open()
 * or block the write during flush(). The last test kills a saving child process again and again
 * and reopens what it left. Throughout, a store is opened, changed in memory and flushed, and a
 * second store on the same path then shows what really reached the disk. Log lines from the stores
 * gather in one shared vector, so tests clear it before the phase they want to judge.
 */
#include "engine/core/PrefsStore.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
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
  PrefsStore s(capture());
  // A missing file is a normal first start: open() returns true and logs nothing. The folders are
  // made by the save.
  EXPECT_TRUE(s.open(file));
  EXPECT_TRUE(s.all().empty());
  s.setInt("k", 1);
  EXPECT_TRUE(s.flush());
  PrefsStore again(capture());
  EXPECT_TRUE(again.open(file));
  EXPECT_EQ(again.getInt("k", 0), 1);
  EXPECT_TRUE(logs.empty());
}

// One starting state of the folder: the main file, its backup and perhaps a leftover temp file,
// with the text that the single log line must contain.
struct DamageCase {
  const char* name;
  enum { Good, Empty, Truncated, BitFlipped, Folder } main;
  enum { NoBak, GoodBak, BadBak } bak;
  bool staleTmp;
  bool expectBackupValues;  // else empty, or the main values when the main is good
  const char* logHas;
};

class PrefsStoreDamageTest : public PrefsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsStoreDamageTest, RecoversAndKeepsTheDamagedFile) {
  const DamageCase& c = GetParam();
  // The level is 12 in the main file and 11 in the backup, so the loaded value tells which of them
  // was used.
  const Values mainValues{{"鰀黮", 5}, {"level", 12}, {"lives", -2}};
  const Values bakValues{{"level", 11}};
  const std::string good = savedBytes(mainValues);

  // Stays empty for Empty, where it is written as a zero-byte file, and for Folder, where it is
  // not used.
  std::string damaged;
  switch (c.main) {
    case DamageCase::Good:
      damaged = good;
      break;
    case DamageCase::Empty:
      break;
    case DamageCase::Truncated:
      // Half the file no longer reaches the checksum line at the end.
      damaged = good.substr(0, good.size() / 2);
      break;
    case DamageCase::BitFlipped:
      damaged = good;
      // "level=" is six characters long, so this hits the digit 1 and turns it into 0: level=12
      // becomes level=02.
      damaged[damaged.find("level=12") + 6] ^= 0x01;  // still valid syntax: only the checksum sees it
      break;
    // A folder under the file's name can be neither read nor parsed as prefs.
    case DamageCase::Folder:
      break;
  }
  if (c.main == DamageCase::Folder)
    fs::create_directory(file);
  else
    writeBytes(file, damaged);
  const std::string bakGood = savedBytes(bakValues);
  if (c.bak == DamageCase::GoodBak) writeBytes(dir / "prefs.txt.bak", bakGood);
  // Losing three bytes removes the newline and two checksum digits.
  if (c.bak == DamageCase::BadBak) writeBytes(dir / "prefs.txt.bak", bakGood.substr(0, bakGood.size() - 3));
  if (c.staleTmp) writeBytes(dir / "prefs.txt.tmp", good.substr(0, 10));
  // savedBytes() logs into the same vector, and only what open() says should count.
  logs.clear();

  // A good main file wins even with a good backup beside it, as in the StaleTmp case.
  const Values expected = c.main == DamageCase::Good ? mainValues
                          : c.expectBackupValues     ? bakValues
                                                     : Values{};
  PrefsStore s(capture());
  // open() returns false for a damaged main file even when the backup restored the values.
  EXPECT_EQ(s.open(file), c.main == DamageCase::Good);
  EXPECT_EQ(s.all(), expected);
  // One start gives one line, also when main file and backup are both bad.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find(c.logHas), std::string::npos) << logs[0];
  EXPECT_NE(logs[0].find(file.string()), std::string::npos) << logs[0];
  EXPECT_FALSE(fs::exists(dir / "prefs.txt.tmp"));

  // The damaged file is kept as it was, also after the next save.
  const auto aside = filesNamed(dir, "prefs.txt.corrupt-");
  // An ASSERT, because aside[0] is used below for the Folder case.
  ASSERT_EQ(aside.size(), c.main == DamageCase::Good ? 0u : 1u);
  s.setInt("after", 1);
  ASSERT_TRUE(s.flush());
  if (c.main == DamageCase::Folder) {
    EXPECT_TRUE(fs::is_directory(aside[0]));
  } else if (!aside.empty()) {
    EXPECT_EQ(readBytes(aside[0]), damaged);
  }
  if (c.bak == DamageCase::BadBak) {
    EXPECT_EQ(filesNamed(dir, "prefs.txt.bak.corrupt-").size(), 1u);
  }

  // The recovered state is what a restart sees, quietly.
  logs.clear();
  // The first save after recovery must leave a normal file: recovered values plus the new key,
  // opened with true and no log.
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
        DamageCase{"Unreadable", DamageCase::Folder, DamageCase::NoBak, false, false, "cannot read"},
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
    // It takes a second save to get a backup, because the first has no older file to keep.
    s.setInt("b", 2);
    ASSERT_TRUE(s.flush());  // the backup now holds the old keys
    ASSERT_TRUE(fs::exists(dir / "prefs.txt.bak"));
    s.deleteAll();
    EXPECT_TRUE(s.all().empty());
    s.setInt("fresh", 1);
    // The save after deleteAll() must also deal with the backup, or the old keys would live on
    // there.
    ASSERT_TRUE(s.flush());
  }
  PrefsStore restarted(capture());
  EXPECT_TRUE(restarted.open(file));
  EXPECT_EQ(restarted.all(), (Values{{"fresh", 1}}));

  // Even falling back to the backup must not bring "a" or "b" back.
  writeBytes(file, "# kindlefrost prefs v1\n");
  logs.clear();
  PrefsStore recovered(capture());
  // A header without a checksum line counts as damage, so open() looks for the backup. The test
  // asks only that the deleted keys stay away, not that "fresh" survives.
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
  // All four values follow from the counter, so a mix of two saves cannot pass. Counter 5 needs
  // -5, 15 and 0x5A5F. Counter 0 means nothing was saved yet, and the store must be empty.
  auto expectConsistent = [](const Values& v, int counter) {
    const Values whole{
        {"counter", counter}, {"鰀黮", -counter}, {"triple", counter * 3}, {"mix", counter ^ 0x5A5A}};
    EXPECT_EQ(v, counter == 0 ? Values{} : whole);
  };
  // The fixed seed repeats the delays, though the exact moment of each kill still depends on
  // scheduling.
  std::mt19937 rng(20240607);
  int last = 0;  // counter seen on disk after the previous kill
  for (int round = 0; round < 30; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must not return into gtest, where its teardown would delete the folder under the
    // parent. It loops until killed or leaves through _exit.
    if (pid == 0) {
      ::close(fds[0]);
      PrefsStore s([](const std::string&) {});
      s.open(file);
      // Counting goes on from the value on disk, so counters keep rising from round to round.
      for (int n = s.getInt("counter", 0) + 1;; ++n) {
        if (n % 4 == 0) s.deleteAll();  // also cover the save that drops the backup
        s.setInt("counter", n);
        s.setInt("鰀黮", -n);
        s.setInt("triple", n * 3);
        s.setInt("mix", n ^ 0x5A5A);
        if (!s.flush()) ::_exit(3);
        // The number is sent only after flush() returned true, so whatever the parent reads was
        // already reported as saved.
        if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(4);
      }
    }
    ::close(fds[1]);
    // Starts from the last round's counter in case the child dies before reporting. The parent has
    // closed its write end, so the reading loop after the kill ends once the pipe is drained.
    int confirmed = last, n = 0;
    pollfd p{fds[0], POLLIN, 0};
    // Let at least one save finish, then kill at a random point of the following ones.
    if (::poll(&p, 1, 2000) == 1 && ::read(fds[0], &n, sizeof n) == sizeof n) confirmed = n;
    ::usleep(std::uniform_int_distribution<int>(0, 12000)(rng));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that gave up on a failed flush or pipe write exits with 3 or 4 and is caught here.
    EXPECT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;
    while (::read(fds[0], &n, sizeof n) == sizeof n) confirmed = n;
    ::close(fds[0]);

    logs.clear();
    PrefsStore s(capture());
    EXPECT_TRUE(s.open(file)) << "round " << round;
    // The kill may leave a temp file, so that message is accepted; one about damage is not.
    for (const auto& line : logs) EXPECT_NE(line.find("interrupted save"), std::string::npos) << line;
    const int now = s.getInt("counter", 0);
    EXPECT_GE(now, confirmed) << "round " << round;
    // If 7 was the last number reported, the disk may hold 7 or 8: save 8 can be complete with the
    // kill landing before its report.
    EXPECT_LE(now, confirmed + 1) << "round " << round;  // the save in flight may have landed
    expectConsistent(s.all(), now);

    // The backup is a whole earlier state too.
    if (fs::exists(dir / "prefs.txt.bak")) {
      fs::create_directories(dir / "bakcheck");
      // Opened as a main file in its own folder, the copy must stand alone, and the real files
      // stay untouched for the next round.
      fs::copy_file(dir / "prefs.txt.bak", dir / "bakcheck" / "prefs.txt",
                    fs::copy_options::overwrite_existing);
      PrefsStore b(capture());
      EXPECT_TRUE(b.open(dir / "bakcheck" / "prefs.txt"));
      EXPECT_LE(b.getInt("counter", 0), now);  // equal when killed between backup and swap
      expectConsistent(b.all(), b.getInt("counter", 0));
    }
    // Later rounds build on this one's files, so going on after a failure would only repeat it.
    if (HasFailure()) break;
    last = now;
  }
}

}  // namespace
