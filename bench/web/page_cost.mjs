// What the page costs the browser while nobody touches it: the CPU of Chromium's renderer and GPU
// processes over a while on the consent screen (the first one, its invitations beating in rounds),
// on the main menu (the same) and on the character selection (nothing moves), at 1280x720 on the
// software GPU, with the display frames the page asked for meanwhile. Several builds are measured
// one after the other, each in a fresh browser, RUNS times in turn, so that all see the same load of
// a shared machine. The native game, played headless at the same size, says where its buttons are.
//
// Usage: node page_cost.mjs NATIVE_GAME SECONDS RUNS WEB_FOLDER...   (prints cores per screen)
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launchChromium } from "../../tests/web/chromium.mjs";

const [nativeGame, seconds, runs, ...folders] = process.argv.slice(2);
if (!nativeGame || !(+seconds > 0) || !(+runs > 0) || folders.length === 0) {
  console.log("usage: node page_cost.mjs NATIVE_GAME SECONDS RUNS WEB_FOLDER...");
  process.exit(2);
}
const width = 1280, height = 720;
const here = new URL(".", import.meta.url).pathname;
const scratch = mkdtempSync(join(tmpdir(), "varnique-page-cost-"));
const ticks = 100;  // USER_HZ: /proc's times are in hundredths of a second

// Where the buttons are: the native game's dumps of its first two screens.
writeFileSync(join(scratch, "where.txt"),
  "frames 2\nwait 1\ndump\ntap @GDPRConsent/Dialog/PanelContainer/AgreeButton\nwait 2\ndump\n");
const native = spawnSync(resolve(nativeGame), ["--headless", "--size", `${width}x${height}`, "--data",
  join(scratch, "data"), "--script", join(scratch, "where.txt")], { encoding: "utf8" });
const centre = (target) => {
  const m = native.stdout.split("\n").map((l) => l.match(/^(.*) (-?[\d.]+) (-?[\d.]+) ([\d.]+) ([\d.]+)$/))
    .find((row) => row && row[1].endsWith(target));
  if (!m) throw new Error(`the native game shows no ${target}`);
  return { x: +m[2] + +m[4] / 2, y: +m[3] + +m[5] / 2 };
};
const agree = centre("GDPRConsent/Dialog/PanelContainer/AgreeButton"), play = centre("MainMenuPanel/PlayButton");

// The browser's renderer and GPU processes: its descendants of those types.
function descendants(pid) {
  const parent = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      parent.set(+entry, +stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
    } catch { /* gone */ }
  }
  const out = [];
  for (const [p] of parent) for (let q = p; q; q = parent.get(q)) if (q === pid && p !== pid) { out.push(p); break; }
  return out;
}
function cpuOfKinds(pid) {
  const cpu = { renderer: 0, gpu: 0 };
  for (const p of descendants(pid)) {
    try {
      const args = readFileSync(`/proc/${p}/cmdline`, "utf8");
      const kind = args.includes("--type=renderer") ? "renderer" : args.includes("--type=gpu-process") ? "gpu" : null;
      if (!kind) continue;
      const stat = readFileSync(`/proc/${p}/stat`, "utf8");
      const f = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      cpu[kind] += (+f[11] + +f[12]) / ticks;
    } catch { /* gone */ }
  }
  return cpu;
}
// The display frames the page asks for, counted in the page.
const countFrames = () => {
  window.varniqueDisplayFrames = 0;
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => ask((time) => { window.varniqueDisplayFrames++; f(time); });
};
async function measure(browserPid, page, s) {
  const frames = () => page.evaluate(() => window.varniqueDisplayFrames);
  const a = cpuOfKinds(browserPid), fa = await frames(), t0 = Date.now();
  await new Promise((r) => setTimeout(r, s * 1000));
  const b = cpuOfKinds(browserPid), fb = await frames(), wall = (Date.now() - t0) / 1000;
  return { renderer: (b.renderer - a.renderer) / wall, gpu: (b.gpu - a.gpu) / wall, frames: (fb - fa) / wall };
}

const servers = [], addresses = [];
for (const folder of folders) {
  const server = spawn("python3", [join(here, "../../tools/web/serve.py"), resolve(folder), "--port", "0"],
    { stdio: ["ignore", "pipe", "ignore"] });
  servers.push(server);
  addresses.push(await new Promise((done, fail) => {
    server.stdout.on("data", (d) => { const m = String(d).match(/open (http:\S+)/); if (m) done(m[1]); });
    server.on("exit", () => fail(new Error(`the server of ${folder} did not start`)));
  }));
}
const screens = ["consent", "menu", "characters"];
const figures = folders.map(() => Object.fromEntries(screens.map((k) => [k, []])));
try {
  for (let run = 0; run < +runs; run++) {
    for (const [i, address] of addresses.entries()) {
      const profile = join(scratch, `profile-${run}-${i}`);
      const browser = await launchChromium(["--headless=new", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
        "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
        `--user-data-dir=${profile}`]);
      try {
        const page = await browser.newPage();
        const log = [];
        page.on("console", (m) => log.push(m.text()));
        await page.setViewport({ width, height, deviceScaleFactor: 1, hasTouch: true, isLandscape: true });
        const waitFor = async (text, ms = 60000) => {
          for (const end = Date.now() + ms; Date.now() < end; await new Promise((r) => setTimeout(r, 50)))
            if (log.some((l) => l.includes(text))) return;
          throw new Error(`the page never said "${text}"`);
        };
        await page.evaluateOnNewDocument(countFrames);
        await page.goto(address, { waitUntil: "load" });
        await waitFor("varnique: screen GDPRConsentPopup");
        const pid = browser.process().pid;
        figures[i].consent.push(await measure(pid, page, +seconds));
        await page.touchscreen.tap(agree.x, agree.y);
        await waitFor("varnique: screen MainMenu");
        figures[i].menu.push(await measure(pid, page, +seconds));
        await page.touchscreen.tap(play.x, play.y);
        await waitFor("varnique: screen SelectionScene");
        figures[i].characters.push(await measure(pid, page, +seconds));
      } finally {
        await browser.close();
      }
      const said = (k) => { const f = figures[i][k].at(-1); return `${k} ${(f.renderer + f.gpu).toFixed(3)} ` +
        `(renderer ${f.renderer.toFixed(3)}, GPU ${f.gpu.toFixed(3)}, ${f.frames.toFixed(1)} frames a second)`; };
      console.log(`run ${run + 1} ${folders[i]}: ${screens.map(said).join(", ")} cores`);
    }
  }
} finally {
  for (const s of servers) s.kill();
  rmSync(scratch, { recursive: true, force: true });
}
for (const [i, folder] of folders.entries()) {
  const each = (k) => figures[i][k].map((f) => (f.renderer + f.gpu).toFixed(3)).join(" / ");
  console.log(`${folder}: renderer + GPU over ${seconds} s, each run: ${screens.map((k) => `${k} ${each(k)}`).join(", ")} cores`);
}
