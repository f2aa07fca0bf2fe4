/*
 * Keeps the core tables as one SQL text without parameters, the form Database::Script takes, so a
 * single run sets up the tables and their indexes. Each statement creates its table or index only
 * where the name is still free, so running the text again on a filled store leaves the rows alone.
 * The tables name each other's ids (user_id, uid, identity) without foreign keys: SQLite neither
 * refuses a row whose owner is missing nor removes rows along with their owner, so the code that
 * uses the tables has to keep them in step.
 */
#pragma once
// The tables the back-end's core keeps; features add theirs through the procedure table.

namespace Server {

// IF NOT EXISTS compares names, not columns: a column added here appears in new stores, while an
// existing file keeps its old table and a statement naming the column fails there. UNIQUE lets
// many rows hold NULL, so users without an email or custom_id do not clash, but two rows with an
// empty string would. The key of storage must stay (collection, key, user_id), because the upsert
// in StorageRoutes.cpp names exactly these columns as its conflict target. In friends the pair is
// ordered: (a, b) and (b, a) are two rows. AUTOINCREMENT keeps analytics_events from reusing a seq
// after rows are deleted.
inline constexpr const char* kCoreSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
  id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE, custom_id TEXT UNIQUE, email TEXT UNIQUE,
  password_hash TEXT, display_name TEXT NOT NULL DEFAULT '', avatar_url TEXT NOT NULL DEFAULT '',
  lang_tag TEXT NOT NULL DEFAULT 'en', metadata TEXT NOT NULL DEFAULT '{}', wallet TEXT NOT NULL DEFAULT '{}',
  create_time INTEGER NOT NULL, update_time INTEGER NOT NULL, verify_time INTEGER, disable_time INTEGER);
CREATE TABLE IF NOT EXISTS friends (
  user_id TEXT NOT NULL, other_id TEXT NOT NULL, state INTEGER NOT NULL, update_time INTEGER NOT NULL,
  PRIMARY KEY (user_id, other_id));
CREATE TABLE IF NOT EXISTS push_notices (
  id TEXT PRIMARY KEY, sender_id TEXT NOT NULL, target_id TEXT NOT NULL, templates TEXT NOT NULL, data TEXT NOT NULL,
  create_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS notifications (
  id TEXT PRIMARY KEY, user_id TEXT NOT NULL, sender_id TEXT NOT NULL DEFAULT '', code INTEGER NOT NULL,
  subject TEXT NOT NULL, content TEXT NOT NULL, persistent INTEGER NOT NULL, create_time INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS notifications_user ON notifications(user_id, create_time);
CREATE TABLE IF NOT EXISTS storage (
  collection TEXT NOT NULL, key TEXT NOT NULL, user_id TEXT NOT NULL, value TEXT NOT NULL, version TEXT NOT NULL,
  perm_read INTEGER NOT NULL, perm_write INTEGER NOT NULL, create_time INTEGER NOT NULL, update_time INTEGER NOT NULL,
  PRIMARY KEY (collection, key, user_id));
CREATE TABLE IF NOT EXISTS id_users (
  uid TEXT PRIMARY KEY, email TEXT UNIQUE, email_verified INTEGER NOT NULL DEFAULT 0,
  claims TEXT NOT NULL DEFAULT '{}', disabled INTEGER NOT NULL DEFAULT 0, provider TEXT NOT NULL,
  create_time INTEGER NOT NULL, last_login INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS id_refresh (
  token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS device_secrets (account_id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS email_device_secrets (
  email TEXT NOT NULL, secret_hash TEXT NOT NULL, PRIMARY KEY (email, secret_hash));
CREATE TABLE IF NOT EXISTS request_nonces (nonce TEXT PRIMARY KEY, time INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS request_nonces_time ON request_nonces(time);
CREATE TABLE IF NOT EXISTS email_codes (
  email TEXT PRIMARY KEY, code_hash TEXT NOT NULL, expires INTEGER NOT NULL, attempts INTEGER NOT NULL,
  code TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS email_code_guard (
  email TEXT PRIMARY KEY, failures INTEGER NOT NULL DEFAULT 0, lockouts INTEGER NOT NULL DEFAULT 0,
  locked_until INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS oob_codes (code_hash TEXT PRIMARY KEY, email TEXT NOT NULL, expires INTEGER NOT NULL,
  code TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS lo_identities (
  id TEXT PRIMARY KEY, default_props TEXT NOT NULL DEFAULT '{}', custom_props TEXT NOT NULL DEFAULT '{}',
  computed_props TEXT NOT NULL DEFAULT '{}', create_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS lo_sessions (id TEXT PRIMARY KEY, identity TEXT NOT NULL, revoked INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS lo_messages (
  id TEXT PRIMARY KEY, identity TEXT NOT NULL, title TEXT NOT NULL DEFAULT '', text TEXT NOT NULL DEFAULT '',
  image_url TEXT NOT NULL DEFAULT '', metadata TEXT NOT NULL DEFAULT '{}', schedule_id TEXT NOT NULL DEFAULT '',
  send_time INTEGER NOT NULL, create_time INTEGER NOT NULL, update_time INTEGER NOT NULL,
  read_time INTEGER NOT NULL DEFAULT 0, consume_time INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS lo_messages_identity ON lo_messages(identity, send_time);
CREATE TABLE IF NOT EXISTS lo_flags (name TEXT PRIMARY KEY, value TEXT NOT NULL, labels TEXT NOT NULL DEFAULT '[]');
CREATE TABLE IF NOT EXISTS chat_voice_links (account_id TEXT PRIMARY KEY, link_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS analytics_events (seq INTEGER PRIMARY KEY AUTOINCREMENT, client_id TEXT NOT NULL,
  user_id TEXT, name TEXT NOT NULL, params TEXT NOT NULL, user_properties TEXT NOT NULL, received_at INTEGER NOT NULL);
)sql";

}  // namespace Server
