// The back-end vendor's own JavaScript client against our embedded back-end: sign-in by
// custom id and by a verified e-mail address, the two ways an e-mail account was once taken
// over, refresh, procedures, the account, the socket with a party of two and a pushed
// notification, logout and deletion.
//
//   node scenario.cjs <path to the aerorig program>
//   AERORIG_BACKEND_URL=http://127.0.0.1:P node scenario.cjs   (a back-end already running
//   with its e-mail codes exposed)
"use strict";

const { spawn } = require("node:child_process");
const crypto = require("node:crypto");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const assert = require("node:assert/strict");

globalThis.WebSocket = require("ws");
const { Client } = require("@heroiclabs/nakama-js");

const program = process.argv[2];
const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "aerorig-interop-"));
const project = "demo-aerorig";
const serverKey = "defaultkey";
const identityKey = "local";

function startBackend() {
  if (process.env.AERORIG_BACKEND_URL) {
    const port = Number(new URL(process.env.AERORIG_BACKEND_URL).port);
    return Promise.resolve({ child: { kill() {} }, port });
  }
  const child = spawn(program, ["backend", "--port", "0", "--data", dataDir, "--expose-email-codes"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    let seen = "";
    const timer = setTimeout(() => reject(new Error("the back-end did not start: " + seen)), 20000);
    child.stdout.on("data", (chunk) => {
      seen += chunk;
      const match = /serving on http:\/\/127\.0\.0\.1:(\d+)/.exec(seen);
      if (match) {
        clearTimeout(timer);
        resolve({ child, port: Number(match[1]) });
      }
    });
    child.on("exit", (code) => reject(new Error("the back-end exited with " + code)));
  });
}

async function post(base, route, body, headers = {}) {
  const response = await fetch(base + route, {
    method: "POST",
    headers: { "Content-Type": "application/json", ...headers },
    body: JSON.stringify(body),
  });
  const text = await response.text();
  return { status: response.status, text, json: text.startsWith("{") ? JSON.parse(text) : undefined };
}

// A guest's identity: a custom token for its id and device secret, then an ID token.
async function guestIdToken(base, id) {
  const issued = await post(base, `/${project}/us-central1/issueCustomToken`,
    { subscription_uuid: id, device_secret: crypto.randomBytes(16).toString("hex"), client_version: "2.0.4", platform: "Node" },
    { "X-Request-Nonce": crypto.randomBytes(16).toString("hex") });
  assert.equal(issued.status, 200, issued.text);
  const signedIn = await post(base, `/identitytoolkit.googleapis.com/v1/accounts:signInWithCustomToken?key=${identityKey}`,
    { token: issued.json.token, returnSecureToken: true });
  assert.equal(signedIn.status, 200, signedIn.text);
  return signedIn.json.idToken;
}

async function emailIdToken(base, email) {
  const callable = (name, data) => post(base, `/${project}/us-central1/${name}`, { data });
  assert.equal((await callable("sendLinkEmailClientNew", { email, digit4Code: true })).status, 200);
  const codes = await (await fetch(`${base}/emulator/v1/projects/${project}/emailCodes`)).json();
  const code = codes.codes.find((c) => c.email === email).code;
  const verified = await callable("verifyEmailCode", { email, code });
  assert.equal(verified.json.result.error, 0);
  const oobCode = new URL(verified.json.result.linkUrl).searchParams.get("oobCode");
  const signedIn = await post(base, `/identitytoolkit.googleapis.com/v1/accounts:signInWithEmailLink?key=${identityKey}`,
    { email, oobCode });
  assert.equal(signedIn.status, 200, signedIn.text);
  return signedIn.json.idToken;
}

function waitFor(register, what, ms = 5000) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("no " + what)), ms);
    register((value) => {
      clearTimeout(timer);
      resolve(value);
    });
  });
}

const checks = [];
function check(name, fn) {
  checks.push({ name, fn });
}

async function main() {
  const { child, port } = await startBackend();
  const base = `http://127.0.0.1:${port}`;
  const client = new Client(serverKey, "127.0.0.1", String(port), false, 5000, false);
  const state = {};

  check("custom-id sign-in creates the account and signs in again", async () => {
    state.idA = crypto.randomUUID();
    const token = await guestIdToken(base, state.idA);
    state.a = await client.authenticateCustom(state.idA, true, undefined, { firebase_token: token });
    assert.equal(state.a.created, true);
    const again = await client.authenticateCustom(state.idA, false, undefined, { firebase_token: token });
    assert.equal(again.user_id, state.a.user_id);
    assert.equal(again.created, false);
  });

  check("a bare custom id is refused", async () => {
    await assert.rejects(client.authenticateCustom(crypto.randomUUID(), true), (e) => e.status === 401);
  });

  check("e-mail sign-in after the address was verified and linked", async () => {
    const email = `pilot-${crypto.randomBytes(4).toString("hex")}@example.org`;
    state.emailB = email;
    const token = await emailIdToken(base, email);
    state.idB = crypto.randomUUID();
    state.b = await client.authenticateCustom(state.idB, true, undefined, { firebase_token: token });
    await client.linkEmail(state.b, { email, password: "unused-password" });
    const byEmail = await client.authenticateEmail(email, "unused-password", false, undefined, { firebase_token: token });
    assert.equal(byEmail.user_id, state.b.user_id);
  });

  check("refresh gives a new session of the same user", async () => {
    const refreshed = await client.sessionRefresh(state.a);
    assert.equal(refreshed.user_id, state.a.user_id);
    state.a = refreshed;
  });

  check("a procedure with a payload", async () => {
    const answer = await client.rpc(state.a, "RPC_ID_QUERY_CUSTOM_ID", { query_user_id: state.a.user_id });
    assert.equal(answer.payload.custom_id, state.idA);
  });

  check("the e-mail account is taken neither through a device secret nor by guessing codes", async () => {
    // Another player's account id is not handed out, and an id without a secret takes none.
    const answer = await client.rpc(state.a, "RPC_ID_QUERY_CUSTOM_ID", { query_user_id: state.b.user_id });
    assert.equal(answer.payload.custom_id, undefined);
    const claimed = await post(base, `/${project}/us-central1/issueCustomToken`,
      { subscription_uuid: state.idB, device_secret: crypto.randomBytes(16).toString("hex"), client_version: "2.0.4", platform: "Node" },
      { "X-Request-Nonce": crypto.randomBytes(16).toString("hex") });
    assert.equal(claimed.status, 400, claimed.text);
    // Codes asked for again and again give the address no fresh tries: it waits after five.
    const callable = (name, data) => post(base, `/${project}/us-central1/${name}`, { data });
    let guesses = 0;
    let refused = false;
    for (let round = 0; round < 10 && !refused; round++) {
      const sent = await callable("sendLinkEmailClientNew", { email: state.emailB, checkEmail: true, digit4Code: true });
      if (sent.status === 429) refused = true;
      for (let i = 0; i < 2 && !refused; i++) {
        guesses++;
        const verified = await callable("verifyEmailCode", { email: state.emailB, code: String(guesses).padStart(6, "0") });
        assert.notEqual(verified.json.result.error, 0);
        if (verified.json.result.error === 4) refused = true;
      }
    }
    assert.ok(refused, "the address is never made to wait");
    assert.ok(guesses <= 5, `${guesses} guesses were answered`);
  });

  check("account get", async () => {
    const account = await client.getAccount(state.a);
    assert.equal(account.custom_id, state.idA);
    assert.equal(account.user.id, state.a.user_id);
  });

  check("sockets, a procedure without payload, a party of two with data relayed", async () => {
    state.socketA = client.createSocket(false, false);
    state.socketB = client.createSocket(false, false);
    await state.socketA.connect(state.a, true);
    await state.socketB.connect(state.b, true);
    await assert.rejects(state.socketA.rpc("RPC_NO_SUCH_PROCEDURE"), (e) => e.code === 6);
    const party = await state.socketA.createParty(true, 3);
    assert.match(party.party_id, /^[0-9a-f-]{36}\.[a-z]+$/);
    const joined = waitFor((done) => (state.socketB.onparty = done), "party record");
    await state.socketB.joinParty(party.party_id);
    assert.equal((await joined).presences.length, 2);
    const relayed = waitFor((done) => (state.socketA.onpartydata = done), "party data");
    await state.socketB.sendPartyData(party.party_id, 222222, JSON.stringify({ ready: true }));
    const data = await relayed;
    assert.equal(Number(data.op_code), 222222);
    assert.equal(new TextDecoder().decode(data.data), JSON.stringify({ ready: true }));
    assert.equal(data.presence.user_id, state.b.user_id);
  });

  check("a notification is pushed to the other player's socket", async () => {
    const pushed = waitFor((done) => (state.socketB.onnotification = done), "notification");
    await client.addFriends(state.a, [state.b.user_id]);
    const notification = await pushed;
    assert.equal(notification.code, -2);
    assert.equal(notification.sender_id, state.a.user_id);
  });

  check("logout, then the session gets 401", async () => {
    await client.sessionLogout(state.a, state.a.token, state.a.refresh_token);
    await assert.rejects(client.getAccount(state.a), (e) => e.status === 401);
  });

  check("account deletion", async () => {
    await client.deleteAccount(state.b);
    await assert.rejects(client.getAccount(state.b), (e) => e.status === 401);
  });

  let passed = 0;
  let failed = 0;
  for (const { name, fn } of checks) {
    try {
      await fn();
      passed++;
      console.log(`ok   ${name}`);
    } catch (error) {
      failed++;
      console.log(`FAIL ${name}: ${error && error.stack ? error.stack : error}`);
    }
  }
  for (const socket of [state.socketA, state.socketB]) if (socket) socket.disconnect(false);
  child.kill("SIGTERM");
  fs.rmSync(dataDir, { recursive: true, force: true });
  console.log(`interop: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log("interop: " + (error && error.stack ? error.stack : error));
  process.exit(1);
});
