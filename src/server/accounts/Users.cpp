/*
 * Reads, creates, renders and deletes rows of the users table. Find and Create hand out UserRecord
 * values, which are copies: changing one doesn't change the row. ApiUser and ApiAccount turn a
 * record into the JSON that clients get. Delete clears the account's rows in one transaction and
 * then ends its live sessions and connections, an order that matters because the later steps can't
 * be rolled back.
 */
#include "server/accounts/Users.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "server/http/ApiError.hpp"
#include "server/store/Crypto.hpp"
#include "server/ServerContext.hpp"

namespace Server::Users {

namespace {

// Read picks columns by position, so this list and its indexes 0 to 13 must change together.
constexpr const char* kColumns =
    "id, username, custom_id, email, password_hash, display_name, avatar_url, lang_tag, metadata, wallet, "
    "create_time, update_time, verify_time, disable_time";

UserRecord Read(const Row& row) {
  UserRecord user;
  user.id = row.Text(0);
  user.username = row.Text(1);
  user.customId = row.OptionalText(2);
  user.email = row.OptionalText(3);
  user.passwordHash = row.OptionalText(4);
  user.displayName = row.Text(5);
  user.avatarUrl = row.Text(6);
  user.langTag = row.Text(7);
  user.metadata = row.Text(8);
  user.wallet = row.Text(9);
  user.createTime = row.Int(10);
  user.updateTime = row.Int(11);
  if (!row.IsNull(12)) user.verifyTime = row.Int(12);
  if (!row.IsNull(13)) user.disableTime = row.Int(13);
  return user;
}

constexpr std::int32_t kMaxUsernameChars = 128;

}  // namespace

void CheckUsername(std::string_view name) {
  constexpr const char* kLength = "Username invalid, must be 1-128 characters.";
  // A UTF-8 character takes at most 4 bytes, so more than 512 bytes can't be 128 characters or
  // fewer. This bounds the loop; the exact count is checked after it.
  if (name.empty() || name.size() > 4 * kMaxUsernameChars) throw ApiError(Grpc::InvalidArgument, kLength);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
  auto length = static_cast<std::int32_t>(name.size());
  std::int32_t at = 0, chars = 0;
  while (at < length) {
    UChar32 c;
    // Moves on by one whole code point and yields a negative value for malformed bytes. Characters
    // are counted as code points, so "é" written as one code point takes two bytes and counts
    // once.
    U8_NEXT(bytes, at, length, c);
    // A name the tokens cannot carry, or one that shows other than it compares, makes an
    // account nobody can sign in to or tell apart.
    if (c < 0) throw ApiError(Grpc::InvalidArgument, "Username invalid, not UTF-8.");
    if (u_charType(c) == U_CONTROL_CHAR || u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL) ||
        u_hasBinaryProperty(c, UCHAR_WHITE_SPACE))
      throw ApiError(Grpc::InvalidArgument, "Username invalid, no spaces or control characters allowed.");
    ++chars;
  }
  if (chars > kMaxUsernameChars) throw ApiError(Grpc::InvalidArgument, kLength);
}

std::optional<UserRecord> Find(Database& db, const char* column, const std::string& value) {
  // A column name can't be a bound parameter and goes into the SQL text, so just these four are
  // let through. Any other is a programming error, hence logic_error rather than an ApiError; the
  // value itself is bound.
  std::string column_(column);
  if (column_ != "id" && column_ != "custom_id" && column_ != "email" && column_ != "username")
    throw std::logic_error("no such user column");
  std::optional<UserRecord> out;
  db.Query(std::string("SELECT ") + kColumns + " FROM users WHERE " + column_ + " = ?", {value},
           [&](const Row& row) { out = Read(row); });
  return out;
}

UserRecord Create(Database& db, const std::optional<std::string>& customId, const std::optional<std::string>& username) {
  // The checks for a free id and name share a transaction with the insert that relies on them.
  return db.Transaction([&] {
    if (customId && Find(db, "custom_id", *customId)) throw ApiError(Grpc::AlreadyExists, "Custom ID already in use.");
    std::string name;
    // An empty user name counts as none given and gets a random one, whereas CheckUsername would
    // refuse it.
    if (username && !username->empty()) {
      CheckUsername(*username);
      if (Find(db, "username", *username)) throw ApiError(Grpc::AlreadyExists, "Username is already in use.");
      name = *username;
    } else {
      // Draws again until the name is free.
      do name = RandomLetters(10);
      while (Find(db, "username", name));
    }
    std::int64_t now = NowSeconds();
    UserRecord user;
    user.id = NewUuid();
    user.username = name;
    user.customId = customId;
    // These three are set on the returned record but not named in the INSERT, so the row takes the
    // table's defaults. They have to agree with those, or the record would differ from a later
    // Find.
    user.langTag = "en";
    user.metadata = "{}";
    user.wallet = "{}";
    user.createTime = user.updateTime = now;
    // A missing custom id is stored as NULL, which Read turns back into an empty optional rather
    // than an empty string.
    db.Execute("INSERT INTO users (id, username, custom_id, create_time, update_time) VALUES (?, ?, ?, ?, ?)",
               {user.id, user.username, customId ? SqlValue(*customId) : SqlValue(nullptr), now, now});
    return user;
  });
}

nlohmann::json ApiUser(const UserRecord& user, bool online) {
  nlohmann::json out{{"id", user.id},
                     {"username", user.username},
                     {"lang_tag", user.langTag},
                     {"metadata", user.metadata},
                     {"create_time", Rfc3339(user.createTime)},
                     {"update_time", Rfc3339(user.updateTime)}};
  // Empty or unset fields are left out rather than sent blank, and "online" appears only when
  // true.
  if (!user.displayName.empty()) out["display_name"] = user.displayName;
  if (!user.avatarUrl.empty()) out["avatar_url"] = user.avatarUrl;
  if (online) out["online"] = true;
  return out;
}

// Adds the owner's details, such as email and wallet, to the ApiUser record. The password hash is
// not copied into either.
nlohmann::json ApiAccount(const UserRecord& user) {
  nlohmann::json out{{"user", ApiUser(user)}, {"wallet", user.wallet}};
  if (user.email) out["email"] = *user.email;
  if (user.customId) out["custom_id"] = *user.customId;
  if (user.verifyTime) out["verify_time"] = Rfc3339(*user.verifyTime);
  if (user.disableTime) out["disable_time"] = Rfc3339(*user.disableTime);
  return out;
}

void Delete(ServerContext& server, const std::string& userId) {
  Database& db = server.Db();
  // Read before the transaction, because the row that holds it is gone by the time AccountGone
  // needs it.
  const auto customId = db.QueryText("SELECT custom_id FROM users WHERE id = ?", {userId});
  db.Transaction([&] {
    db.Execute("DELETE FROM friends WHERE user_id = ? OR other_id = ?", {userId, userId});
    db.Execute("DELETE FROM storage WHERE user_id = ?", {userId});
    db.Execute("DELETE FROM notifications WHERE user_id = ?", {userId});
    // Finds the custom id through the users row, so it must run before that row is deleted.
    db.Execute("DELETE FROM chat_voice_links WHERE account_id = (SELECT custom_id FROM users WHERE id = ?)", {userId});
    db.Execute("DELETE FROM users WHERE id = ?", {userId});
    // The live-operations identity is the back-end user's, with its inbox and sign-ins.
    db.Execute("DELETE FROM lo_identities WHERE id = ?", {userId});
    db.Execute("DELETE FROM lo_messages WHERE identity = ?", {userId});
    db.Execute("DELETE FROM lo_sessions WHERE identity = ?", {userId});
    // Registered cleanups run inside the same transaction, after the users row is gone, so they
    // can't look the account up by its id there.
    for (const auto& cleanup : server.Procedures().Cleanups()) cleanup(db, userId);
  });
  // Reached only if the transaction didn't throw, so a failed deletion leaves the player signed
  // in. Revoking comes before closing: when CloseUser runs, Verify already refuses the account's
  // recorded sessions.
  server.Sessions().RevokeUser(userId);
  server.Realtime().CloseUser(userId, "account deleted");
  if (customId) server.AccountGone(*customId);
}

}  // namespace Server::Users
