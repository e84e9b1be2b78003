/*
 * Runs the real storehost program in child processes and checks its exit status, output and error
 * text. Each test has its own home folder, where the settings, the database and the cipher key
 * live, so state passes from one process to the next only through those files. Short cases go
 * through run, which sends the input, closes it and collects the outcome. Tests on connection
 * counts, concurrent starts and killed writers hold HostProcess objects themselves, because
 * several processes must be alive at once.
 */
#include <deque>
#include <random>
#include <string>
#include <thread>

#include "platform/database/embedded_connection.h"
#include "tests/host/host_process.h"
#include "tests/support/clock_right.h"
#include "tests/support/odbc_source.h"
#include "tests/support/values.h"

namespace store::testing {
namespace {

using Words = std::vector<std::string>;

struct Host : Test {
  HostProcess::Outcome run(const Words& words, const std::string& input = "") {
    HostProcess host(home, words);
    if (!input.empty()) host.send(input);
    return host.finish();
  }
  // Success means status 0, exactly this output and nothing on the error stream.
  static auto Answers(const std::string& output) { return FieldsAre(0, output, ""); }
  // The pattern allows a single line feed, at the end, so the whole complaint must fit on one
  // line.
  static auto Complains(int status, const std::string& about) {
    return FieldsAre(status, "", AllOf(MatchesRegex("storehost: [^\n]*\n"), HasSubstr(about)));
  }
  // Opens the file that the host uses by default, to prepare or inspect it behind the host's back.
  std::unique_ptr<Connection> database() { return platform::open_embedded(home / "store.db", {}); }

  TemporaryFolder home;
};

TEST_F(Host, ReadsAndWritesValuesAsThePrototypeSays) {
  // Arguments passed by reference follow the result, separated by tabs, and \N stands for null
  // both ways. 8417069 is 0x806F2D: 0x4E2D for 中, 0x61 for the letter shifted by 8 bits and the
  // padding 0x80 shifted by 16, joined by a bitwise or. The 16 near the end is the length of two
  // characters at 8 bits each.
  const std::pair<Words, std::string> cases[] = {
      {{"call", "nvo_dnum", "of_bitwisexor", "-1", "15"}, "-16\n"},
      {{"call", "nvo_dnum", "22", "-5"}, "-101\n"},
      {{"call", "nvo_dnum", "21", "\\N"}, "\\N\n"},
      {{"call", "nvo_mps", "of_converttowordarray", "中a", "1,\\N"},
       "1\t8417069,0,0,0,0,0,0,0,0,0,0,0,0,0,16,0\n"},
      {{"call", "nvo_mps", "of_converttowordarray", "\\N", ""}, "1\t\n"},
      {{"call", "uo_file_time", "31", "", "2008-03-05 09:05:07.250", "\\N", "2008-03-05 09:05:07"},
       "false\t2008-03-05 09:05:07.250\t\\N\t2008-03-05 09:05:07\n"},
  };
  for (const auto& [words, answer] : cases) EXPECT_THAT(run(words), Answers(answer));
  EXPECT_FALSE(exists(home / "store.db")) << "only nvo_qv needs a database";
  // The second byte of 昞 is 0x5C, the code of a backslash, and must not be escaped on its own. A
  // real backslash comes back doubled, a tab as \x09 so that it cannot pass for a separator, and
  // bytes that form no character as lower-case escapes.
  EXPECT_THAT(run({"call", "nvo_qv", "of_xsubs", "a,\\xd6\\xd0\\x95\\x5c\\\\N\\x09\\xFF\\xaa\\xa1",
                   ",", "2"}),
              Answers("中昞\\\\N\\x09\\xff\\xaa\\xa1\n"));
}

TEST_F(Host, AnErrorIsOneLineThatSaysWhatWasExpected) {
  // Status 2 marks a call that could not be understood, status 1 one that ran and failed. Among
  // the refused values, 2147483648 is one above the largest 32-bit long, -1 does not fit an
  // unsigned one, and 2009 has no 29 February.
  const std::tuple<Words, int, std::string> cases[] = {
      {{}, 2, "expected startup, call or --help"},
      {{"startup", "now"}, 2, "no arguments"},
      {{"call", "nvo_dnum"}, 2, "CLASS FUNCTION"},
      {{"call", "nvo\nx", "of_es"}, 2, "nvo_dnum, nvo_mps, nvo_qv, uo_file_time"},
      {{"call", "nvo_dnum", "of_nothing"}, 2, "of_bitwiseand (27)"},
      {{"call", "nvo_dnum", "of_binary", "5"}, 2, "22 for string of_binary(long al_decimal)"},
      {{"call", "nvo_qv", "setlocaltime", ""}, 2, "no object function"},
      {{"call", "nvo_dnum", "27", "1"}, 2, "(long al_value1, long al_value2)"},
      {{"call", "nvo_dnum", "27", "1", "2147483648"}, 2, "for al_value2"},
      {{"call", "nvo_dnum", "21", "-1"}, 2, "for aul_decimal"},
      {{"call", "nvo_mps", "of_es", "a\\x00"}, 2, "for as_origmess"},
      {{"call", "nvo_mps", "of_es", "a\\b"}, 2, "for as_origmess"},
      {{"call", "nvo_mps", "of_es", "😀"}, 2, "for as_origmess"},
      {{"call", "nvo_qv", "of_settime", "2009-02-29 00:00:00"}, 2, "for adt_datetime"},
      {{"call", "nvo_mps", "of_rshift", "1", "31"}, 1, "20501: division by zero"},
  };
  for (const auto& [words, status, about] : cases)
    EXPECT_THAT(run(words), Complains(status, about));
}

TEST_F(Host, ABadSettingIsReportedWithItsLineAndLeftAsItIs) {
  const std::pair<std::string, std::string> cases[] = {
      {"[database\n", "line 1"},
      {"[database]\nfiel = 'x'\n", "line 2: unknown setting fiel"},
      {"[application]\n\nsystem_init = 1\n", "line 3: system_init must be true or false"},
      {"[application]\noem_flag = 40000\n", "line 2"},
      {"[workstation]\ncode_page = 437\n", "line 2: workstation.code_page must be 936 or 1252"},
      {"[workstation]\nclock = 'public'\n", "line 2"},
      {"[workstation]\ncode_page = 1252\n[application]\napptitle = '单店'\n", "line 4"},
      {"[registry.key]\nChain = 1\n", "line 2"},
  };
  for (const auto& [settings, about] : cases) {
    home.write("workstation.toml", settings);
    EXPECT_THAT(run({"startup"}), Complains(2, about));
    // The host may not rewrite or repair a file that it rejects.
    EXPECT_EQ(home.read("workstation.toml"), settings);
  }
}

TEST_F(Host, ANewWorkstationStartsUpEvenWhenSeveralProcessesMakeItTogether) {
  // HostProcess can be neither copied nor moved; a deque builds its elements in place and never
  // relocates them when it grows at the end.
  std::deque<HostProcess> hosts;
  for (int i = 0; i < 8; ++i)
    hosts.emplace_back(home, Words{"call", "nvo_qv", "of_new_encrypt", "abc"});
  for (HostProcess& host : hosts) {
    // A new process decrypts what each of the eight encrypted. If two of them had kept different
    // keys, at least one text would not come back as "abc".
    EXPECT_THAT(run({"call", "-"}, "nvo_qv\tof_new_decrypt\t" + host.finish().output),
                Answers("abc\n"));
  }
  // Only the owner may read or write the key.
  EXPECT_EQ(status(home / "cipher.key").permissions(), std::filesystem::perms(0600));
  // A count of 1 also shows that the eight finished processes are no longer counted as connected.
  EXPECT_THAT(
      run({"startup"}),
      FieldsAre(
          0,
          MatchesRegex(
              "is_distributed: false\nis_network: true\nremoteaccess: false\nis_branch: false\n"
              "is_distributed_model: \nserver_time: 2[-0-9 :.]+\nclock: private\nconnect_count: "
              "1\nconnect_machine_count: 1\n"),
          ""));
}

TEST_F(Host, AMismatchIsShownReadablyInEitherCodePageAndRefusesTheStartUp) {
  // The error must keep its Chinese text even under code page 1252, which has no such characters.
  for (const std::string page : {"936", "1252"}) {
    home.write("workstation.toml",
               "workstation.code_page = " + page +
                   "\n[registry.'HKEY_LOCAL_MACHINE\\Software\\StoreManager']\nChain = '1'\n");
    EXPECT_THAT(
        run({"startup"}),
        FieldsAre(1, "", AllOf(HasSubstr("Store Manager"), HasSubstr("客户端是[连锁总部]"))));
  }
}

TEST_F(Host, TheStartUpFollowsTheSettings) {
  // Stays open for the whole test as a second connection from "counter-7". The last start uses the
  // same net_address, so two connections are counted but only one machine.
  const auto neighbour =
      platform::open_embedded(home / "store.db", {"store", "store", "storehost", "counter-7"});
  // Committed before the host starts, since another connection sees only committed rows. The name
  // of branch 07 must then appear in the start-up report.
  neighbour->change("insert t_bd_branch_info values ('07', 'Señor')", {});
  neighbour->commit();

  home.write("workstation.toml", R"(
    application = {regkey = 'Shop', oem_flag = 5}
    registry.Shop = {Network = '0'})");
  EXPECT_THAT(run({"startup"}).output, HasSubstr("is_network: true\n"));

  // A branch, which the single store's database refuses at any but the first start.
  home.write("workstation.toml", R"(
    application = {regkey = 'Shop', system_init = false, g_branch_no = '07'}
    workstation = {code_page = 1252, net_address = 'counter-7'}
    registry.Shop = {Chain = '1', Branch = '1'})");
  EXPECT_THAT(run({"startup"}),
              FieldsAre(0,
                        AllOf(HasSubstr("is_distributed_model: Señor\n"),
                              EndsWith("connect_count: 2\nconnect_machine_count: 1\n")),
                        ""));
}

TEST_F(Host, TheSystemClockIsBeyondTheTestsReachAndItsRefusalFailsTheStartUp) {
  // The answer to a first call proves that the child is up, and its open input keeps it alive
  // while its rights are examined.
  HostProcess child(home, {"call", "-"});
  child.send("nvo_dnum\t22\t2\n");
  ASSERT_EQ(child.read_line(), "10\n");
  // This must stop the test before the start-up below: with the right, that start-up would set the
  // machine's real clock.
  ASSERT_FALSE(has_clock_right(getpid()) || has_clock_right(child.pid()));

  home.write("workstation.toml", "workstation.clock = 'system'");
  EXPECT_THAT(run({"startup"}), FieldsAre(1, "", HasSubstr("无法设置本机时间")));
}

TEST_F(Host, ADatabaseThatCannotBeOpenedFailsTheStartUp) {
  home.write("workstation.toml", "database.file = 'missing/store.db'");
  EXPECT_THAT(run({"startup"}), Complains(1, "missing/store.db"));
}

TEST_F(Host, ADataSourceTakesThePlaceOfTheFile) {
  const OdbcSource source(home);
  // Opened and dropped at once, just so that the database file exists before the data source is
  // used.
  database();
  home.write("workstation.toml", "[database]\nfile = 'unused.db'\ndsn = '" + source.name() + "'");
  EXPECT_THAT(run({"call", "nvo_qv", "of_set_sysvar", "STORE_MODEL", "2"}), Answers("true\n"));
  // Reads the default file directly, which proves that the write went through the data source and
  // not to unused.db.
  EXPECT_EQ(database()->select("select sys_var_value from t_sys_system", {}), SqlRow{"2"});
}

TEST_F(Host, CallsFromStandardInputStopAtTheFirstFailure) {
  // The third call divides by zero. The answers before it, an empty line and 10, are still
  // delivered, and the fourth call gives none.
  EXPECT_THAT(
      run({"call", "-"}, "nvo_dnum\t25\t\nnvo_dnum\t22\t2\nnvo_mps\t33\t1\t31\nnvo_dnum\t22\t3\n"),
      FieldsAre(1, "\n10\n", HasSubstr("20501")));
}

TEST_F(Host, FileTimesReadBackInANewProcess) {
  // The child inherits this environment, so both processes convert with the same zone.
  const ScopedEnvironment zone("TZ", "America/New_York");
  const std::string file = home.write("file");
  const std::string times = "\t1999-01-02 03:04:05\t2020-01-15 12:00:00\t2020-07-15 12:00:00\n";
  EXPECT_THAT(run({"call", "-"}, "uo_file_time\tof_file_set_times\t" + file + times),
              Answers("true\n"));
  // The three nulls only fill the places of the arguments that the call overwrites.
  EXPECT_THAT(run({"call", "uo_file_time", "of_file_get_times", file, "\\N", "\\N", "\\N"}),
              Answers("true" + times));
}

TEST_F(Host, AKilledProcessIsNoLongerCounted) {
  // Its input stays open, so it remains connected while a second process counts 2. After the kill
  // it had no chance to sign off, yet the count must return to 1.
  HostProcess other(home, {"call", "-"});
  other.send("nvo_qv\tof_get_connect_count\n");
  EXPECT_EQ(other.read_line(), "1\n");
  EXPECT_THAT(run({"call", "nvo_qv", "of_get_connect_count"}), Answers("2\n"));
  other.kill();
  EXPECT_THAT(run({"call", "nvo_qv", "of_get_connect_count"}), Answers("1\n"));
}

// Each writer takes turns between a variable of its own and one that all of them are adding.
TEST_F(Host, EightWritersThatGetKilledLoseNothingAndAddNothingTwice) {
  // Even writes share a name among all writers of a round, odd ones belong to one writer: for
  // round 0 and writer 3, write 4 is "0/all/4" and write 5 is "0/3/5".
  const auto id_of = [](int round, int writer, int write) {
    return std::to_string(round) + "/" + (write % 2 == 0 ? "all" : std::to_string(writer)) + "/" +
           std::to_string(write);
  };
  // A fixed seed repeats the same delays on each run, though the scheduling still varies.
  std::mt19937 random(1);
  std::vector<SqlInput> confirmed;
  for (int round = 0; round < 4; ++round) {
    std::deque<HostProcess> writers;
    for (int writer = 0; writer < 8; ++writer) {
      std::string calls;
      for (int write = 0; write < 100; ++write)
        calls += "nvo_qv\tof_set_sysvar\t" + id_of(round, writer, write) + "\tv\n";
      writers.emplace_back(home, Words{"call", "-"}).send(calls);
    }
    int writer = 0;
    for (HostProcess& process : writers) {
      // Waits for one answer, so each writer has confirmed at least one write before it is killed
      // at some point within the next 20 ms.
      std::string answers = process.read_line();
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
      answers += process.kill().output;
      ASSERT_THAT(answers, MatchesRegex("(true\n)+"));
      // Answers come in the order of the calls, so n lines confirm writes 0 to n - 1. A write that
      // was cut off before its answer may or may not be stored and is not checked.
      for (int write = 0; write < std::ranges::count(answers, '\n'); ++write)
        confirmed.emplace_back(id_of(round, writer, write));
      ++writer;
    }
  }
  const auto connection = database();
  // No row would mean a confirmed write was lost, and two that writers racing for a shared name
  // both inserted it.
  for (const SqlInput& id : confirmed) {
    EXPECT_EQ(
        connection->select("select count(*) from t_sys_system where sys_var_id = ?", {&id, 1}),
        SqlRow{"1"})
        << std::get<std::string>(id);
  }
}

}  // namespace
}  // namespace store::testing
