/*
 * Checks the text services of nvo_qv: taking a field out of a separated text, scrambling, and
 * encryption with the key file in the shop's folder. The round trips use random bytes from a fixed
 * seed, so a failure comes back on the next run.
 */
#include <random>
#include <string>

#include "platform/cipher/key_file.h"
#include "runtime/text_operations.h"
#include "tests/sysservices/services_fixture.h"

namespace store::testing {
namespace {

struct TextServices : ServicesFixture {
  String random_bytes(std::size_t size) {
    std::string bytes(size, 0);
    // Gives 1 to 255, so no text has a zero byte inside.
    for (char& byte : bytes) byte = static_cast<char>(random() % 255 + 1);
    return text(bytes);
  }
  String encrypt(const String& plain) { return qv.call(nvo_qv::of_new_encrypt, {plain}); }
  String decrypt(const String& secret) { return qv.call(nvo_qv::of_new_decrypt, {secret}); }

  std::mt19937 random{1};
};

TEST_F(TextServices, FieldsLieBetweenSeparatorBytes) {
  // A null number counts as 1. The separator is sought by bytes, so '|' splits even where it could
  // be the second half of a character after 95. The long text has 32766 fields before "last",
  // which is thus number 32767, the highest an Integer can ask for. A null text gives null for
  // field 1 but "" for field 2.
  const struct {
    String s;
    Char c;
    Integer n;
    String field;
  } cases[] = {
      {"a,b,c", ',', 1, "a"},
      {"a,b,c", ',', 3, "c"},
      {"a,b,c", ',', 4, ""},
      {"a,b,c", ',', 0, ""},
      {"a,b,c", ',', null, "a"},
      {"a,,b", ',', 2, ""},
      {",a", ',', 2, "a"},
      {"abc", '\0', 1, "abc"},
      {"abc", '\0', 2, ""},
      {"\x95|z", '|', 2, "z"},
      {rt_concat(rt_fill("xy,", 3 * 32766), "last,more"), ',', 32767, "last"},
      {null, ',', 1, null},
      {"a", null, 1, null},
      {null, ',', 2, ""},
  };
  for (const auto& row : cases) {
    EXPECT_THAT(qv.call(nvo_qv::of_xsubs, {row.s, row.c, row.n}), Is(row.field)) << &row - cases;
  }
}

TEST_F(TextServices, StoredScrambledTextsStayValid) {
  // Fixed bytes, because a round trip alone would still pass if both directions changed and stored
  // texts became unreadable.
  EXPECT_EQ(qv.call(nvo_qv::of_str_encrypt, {"  Hello, store "}),
            "\x65\x4D\x25\x05\xDF\x67\x4E\x6C\x44\x1F\xF3\xB1");
  EXPECT_EQ(qv.call(nvo_qv::of_str_decrypt, {" \x65\x4D\x25\x05\xDF\x67\x4E\x6C\x44\x1F\xF3\xB1 "}),
            "Hello, store");
  EXPECT_EQ(qv.call(nvo_qv::of_str_encrypt, {null}), "");
  EXPECT_EQ(qv.call(nvo_qv::of_str_decrypt, {"   "}), "");
}

TEST_F(TextServices, EveryTextSurvivesScrambling) {
  for (std::size_t i = 0; i < 20000; ++i) {
    // Lengths run from 0 to 15, with 600 at each hundredth turn. The text is trimmed because
    // scrambling drops outer blanks, and the comparison below would then fail.
    const String plain = rt_trim(random_bytes(i % 100 == 0 ? 600 : i % 16));
    const String scrambled = qv.call(nvo_qv::of_str_encrypt, {plain});
    ASSERT_EQ(rt_lenbyte(scrambled), rt_lenbyte(plain));
    ASSERT_EQ(qv.call(nvo_qv::of_str_decrypt, {scrambled}), plain);
  }
}

TEST_F(TextServices, EveryTextThatFitsSurvivesEncryption) {
  for (std::size_t size = 0; size <= 344; ++size) {
    const String plain = random_bytes(size);
    const String secret = encrypt(plain);
    // Two encryptions of one text must differ, so secrets cannot be compared to find equal texts.
    ASSERT_NE(secret, encrypt(plain));
    ASSERT_EQ(decrypt(secret), plain);
  }
  // One byte above the longest text that fits gives "", not a shortened secret.
  EXPECT_EQ(encrypt(random_bytes(345)), "");
  EXPECT_EQ(encrypt(null), "");
}

TEST_F(TextServices, AChangedOrCutSecretIsRefused) {
  const std::string secret((*encrypt("the safe's number")).bytes());
  for (std::size_t i = 0; i < secret.size(); ++i) {
    EXPECT_EQ(decrypt(text(secret.substr(0, i))), "") << "cut at " << i;
    std::string changed = secret;
    // An 'A' becomes 'B' and anything else 'A', so the byte at each place really changes.
    changed[i] = changed[i] == 'A' ? 'B' : 'A';
    EXPECT_EQ(decrypt(text(changed)), "") << "changed at " << i;
  }
}

TEST_F(TextServices, TheCipherNeedsItsKeyAndItsRoom) {
  String secret = encrypt("abc");
  // Two bytes are too few for the three of "abc": the call must report an error and leave the room
  // as it was.
  String room = "xy";
  EXPECT_NE(qv.call(nvo_qv::zrvk13, {secret, room}), 0);
  EXPECT_EQ(room, "xy");

  remove(folder / "cipher.key");
  platform::create_key_once(folder.path());
  EXPECT_EQ(decrypt(secret), "") << "another key";
  // A key one byte off in either direction is refused, neither padded nor cut.
  for (const std::size_t size : {31U, 33U}) {
    folder.write("cipher.key", std::string(size, 'k'));
    EXPECT_EQ(encrypt("abc"), "") << "a key of " << size << " bytes";
  }
  remove(folder / "cipher.key");
  EXPECT_EQ(encrypt("abc"), "") << "no key";
}

}  // namespace
}  // namespace store::testing
