// Measures the page's time to its first frame for one or more builds side by side: each build is
// served as make web-serve serves it and loaded RUNS times in turn with the others, every load in
// a fresh browser context (nothing cached), so that all see the same load of a shared machine.
// With --mbit N the page's network is held to N Mbit/s each way (20 ms latency, Chromium's own
// network emulation); the server sends a build's gzip copies where it has them, as make web-serve does.
//
// Usage: node first_frame.mjs RUNS WEB_FOLDER... [--mbit N]   (prints the median and every time)
import { spawn } from "node:child_process";
import { join, resolve } from "node:path";
import { launchChromium, newContext } from "./chromium.mjs";

const args = process.argv.slice(2);
const mbitAt = args.indexOf("--mbit");
const mbit = mbitAt >= 0 ? +args.splice(mbitAt, 2)[1] : 0;
const [runs, ...folders] = [+args[0], ...args.slice(1).map((f) => resolve(f))];
if (!(runs > 0) || folders.length === 0 || !(mbit >= 0)) {
  console.log("usage: node first_frame.mjs RUNS WEB_FOLDER... [--mbit N]");
  process.exit(2);
}
const here = new URL(".", import.meta.url).pathname;
const servers = [], addresses = [];
for (const folder of folders) {
  const server = spawn("python3", [join(here, "../../tools/web/serve.py"), folder, "--port", "0"],
    { stdio: ["ignore", "pipe", "ignore"] });
  servers.push(server);
  addresses.push(await new Promise((done, fail) => {
    server.stdout.on("data", (d) => { const m = String(d).match(/open (http:\S+)/); if (m) done(m[1]); });
    server.on("exit", () => fail(new Error(`the server of ${folder} did not start`)));
  }));
}
const flags = ["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--no-first-run",
  "--disable-background-networking", "--disable-component-update"];
const browser = await launchChromium(flags);
const times = folders.map(() => []);
try {
  for (let run = 0; run < runs; run++) {
    for (const [i, address] of addresses.entries()) {
      const context = await newContext(browser);
      const page = await context.newPage();
      await page.setViewport({ width: 1280, height: 720 });
      if (mbit) {
        const cdp = await page.createCDPSession();
        await cdp.send("Network.enable");
        await cdp.send("Network.emulateNetworkConditions",
          { offline: false, latency: 20, downloadThroughput: mbit * 125000, uploadThroughput: mbit * 125000 });
      }
      await page.goto(address, { waitUntil: "load" });
      await page.waitForFunction(() => window.varniqueFirstFrame, { timeout: 300000, polling: 20 });
      times[i].push(await page.evaluate(() => window.varniqueFirstFrame));
      await context.close();
    }
  }
} finally {
  await browser.close();
  for (const server of servers) server.kill();
}
const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
for (const [i, folder] of folders.entries())
  console.log(`${folder}: first frame median ${Math.round(median(times[i]))} ms (${times[i].map(Math.round).join(", ")})`);
