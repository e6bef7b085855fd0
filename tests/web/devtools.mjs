// A headless Chromium driven through the DevTools protocol: a fresh
// profile, one page, commands answered by promises, events by listeners.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

export class Browser {
  static async launch(chromium = "/usr/bin/chromium", size = { width: 960, height: 720 }) {
    const profile = mkdtempSync(join(tmpdir(), "twq-chromium-"));
    const flags = [
      "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      `--user-data-dir=${profile}`, "--remote-debugging-port=0",
      `--window-size=${size.width},${size.height}`, "about:blank",
    ];
    // Chromium's sandbox refuses to start as root; anyone else keeps it.
    if (process.getuid() === 0) flags.push("--no-sandbox");
    const child = spawn(chromium, flags, { stdio: ["ignore", "ignore", "pipe"] });
    // A test that fails half-way leaves no browser behind.
    process.on("exit", () => child.kill());
    let errors = "";
    child.stderr.on("data", (chunk) => { errors += chunk; });
    const portFile = join(profile, "DevToolsActivePort");
    for (let tries = 0; !existsSync(portFile) || readFileSync(portFile, "utf8").split("\n").length < 2; tries++) {
      if (tries > 200 || child.exitCode !== null) throw new Error(`chromium did not start:\n${errors}`);
      await sleep(50);
    }
    const port = readFileSync(portFile, "utf8").split("\n")[0];
    const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    const page = targets.find((target) => target.type === "page");
    const browser = new Browser(child, profile);
    browser.port = port;
    await browser.connect(page.webSocketDebuggerUrl);
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Map();
  }

  connect(url) {
    this.socket = new WebSocket(url);
    this.socket.onmessage = (message) => {
      const data = JSON.parse(message.data);
      if (data.id !== undefined) {
        const { resolve, reject, method } = this.pending.get(data.id);
        this.pending.delete(data.id);
        if (data.error) reject(new Error(`${method}: ${data.error.message}`));
        else resolve(data.result);
      } else {
        for (const listener of this.listeners.get(data.method) || []) listener(data.params);
      }
    };
    return new Promise((resolve, reject) => {
      this.socket.onopen = resolve;
      this.socket.onerror = reject;
    });
  }

  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  on(method, listener) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    this.listeners.get(method).push(listener);
  }

  // The value of an expression in the page.
  async evaluate(expression) {
    const result = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${JSON.stringify(result.exceptionDetails)}`);
    return result.result.value;
  }

  async close() {
    try { await this.send("Browser.close"); } catch { /* already gone */ }
    await new Promise((resolve) => (this.child.exitCode !== null ? resolve() : this.child.on("exit", resolve)));
    rmSync(this.profile, { recursive: true, force: true });
  }
}
