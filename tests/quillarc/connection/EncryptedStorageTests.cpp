// The encrypted device storage: records, file names, damaged records, the data key's life,
// and what a crash in the middle of a write leaves.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "StorageFixture.hpp"
#include "platform/tasks/Exceptions.hpp"

namespace Quillarc::Tests {
namespace {

using Framework::Services::Storage::StorageError;

// A file that cannot be opened reads as an empty vector: the buffer iterator of a stream that
// failed to open equals the end iterator at once.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Truncating first means that a shorter replacement leaves no tail of the old bytes. The stream
// closes when the function returns, so the next read of the path sees the whole content.
void WriteAll(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(StorageTest, ValuesRoundTripAndRemove) {
  auto storage = Start();
  ASSERT_TRUE(storage->Put("account_store", "qlpsdk.nakama.auth_key", Bytes("token")).IsSuccess());
  auto read = storage->TryGet("account_store", "qlpsdk.nakama.auth_key");
  ASSERT_TRUE(read.IsSuccess());
  EXPECT_EQ(Text(read.Value()), "token");
  // A second Put under the same pair replaces the value without a Remove in between.
  ASSERT_TRUE(storage->Put("account_store", "qlpsdk.nakama.auth_key", Bytes("replaced")).IsSuccess());
  EXPECT_EQ(Text(storage->TryGet("account_store", "qlpsdk.nakama.auth_key").Value()), "replaced");

  // An empty value is a value: a bare 34-byte header.
  ASSERT_TRUE(storage->Put("ns", "empty", {}).IsSuccess());
  EXPECT_EQ(std::filesystem::file_size(RecordPath("ns", "empty")), 34u);
  auto empty = storage->TryGet("ns", "empty");
  ASSERT_TRUE(empty.IsSuccess());
  EXPECT_TRUE(empty.Value().empty());

  // Removal has to turn the empty value into NotFound. Otherwise a caller could not tell a stored
  // empty value from one that is absent.
  EXPECT_TRUE(storage->Remove("ns", "empty").IsSuccess());
  auto gone = storage->TryGet("ns", "empty");
  EXPECT_EQ(gone.Error(), StorageError::NotFound);
  EXPECT_EQ(gone.ErrorMessage(), "Key not found.");
  EXPECT_EQ(storage->Remove("ns", "never stored").ErrorMessage(), "Key not found.");

  // Each of the three calls refuses an empty namespace and an empty key alike. Naming the type of
  // the first pair is what lets the braced second one convert.
  for (auto [ns, key] : {std::pair<std::string, std::string>{"", "k"}, {"ns", ""}}) {
    EXPECT_EQ(storage->Put(ns, key, Bytes("x")).Error(), StorageError::InvalidArgument);
    EXPECT_EQ(storage->TryGet(ns, key).ErrorMessage(), "Namespace and key must be non-empty.");
    EXPECT_EQ(storage->Remove(ns, key).Error(), StorageError::InvalidArgument);
  }

  // The value survives a new start with the same key store.
  EXPECT_EQ(Text(Start()->TryGet("account_store", "qlpsdk.nakama.auth_key").Value()), "replaced");
}

// The service is built directly and Initialise is not called, so it holds no data key. Put and
// TryGet need the key and report that. Remove gets as far as looking for the record and reports
// that there is none.
TEST_F(StorageTest, WithoutADataKeyOnlyRemoveWorks) {
  StorageNs::AndroidStorageService storage(nullptr, StorageNs::AndroidKeystoreRsaWrapper(Keystore()));
  EXPECT_EQ(storage.Put("ns", "k", Bytes("x")).ErrorMessage(), "Encryption key is not available.");
  EXPECT_EQ(storage.TryGet("ns", "k").Error(), StorageError::Unavailable);
  EXPECT_EQ(storage.Remove("ns", "k").Error(), StorageError::NotFound);
}

// A file name is a readable part, an underscore and eight hex digits. The readable part can be the
// same for two names, so the digits must tell them apart and must come out the same on each call.
TEST_F(StorageTest, FileNamesKeepFiftyUnitsAndAHashOfTheWholeName) {
  using Utils = StorageNs::StorageServiceUtils;
  std::string slash = Utils::SanitiseNameForFileSystem("a/b");
  std::string underscore = Utils::SanitiseNameForFileSystem("a_b");
  // The slash is replaced by an underscore, so "a/b" and "a_b" share the readable part "a_b" and
  // differ after it.
  EXPECT_EQ(slash.substr(0, 4), "a_b_");
  EXPECT_EQ(underscore.substr(0, 4), "a_b_");
  EXPECT_NE(slash, underscore);
  EXPECT_EQ(Utils::SanitiseNameForFileSystem("a/b"), slash);
  // An underscore is not a hex digit, so two of them in front show that an empty name still gets a
  // readable part of one underscore before the separator.
  EXPECT_EQ(Utils::SanitiseNameForFileSystem("").substr(0, 2), "__");

  std::string sixty(60, 'k');
  std::string name = Utils::SanitiseNameForFileSystem(sixty);
  EXPECT_EQ(name.size(), 59u);  // 50 + "_" + 8 digits
  EXPECT_EQ(name.substr(0, 51), std::string(50, 'k') + "_");
  // The search starts at 51, just past the separator, so finding nothing means that the tail is
  // upper-case hex throughout.
  EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF", 51), std::string::npos);

  // A character outside the basic plane is two units: at units 50 and 51 it is left out
  // whole rather than cut in half.
  std::string emoji = std::string(49, 'e') + "\xF0\x9F\x98\x80" + "tail";
  // 49 letters and a two-unit character make 51 units, one over the limit of 50. The character is
  // dropped, and the separator follows the 49 letters directly.
  std::string cut = Utils::SanitiseNameForFileSystem(emoji);
  EXPECT_EQ(cut.substr(0, 50), std::string(49, 'e') + "_");
  std::string fits = std::string(48, 'e') + "\xF0\x9F\x98\x80" + "tail";
  // Here 48 letters and two units fill the limit of 50 exactly, so the character stays. It takes
  // four bytes in UTF-8, hence 48 + 4 + 1 = 53 bytes up to and including the separator.
  EXPECT_EQ(Utils::SanitiseNameForFileSystem(fits).substr(0, 53),
            std::string(48, 'e') + "\xF0\x9F\x98\x80" + "_");

  auto storage = Start();
  // If both keys led to the same file, the second Put would replace the first value and the read
  // of "a/b" below would not give "slash".
  ASSERT_TRUE(storage->Put("ns", "a/b", Bytes("slash")).IsSuccess());
  ASSERT_TRUE(storage->Put("ns", "a_b", Bytes("underscore")).IsSuccess());
  EXPECT_EQ(Text(storage->TryGet("ns", "a/b").Value()), "slash");
  EXPECT_EQ(Text(storage->TryGet("ns", "a_b").Value()), "underscore");
}

// The offsets used here follow the record's layout: the version in byte 0, the nonce in bytes 2 to
// 13, the tag in 14 to 29, the payload length in 30 to 33 with the low byte first, and the
// ciphertext from 34.
TEST_F(StorageTest, DamagedRecordsAreReportedOnceAndRemoved) {
  // A null message marks the cases where only the start of the text is compared, because the rest
  // is the reason given by the decryption.
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    StorageError error;
    const char* message;
  };
  // "secret value" is 12 bytes, so a whole record has 46. Setting byte 30 to 0x7f claims 127 bytes
  // where 12 follow, and 0x80 in byte 33 sets the sign bit of the length. Twenty bytes end before
  // the 34-byte header does, which is reported as Unavailable and not as Corrupted. The last three
  // cases pass the header checks and fail only when the tag is verified.
  const std::vector<Case> cases = {
      {"unknown version", [](auto& r) { r[0] = 3; }, StorageError::Corrupted, "Envelope version mismatch."},
      {"length past the end", [](auto& r) { r[30] = 0x7f; }, StorageError::Corrupted,
       "Invalid payload length."},
      {"negative length", [](auto& r) { r[33] = 0x80; }, StorageError::Corrupted, "Invalid payload length."},
      {"cut in the header", [](auto& r) { r.resize(20); }, StorageError::Unavailable,
       "Storage is unavailable."},
      {"ciphertext byte flipped", [](auto& r) { r[34] ^= 1; }, StorageError::DecryptionFailed, nullptr},
      {"tag byte flipped", [](auto& r) { r[20] ^= 0x80; }, StorageError::DecryptionFailed, nullptr},
      {"nonce byte flipped", [](auto& r) { r[2] ^= 1; }, StorageError::DecryptionFailed, nullptr},
  };
  // One service runs through all the cases, so a damaged record must not stop the next Put and
  // TryGet from working.
  auto storage = Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(storage->Put("ns", "k", Bytes("secret value")).IsSuccess());
    auto record = ReadAll(RecordPath("ns", "k"));
    c.damage(record);
    WriteAll(RecordPath("ns", "k"), record);
    auto read = storage->TryGet("ns", "k");
    EXPECT_EQ(read.Error(), c.error);
    if (c.message) {
      EXPECT_EQ(read.ErrorMessage(), c.message);
    } else {
      // Finding the prefix at position 0, with the search limited to position 0, is a starts-with
      // test.
      EXPECT_EQ(read.ErrorMessage()->rfind("Android AES-GCM decrypt failed: ", 0), 0u);
    }
    // The file is looked for before the second TryGet, so it must be the failed read itself that
    // deleted it.
    EXPECT_FALSE(std::filesystem::exists(RecordPath("ns", "k")));
    EXPECT_EQ(storage->TryGet("ns", "k").Error(), StorageError::NotFound);
  }
}

// The copied file is whole and was encrypted with the right data key. It fails only because the
// tag also covers the namespace and key that the record was stored under.
TEST_F(StorageTest, ARecordReadsOnlyUnderItsOwnNamespaceAndKey) {
  auto storage = Start();
  ASSERT_TRUE(storage->Put("account_store", "account_alice", Bytes("alice")).IsSuccess());
  ASSERT_TRUE(storage->Put("account_store", "account_bob", Bytes("bob")).IsSuccess());
  std::filesystem::copy_file(RecordPath("account_store", "account_alice"),
                             RecordPath("account_store", "account_bob"),
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(storage->TryGet("account_store", "account_bob").Error(), StorageError::DecryptionFailed);
  EXPECT_EQ(Text(storage->TryGet("account_store", "account_alice").Value()), "alice");
}

TEST_F(StorageTest, RecordsOfTheFirstEnvelopeVersionStillRead) {
  auto storage = Start();
  // An ofstream creates no folders. Storing a record first makes sure that the folder of
  // RecordPath and the wrapped data key both exist.
  ASSERT_TRUE(storage->Put("ns", "k", Bytes("placeholder")).IsSuccess());
  // Rebuild the record as the first version wrote it: same key, no associated data.
  StorageNs::AndroidKeystoreRsaWrapper wrapper(Keystore());
  auto wrapped = ReadAll(KeyFile());
  // The alias has to be the one the storage uses. With it the test gets the very data key that the
  // running service holds, and the record built by hand can be decrypted by that service.
  auto key = wrapper.Unwrap("Quillarc_StorageKey_v1", wrapped);
  std::string value = "written by version one";
  // The vector starts zeroed, so byte 1 and the upper three length bytes need no writing. The
  // value has 22 characters, which fits in byte 30 alone.
  std::vector<std::uint8_t> record(34 + value.size());
  record[0] = 1;
  for (int i = 0; i < 12; ++i) record[2 + i] = static_cast<std::uint8_t>(i * 7);
  record[30] = static_cast<std::uint8_t>(value.size());
  // The ciphertext and the tag are written straight into the record through spans, so the vector
  // must have its full size before this call and may grow only after it.
  wrapper.EncryptAesGcm(key, std::span(record.data() + 2, 12), Bytes(value),
                        std::span(record.data() + 34, value.size()), std::span(record.data() + 14, 16));
  record.push_back(0xEE);  // bytes after the ciphertext are ignored
  WriteAll(RecordPath("ns", "k"), record);
  auto read = storage->TryGet("ns", "k");
  ASSERT_TRUE(read.IsSuccess()) << *read.ErrorMessage();
  EXPECT_EQ(Text(read.Value()), value);
  // Reading it moved it to the current version, bound to its namespace and key.
  const auto rewritten = ReadAll(RecordPath("ns", "k"));
  ASSERT_GE(rewritten.size(), 34u);
  EXPECT_EQ(rewritten[0], 2);
  // The rewritten record has 34 + 22 = 56 bytes: the extra byte at the end was not carried over.
  EXPECT_EQ(rewritten.size(), 34 + value.size());
  EXPECT_EQ(Text(Start()->TryGet("ns", "k").Value()), value);
  // The same bytes under another key must fail now. This shows that the rewrite bound the record
  // to its name and did not merely change the version byte.
  WriteAll(RecordPath("ns", "other"), rewritten);
  EXPECT_EQ(storage->TryGet("ns", "other").Error(), StorageError::DecryptionFailed);
}

// Each stage breaks the link between key file and key pair in a different way, then starts the
// storage again. The pattern to keep is that old records fail to decrypt, while new ones can be
// stored and are still readable after one more start.
TEST_F(StorageTest, TheDataKeyIsMadeAnewWhenTheOldOneCanNeverUnwrap) {
  ASSERT_TRUE(Start()->Put("ns", "k", Bytes("kept")).IsSuccess());
  auto wrappedKey = ReadAll(KeyFile());
  ASSERT_EQ(wrappedKey.size(), 256u);  // RSA-OAEP with a 2048-bit pair

  // A damaged key file beside a surviving pair never unwraps: it counts as absent, a new key
  // is made and the storage works again (the old records read as lost).
  auto damagedKey = wrappedKey;
  // XOR with a non-zero value is certain to change the byte, whatever the random wrapping put
  // there.
  damagedKey[100] ^= 0x5A;
  WriteAll(KeyFile(), damagedKey);
  auto afterDamage = Start();
  EXPECT_NE(ReadAll(KeyFile()), damagedKey);
  // This failed read also removes the record, so the Put that follows writes a new file under the
  // new key.
  EXPECT_EQ(afterDamage->TryGet("ns", "k").Error(), StorageError::DecryptionFailed);
  ASSERT_TRUE(afterDamage->Put("ns", "k", Bytes("kept")).IsSuccess());
  EXPECT_EQ(Text(Start()->TryGet("ns", "k").Value()), "kept");
  // Three bytes cannot be a 256-byte RSA block, so this covers a key file of the wrong size as
  // well as one with wrong content.
  WriteAll(KeyFile(), {1, 2, 3});
  ASSERT_TRUE(Start()->Put("ns", "k", Bytes("kept")).IsSuccess());
  wrappedKey = ReadAll(KeyFile());

  // The key store's pair replaced: the key file it wrapped can never unwrap again either.
  Platform::DeviceKeystore keystore = Keystore();
  // Generating under an alias already in use replaces its pair. The key file itself is untouched
  // here, yet it no longer matches.
  keystore.GenerateRsaKeyPair("Quillarc_StorageKey_v1", 2048);
  auto replaced = Start();
  EXPECT_EQ(replaced->TryGet("ns", "k").Error(), StorageError::DecryptionFailed);
  ASSERT_TRUE(replaced->Put("ns", "k", Bytes("kept")).IsSuccess());
  EXPECT_EQ(Text(Start()->TryGet("ns", "k").Value()), "kept");
  wrappedKey = ReadAll(KeyFile());

  // The key file deleted: a new key; the old record no longer reads and is removed.
  std::filesystem::remove(KeyFile());
  auto fresh = Start();
  EXPECT_NE(ReadAll(KeyFile()), wrappedKey);
  EXPECT_EQ(fresh->TryGet("ns", "k").Error(), StorageError::DecryptionFailed);
  EXPECT_EQ(fresh->TryGet("ns", "k").Error(), StorageError::NotFound);

  // The key store cleared: its pair is gone, so the key file can never unwrap again.
  ASSERT_TRUE(fresh->Put("ns", "k2", Bytes("v")).IsSuccess());
  // Unlike the replaced pair above, no pair is left under the alias, so the next start has to make
  // both the pair and the data key.
  keystore.DeleteEntry("Quillarc_StorageKey_v1");
  auto afterClear = Start();
  EXPECT_EQ(afterClear->TryGet("ns", "k2").Error(), StorageError::DecryptionFailed);
  ASSERT_TRUE(afterClear->Put("ns", "k2", Bytes("new")).IsSuccess());
  EXPECT_EQ(Text(Start()->TryGet("ns", "k2").Value()), "new");
}

// The test needs a real process, because SIGKILL runs no destructors and flushes no buffers. What
// remains is just what had reached the file system.
TEST_F(StorageTest, AWriteKilledHalfWayLeavesTheOldValueOrTheNew) {
  // A child process rewrites one record as fast as it can and is killed at a random moment;
  // whatever is on disk afterwards reads as one whole value.
  const std::string prefix = std::string(4000, 'v');
  // The delay before the kill grows by 1700 microseconds a round, from 2000 to 20700, so the kills
  // fall at different points of the child's start and writes.
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    { ASSERT_TRUE(Start()->Put("ns", "record", Bytes(prefix + "-initial")).IsSuccess()); }
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test framework, or two processes would go on running the
    // tests. It leaves only through _exit or the kill.
    if (child == 0) {
      StorageNs::AndroidStorageService storage(nullptr, StorageNs::AndroidKeystoreRsaWrapper(Keystore()));
      // _exit skips the exit handlers and static destructors inherited from the parent. A child
      // that ends this way was not signalled, so the WIFSIGNALED check below reports it, where
      // otherwise the untouched initial value would let the round pass.
      if (!storage.Initialise()) ::_exit(2);
      for (int i = 0;; ++i) storage.Put("ns", "record", Bytes(prefix + "-" + std::to_string(i)));
    }
    ::usleep(static_cast<useconds_t>(2000 + round * 1700));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto read = Start()->TryGet("ns", "record");
    ASSERT_TRUE(read.IsSuccess()) << *read.ErrorMessage();
    // How far the child got is unknown, so only the 4000 letters and the dash are compared. What
    // follows is "initial" or some number.
    EXPECT_EQ(Text(read.Value()).substr(0, prefix.size() + 1), prefix + "-");
  }
}

// This runs without the storage fixture, on a key store in a folder of its own, so the folder's
// content can be counted exactly.
TEST(KeystoreWrapper, WrapsTheDataKeyAndChecksItsArguments) {
  // The process id keeps test processes running at the same time out of each other's folder. One
  // left behind under the same id is cleared next.
  auto folder = std::filesystem::temp_directory_path() / ("aerorig-keystore-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  StorageNs::AndroidKeystoreRsaWrapper wrapper{Platform::DeviceKeystore(folder)};
  ASSERT_TRUE(wrapper.EnsureKey("alias"));
  auto pairBytes = std::filesystem::file_size(std::filesystem::directory_iterator(folder)->path());
  ASSERT_TRUE(wrapper.EnsureKey("alias"));  // found, not made again
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(std::filesystem::file_size(std::filesystem::directory_iterator(folder)->path()), pairBytes);

  std::vector<std::uint8_t> key(32);
  for (int i = 0; i < 32; ++i) key[i] = static_cast<std::uint8_t>(i);
  auto wrapped = wrapper.Wrap("alias", key);
  EXPECT_EQ(wrapped.size(), 256u);
  EXPECT_EQ(wrapper.Unwrap("alias", wrapped), key);
  EXPECT_NE(wrapper.Wrap("alias", key), wrapped);  // OAEP is randomised

  // GCM ciphertext is as long as its plaintext, so five bytes go in and five come out. The nonce
  // must have 12 bytes and the tag 16; the short ones below miss that by one.
  std::vector<std::uint8_t> plain(5, 1), cipher(5), tag(16), out(5), nonce(12);
  std::vector<std::uint8_t> shortNonce(11), shortTag(15);
  EXPECT_THROW(wrapper.EncryptAesGcm(key, shortNonce, plain, cipher, tag), Framework::ArgumentException);
  EXPECT_THROW(wrapper.EncryptAesGcm(key, nonce, plain, cipher, shortTag), Framework::ArgumentException);
  wrapper.EncryptAesGcm(key, nonce, plain, cipher, tag);
  wrapper.DecryptAesGcm(key, nonce, cipher, tag, out);
  EXPECT_EQ(out, plain);
  tag[0] ^= 1;
  try {
    wrapper.DecryptAesGcm(key, nonce, cipher, tag, out);
    // FAIL records the failure and returns from the test, so reaching this line cannot be mistaken
    // for the expected exception.
    FAIL() << "a flipped tag bit decrypted";
  } catch (const Framework::InvalidOperationException& error) {
    EXPECT_EQ(std::string(error.what()).rfind("AES-GCM authentication failed: ", 0), 0u);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Quillarc::Tests
