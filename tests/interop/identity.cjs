// Our identity client against the identity platform's local Auth emulator (the pinned
// firebase-tools, Auth only): starts the emulator on a free loopback port, runs the check
// program against it, stops the emulator.
//
//   node identity.cjs <path to interop_identity>
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");

const program = process.argv[2];
const firebase = path.join(__dirname, "node_modules", ".bin", "firebase");

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function main() {
  // The emulator's hub and log server want ports too: free ones, so runs side by side never meet.
  const [port, hubPort, loggingPort] = [await freePort(), await freePort(), await freePort()];
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "aerorig-identity-"));
  fs.writeFileSync(
    path.join(dir, "firebase.json"),
    JSON.stringify({
      emulators: {
        auth: { host: "127.0.0.1", port },
        hub: { host: "127.0.0.1", port: hubPort },
        logging: { host: "127.0.0.1", port: loggingPort },
        ui: { enabled: false },
      },
    }),
  );
  // Its own process group, so the emulator's children go with it.
  const emulator = spawn(firebase, ["emulators:start", "--only", "auth", "--project", "demo-aerorig"], {
    cwd: dir,
    detached: true,
    stdio: ["ignore", "pipe", "pipe"],
    env: { ...process.env, CI: "true", NO_UPDATE_NOTIFIER: "1", HOME: dir },
  });
  let log = "";
  emulator.stdout.on("data", (chunk) => (log += chunk));
  emulator.stderr.on("data", (chunk) => (log += chunk));
  const stop = () => {
    try {
      process.kill(-emulator.pid, "SIGTERM");
    } catch {}
  };
  process.on("exit", stop);

  const ready = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("the emulator did not start:\n" + log)), 60000);
    const poll = setInterval(async () => {
      try {
        const response = await fetch(`http://127.0.0.1:${port}/emulator/v1/projects/demo-aerorig/config`);
        if (response.ok) {
          clearInterval(poll);
          clearTimeout(timer);
          resolve();
        }
      } catch {}
    }, 250);
    emulator.on("exit", (code) => {
      clearInterval(poll);
      clearTimeout(timer);
      reject(new Error(`the emulator exited with ${code}:\n${log}`));
    });
  });
  await ready;

  const check = spawn(program, [`http://127.0.0.1:${port}`], { stdio: "inherit" });
  const code = await new Promise((resolve) => check.on("exit", (c) => resolve(c ?? 1)));
  // The emulator writes into its folder until it has gone: wait for it, and give a late
  // write a few more tries at the removal.
  const gone = new Promise((resolve) => emulator.once("exit", resolve));
  stop();
  await Promise.race([gone, new Promise((resolve) => setTimeout(resolve, 10000))]);
  fs.rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  process.exit(code);
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
